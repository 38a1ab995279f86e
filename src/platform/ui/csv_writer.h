#pragma once
// Comma-separated text as the spreadsheet programs of the workstation read it: UTF-8 with a byte
// order mark (without it they take the text for the old Windows code page), the regional list
// separator (";" where the comma is the decimal separator, as in Brazil), CR LF line ends, and a
// field quoted when it holds the separator, a quote, a line break or blanks at its ends.
#include <QByteArray>
#include <QLocale>
#include <QString>

class QIODevice;

namespace kalvo::ui {

class CsvWriter {
public:
    // The device must be open for writing; the writer buffers and writes in large pieces.
    explicit CsvWriter(QIODevice& device, const QLocale& locale = QLocale());
    ~CsvWriter();
    CsvWriter(const CsvWriter&) = delete;
    CsvWriter& operator=(const CsvWriter&) = delete;

    // Windows derives the list separator from the decimal one; so do we.
    static QChar listSeparator(const QLocale& locale);

    void addField(const QString& text);
    void endRow();
    // Hands what is buffered to the device; false when the device refused it.
    bool flush();
    bool failed() const { return failed_; }

private:
    QIODevice& device_;
    QChar separator_;
    QString line_;
    QByteArray buffer_;
    bool rowStarted_ = false;
    bool failed_ = false;
};

} // namespace kalvo::ui
