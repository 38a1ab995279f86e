// Numbers as they are typed and edited, in every region the product ships: read only as the
// region writes them (program notation only where the full stop can be nothing else), never NaN
// or infinity, refused with a message in the session's language; through a real numeric edit and
// a real grid cell, and edited back in a text that reads as the same number.
#include "error_capture.h"
#include "data/data_source.h"
#include "data/memory_table.h"
#include "suite_main.h"
#include "ui/db_edit.h"
#include "ui/editable_grid.h"
#include "ui/typed_number.h"
#include <QScopeGuard>
#include <QTranslator>
#include <QVBoxLayout>
#include <QtTest>
#include <cmath>
#include <limits>

// The suite's own namespace: the suites of an executable are compiled a few to a unit.
namespace tst_typed_number {

using kalvo::data::DataSource;
using kalvo::data::FieldKind;
using kalvo::data::MemoryTable;
using kalvo::ui::DBEdit;
using kalvo::ui::EditableGrid;
using kalvo::ui::GridColumn;
using kalvo::ui::notATypedNumberMessage;
using kalvo::ui::readTypedNumber;
using kalvo::ui::typedNumberText;

namespace {

// NaN can mark a refusal because the reader must never return it as a number. It compares unequal
// even to itself, so the tests look for it with `std::isnan` and not with `==`.
constexpr double kRefused = std::numeric_limits<double>::quiet_NaN();
constexpr double kBefore = 7;   // what the field holds before anything is typed

// A table of one record whose PESO holds kBefore, and the errors that reached the application.
struct Weights {
    MemoryTable table;
    QStringList errors;
    // Declared after `errors`, to which it holds a reference: members are built in order and
    // destroyed in reverse, so the list exists for as long as the capture does.
    kalvo::test::ErrorCapture errorCapture{errors};

