// The numeric edit: its number texts, the key rules under real key events (Brazilian and C
// separators), the range check when tabbing away, entering by keyboard and mouse, and what it
// paints without the focus.
#include "controls/num_edit.h"
#include "suite_main.h"
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QtTest>
#include <limits>
#include <memory>

// The suite's own namespace: the suites of an executable are compiled a few to a unit.
namespace tst_num_edit {

using kalvo::controls::TNumEdit;

namespace {

// Used by the tests that have no locale column, and as the default of Form: comma for decimals,
// full stop for thousands.
const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);

QLocale localeNamed(const QString& name) { return name == u"C" ? QLocale::c() : QLocale(name); }

// The keys of a case: printable characters as typed, '\r' Enter, '\b' Backspace, and the other
// control characters as Ctrl+letter (0x16 is Ctrl+V).
void typeKeys(QWidget* widget, const QString& keys)
{
    // Enter and Backspace are tested before the general control range, because their codes 0x0d
    // and 0x08 would otherwise be sent as Ctrl+M and Ctrl+H.
    for (const QChar c : keys) {
        const char16_t u = c.unicode();
        if (u == u'\r') {
            QTest::keyClick(widget, Qt::Key_Return);
        } else if (u == u'\b') {
            QTest::keyClick(widget, Qt::Key_Backspace);
        } else if (u < 0x20) {
            // Control codes count from 1 for A: 0x16 is 22, and Key_A + 21 is Key_V. In the same
            // way 0x03 gives Ctrl+C and 0x1a gives Ctrl+Z.
            QTest::keyClick(widget, Qt::Key(Qt::Key_A + u - 1), Qt::ControlModifier);
        } else {
            QTest::keyClicks(widget, QString(c));
        }
    }
}

// A small window: the numeric edit first in the tab order, a plain edit after it.
struct Form {
    // The window is declared first because it is the parent of both edits: it exists when they are
    // created and deletes them when the form goes, so tests must not delete them.
    QWidget window;
    TNumEdit* edit = new TNumEdit(&window);
    QLineEdit* other = new QLineEdit(&window);
    int beeps = 0;
    int exits = 0;
    int enters = 0;

    explicit Form(const QLocale& locale = brazil, int editWidth = 140)
    {
        // Tall enough for a third edit at y = 90, which the last painting test adds.
        window.resize(200, 130);
        edit->setObjectName(QStringLiteral("NumEdit1"));
        edit->setLocale(locale);
        edit->setGeometry(10, 10, editWidth, 24);
        other->setGeometry(10, 50, 140, 24);
        // The lambdas keep the address of this form. It cannot move, because a QWidget member can
        // be neither copied nor moved.
        QObject::connect(edit, &TNumEdit::beeped, [this] { ++beeps; });
        QObject::connect(edit, &TNumEdit::exited, [this] { ++exits; });
        QObject::connect(edit, &TNumEdit::entered, [this] { ++enters; });
    }

    // Shown and active, the edit holding the focus.
    bool show()
    {
        // A widget holds the keyboard focus only in the active window, so activation is awaited
        // before the focus is set. The result goes into QVERIFY, which stops a test whose keys
        // would otherwise go nowhere.
        window.show();
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window)) return false;
        edit->setFocus(Qt::OtherFocusReason);
        return edit->hasFocus();
    }
};

// The box around the pixels that differ from the background (the top-left inner pixel of the
// content area, which is the edit's fill).
QRect inkBox(const QImage& image, QRgb background)
{
    // The 4 pixels skipped on each side keep the edit's frame out of the result. Uniting a null
    // rectangle with another gives the other, so the box grows from nothing and stays empty when
    // no pixel differs.
    QRect box;
    for (int y = 4; y < image.height() - 4; ++y)
        for (int x = 4; x < image.width() - 4; ++x)
            if (image.pixel(x, y) != background) box |= QRect(x, y, 1, 1);
    return box;
}

// Starts from white, so 255 also comes back for an empty picture.
int darkestGrey(const QImage& image)
{
    int darkest = 255;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) darkest = std::min(darkest, qGray(image.pixel(x, y)));
    return darkest;
}

// One fixed opaque format lets pixels be compared with a palette colour, and two pictures with
// each other.
QImage unfocusedPicture(TNumEdit& edit)
{
    return edit.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

// Functions ending in _data() fill the table for the test of the same name, which Qt Test then
// runs once per row. The class has no members of its own: the tests build their own edit or form,
// so focus and counters start fresh.
class tst_NumEdit : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void numberText_data();
    void numberText();
    void textToValue_data();
    void textToValue();
    void valueAndDecimals();
    void typing_data();
    void typing();
    void typedValueLeavesFormattedAndReturnsPlain();
    void theNumberReadIsTheOneShown_data();
    void theNumberReadIsTheOneShown();
    void noNaNOrInfinityIsShown();
    void rangeCheckOnTab_data();
    void rangeCheckOnTab();
    void disablingLetsTheFocusGo();
    void rangeHandlerMayOpenADialog();
    void windowSwitchIsNeitherExitNorEnter();   // and showing again is an entry
    void mouseEntryAndClickSelection();
    void keyDownComesFirstAndSwallowsNothing();
    void keyPressHandlerChangesOrCancels();
    void clipboardKeysAndReadOnly();
    void typingStopsAtTheBoxWidth();
    void unfocusedPainting();
    void unfocusedPaintMatchesAnEditShowingTheText();
};

