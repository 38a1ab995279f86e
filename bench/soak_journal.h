#pragma once
// What a soak worker tells the parent: one line per event, written and flushed as it happens, so
// that a worker killed at any moment leaves every line it wrote before. A save is written only
// after the window came back from it, so a killed worker may have committed one save that is
// missing here, never the reverse.
//
// Every save carries a token, "soak w<worker> s<n>", in the destination's description, and the
// same token spelled in the Chile classification letters in one of its permitted-origin pairs,
// so that a row and a pair written by different saves can be told apart.
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace soak {

struct SaveToken {
    int worker = 0;
    int save = 0;
    friend bool operator==(const SaveToken&, const SaveToken&) = default;
};

// "soak w3 s17"
QString descriptionToken(const SaveToken& token);
std::optional<SaveToken> tokenFromDescription(const QString& description);
// The token as a list the pair's "Classificações Permitidas" accepts: fifteen of the letters
// V, C, U, O, N (base-5 digits of worker * 100000 + save) separated by ';', 29 characters.
QString classificationToken(const SaveToken& token);
std::optional<SaveToken> tokenFromClassifications(const QString& classifications);

struct JournaledSave {
    qint64 destination = 0;
    qint64 counter = 0;   // the priority the save wrote
    SaveToken token;
    qint64 tookMs = 0;    // from the click on "Grava" until the window was gone
    qint64 endedAtMs = 0; // when the window was gone, in ms since the epoch (0: not known)
};

struct WorkerJournal {
    QList<JournaledSave> saves;
    int conflicts = 0;
    int conflictsReloaded = 0;    // conflicts answered with "reload"
    int inUse = 0;
    qint64 longestLockWaitMs = -1;   // -1: no save ended with the record-in-use message
    QStringList unexpected;       // texts of any other error shown
    bool finished = false;        // the worker reached its own end
};

class JournalWriter {
public:
    // Throws std::runtime_error when the file cannot be created.
    explicit JournalWriter(const QString& path);
    JournalWriter(const JournalWriter&) = delete;
    JournalWriter& operator=(const JournalWriter&) = delete;

    void save(const JournaledSave& save);
    void conflict(bool reloaded);
    // waitedMs: how long the save waited before the message; -1 when no save was running.
    void inUse(qint64 waitedMs);
    void unexpected(const QString& text);
    void finished();

private:
    void line(const QStringList& fields);

    QFile file_;
};

// Reads what a worker wrote; a missing file reads as an empty journal.
WorkerJournal readJournal(const QString& path);

} // namespace soak
