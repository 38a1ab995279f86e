#pragma once
// The text of many date-times in one display format (an export's date column): the format is read
// once, and the fixed-width numbers most formats are made of (dd, MM, yyyy, hh, HH, mm, ss, zzz,
// between signs that are no letters) are written from the date and the time directly, instead of
// QDateTime::toString reading the format again for every value. Any other format, and a year
// outside 1000 to 9999, is left to QDateTime::toString. The text is formatValue's for the same
// value and display format.
#include <QDateTime>
#include <QString>
#include <vector>

namespace kalvo::data {

class DateTimeText {
public:
    explicit DateTimeText(const QString& displayFormat);   // empty: formatValue's default form
    QString text(const QDateTime& value) const;            // empty for an invalid one

private:
    struct Piece {
        char16_t letter = 0;   // the number it writes ('d', 'M', 'y', 'h', 'H', 'm', 's', 'z'); 0: text
        QString literal;
    };
    struct Compiled {
        QString qtFormat;
        std::vector<Piece> pieces;
        bool direct = false;   // every piece is one written here
    };
    static Compiled compile(const QString& qtFormat);
    static QString write(const Compiled& format, const QDateTime& value);

    bool byDefault_;    // no display format: a date alone at 00:00, else with its time to the second
    Compiled format_;   // the display format's, or the default's with the time
    Compiled dateOnly_;
};

} // namespace kalvo::data