    // Leaves the new record posted and current, so an edit or a grid cell finds 7 in it and a
    // refused text can be told from one that was stored.
    Weights()
    {
        table.addFieldDef(QStringLiteral("PESO"), FieldKind::Float);
        table.createDataset();
        table.append();
        peso().setAsFloat(kBefore);
        table.post();
    }
    kalvo::data::Field& peso() { return table.fieldByName(QStringLiteral("PESO")); }
};

// Types the text into a numeric edit bound to PESO and leaves it, as a user does.
void typeIntoAnEdit(Weights& w, const QString& text)
{
    // Declared before the window so that it is destroyed after it; the edit bound to it never
    // outlives its source. The two edits have no parent of their own, but the layout gives them to
    // the window, which deletes them.
    DataSource source(&w.table);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* edit = new DBEdit;
    auto* elsewhere = new QLineEdit;
    layout->addWidget(edit);
    layout->addWidget(elsewhere);
    edit->setDataSource(&source);
    edit->setDataField(QStringLiteral("PESO"));
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    edit->setFocus(Qt::TabFocusReason);
    // The edit already shows the 7 of the record. Selecting it makes the typed text replace it,
    // where typing 25.000 would otherwise be added to what is there.
    edit->selectAll();
    QTest::keyClicks(edit, text);
    // Moving the focus away is what makes the edit read its text and write the field, hence the
    // second control, which does nothing but take the focus.
    elsewhere->setFocus(Qt::TabFocusReason);
    // A refused text keeps the focus, as typed.
    QCOMPARE(edit->hasFocus(), !w.errors.isEmpty());
    if (!w.errors.isEmpty()) QCOMPARE(edit->text(), text);
}

// Writes the text into a grid cell on PESO, as the cell's editor does when it is left.
void typeIntoAGridCell(Weights& w, const QString& text)
{
    // No window is shown and no editor opened: the text goes to the model with the edit role, the
    // same entry point a cell editor uses.
    EditableGrid grid;
    grid.setDataset(&w.table);
    grid.setColumns({GridColumn::text(QStringLiteral("PESO"), QStringLiteral("Peso"))});
    QAbstractItemModel& model = grid.gridModel();
    const bool written = model.setData(model.index(0, 0), text, Qt::EditRole);
    // The model must answer false exactly when an error was reported, so that a refusal is neither
    // silent nor taken for a success.
    QCOMPARE(written, w.errors.isEmpty());
}

} // namespace

class tst_TypedNumber : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readsOnlyNumbersOfTheRegion_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");   // kRefused: no number
        // Brazil: full stop thousands, comma decimals.
        QTest::newRow("br thousands") << "pt_BR" << "25.000" << 25000.0;
        // Separators are optional: 25000 and 25.000 are the same number.
        QTest::newRow("br ungrouped thousands") << "pt_BR" << "25000" << 25000.0;
        QTest::newRow("br thousands and decimals") << "pt_BR" << "25.000,5" << 25000.5;
        QTest::newRow("br millions, negative") << "pt_BR" << "-1.234.567,891" << -1234567.891;
        QTest::newRow("br plus sign") << "pt_BR" << "+12,5" << 12.5;
        QTest::newRow("br decimals, blanks around") << "pt_BR" << " 250,3 " << 250.3;
        QTest::newRow("br no whole part") << "pt_BR" << ",5" << 0.5;
        // One stop with exactly three digits after it is read as grouping, so 1.250 is 1250 and
        // not one and a quarter. The rows after this one show when the stop becomes a decimal
        // point instead.
        QTest::newRow("br three digits after a stop are thousands") << "pt_BR" << "1.250" << 1250.0;
        // A single digit follows the stop, so it cannot be a thousands group, and the program's
        // notation is accepted in its place.
        QTest::newRow("br a stop that cannot group is a decimal point") << "pt_BR" << "5.8" << 5.8;
        // Three digits do follow, but no grouped number starts with a zero, so the stop can only
        // be a decimal point.
        QTest::newRow("br no thousands after a leading zero") << "pt_BR" << "0.125" << 0.125;
        QTest::newRow("br negative leading zero") << "pt_BR" << "-0.125" << -0.125;
        QTest::newRow("br four digits after a stop") << "pt_BR" << "1.2345" << 1.2345;
        // Two stops cannot both be decimal points, and groups of one digit are no thousands, so
        // neither reading is left.
        QTest::newRow("br groups out of place") << "pt_BR" << "1.2.3" << kRefused;
        // The comma is already the decimal point, which leaves the stop as a separator only, and
        // the group after it has four digits instead of three.
        QTest::newRow("br a group too long") << "pt_BR" << "12.3456,5" << kRefused;
        QTest::newRow("br two decimal points") << "pt_BR" << "1,2,3" << kRefused;
        QTest::newRow("br decimals before thousands") << "pt_BR" << "1,250.5" << kRefused;
        // The decimal comma of the region goes together with an exponent: 1.5 times 1000 is 1500.
        QTest::newRow("br exponent") << "pt_BR" << "1,5E3" << 1500.0;
        QTest::newRow("br small e") << "pt_BR" << "1e5" << 100000.0;
        QTest::newRow("br exponent without digits") << "pt_BR" << "1e" << kRefused;
        // The largest double is about 1.8e308, so this would become infinity; it has to be
        // refused, as the 400 nines of the next row are.
        QTest::newRow("br exponent overflows") << "pt_BR" << "1e999" << kRefused;
        QTest::newRow("br more digits than a double holds") << "pt_BR" << QString(400, u'9') << kRefused;
        QTest::newRow("br nan") << "pt_BR" << "nan" << kRefused;
        QTest::newRow("br NaN") << "pt_BR" << "NaN" << kRefused;
        QTest::newRow("br inf") << "pt_BR" << "inf" << kRefused;
        QTest::newRow("br minus infinity") << "pt_BR" << "-infinity" << kRefused;
        QTest::newRow("br letters") << "pt_BR" << "12a" << kRefused;
        QTest::newRow("br currency") << "pt_BR" << "R$ 5" << kRefused;
        QTest::newRow("br sign alone") << "pt_BR" << "-" << kRefused;
        // Blanks are dropped at the ends only. Inside a number they are no separator here, and a
        // text of nothing but blanks is no number either, not zero.
        QTest::newRow("br blank inside") << "pt_BR" << "1 250" << kRefused;
        QTest::newRow("br empty") << "pt_BR" << "  " << kRefused;
        // Spain: as Brazil, but 1250 is shown without a separator; "1.250" still means 1250.
        QTest::newRow("es thousands of four digits") << "es_ES" << "1.250" << 1250.0;
        // This is the form Spain shows for four digits, without a separator, and it has to be
        // accepted beside 1.250.
        QTest::newRow("es as shown") << "es_ES" << "1250,00" << 1250.0;
        QTest::newRow("es thousands and decimals") << "es_ES" << "1.250,5" << 1250.5;
        QTest::newRow("es negative thousands") << "es_ES" << "-1.250" << -1250.0;
        QTest::newRow("es larger thousands") << "es_ES" << "12.500" << 12500.0;
        QTest::newRow("es decimals") << "es_ES" << "0,125" << 0.125;
        QTest::newRow("es a stop that cannot group") << "es_ES" << "5.8" << 5.8;
        QTest::newRow("es two decimal points") << "es_ES" << "1,250,5" << kRefused;
        QTest::newRow("es inf") << "es_ES" << "inf" << kRefused;
        // Mexico and the US: comma thousands, full stop decimals; no other notation.
        QTest::newRow("mx thousands") << "es_MX" << "1,250" << 1250.0;
        QTest::newRow("mx thousands and decimals") << "es_MX" << "1,250.5" << 1250.5;
        // The mirror image of 0.125 in Brazil, with the opposite outcome: where the full stop is
        // the decimal point, a misplaced comma is not taken as one, so the text is refused instead
        // of becoming 0.125 or 125.
        QTest::newRow("mx no thousands after a leading zero") << "es_MX" << "0,125" << kRefused;
        QTest::newRow("mx negative leading zero") << "es_MX" << "-0,125" << kRefused;
        QTest::newRow("mx a comma that cannot group") << "es_MX" << "5,8" << kRefused;
        // The very text that means 1250 in Brazil and Spain is 1.25 here, which is why the region
        // has to be passed along with the text.
        QTest::newRow("mx decimals") << "es_MX" << "1.250" << 1.25;
        QTest::newRow("mx Brazilian notation") << "es_MX" << "1.250,5" << kRefused;
        QTest::newRow("mx nan") << "es_MX" << "nan" << kRefused;
        QTest::newRow("us thousands and decimals") << "en_US" << "25,000.5" << 25000.5;
        QTest::newRow("us negative, blanks around") << "en_US" << " -1,234 " << -1234.0;
        QTest::newRow("us no thousands after a leading zero") << "en_US" << "0,125" << kRefused;
        QTest::newRow("us a comma that cannot group") << "en_US" << "5,8" << kRefused;
        // Two digits after the comma make no group, and the comma is not tried as a decimal point.
        QTest::newRow("us a group too short") << "en_US" << "12,34" << kRefused;
        QTest::newRow("us two decimal points") << "en_US" << "1.5.5" << kRefused;
        QTest::newRow("us exponent") << "en_US" << "1e5" << 100000.0;
        QTest::newRow("us inf") << "en_US" << "inf" << kRefused;
        // Program notation itself.
        QTest::newRow("C decimals") << "C" << "5.8" << 5.8;
        // Program notation has no second reading to fall back on, so a comma that does not group
        // is refused here too.
        QTest::newRow("C comma is no decimal point") << "C" << "5,8" << kRefused;
        QTest::newRow("C no thousands after a leading zero") << "C" << "0,125" << kRefused;
        QTest::newRow("C nan") << "C" << "nan" << kRefused;
        QTest::newRow("C minus inf") << "C" << "-inf" << kRefused;
    }
    void readsOnlyNumbersOfTheRegion()
    {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QFETCH(double, expected);
        const std::optional<double> read = readTypedNumber(text, QLocale(locale));
        if (std::isnan(expected)) {
            // The text of the message is worked out even when the check passes, so `value_or`
            // keeps an empty result from being read. Seventeen significant digits are enough to
            // tell any two doubles apart.
            QVERIFY2(!read, qPrintable(QString::number(read.value_or(0), 'g', 17)));
        } else {
            QVERIFY(read);
            // QCOMPARE allows doubles a tiny relative difference, so this row checks the value
            // read and not its last bit.
            QCOMPARE(*read, expected);
        }
    }

    void editTextReadsBackAsTheSameNumber_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("br fraction") << "pt_BR" << 5.8 << "5,8";
        // The edit text leaves the separators out: 25000.5 becomes 25000,5 and not 25.000,5. So
        // the only mark left in it is the decimal one.
        QTest::newRow("br no thousands separator") << "pt_BR" << 25000.5 << "25000,5";
        QTest::newRow("br whole") << "pt_BR" << 25000.0 << "25000";
        // The value is 1e-7, which common number formatting would write with an exponent; the edit
        // text must spell out the zeros.
        QTest::newRow("br small, no exponent") << "pt_BR" << 0.0000001 << "0,0000001";
        QTest::newRow("br negative") << "pt_BR" << -1234567.891 << "-1234567,891";
        // The sum is not exactly 0.3 in binary. All 17 significant digits have to be shown, or
        // editing without a change would store another number.
        QTest::newRow("br every digit") << "pt_BR" << 0.1 + 0.2 << "0,30000000000000004";
        QTest::newRow("es thousands") << "es_ES" << 1250.5 << "1250,5";
        QTest::newRow("mx thousands") << "es_MX" << 1250.5 << "1250.5";
        QTest::newRow("us small fraction") << "en_US" << 0.125 << "0.125";
        QTest::newRow("C fraction") << "C" << 250.3 << "250.3";
    }
    void editTextReadsBackAsTheSameNumber()
    {
        QFETCH(QString, locale);
        QFETCH(double, value);
        QFETCH(QString, text);
        const QLocale l(locale);
        QCOMPARE(typedNumberText(value, l), text);
        // A refused text turns into NaN here and fails the comparison, since every value in the
        // table is finite. This comparison is slightly tolerant, so the exact digits are guarded
        // by the check on the text above.
        QCOMPARE(readTypedNumber(text, l).value_or(kRefused), value);
    }

    // The same text gives the same outcome through an edit and through a grid cell: the number
    // stored, or the field untouched and the region's format named in the message.
    void typedIntoAnEditAndAGridCell_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");   // kRefused: refused
        const struct {
            const char* locale;
            const char* text;
            double expected;
        } cases[] = {
            {"pt_BR", "25.000", 25000}, {"pt_BR", "25000,5", 25000.5}, {"pt_BR", "-1.250,75", -1250.75},
            {"pt_BR", " 5.8 ", 5.8},    {"pt_BR", "1,2,3", kRefused},  {"pt_BR", "nan", kRefused},
            {"pt_BR", "1e5", 100000},   {"pt_BR", "12 kg", kRefused},
            {"es_ES", "1.250", 1250},   {"es_ES", "1250,5", 1250.5},   {"es_ES", "-1.250,5", -1250.5},
            {"es_ES", "inf", kRefused}, {"es_ES", "1,25,0", kRefused},
            {"es_MX", "1,250", 1250},   {"es_MX", "0,125", kRefused},  {"es_MX", "1,250.5", 1250.5},
            {"es_MX", "-inf", kRefused},
            {"en_US", "0,125", kRefused}, {"en_US", "5,8", kRefused},  {"en_US", "-0.125", -0.125},
            {"en_US", "NaN", kRefused},   {"en_US", "2,500", 2500},
            {"C", "1250.5", 1250.5},    {"C", "5,8", kRefused},        {"C", "nan", kRefused},
        };
        for (const auto& c : cases) {
            // The tag is built from region and text, for example pt_BR "25.000", so a failure
            // names its case without a separate title for each entry.
            QTest::addRow("%s \"%s\"", c.locale, c.text) << QString::fromLatin1(c.locale) << QString::fromLatin1(c.text)
                                                         << c.expected;
        }
    }
    void typedIntoAnEditAndAGridCell()
    {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QFETCH(double, expected);
        // A default-constructed locale is a copy of the current default. The guard puts it back on
        // every way out, including the early returns of failed checks, so later tests do not run
        // in the region of this row.
        const QLocale before;
        // Neither helper is given a region: the edit and the grid cell take it from the
        // application's default locale, which therefore has to be set before they are built.
        QLocale::setDefault(QLocale(locale));
        auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
        const bool refused = std::isnan(expected);
        // The list holds pointers to the two helpers, which share one signature, so both ways of
        // entry go through the same checks.
        for (const auto& type : {typeIntoAnEdit, typeIntoAGridCell}) {
            // A new table for each way of entry; otherwise a number stored by the edit would
            // already be in the field when the grid cell is tried.
            Weights w;
            type(w, text);
            if (QTest::currentTestFailed()) return;
            // A refusal is reported exactly once and an accepted number not at all. The expected
            // message is built while the row's locale is still the default, because the format it
            // names depends on that.
            QCOMPARE(w.errors, refused ? QStringList{notATypedNumberMessage(text)} : QStringList());
            // After a refusal the field still holds 7; otherwise it holds the number, so -1.250,75
            // typed in Brazil is stored as -1250.75.
            QCOMPARE(w.peso().asFloat(), refused ? kBefore : expected);
        }
    }

    void theRefusalSpeaksTheSessionsLanguage_data()
    {
        QTest::addColumn<QString>("translation");   // empty: the source language
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("message");
        // The text 0,125,5 is wrong in every region of the table: two decimal commas in Brazil and
        // Spain, and in Mexico and the US commas that group nothing after a leading zero.
        QTest::newRow("Portuguese, Brazil") << "" << "pt_BR"
                                            << "\"0,125,5\" não é um número válido. Digite-o no formato 12.345,67.";
        QTest::newRow("Spanish, Spain") << "kalvo_es" << "es_ES"
                                        << "\"0,125,5\" no es un número válido. Escríbalo en el formato 12.345,67.";
        // The same translation as for Spain but another sample number: the wording follows the
        // translator, while the format 12,345.67 follows the locale.
        QTest::newRow("Spanish, Mexico") << "kalvo_es" << "es_MX"
                                         << "\"0,125,5\" no es un número válido. Escríbalo en el formato 12,345.67.";
        QTest::newRow("English, US") << "kalvo_en" << "en_US"
                                     << "\"0,125,5\" is not a valid number. Type it in the format 12,345.67.";
    }
    void theRefusalSpeaksTheSessionsLanguage()
    {
        QFETCH(QString, translation);
        QFETCH(QString, locale);
        QFETCH(QString, message);
        QTranslator translator;
        if (!translation.isEmpty()) {
            // The directory comes from the build as a macro. The load is checked, since a
            // translation not found would leave the message in Portuguese.
            QVERIFY(translator.load(translation, QStringLiteral(KALVO_QM_DIR)));
            QVERIFY(QCoreApplication::installTranslator(&translator));
        }
        // The translator is a local declared before this guard, so it is taken off the application
        // before it is destroyed. In the row without a translation nothing was installed, and the
        // removal has no effect.
        auto uninstall = qScopeGuard([&] { QCoreApplication::removeTranslator(&translator); });
        const QLocale before;
        QLocale::setDefault(QLocale(locale));
        auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
        Weights w;
        // The blanks around the text are missing from the expected messages, which shows that the
        // refusal quotes the trimmed text.
        typeIntoAGridCell(w, QStringLiteral(" 0,125,5 "));
        QCOMPARE(w.errors, QStringList{message});
    }
};

KALVO_TEST_SUITE(tst_TypedNumber)

} // namespace tst_typed_number

#include "tst_typed_number.moc"