void tst_NumEdit::numberText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<bool>("group");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("expected");

    QTest::newRow("br grouped") << 1234.5 << 2 << true << "pt_BR" << "1.234,50";
    QTest::newRow("br plain") << 1234.5 << 2 << false << "pt_BR" << "1234,50";
    QTest::newRow("br millions negative") << -1234567.0 << 0 << true << "pt_BR" << "-1.234.567";
    // A digit count divisible by three is the edge case of grouping: no separator may stand in
    // front of the first group, here or in the 999 row.
    QTest::newRow("br exact thousands") << 100000.0 << 0 << true << "pt_BR" << "100.000";
    QTest::newRow("three digits, no separator") << 999.0 << 0 << true << "pt_BR" << "999";
    QTest::newRow("C grouped, rounded") << 1234567.891 << 2 << true << "C" << "1,234,567.89";
    QTest::newRow("C plain") << 1234567.891 << 1 << false << "C" << "1234567.9";
    // The sign follows the rounded number: -0.004 becomes 0,00 and loses it, while -12.345 in the
    // next row becomes -12,3 and keeps it.
    QTest::newRow("negative rounding to zero has no sign") << -0.004 << 2 << true << "pt_BR" << "0,00";
    QTest::newRow("negative fraction keeps its sign") << -12.345 << 1 << true << "pt_BR" << "-12,3";
    QTest::newRow("zero without decimals") << 0.0 << 0 << true << "C" << "0";
}

void tst_NumEdit::numberText()
{
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(bool, group);
    QFETCH(QString, locale);
    QFETCH(QString, expected);
    QCOMPARE(TNumEdit::numberText(value, decimals, group, localeNamed(locale)), expected);

    // The control paints exactly that while it has no focus.
    TNumEdit edit;
    // The settings come before setValue(), which writes the text with the number of decimals then
    // in force. Changing the decimals afterwards would round a number that was already rounded.
    edit.setLocale(localeNamed(locale));
    edit.setDecimals(decimals);
    edit.setShowSeparator(group);
    edit.setValue(value);
    QCOMPARE(edit.formattedText(), expected);
}

void tst_NumEdit::textToValue_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");

    QTest::newRow("br thousands and decimals") << "pt_BR" << "1.234,56" << 1234.56;
    QTest::newRow("br thousands only") << "pt_BR" << "25.000" << 25000.0;
    QTest::newRow("negative") << "pt_BR" << "-12" << -12.0;
    QTest::newRow("empty") << "pt_BR" << "" << 0.0;
    // A minus counts only as the very first character. Here it is skipped and the digits close up
    // to 123; in the " -5" row below, the leading blank is enough to make the result positive.
    QTest::newRow("minus inside is skipped") << "pt_BR" << "12-3" << 123.0;
    // The first comma splits the number and the second is skipped, leaving 1 before it and 23
    // after it.
    QTest::newRow("only the first separator counts") << "pt_BR" << "1,2,3" << 1.23;
    QTest::newRow("separator at the end") << "pt_BR" << "12," << 12.0;
    QTest::newRow("separator first") << "pt_BR" << ",5" << 0.5;
    QTest::newRow("sign alone") << "pt_BR" << "-" << 0.0;
    QTest::newRow("letters and blanks skipped") << "pt_BR" << "R$ 1 0" << 10.0;
    QTest::newRow("sign not first") << "pt_BR" << " -5" << 5.0;
    QTest::newRow("C thousands and decimals") << "C" << "-1,234.56" << -1234.56;
    // In the C locale the comma is the thousands separator, so it drops out and 3 and 5 join to
    // 35.
    QTest::newRow("C comma is not a decimal point") << "C" << "3,5" << 35.0;
    // Four hundred nines are far beyond a double, whose largest value has 309 digits. The result
    // stops at that largest value instead of becoming infinity.
    QTest::newRow("more digits than a double holds") << "pt_BR" << QString(400, u'9') << std::numeric_limits<double>::max();
    QTest::newRow("more digits, negative") << "pt_BR" << u'-' + QString(400, u'9') << -std::numeric_limits<double>::max();
    QTest::newRow("nan is no digit") << "C" << "nan" << 0.0;
}

void tst_NumEdit::textToValue()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(double, expected);
    TNumEdit edit;
    edit.setLocale(localeNamed(locale));
    // setText() stores the text as given, so value() has to cope with whatever it holds.
    // TextoParaValor() must read the same text the same way.
    edit.setText(text);
    QCOMPARE(edit.value(), expected);
    QCOMPARE(edit.TextoParaValor(text), expected);
}

