/*
 * Builds each row as text in line_, which endRow() converts to UTF-8 and adds to buffer_, handed
 * to the sink once it reaches 64 KiB. The destructor writes nothing, so the caller must call
 * flush() after the last row, and its result also reports an earlier refusal.
 */
#include "csv_writer.h"

namespace kalvo::ui {

namespace {

constexpr qsizetype kFlushSize = 1 << 16;

bool needsQuotes(const QString& text, QChar separator)
{
    if (text.isEmpty()) return false;
    if (text.front().isSpace() || text.back().isSpace()) return true;
    for (const QChar c : text)
        if (c == separator || c == u'"' || c == u'\n' || c == u'\r') return true;
    return false;
}

} // namespace

CsvWriter::CsvWriter(Sink sink, const QLocale& locale) : sink_(std::move(sink)), separator_(listSeparator(locale))
{
    buffer_.append("\xEF\xBB\xBF");
}

CsvWriter::~CsvWriter() = default;

QChar CsvWriter::listSeparator(const QLocale& locale)
{
    return locale.decimalPoint() == QStringLiteral(",") ? QChar(u';') : QChar(u',');
}

bool CsvWriter::looksLikeFormula(const QString& text)
{
    for (const QChar c : text) {
        // Tested before the blanks are skipped, since tab and carriage return count as spaces too.
        if (c == u'\t' || c == u'\r') return true;
        if (c.isSpace()) continue;
        return c == u'=' || c == u'+' || c == u'-' || c == u'@';
    }
    return false;
}

void CsvWriter::addText(const QString& text)
{
    // The apostrophe goes in before quoting: with ";" as separator, =a;b becomes "'=a;b".
    addField(looksLikeFormula(text) ? u'\'' + text : text);
}

void CsvWriter::addNumber(const QString& text) { addField(text); }

void CsvWriter::addField(const QString& text)
{
    // An empty first field leaves line_ empty, so the flag, not the text, tells whether a
    // separator is due.
    if (rowStarted_) line_ += separator_;
    rowStarted_ = true;
    if (!needsQuotes(text, separator_)) {
        line_ += text;
        return;
    }
    line_ += u'"';
    for (const QChar c : text) {
        if (c == u'"') line_ += u'"';
        line_ += c;
    }
    line_ += u'"';
}

void CsvWriter::endRow()
{
    line_ += QLatin1String("\r\n");
    buffer_ += line_.toUtf8();
    line_.clear();
    rowStarted_ = false;
    if (buffer_.size() >= kFlushSize) flush();
}

bool CsvWriter::flush()
{
    if (failed_) return false;
    if (!buffer_.isEmpty() && !sink_(buffer_)) failed_ = true;
    buffer_.clear();
    return !failed_;
}

} // namespace kalvo::ui
