// What the databases store as dates and times, read back as the moment meant: the ISO forms both
// backends write (read by position, the list's hot path) and the older forms still found in data.
// NaN and the infinities never become a number: not converted, not read, not written to a field.
#include "data/date_time_text.h"
#include "data/errors.h"
#include "data/field.h"
#include "data/memory_table.h"
#include "data/value_conversion.h"
#include "suite_main.h"
#include "scoped_time_zone.h"
#include <QtTest>
#include <QScopeGuard>
#include <ctime>
#include <limits>

// The suite's own namespace: the suites of an executable are compiled a few to a unit.
namespace tst_value_conversion {

using kalvo::data::FieldKind;
using kalvo::data::parseStoredDateTime;

class tst_ValueConversion : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsStoredDateTimes_data();
    void readsStoredDateTimes();
    void wallTimesReadAsTheLocalClockDoes();
    void noNaNOrInfinityBecomesANumber_data();
    void noNaNOrInfinityBecomesANumber();
};

void tst_ValueConversion::readsStoredDateTimes_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QDateTime>("expected");
    const QDate day(2026, 12, 15);
    QTest::newRow("date") << "2026-12-15" << QDateTime(day, QTime(0, 0));
    QTest::newRow("minutes") << "2026-12-15 08:30" << QDateTime(day, QTime(8, 30));
    QTest::newRow("seconds") << "2026-12-15 08:30:15" << QDateTime(day, QTime(8, 30, 15));
    QTest::newRow("T") << "2026-12-15T08:30:15" << QDateTime(day, QTime(8, 30, 15));
    QTest::newRow("milliseconds") << "2026-12-15 08:30:15.123" << QDateTime(day, QTime(8, 30, 15, 123));
    QTest::newRow("tenths") << "2026-12-15 08:30:15.5" << QDateTime(day, QTime(8, 30, 15, 500));
    QTest::newRow("microseconds") << "2026-12-15 08:30:15.123456" << QDateTime(day, QTime(8, 30, 15, 123));
    QTest::newRow("blanks around") << "  2026-12-15 08:30:15 " << QDateTime(day, QTime(8, 30, 15));
    QTest::newRow("Brazilian") << "15/12/2026 08:30:15" << QDateTime(day, QTime(8, 30, 15));
    QTest::newRow("Brazilian date") << "15/12/2026" << QDateTime(day, QTime(0, 0));
    QTest::newRow("no such day") << "2026-02-30" << QDateTime();
    QTest::newRow("no such hour") << "2026-12-15 25:00" << QDateTime();
    QTest::newRow("cut short") << "2026-12-15 08:3" << QDateTime();
    QTest::newRow("trailing dot") << "2026-12-15 08:30:15." << QDateTime();
    QTest::newRow("letters") << "2026-1a-15" << QDateTime();
    QTest::newRow("empty") << "" << QDateTime();
}

void tst_ValueConversion::readsStoredDateTimes()
{
    QFETCH(QString, stored);
    QFETCH(QDateTime, expected);
    const QDateTime read = parseStoredDateTime(stored);
    QCOMPARE(read.isValid(), expected.isValid());
    if (expected.isValid()) QCOMPARE(read, expected);
}