void tst_NumEdit::valueAndDecimals()
{
    Form form;
    TNumEdit& edit = *form.edit;
    QCOMPARE(edit.decimals(), 2);
    QVERIFY(edit.showSeparator());
    QCOMPARE(edit.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);

    edit.setValue(1234.5678);
    QCOMPARE(edit.text(), QStringLiteral("1234,57"));   // written with the decimals, rounded
    QCOMPARE(edit.value(), 1234.57);                    // read back from the text: nothing else kept

    // The text is rewritten from the number it shows, so the digits of 1234.5678 lost earlier do
    // not return: 1234,57 becomes 1234,570.
    edit.setDecimals(3);
    QCOMPARE(edit.text(), QStringLiteral("1234,570"));
    edit.setText(QStringLiteral("1,256"));
    edit.setDecimals(1);
    QCOMPARE(edit.text(), QStringLiteral("1,3"));
    // Rounding continues from the text on display: 1,256 became 1,3, and 1,3 now becomes 1.
    edit.setDecimals(0);
    QCOMPARE(edit.text(), QStringLiteral("1"));
    // Out-of-range settings are brought to the nearest limit: -4 becomes 0, and 1000 becomes
    // maxDecimals.
    edit.setDecimals(-4);
    QCOMPARE(edit.decimals(), 0);
    edit.setDecimals(1000);
    QCOMPARE(edit.decimals(), TNumEdit::maxDecimals);

    // Focused, a new value or number of decimals leaves the whole text selected.
    QVERIFY(form.show());
    edit.setDecimals(2);
    // Placing the caret clears the selection, so the check below cannot pass on one left over from
    // before.
    edit.setCursorPosition(1);
    edit.setValue(-7.26);
    QCOMPARE(edit.text(), QStringLiteral("-7,26"));
    QCOMPARE(edit.selectedText(), edit.text());
    edit.setCursorPosition(1);
    edit.setDecimals(1);
    QCOMPARE(edit.selectedText(), QStringLiteral("-7,3"));
    edit.setCursorPosition(0);
    // A change of alignment selects the whole text as well, although the number stays the same.
    edit.setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QCOMPARE(edit.selectedText(), QStringLiteral("-7,3"));
}

void tst_NumEdit::typing_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");   // -1: the whole text
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("cursor");
    // The number of refused keys; a key that is accepted, or that simply has no effect, adds
    // nothing.
    QTest::addColumn<int>("beeps");

    // Brazilian separators: comma decimal, full stop thousands.
    QTest::newRow("number over a selected text") << "pt_BR" << 2 << "0,00" << 0 << -1 << "1234,5" << "1234,5" << 6 << 0;
    QTest::newRow("full stop becomes comma") << "pt_BR" << 2 << "12" << 2 << 0 << "." << "12," << 3 << 0;
    // The 9 goes in before the 4, which would make three decimals; the last digit drops out and
    // 12,39 remains. With the caret at the very end, as in the next row, there is nothing to push
    // out and the key is refused.
    QTest::newRow("digit inside full decimals drops the last") << "pt_BR" << 2 << "12,34" << 4 << 0 << "9" << "12,39" << 5 << 0;
    QTest::newRow("digit after full decimals beeps") << "pt_BR" << 2 << "12,34" << 5 << 0 << "9" << "12,34" << 5 << 1;
    QTest::newRow("digit before the separator is free") << "pt_BR" << 2 << "12,34" << 1 << 0 << "9" << "192,34" << 2 << 0;
    // A comma after the 2 would give 12,345, so the digits beyond two decimals are cut. In the
    // next row exactly two digits follow and nothing is lost.
    QTest::newRow("separator keeps Decimals digits") << "pt_BR" << 2 << "12345" << 2 << 0 << "," << "12,34" << 3 << 0;
    QTest::newRow("separator with few digits after") << "pt_BR" << 2 << "1234" << 2 << 0 << "," << "12,34" << 3 << 0;
    // No second separator is inserted: the caret moves from 1 to 3, just behind the existing one,
    // without a beep.
    QTest::newRow("second separator jumps past the first") << "pt_BR" << 2 << "12,34" << 1 << 0 << "," << "12,34" << 3 << 0;
    // With the whole text selected the old separator is about to vanish, so the comma starts a new
    // number instead of jumping.
    QTest::newRow("separator over the whole text") << "pt_BR" << 2 << "12,34" << 0 << -1 << ",5" << ",5" << 2 << 0;
    QTest::newRow("minus on positive, caret inside") << "pt_BR" << 2 << "15" << 1 << 0 << "-" << "-15" << 2 << 0;
    QTest::newRow("minus on positive, caret at end") << "pt_BR" << 2 << "15" << 2 << 0 << "-" << "-15" << 3 << 0;
    QTest::newRow("minus on negative") << "pt_BR" << 2 << "-15" << 2 << 0 << "-" << "15" << 1 << 0;
    QTest::newRow("minus on negative, caret at start") << "pt_BR" << 2 << "-15" << 0 << 0 << "-" << "15" << 0 << 0;
    QTest::newRow("minus on zero does nothing") << "pt_BR" << 2 << "0" << 1 << 0 << "-" << "0" << 1 << 0;
    // The caret follows its digit as the sign comes and goes: from 1 to 2 with -8,5, then back to
    // 1.
    QTest::newRow("minus twice restores") << "pt_BR" << 2 << "8,5" << 1 << 0 << "--" << "8,5" << 1 << 0;
    QTest::newRow("minus over a selected text replaces it") << "pt_BR" << 2 << "15" << 0 << -1 << "-3" << "-3" << 2 << 0;
    // A partial selection is not replaced by the sign. The caret ends at the start of the former
    // selection, moved by the new sign from 1 to 2.
    QTest::newRow("minus with part selected toggles") << "pt_BR" << 2 << "1234" << 1 << 2 << "-" << "-1234" << 2 << 0;
    // A digit in front of the minus would leave the sign inside the number, so it is refused.
    QTest::newRow("nothing before the sign") << "pt_BR" << 2 << "-15" << 0 << 0 << "5" << "-15" << 0 << 1;
    QTest::newRow("no separator without decimals") << "pt_BR" << 0 << "12" << 2 << 0 << ",." << "12" << 2 << 2;
    QTest::newRow("letters and blanks refused") << "pt_BR" << 2 << "12" << 2 << 0 << "a x" << "12" << 2 << 3;
    QTest::newRow("Enter refused") << "pt_BR" << 2 << "12" << 2 << 0 << "\r" << "12" << 2 << 1;
    // The 3 is typed, then Ctrl+Z beeps and undoes nothing, so 123 stays. Copy, cut and paste are
    // the combinations let through.
    QTest::newRow("Ctrl+Z is not one of the three") << "pt_BR" << 2 << "12" << 2 << 0 << "3\x1a" << "123" << 3 << 1;
    QTest::newRow("Backspace passes full decimals") << "pt_BR" << 2 << "12,34" << 5 << 0 << "\b" << "12,3" << 4 << 0;
    // C separators: full stop decimal, comma thousands.
    QTest::newRow("C comma becomes full stop") << "C" << 2 << "12" << 2 << 0 << "," << "12." << 3 << 0;
    QTest::newRow("C separator keeps Decimals digits") << "C" << 2 << "12345" << 2 << 0 << "." << "12.34" << 3 << 0;
    // 5 goes in after the 2 and pushes out the 4 (1.253), 6 pushes out the 3 (1.256), and 7 finds
    // the caret at the end and beeps.
    QTest::newRow("C full decimals") << "C" << 3 << "1.234" << 3 << 0 << "567" << "1.256" << 5 << 1;
}

