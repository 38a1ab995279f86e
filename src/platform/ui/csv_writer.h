#pragma once
// Comma-separated text as the spreadsheet programs of the workstation read it: UTF-8 with a byte
// order mark (without it they take the text for the old Windows code page), the regional list
// separator (";" where the comma is the decimal separator, as in Brazil), CR LF line ends, and a
// field quoted when it holds the separator, a quote, a line break or blanks at its ends.
//
// A spreadsheet evaluates a field that starts like a formula, and anyone who can type a text into
// the registry could make it run one on the computer of whoever opens the export. A text field
// that a spreadsheet would evaluate (=, +, -, @, a tab or a carriage return first, after any
// blanks) is written with a leading apostrophe, so it stays text and still reads as typed.
// Numbers are written as they are, a negative one too.
#include <QByteArray>
#include <QLocale>
#include <QString>
#include <functional>

namespace kalvo::ui {

class CsvWriter {
public:
    // Takes the bytes as they are ready, in large pieces; false when they could not be written.
    using Sink = std::function<bool(const QByteArray& bytes)>;

    explicit CsvWriter(Sink sink, const QLocale& locale = QLocale());
    ~CsvWriter();
    CsvWriter(const CsvWriter&) = delete;
    CsvWriter& operator=(const CsvWriter&) = delete;

    // Windows derives the list separator from the decimal one; so do we.
    static QChar listSeparator(const QLocale& locale);
    // Whether a spreadsheet would take the text for a formula.
    static bool looksLikeFormula(const QString& text);

    void addText(const QString& text);
    // A number already in the regional form.
    void addNumber(const QString& text);
    void endRow();
    // Hands what is buffered to the sink; false when the sink refused it (now or before).
    bool flush();

private:
    void addField(const QString& text);

    Sink sink_;
    QChar separator_;
    QString line_;
    QByteArray buffer_;
    bool rowStarted_ = false;
    bool failed_ = false;
};

} // namespace kalvo::ui
