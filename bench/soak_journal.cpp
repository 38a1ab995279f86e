/*
 * Turns a save's token into two texts and back, and writes and reads the workers' journals. A
 * token goes into the description as plain numbers and into the classifications as 15 letters, and
 * each reader returns nullopt for text its writer could not have produced. A journal is a text
 * file of tab-separated lines whose first field names the kind; what JournalWriter writes,
 * readJournal has to accept with the same number and order of fields.
 */
#include "soak_journal.h"
#include <QRegularExpression>
#include <algorithm>
#include <stdexcept>

namespace soak {

namespace {

// Save numbers have to stay below this, or they wrap: 100000 would come back as 0.
constexpr qint64 kSavesPerWorker = 100000;
// 5^15 is 30517578125, so worker numbers up to 305174 fit with every save number.
constexpr int kLetters = 15;
// A letter's position is its digit, V 0 to N 4; another order would change the meaning of tokens
// already stored.
const QString kAlphabet = QStringLiteral("VCUON");

// Tabs and line breaks would split a journal line.
QString flattened(QString text)
{
    return text.replace(u'\t', u' ').replace(u'\r', u' ').replace(u'\n', u' ');
}

} // namespace

QString descriptionToken(const SaveToken& token)
{
    return QStringLiteral("soak w%1 s%2").arg(token.worker).arg(token.save);
}

std::optional<SaveToken> tokenFromDescription(const QString& description)
{
    // Anchored at both ends, so a description that merely contains a token does not count.
    static const QRegularExpression pattern(QStringLiteral("^soak w(\\d+) s(\\d+)$"));
    const auto match = pattern.match(description.trimmed());
    if (!match.hasMatch()) return std::nullopt;
    return SaveToken{match.captured(1).toInt(), match.captured(2).toInt()};
}

// Writes worker * 100000 + save in base 5, highest digit first, padded with V. Worker 1, save 1 is
// 100001, in base 5 11200001, which gives seven V and then C;C;U;V;V;V;V;C.
QString classificationToken(const SaveToken& token)
{
    qint64 value = qint64(token.worker) * kSavesPerWorker + token.save % kSavesPerWorker;
    QStringList letters;
    for (int i = 0; i < kLetters; ++i) {
        letters.prepend(kAlphabet.at(int(value % 5)));
        value /= 5;
    }
    return letters.join(u';');
}

std::optional<SaveToken> tokenFromClassifications(const QString& classifications)
{
    const QStringList letters = classifications.trimmed().split(u';');
    if (letters.size() != kLetters) return std::nullopt;
    qint64 value = 0;
    for (const QString& letter : letters) {
        // The length check is needed because indexOf finds substrings: "VC" or an empty entry
        // would otherwise pass as digit 0.
        const qsizetype digit = letter.size() == 1 ? kAlphabet.indexOf(letter) : -1;
        if (digit < 0) return std::nullopt;
        value = value * 5 + digit;
    }
    return SaveToken{int(value / kSavesPerWorker), int(value % kSavesPerWorker)};
}

// Appends, so lines already in the file stay. Throws when the file cannot be opened, so no worker
// runs without a journal.
JournalWriter::JournalWriter(const QString& path) : file_(path)
{
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        throw std::runtime_error(("cannot write the journal " + path + ": " + file_.errorString()).toStdString());
}

void JournalWriter::line(const QStringList& fields)
{
    file_.write((fields.join(u'\t') + u'\n').toUtf8());
    // Hands each line to the system at once, so that a worker killed later does not lose it.
    file_.flush();
}

// The order matters: readJournal takes the fields by position and skips a save line that does not
// have seven.
void JournalWriter::save(const JournaledSave& save)
{
    line({QStringLiteral("save"), QString::number(save.destination), QString::number(save.counter),
          QString::number(save.token.worker), QString::number(save.token.save), QString::number(save.tookMs),
          QString::number(save.endedAtMs)});
}

void JournalWriter::conflict(bool reloaded)
{
    line({QStringLiteral("conflict"), reloaded ? QStringLiteral("reload") : QStringLiteral("keep")});
}

void JournalWriter::inUse(qint64 waitedMs)
{
    line({QStringLiteral("in-use"), QString::number(waitedMs)});
}

void JournalWriter::unexpected(const QString& text)
{
    line({QStringLiteral("unexpected"), flattened(text)});
}

void JournalWriter::finished()
{
    line({QStringLiteral("finished")});
}

// A file that cannot be opened gives an empty journal, not an error. Lines of an unknown kind or
// with the wrong number of fields are skipped.
WorkerJournal readJournal(const QString& path)
{
    WorkerJournal journal;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return journal;
    QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    // A worker killed while writing can leave half a line, which must not be read as a save. After
    // a complete last line this removes only the empty piece behind it; split gives at least one
    // piece, so an empty file is fine too.
    lines.removeLast();   // what follows the last line break is no whole line
    for (const QString& text : lines) {
        const QStringList f = text.split(u'\t');
        const QString& kind = f.first();
        if (kind == u"save" && f.size() == 7) {
            journal.saves.append({f[1].toLongLong(), f[2].toLongLong(), SaveToken{f[3].toInt(), f[4].toInt()}, f[5].toLongLong(),
                                  f[6].toLongLong()});
        } else if (kind == u"conflict" && f.size() == 2) {
            ++journal.conflicts;
            if (f[1] == u"reload") ++journal.conflictsReloaded;
        } else if (kind == u"in-use" && f.size() == 2) {
            ++journal.inUse;
            // The -1 of a message outside a save is counted above but cannot raise the maximum.
            journal.longestLockWaitMs = std::max(journal.longestLockWaitMs, f[1].toLongLong());
        } else if (kind == u"unexpected" && f.size() == 2) {
            journal.unexpected.append(f[1]);
        } else if (kind == u"finished") {
            journal.finished = true;
        }
    }
    return journal;
}

} // namespace soak