void tst_NumEdit::typing()
{
    QFETCH(QString, locale);
    QFETCH(int, decimals);
    QFETCH(QString, text);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(QString, keys);
    QFETCH(QString, expected);
    QFETCH(int, cursor);
    QFETCH(int, beeps);

    Form form(localeNamed(locale));
    QVERIFY(form.show());
    TNumEdit& edit = *form.edit;
    // The order matters: entering the edit and setting the decimals both rewrite the text, so the
    // row's text is set last, just before the selection or caret.
    edit.setDecimals(decimals);
    edit.setText(text);
    if (selLength < 0) {
        edit.selectAll();
    } else if (selLength > 0) {
        edit.setSelection(selStart, selLength);
    } else {
        edit.setCursorPosition(selStart);
    }
    typeKeys(&edit, keys);
    QCOMPARE(edit.text(), expected);
    QCOMPARE(edit.cursorPosition(), cursor);
    QCOMPARE(form.beeps, beeps);
    // Refused keys, Enter among them, must not move the focus either.
    QVERIFY(edit.hasFocus());
}

void tst_NumEdit::typedValueLeavesFormattedAndReturnsPlain()
{
    Form form;
    QVERIFY(form.show());
    TNumEdit& edit = *form.edit;
    QCOMPARE(edit.text(), QStringLiteral("0,00"));   // entering rewrote the empty text
    QTest::keyClicks(&edit, QStringLiteral("1234,5"));
    QTest::keyClick(&edit, Qt::Key_Tab);
    QVERIFY(form.other->hasFocus());
    QCOMPARE(form.exits, 1);
    QCOMPARE(edit.value(), 1234.5);
    QCOMPARE(edit.formattedText(), QStringLiteral("1.234,50"));

    // Qt reports Shift+Tab as Key_Backtab with the Shift modifier, so that is what the test sends.
    QTest::keyClick(form.other, Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY(edit.hasFocus());
    // The first entry came from show(), the second from tabbing back.
    QCOMPARE(form.enters, 2);
    // Entering writes the number with its full decimals but without thousands separators, so the
    // typed 1234,5 returns as 1234,50.
    QCOMPARE(edit.text(), QStringLiteral("1234,50"));
    QCOMPARE(edit.selectedText(), QStringLiteral("1234,50"));
    QCOMPARE(form.beeps, 0);
}

void tst_NumEdit::theNumberReadIsTheOneShown_data()
{
    // Keys typed into an emptied edit, in every region shipped: a comma or full stop typed is the
    // region's decimal point, so no thousands separator can be typed and none is read; what the
    // box shows is the number its value gives.
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("beeps");
    QTest::newRow("br decimals") << "pt_BR" << 2 << "1250,5" << "1250,5" << 1250.5 << 0;
    // The stop turns into a comma, two zeros fill the decimals, and the third zero is refused:
    // 25,00 and one beep.
    QTest::newRow("br a stop is the decimal point") << "pt_BR" << 2 << "25.000" << "25,00" << 25.0 << 1;
    // Without decimals neither separator is accepted, so the stop beeps and the digits run
    // together to 25000.
    QTest::newRow("br whole numbers refuse the stop") << "pt_BR" << 0 << "25.000" << "25000" << 25000.0 << 1;
    QTest::newRow("es whole numbers refuse the stop") << "es_ES" << 0 << "1.250" << "1250" << 1250.0 << 1;
    QTest::newRow("es sign first") << "es_ES" << 2 << "-1250,5" << "-1250,5" << -1250.5 << 0;
    QTest::newRow("es sign toggled after") << "es_ES" << 2 << "1250,5-" << "-1250,5" << -1250.5 << 0;
    QTest::newRow("mx a comma is the decimal point") << "es_MX" << 3 << "0,125" << "0.125" << 0.125 << 0;
    QTest::newRow("us a comma is the decimal point") << "en_US" << 3 << "0,125" << "0.125" << 0.125 << 0;
    // The second point only moves the caret behind the first, so the last 5 lands before the
    // earlier one: 1.55, without a beep.
    QTest::newRow("us two decimal points") << "en_US" << 2 << "1.5.5" << "1.55" << 1.55 << 0;
    QTest::newRow("C letters refused") << "C" << 2 << "nan" << "" << 0.0 << 3;
    QTest::newRow("C exponent refused") << "C" << 2 << "1e5" << "15" << 15.0 << 1;
}

void tst_NumEdit::theNumberReadIsTheOneShown()
{
    QFETCH(QString, locale);
    QFETCH(int, decimals);
    QFETCH(QString, keys);
    QFETCH(QString, shown);
    QFETCH(double, value);
    QFETCH(int, beeps);
    Form form(localeNamed(locale));
    QVERIFY(form.show());
    TNumEdit& edit = *form.edit;
    edit.setDecimals(decimals);
    // Entering has put a number into the box; it is removed so that the keys start from nothing.
    edit.setText(QString());
    QTest::keyClicks(&edit, keys);
    QCOMPARE(edit.text(), shown);
    QCOMPARE(form.beeps, beeps);
    QTest::keyClick(&edit, Qt::Key_Tab);
    QVERIFY(form.other->hasFocus());
    // Read after Tab, so the check also covers what leaving the edit does to the text.
    QCOMPARE(edit.value(), value);
}

void tst_NumEdit::noNaNOrInfinityIsShown()
{
    // "nan" or "inf" in the box would read back as 0 while showing something else.
    TNumEdit edit;
    edit.setLocale(brazil);
    for (const double v : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity()}) {
        // A real number goes in first, so the empty text below proves that the second call cleared
        // the box instead of being ignored.
        edit.setValue(12);
        edit.setValue(v);
        QCOMPARE(edit.text(), QString());
        QCOMPARE(edit.value(), 0.0);
        // An empty box counts as 0 and is painted as one, with the default two decimals.
        QCOMPARE(edit.formattedText(), QStringLiteral("0,00"));
    }
    QCOMPARE(TNumEdit::numberText(std::numeric_limits<double>::infinity(), 2, true, brazil), QString());
}

