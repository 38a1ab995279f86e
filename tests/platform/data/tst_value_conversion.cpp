// What the databases store as dates and times, read back as the moment meant: the ISO forms both
// backends write (read by position, the list's hot path) and the older forms still found in data.
#include "data/value_conversion.h"
#include "suite_main.h"
#include <QtTest>

// The suite's own namespace: the suites of an executable are compiled a few to a unit.
namespace tst_value_conversion {

using kalvo::data::parseStoredDateTime;

class tst_ValueConversion : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsStoredDateTimes_data();
    void readsStoredDateTimes();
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

KALVO_TEST_SUITE_GUILESS(tst_ValueConversion)

} // namespace tst_value_conversion

#include "tst_value_conversion.moc"