// Stored date-times read by wall time (the export's way) give the same text, in every display
// format, and the same date and time as the local conversion a field makes, in a zone whose clock
// changed: in São Paulo summer time began at 00:00 on 2018-11-04 (00:00 to 00:59 did not exist)
// and ended at 00:00 on 2019-02-17 (23:00 to 23:59 of the 16th came twice).
void tst_ValueConversion::wallTimesReadAsTheLocalClockDoes()
{
    using namespace kalvo::data;
    const kalvo::test::ScopedTimeZone saoPaulo("America/Sao_Paulo");
    QVERIFY2(!QDateTime(QDate(2018, 11, 4), QTime(0, 30)).isValid(), "no zone history (Debian's tzdata)");

    const QStringList stored{
        "2018-11-03 23:59:59", "2018-11-04", "2018-11-04 00:30", "2018-11-04 00:59:59.999", "2018-11-04 01:00:00",
        "2018-11-04 13:45:10", "2019-02-16 22:59:59", "2019-02-16 23:30:00", "2019-02-17", "2019-02-17 00:30:00.5",
        "2020-01-01", "2024-06-30 08:15:00", " 2026-12-15 08:30:15.123456 ", "2030-02-28T17:00:00", "1969-12-31 23:00",
        "15/12/2026 08:30:15", "2026-02-30", "nada",
    };
    // Formats written part by part, and some left to QDateTime (a name, quoted text, AM/PM).
    const QStringList formats{"",      "dd/mm/yyyy", "dd/mm/yyyy hh:nn", "dd/mm/yyyy hh:nn:ss.zzz", "yyyy-mm-dd HH:nn",
                              "hh:nn", "d/m/yy",     "dd 'de' mmmm",     "hh:nn ap"};
    StoredDateTimeReader reader;
    int byWallTime = 0;
    for (const QString& text : stored) {
        const QVariant local = convertToKind(text, FieldKind::DateTime);   // as a field reads it
        const QDateTime read = reader.read(text);
        QVERIFY2(read.isValid() == !local.isNull(), qPrintable(text));
        if (read.isValid()) {
            QCOMPARE(read.date(), local.toDateTime().date());
            QCOMPARE(read.time(), local.toDateTime().time());
            if (read.timeSpec() == Qt::UTC) ++byWallTime;
        }
        for (const QString& format : formats) {
            const QString expected = formatValue(local, FieldKind::DateTime, format);
            QCOMPARE(formatValue(read.isValid() ? QVariant(read) : QVariant(), FieldKind::DateTime, format), expected);
            QCOMPARE(DateTimeText(format).text(read), expected);
        }
    }
    QCOMPARE(byWallTime, 4);   // the days far from a change of the clock, within the years served
}

void tst_ValueConversion::noNaNOrInfinityBecomesANumber_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("finite");
    constexpr double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("NaN") << QVariant(std::numeric_limits<double>::quiet_NaN()) << false;
    QTest::newRow("infinity") << QVariant(inf) << false;
    QTest::newRow("minus infinity") << QVariant(-inf) << false;
    QTest::newRow("float infinity") << QVariant(std::numeric_limits<float>::infinity()) << false;
    QTest::newRow("text nan") << QVariant(QStringLiteral("nan")) << false;
    QTest::newRow("text -inf") << QVariant(QStringLiteral(" -inf ")) << false;
    QTest::newRow("text overflowing") << QVariant(QStringLiteral("1e999")) << false;
    QTest::newRow("a finite number goes through") << QVariant(2.5) << true;
    QTest::newRow("a finite text goes through") << QVariant(QStringLiteral("2.5")) << true;
}

void tst_ValueConversion::noNaNOrInfinityBecomesANumber()
{
    QFETCH(QVariant, value);
    QFETCH(bool, finite);
    using namespace kalvo::data;
    QCOMPARE(isNonFiniteNumber(value), !finite);
    QCOMPARE(convertToKind(value, FieldKind::Float), finite ? QVariant(2.5) : QVariant());
    QCOMPARE(convertToKind(value, FieldKind::Integer), finite ? QVariant(qint64(3)) : QVariant());
    QCOMPARE(variantToFloat(value), finite ? 2.5 : 0.0);

    MemoryTable t;
    t.addFieldDef(QStringLiteral("PESO"), FieldKind::Float);
    t.addFieldDef(QStringLiteral("QTDE"), FieldKind::Integer);
    t.createDataset();
    t.append();
    Field& peso = t.fieldByName(QStringLiteral("PESO"));
    Field& qtde = t.fieldByName(QStringLiteral("QTDE"));
    peso.setAsFloat(1);
    qtde.setAsInteger(1);
    if (finite) {
        peso.setValue(value);
        qtde.setValue(value);
        QCOMPARE(peso.asFloat(), 2.5);
        QCOMPARE(qtde.asInteger(), 3);
        return;
    }
    QVERIFY_THROWS_EXCEPTION(kalvo::Error, peso.setValue(value));
    QVERIFY_THROWS_EXCEPTION(kalvo::Error, qtde.setValue(value));
    QVERIFY_THROWS_EXCEPTION(kalvo::Error, peso.setAsString(value.toString()));
    QVERIFY_THROWS_EXCEPTION(kalvo::Error, qtde.setAsString(value.toString()));
    if (value.typeId() == QMetaType::Double) QVERIFY_THROWS_EXCEPTION(kalvo::Error, peso.setAsFloat(value.toDouble()));
    QCOMPARE(peso.value(), QVariant(1.0));
    QCOMPARE(qtde.value(), QVariant(qint64(1)));
}

KALVO_TEST_SUITE_GUILESS(tst_ValueConversion)

} // namespace tst_value_conversion

#include "tst_value_conversion.moc"