void tst_NumEdit::rangeCheckOnTab_data()
{
    QTest::addColumn<double>("minValue");
    QTest::addColumn<double>("maxValue");
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("handler");   // something connected to outOfRange()
    QTest::addColumn<bool>("kept");

    QTest::newRow("above, beeps") << 1.0 << 10.0 << 11.0 << false << true;
    // A connected handler takes the place of the beep; the focus stays in both cases.
    QTest::newRow("above, handler instead of beep") << 1.0 << 10.0 << 11.0 << true << true;
    QTest::newRow("below") << 1.0 << 10.0 << 0.5 << false << true;
    QTest::newRow("upper bound is inside") << 1.0 << 10.0 << 10.0 << false << false;
    QTest::newRow("lower bound is inside") << 1.0 << 10.0 << 1.0 << true << false;
    QTest::newRow("only a maximum") << 0.0 << 10.0 << 5.0 << false << false;
    // One bound other than zero turns the check on, and the zero minimum then counts as a real
    // limit: -3 is refused. With both at zero, as in the last row, even -999 may leave.
    QTest::newRow("only a maximum, below zero") << 0.0 << 10.0 << -3.0 << false << true;
    QTest::newRow("only a maximum, above") << 0.0 << 10.0 << 10.01 << false << true;
    QTest::newRow("both bounds zero: no check") << 0.0 << 0.0 << -999.0 << false << false;
}

void tst_NumEdit::rangeCheckOnTab()
{
    QFETCH(double, minValue);
    QFETCH(double, maxValue);
    QFETCH(double, value);
    QFETCH(bool, handler);
    QFETCH(bool, kept);

    Form form;
    TNumEdit& edit = *form.edit;
    edit.setMinValue(minValue);
    edit.setMaxValue(maxValue);
    int reports = 0;
    if (handler) QObject::connect(&edit, &TNumEdit::outOfRange, [&] { ++reports; });
    int otherFocusIns = 0;
    // Counts arrivals at the other edit. A focus that went there and came straight back would not
    // show in hasFocus() at the end, but it does here. Returning false lets the event go on to the
    // edit.
    struct FocusCounter : QObject {
        int* count;
        explicit FocusCounter(int* c) : count(c) {}
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::FocusIn) ++*count;
            return false;
        }
    } counter(&otherFocusIns);
    form.other->installEventFilter(&counter);

    QVERIFY(form.show());
    edit.setValue(value);
    QTest::keyClick(&edit, Qt::Key_Tab);
    QApplication::processEvents();   // nothing queued may take the focus away afterwards

    QCOMPARE(edit.hasFocus(), kept);
    QCOMPARE(form.exits, kept ? 0 : 1);
    // An out-of-range value is reported exactly once, by the beep or by the handler, and one in
    // range by neither.
    QCOMPARE(form.beeps, kept && !handler ? 1 : 0);
    QCOMPARE(reports, kept && handler ? 1 : 0);
    QCOMPARE(otherFocusIns, kept ? 0 : 1);
    QCOMPARE(form.enters, 1);   // keeping the focus is not a new entry
    if (kept) QCOMPARE(edit.selectedText(), edit.text());

    // Once in range, the same Tab leaves.
    if (kept) {
        // Picks a value right on a bound: 1 where there is a minimum, and 10 in the rows whose
        // minimum is 0.
        edit.setValue(minValue == 0 ? maxValue : minValue);
        QTest::keyClick(&edit, Qt::Key_Tab);
        QVERIFY(form.other->hasFocus());
        QCOMPARE(form.exits, 1);
    }
}

