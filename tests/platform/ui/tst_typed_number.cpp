// Numbers as they are typed and edited: read in the regional format the screens show, with the
// programs' notation only for a text that is no regional number, and edited back in a text that
// reads as the same number.
#include "suite_main.h"
#include "ui/typed_number.h"
#include <QtTest>
#include <cmath>
#include <limits>

// The suite's own namespace: the suites of an executable are compiled a few to a unit.
namespace tst_typed_number {

using kalvo::ui::readTypedNumber;
using kalvo::ui::typedNumberText;

namespace {

QLocale localeNamed(const QString& name)
{
    if (name == u"pt_BR") return QLocale(QLocale::Portuguese, QLocale::Brazil);
    if (name == u"en_US") return QLocale(QLocale::English, QLocale::UnitedStates);
    return QLocale::c();
}

constexpr double kNoNumber = std::numeric_limits<double>::quiet_NaN();

} // namespace

class tst_TypedNumber : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readsTheRegionalFormatFirst_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");   // NaN: no number
        QTest::newRow("br thousands") << "pt_BR" << "25.000" << 25000.0;
        QTest::newRow("br thousands and decimals") << "pt_BR" << "25.000,5" << 25000.5;
        QTest::newRow("br millions") << "pt_BR" << "-1.234.567,891" << -1234567.891;
        QTest::newRow("br decimals, blanks around") << "pt_BR" << " 250,3 " << 250.3;
        QTest::newRow("br three decimals after a stop are thousands") << "pt_BR" << "1.250" << 1250.0;
        QTest::newRow("br a stop that cannot group is a decimal point") << "pt_BR" << "5.8" << 5.8;
        QTest::newRow("br no thousands after a leading zero") << "pt_BR" << "0.125" << 0.125;
        QTest::newRow("br negative leading zero") << "pt_BR" << "-0.125" << -0.125;
        QTest::newRow("br groups out of place") << "pt_BR" << "1.2.3" << kNoNumber;
        QTest::newRow("br letters") << "pt_BR" << "12a" << kNoNumber;
        QTest::newRow("br empty") << "pt_BR" << "  " << kNoNumber;
        QTest::newRow("us thousands and decimals") << "en_US" << "25,000.5" << 25000.5;
        QTest::newRow("us comma that cannot group") << "en_US" << "5,8" << kNoNumber;
        QTest::newRow("C decimals") << "C" << "5.8" << 5.8;
        QTest::newRow("C comma is no decimal point") << "C" << "5,8" << kNoNumber;
    }
    void readsTheRegionalFormatFirst()
    {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QFETCH(double, expected);
        const std::optional<double> read = readTypedNumber(text, localeNamed(locale));
        if (std::isnan(expected)) {
            QVERIFY2(!read, qPrintable(QString::number(read.value_or(0))));
        } else {
            QVERIFY(read);
            QCOMPARE(*read, expected);
        }
    }

    void editTextReadsBackAsTheSameNumber_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("br fraction") << "pt_BR" << 5.8 << "5,8";
        QTest::newRow("br no thousands separator") << "pt_BR" << 25000.5 << "25000,5";
        QTest::newRow("br whole") << "pt_BR" << 25000.0 << "25000";
        QTest::newRow("br small, no exponent") << "pt_BR" << 0.0000001 << "0,0000001";
        QTest::newRow("br negative") << "pt_BR" << -1234567.891 << "-1234567,891";
        QTest::newRow("br every digit") << "pt_BR" << 0.1 + 0.2 << "0,30000000000000004";
        QTest::newRow("C fraction") << "C" << 250.3 << "250.3";
    }
    void editTextReadsBackAsTheSameNumber()
    {
        QFETCH(QString, locale);
        QFETCH(double, value);
        QFETCH(QString, text);
        const QLocale l = localeNamed(locale);
        QCOMPARE(typedNumberText(value, l), text);
        QCOMPARE(readTypedNumber(text, l).value_or(kNoNumber), value);
    }
};

KALVO_TEST_SUITE(tst_TypedNumber)

} // namespace tst_typed_number

#include "tst_typed_number.moc"