void tst_NumEdit::disablingLetsTheFocusGo()
{
    // A disabled control cannot hold the focus: keeping it for the range check would lose it
    // altogether.
    Form form;
    TNumEdit& edit = *form.edit;
    edit.setMinValue(1);
    edit.setMaxValue(10);
    QVERIFY(form.show());
    edit.setValue(11);
    edit.setEnabled(false);
    // The focus has to move on although 11 is outside 1 to 10; this counts as a normal exit and
    // gives no beep.
    QVERIFY(form.other->hasFocus());
    QCOMPARE(form.beeps, 0);
    QCOMPARE(form.exits, 1);
}

void tst_NumEdit::rangeHandlerMayOpenADialog()
{
    // The usual handler tells the user in a modal box; the focus must still come back.
    Form form;
    TNumEdit& edit = *form.edit;
    edit.setMinValue(1);
    edit.setMaxValue(10);
    int dialogs = 0;
    QObject::connect(&edit, &TNumEdit::outOfRange, [&] {
        QDialog dialog(&form.window);
        // exec() blocks in its own event loop, so the closing is scheduled beforehand and runs
        // inside that loop. With the dialog as context, the timer cannot fire on one that is gone.
        QTimer::singleShot(10, &dialog, &QDialog::accept);
        dialog.exec();
        ++dialogs;
    });
    QVERIFY(form.show());
    edit.setValue(11);
    QTest::keyClick(&edit, Qt::Key_Tab);
    // Waits for the count instead of reading it at once, so the handler may also run after the key
    // event has returned.
    QTRY_COMPARE(dialogs, 1);
    // No window manager here hands the activation back when the box closes: do it by hand.
    form.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form.window));
    QApplication::processEvents();
    QCOMPARE(QApplication::focusWidget(), &edit);
    QCOMPARE(edit.selectedText(), QStringLiteral("11,00"));
    // For the outside the edit was never left: no exit, no second entry, and the refused number is
    // selected for retyping.
    QCOMPARE(form.exits, 0);
    QCOMPARE(form.enters, 1);
}

void tst_NumEdit::windowSwitchIsNeitherExitNorEnter()
{
    Form form;
    TNumEdit& edit = *form.edit;
    edit.setMinValue(1);
    edit.setMaxValue(10);
    QVERIFY(form.show());
    edit.setValue(11);   // out of range, but switching windows is not leaving the control

    // A second top-level window is needed to take the activation away while the edit remains the
    // focus widget of its own window.
    QWidget elsewhere;
    elsewhere.resize(100, 50);
    elsewhere.show();
    elsewhere.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
    form.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form.window));
    // The focus may come back a little after the activation, so this waits for it.
    QTRY_VERIFY(edit.hasFocus());

    QCOMPARE(form.beeps, 0);
    QCOMPARE(form.exits, 0);
    QCOMPARE(form.enters, 1);

    // A window shown again is entered again, with the text made plain.
    form.window.hide();
    // The Brazilian full stop is a thousands separator, so this reads as 1005, and the entry
    // rewrites it as 1005,00. That is outside 1 to 10, but the range matters on leaving, not on
    // entering.
    edit.setText(QStringLiteral("1.005"));
    // The offscreen platform only activates a window again after another one was active.
    elsewhere.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
    QVERIFY(form.show());
    QCOMPARE(form.enters, 2);
    QCOMPARE(edit.text(), QStringLiteral("1005,00"));
    // Neither hiding the window nor switching away from it counts as leaving the edit.
    QCOMPARE(form.exits, 0);
}

void tst_NumEdit::mouseEntryAndClickSelection()
{
    Form form;
    TNumEdit& edit = *form.edit;
    QVERIFY(form.show());
    // The focus is moved away first, so that the click below is an entry. No range is set, so the
    // edit lets it go.
    form.other->setFocus();
    QCOMPARE(form.exits, 1);
    edit.setValue(42.5);

    // entered() comes after the text became plain and before it is selected.
    QString textAtEntry;
    // Starts with the opposite of what is expected, so the test also fails if the handler does not
    // run.
    bool selectedAtEntry = true;
    QObject::connect(&edit, &TNumEdit::entered, [&] {
        textAtEntry = edit.text();
        selectedAtEntry = edit.hasSelectedText();
    });
    edit.setText(QStringLiteral("1.042,5"));   // as if pasted: entering rewrites it plain
    QTest::mouseClick(&edit, Qt::LeftButton, {}, QPoint(8, 12));
    QVERIFY(edit.hasFocus());
    QCOMPARE(textAtEntry, QStringLiteral("1042,50"));
    QVERIFY(!selectedAtEntry);
    // In a plain line edit a click puts the caret under the mouse and leaves nothing selected; on
    // entry the selection has to survive the click.
    QCOMPARE(edit.selectedText(), QStringLiteral("1042,50"));   // the click did not just place the caret

    // A click while focused places the caret as usual.
    QTest::mouseClick(&edit, Qt::LeftButton, {}, QPoint(8, 12));
    QVERIFY(!edit.hasSelectedText());
    // One entry from show() and one from the first click; the click made while focused adds none.
    QCOMPARE(form.enters, 2);
}

void tst_NumEdit::keyDownComesFirstAndSwallowsNothing()
{
    Form form;
    TNumEdit& edit = *form.edit;
    QStringList log;
    QObject::connect(&edit, &TNumEdit::keyDown, [&](const QKeyEvent* event) {
        // Logs the key code in hexadecimal with the text as the handler finds it, which shows
        // whether the key has already taken effect.
        log << QStringLiteral("down %1 '%2'").arg(event->key(), 0, 16).arg(edit.text());
    });
    QObject::connect(&edit, &TNumEdit::beeped, [&] { log << QStringLiteral("beep"); });
    QVERIFY(form.show());
    edit.setText(QStringLiteral("7"));
    edit.setCursorPosition(1);

    QTest::keyClick(&edit, Qt::Key_Return);
    QTest::keyClick(&edit, Qt::Key_5);
    QTest::keyClick(&edit, Qt::Key_Left);
    QTest::keyClick(&edit, Qt::Key_Minus);
    // The text in a line is the one before that key acts: 5 is announced while the box still holds
    // 7, and Left is the first to see 75. Return is announced too, and only then refused with a
    // beep.
    const QStringList expected{
        QStringLiteral("down %1 '7'").arg(Qt::Key_Return, 0, 16), QStringLiteral("beep"),
        QStringLiteral("down %1 '7'").arg(Qt::Key_5, 0, 16),
        QStringLiteral("down %1 '75'").arg(Qt::Key_Left, 0, 16),
        QStringLiteral("down %1 '75'").arg(Qt::Key_Minus, 0, 16)};
    QCOMPARE(log, expected);
    QCOMPARE(edit.text(), QStringLiteral("-75"));
    QCOMPARE(edit.cursorPosition(), 2);   // Left moved it; the sign kept it after the 7

    // Tab too, before it moves the focus.
    log.clear();
    QTest::keyClick(&edit, Qt::Key_Tab);
    QCOMPARE(log, QStringList{QStringLiteral("down %1 '-75'").arg(Qt::Key_Tab, 0, 16)});
    QVERIFY(form.other->hasFocus());
}

void tst_NumEdit::keyPressHandlerChangesOrCancels()
{
    Form form;
    TNumEdit& edit = *form.edit;
    // The handler gets the character by reference, before the edit's own rules look at it. A null
    // QChar drops the key.
    edit.setKeyPressHandler([](QChar& key) {
        if (key == u'x') key = QChar();        // cancelled: no beep, nothing typed
        else if (key == u'5') key = u'6';      // changed: the rules see the new key
        else if (key == u'k') key = u'!';      // changed into a refused one
    });
    QVERIFY(form.show());
    edit.setText(QString());
    typeKeys(&edit, QStringLiteral("5x1k"));
    // The 5 is typed as 6, x vanishes silently, 1 goes in unchanged, and k becomes ! and is
    // refused, which is the single beep.
    QCOMPARE(edit.text(), QStringLiteral("61"));
    QCOMPARE(form.beeps, 1);
}

void tst_NumEdit::clipboardKeysAndReadOnly()
{
    Form form;
    TNumEdit& edit = *form.edit;
    QVERIFY(form.show());
    QApplication::clipboard()->setText(QStringLiteral("R$ 1.5a0,25"));
    // Entering left the whole text selected, so the paste replaces it. Pasted text is not filtered
    // as typed keys are; reading it skips what is no digit, so 1, 5, 0 and the decimals 25 give
    // 150.25.
    typeKeys(&edit, QStringLiteral("\x16"));   // Ctrl+V over the selected text
    QCOMPARE(edit.text(), QStringLiteral("R$ 1.5a0,25"));
    QCOMPARE(edit.value(), 150.25);
    QCOMPARE(form.beeps, 0);

    // Copy and cut work too.
    edit.setSelection(3, 3);
    typeKeys(&edit, QStringLiteral("\x03"));
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("1.5"));
    edit.setSelection(0, 3);
    typeKeys(&edit, QStringLiteral("\x18"));
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("R$ "));
    QCOMPARE(edit.text(), QStringLiteral("1.5a0,25"));
    QCOMPARE(form.beeps, 0);

    edit.setText(QStringLiteral("15"));
    edit.setReadOnly(true);
    edit.setCursorPosition(1);
    // A sign, a digit and a separator take different paths when typed, and none of them may change
    // a read-only text.
    typeKeys(&edit, QStringLiteral("-9,"));
    QCOMPARE(edit.text(), QStringLiteral("15"));
}

void tst_NumEdit::typingStopsAtTheBoxWidth()
{
    Form form(brazil, 48);
    TNumEdit& edit = *form.edit;
    edit.setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QVERIFY(form.show());
    edit.setText(QString());
    const QString digits = QStringLiteral("123456789012345");
    QTest::keyClicks(&edit, digits);
    const qsizetype typed = edit.text().size();
    // How many digits fit depends on the font, so the count is measured: at least two, but not the
    // whole fifteen.
    QVERIFY2(typed >= 2 && typed < digits.size(), qPrintable(edit.text()));
    QCOMPARE(edit.text(), digits.left(typed));
    // The refused digits are the ones at the end, and each gives one beep: if 5 fit, 10 beeps are
    // expected.
    QCOMPARE(form.beeps, int(digits.size() - typed));
    // Making room lets one more in.
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QTest::keyClick(&edit, Qt::Key_0);
    QCOMPARE(edit.text().size(), typed);

    // The report preview's page box, 34 pixels wide, still takes a three-digit page.
    Form page(brazil, 34);
    page.edit->setDecimals(0);
    page.edit->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    // The 1 is selected on entry, so the typed 128 replaces it instead of being added to it.
    page.edit->setValue(1);
    QVERIFY(page.show());
    QTest::keyClicks(page.edit, QStringLiteral("128"));
    QCOMPARE(page.edit->text(), QStringLiteral("128"));
    QCOMPARE(page.beeps, 0);
    const QString folder = qEnvironmentVariable("KALVO_SCREENSHOT_DIR");
    // The picture is for looking at only; without the environment variable nothing is written.
    if (!folder.isEmpty()) page.window.grab().save(QDir(folder).filePath(QStringLiteral("num_edit_page_box.png")));
}

void tst_NumEdit::unfocusedPainting()
{
    Form form;
    TNumEdit& edit = *form.edit;
    QVERIFY(form.show());
    edit.setValue(1234.5);
    form.other->setFocus();
    QVERIFY(!edit.hasFocus());

    // The colour of an empty box, against which the text is found as ink.
    const QRgb fill = edit.palette().color(QPalette::Base).rgb();
    QImage pictures[3];
    const Qt::Alignment alignments[3] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    for (int i = 0; i < 3; ++i) {
        edit.setAlignment(alignments[i] | Qt::AlignVCenter);
        pictures[i] = unfocusedPicture(edit);
    }
    const QRect left = inkBox(pictures[0], fill), centre = inkBox(pictures[1], fill), right = inkBox(pictures[2], fill);
    QVERIFY(!left.isEmpty());
    // The same text is painted three times, so only its position may change, not its width.
    QCOMPARE(centre.width(), left.width());
    QCOMPARE(right.width(), left.width());
    const int width = edit.width();
    // The limits are fractions of the box, not fixed pixels, so they hold whatever font the
    // machine provides.
    QVERIFY2(left.left() < width / 4, qPrintable(QString::number(left.left())));
    QVERIFY2(right.right() > width * 3 / 4, qPrintable(QString::number(right.right())));
    QVERIFY(qAbs(centre.center().x() - width / 2) <= 2);
    QVERIFY(qAbs(centre.center().y() - edit.height() / 2) <= 2);

    // Without separators the text is narrower: "1234,50" against "1.234,50".
    edit.setShowSeparator(false);
    const QRect plain = inkBox(unfocusedPicture(edit), fill);
    QVERIFY(plain.width() < right.width());
    QVERIFY(qAbs(plain.right() - right.right()) <= 1);   // both end at the right margin

    // Disabled: the same text in the grey of disabled text.
    edit.setShowSeparator(true);
    // Only the area of the text is measured, because the frame could hold darker pixels than the
    // digits. The separator is back on, so the disabled text falls into the same rectangle.
    const int enabledInk = darkestGrey(pictures[2].copy(right));
    edit.setEnabled(false);
    const QImage disabled = unfocusedPicture(edit);
    const QColor grey = edit.palette().color(QPalette::Disabled, QPalette::Text);
    QVERIFY(darkestGrey(disabled.copy(right)) > enabledInk);
    // A small tolerance, since smoothed glyph edges may keep the darkest pixel from being exactly
    // the palette's grey.
    QVERIFY(qAbs(darkestGrey(disabled.copy(right)) - qGray(grey.rgb())) <= 8);

    const QString folder = qEnvironmentVariable("KALVO_SCREENSHOT_DIR");
    if (!folder.isEmpty()) {
        edit.setEnabled(true);
        form.window.grab().save(QDir(folder).filePath(QStringLiteral("num_edit_unfocused.png")));
        edit.setFocus();
        form.window.grab().save(QDir(folder).filePath(QStringLiteral("num_edit_focused.png")));
    }
}

void tst_NumEdit::unfocusedPaintMatchesAnEditShowingTheText()
{
    // Focused or not, the text sits where the edit itself puts it: only the digits change.
    Form form;
    TNumEdit& edit = *form.edit;
    // Created after the form, so it is destroyed first and takes itself off the window's child
    // list before the window deletes its children.
    QLineEdit twin(&form.window);
    // Same left edge and same size as the numeric edit, since the two pictures are compared whole.
    twin.setGeometry(10, 90, edit.width(), edit.height());
    QVERIFY(form.show());
    edit.setValue(98765.4);
    form.other->setFocus();
    for (const Qt::Alignment alignment : {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight}) {
        edit.setAlignment(alignment | Qt::AlignVCenter);
        twin.setAlignment(alignment | Qt::AlignVCenter);
        // The twin gets the formatted text, 98.765,40, while the numeric edit itself holds the
        // plain one.
        twin.setText(edit.formattedText());
        // The comparison is exact to the pixel, frame and background included, so a shift of one
        // pixel fails it.
        QCOMPARE(unfocusedPicture(edit), twin.grab().toImage().convertToFormat(QImage::Format_RGB32));
    }
}

KALVO_TEST_SUITE(tst_NumEdit)

} // namespace tst_num_edit

#include "tst_num_edit.moc"
