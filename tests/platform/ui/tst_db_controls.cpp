// Data-aware controls on an in-memory table, driven with real keys and clicks: what they show,
// when they put the dataset into edit state, when their text reaches the field, and what the
// exit validation and the check box's rule do.
#include "error_capture.h"
#include "data/data_source.h"
#include "data/errors.h"
#include "data/memory_table.h"
#include "suite_main.h"
#include "ui/db_check_box.h"
#include "ui/db_combo_box.h"
#include "ui/db_edit.h"
#include "ui/db_label.h"
#include "ui/db_mask_edit.h"
#include "ui/db_memo.h"
#include "ui/db_radio_group.h"
#include "ui/error_routing.h"
#include <QAbstractItemView>
#include <QAccessible>
#include <QRadioButton>
#include <QScopeGuard>
#include <QVBoxLayout>
#include <QtTest>

// The suite's own namespace: the suites of an executable are compiled a few to a unit.
namespace tst_db_controls {

using namespace kalvo::ui;
using kalvo::data::DatasetState;
using kalvo::data::DataSource;
using kalvo::data::FieldKind;
using kalvo::data::MemoryTable;

namespace {

// A table of three records, a window with a plain line edit to move the focus to, and the
// errors that reached the application's handler.
struct Fixture {
    // The member order matters. The source takes the table's address, and members are destroyed in
    // reverse, so the window deletes its controls while the source and the table they point to
    // still exist.
    MemoryTable table;
    DataSource source{&table};
    QWidget window;
    // Parented to the window, as the line edit below is, so the window deletes both and the
    // fixture needs no destructor.
    QVBoxLayout* layout = new QVBoxLayout(&window);
    QLineEdit* elsewhere = new QLineEdit(&window);
    QStringList errors;
    // Declared after the list it is given, so the list is built before it and outlives it.
    kalvo::test::ErrorCapture errorCapture{errors};

    // Field definitions have to be in place before createDataset(), and the records come after it.
    // Appending leaves the table on the last record, so first() puts every test on "Alfa" at the
    // start.
    Fixture()
    {
        table.addFieldDef(QStringLiteral("NOME"), FieldKind::Text, 10);
        table.addFieldDef(QStringLiteral("VALOR"), FieldKind::Float);
        table.addFieldDef(QStringLiteral("ATIVO"), FieldKind::Integer);
        table.addFieldDef(QStringLiteral("TIPO"), FieldKind::Text, 1);
        table.addFieldDef(QStringLiteral("OBS"), FieldKind::Text);
        table.createDataset();
        add(QStringLiteral("Alfa"), 1.5, 1, QStringLiteral("D"));
        add(QStringLiteral("Beta"), 2, 0, QStringLiteral("P"));
        // "X" is in none of the item or value lists used below, so this record gives the no-match
        // case for the check box, the radio group and the combo.
        add(QStringLiteral("Gama"), 3, 1, QStringLiteral("X"));
        table.first();
        layout->addWidget(elsewhere);
    }

    // Appends and posts one record, which leaves the table in browse state. OBS is not set, so it
    // stays null; the mask edit tests rely on that to see that nothing was written.
    void add(const QString& nome, double valor, int ativo, const QString& tipo)
    {
        table.append();
        table.fieldByName(QStringLiteral("NOME")).setAsString(nome);
        table.fieldByName(QStringLiteral("VALOR")).setAsFloat(valor);
        table.fieldByName(QStringLiteral("ATIVO")).setAsInteger(ativo);
        table.fieldByName(QStringLiteral("TIPO")).setAsString(tipo);
        table.post();
    }

    // Binds a control to the source and one field and returns it with its own type, so a test can
    // create and keep it in one line. The layout reparents the control to the window, which then
    // owns it. Each new control goes in at the top, above the plain line edit.
    template <typename W>
    W* place(W* w, const QString& field)
    {
        layout->insertWidget(0, w);
        w->setDataSource(&source);
        w->setDataField(field);
        return w;
    }

    // A check box reacts to clicks on its box and caption only, not on the whole row.
    static void click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2)); }

    // Returns whether the control really has the focus, so callers wrap it in QVERIFY. The window
    // must be active first: hasFocus() stays false for a widget in an inactive window, and the
    // tests would then type without any exit to observe.
    bool showAndFocus(QWidget* w)
    {
        window.show();
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window)) return false;
        w->setFocus(Qt::TabFocusReason);
        return w->hasFocus();
    }

    // Reads the field of the current record, not what a control shows. Comparing it with a
    // control's text tells whether typed text has been written yet.
    QString value(const QString& name) const { return table.fieldByName(name).asString(); }
};

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// one of the same name. Tests that need a table build their own Fixture, so no edit or moved
// record carries over from one to the next.
class tst_DbControls : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void editShowsTheFieldAndFollowsTheRecord();
    void editTypingEditsAndLeavingWrites();
    void editEnterWritesWithoutLeaving();
    void postTakesTextStillInTheFocusedControls();
    void editRefusesKeysWhenTheFieldCannotChange_data();
    void editRefusesKeysWhenTheFieldCannotChange();
    void editEscapeGivesBackTheFieldValue();
    void editTypingInTheMiddleKeepsTheCursor();
    void editShowsWhatAnEditHandlerSets();
    void editExitValidationKeepsTheFocusWhenItFails();
    void editExitHandlerCanBeTakenOffAndPutBack();
    void editRefusedTextStaysAndKeepsTheFocus();
    void editReadsNumbersInTheRegionalFormat_data();
    void editReadsNumbersInTheRegionalFormat();
    void editF3RunsTheLookup();
    void editsTakeButtonFaceWhenDisabled();
    void checkBoxWritesOneAndZero();
    void checkBoxRuleRunsOnEveryChangeOfState();
    void checkBoxShowsOtherValuesGreyed();
    void checkBoxRefusesClicksOnAReadOnlyField();
    void radioGroupsStoreTheItemValue();
    void comboListPicksAnItem();
    void comboEditableTakesTypedText();
    void comboSortedItems();
    void memoEnterIsALineBreak();
    void maskTranslation_data();
    void maskTranslation();
    void maskEditWritesWithLiterals();
    void maskEditValidatorKeepsTheWrongText();
    void maskEditRefusesMissingRequiredPlaces();
    void labelShowsTheDisplayText();
};

void tst_DbControls::editShowsTheFieldAndFollowsTheRecord()
{
    Fixture f;
    // The format is set before the control is bound. The expected text below comes from QLocale()
    // with two decimals, so 1.5 matches as "1.50" or "1,50" depending on the machine's locale.
    f.table.fieldByName(QStringLiteral("VALOR")).displayFormat = QStringLiteral("0.00");
    auto* edit = f.place(new DBEdit, QStringLiteral("VALOR"));
    auto* nome = f.place(new DBEdit, QStringLiteral("NOME"));
    QCOMPARE(nome->text(), QStringLiteral("Alfa"));
    QCOMPARE(nome->maxLength(), 10);
    QCOMPARE(edit->text(), QLocale().toString(1.5, 'f', 2));   // display text while not focused
    // Nothing is called on the edits here: the new record reaches them through the data source.
    f.table.next();
    QCOMPARE(nome->text(), QStringLiteral("Beta"));
    // Closing takes the field away as well as the text, so code that uses field() must allow for
    // null on a closed dataset.
    f.table.close();
    QCOMPARE(nome->text(), QString());
    QVERIFY(!nome->field());
}

void tst_DbControls::editTypingEditsAndLeavingWrites()
{
    Fixture f;
    auto* edit = f.place(new DBEdit, QStringLiteral("NOME"));
    QVERIFY(f.showAndFocus(edit));
    QCOMPARE(f.table.state(), DatasetState::Browse);
    edit->selectAll();
    // The first key moves the dataset from browse to edit state, but the field keeps "Alfa" until
    // the focus leaves. In between, the typed text exists only in the control.
    QTest::keyClicks(edit, QStringLiteral("Delta"));
    QCOMPARE(f.table.state(), DatasetState::Edit);
    QCOMPARE(f.value(QStringLiteral("NOME")), QStringLiteral("Alfa"));   // not yet
    QVERIFY(edit->hasPendingText());
    // In an active window setFocus() delivers the focus events before it returns, so the checks
    // can follow at once without waiting on the event loop.
    f.elsewhere->setFocus(Qt::TabFocusReason);
    QCOMPARE(f.value(QStringLiteral("NOME")), QStringLiteral("Delta"));
    QVERIFY(!edit->hasPendingText());
}

void tst_DbControls::editEnterWritesWithoutLeaving()
{
    Fixture f;
    auto* edit = f.place(new DBEdit, QStringLiteral("VALOR"));
    QVERIFY(f.showAndFocus(edit));
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("42"));
    // Return writes the text while the focus stays. The focus check below rules out that the write
    // came from the exit path.
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(f.table.fieldByName(QStringLiteral("VALOR")).asFloat(), 42.0);
    QVERIFY(edit->hasFocus());
}

// A save started from the keyboard or by code while an edit still holds typed text must not
// lose it; a text the field refuses stops the post with the record still in edit state.
void tst_DbControls::postTakesTextStillInTheFocusedControls()
{
    Fixture f;
    auto* edit = f.place(new DBEdit, QStringLiteral("NOME"));
    auto* valor = f.place(new DBEdit, QStringLiteral("VALOR"));
    auto* memo = f.place(new DBMemo, QStringLiteral("OBS"));
    QVERIFY(f.showAndFocus(memo));
    QTest::keyClicks(memo, QStringLiteral("linha"));
    edit->setFocus(Qt::TabFocusReason);   // the memo's text is written on leaving it
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("Delta"));
    QVERIFY(edit->hasPendingText());
    // The edit still has the focus and unwritten text here, so post() itself has to collect the
    // text from the control before the record is stored.
    f.table.post();
    QCOMPARE(f.table.state(), DatasetState::Browse);
    QCOMPARE(f.value(QStringLiteral("NOME")), QStringLiteral("Delta"));
    QCOMPARE(f.value(QStringLiteral("OBS")), QStringLiteral("linha"));
    QVERIFY(!edit->hasPendingText());

    // The post left the dataset in browse state, so typing in this edit starts a second edit of
    // the same record.
    valor->setFocus(Qt::TabFocusReason);
    valor->selectAll();
    QTest::keyClicks(valor, QStringLiteral("abc"));
    // "abc" is no number for a float field. The error comes out of post() to its caller, whereas a
    // refusal on a focus change goes to the application's handler, as
    // editRefusedTextStaysAndKeepsTheFocus checks.
    QVERIFY_THROWS_EXCEPTION(kalvo::Error, f.table.post());
    QCOMPARE(f.table.state(), DatasetState::Edit);
    QCOMPARE(valor->text(), QStringLiteral("abc"));
}

// Each row switches on one obstacle alone, so either must be enough to block the keys.
void tst_DbControls::editRefusesKeysWhenTheFieldCannotChange_data()
{
    QTest::addColumn<bool>("readOnlyField");
    QTest::addColumn<bool>("sourceDisabled");
    QTest::newRow("read-only field") << true << false;
    QTest::newRow("source disabled") << false << true;
}

void tst_DbControls::editRefusesKeysWhenTheFieldCannotChange()
{
    QFETCH(bool, readOnlyField);
    QFETCH(bool, sourceDisabled);
    Fixture f;
    f.table.fieldByName(QStringLiteral("NOME")).readOnly = readOnlyField;
    f.source.setEnabled(!sourceDisabled);
    auto* edit = f.place(new DBEdit, QStringLiteral("NOME"));
    QVERIFY(f.showAndFocus(edit));
    QTest::keyClicks(edit, QStringLiteral("xyz"));
    // Backspace changes the text without inserting a character, so it has to be refused just as
    // the letters are.
    QTest::keyClick(edit, Qt::Key_Backspace);
    QCOMPARE(edit->text(), QStringLiteral("Alfa"));
    QCOMPARE(f.table.state(), DatasetState::Browse);
    // Leaving must not try to write either: on a field that cannot change, an attempt could
    // surface as an error, and the list is checked to be empty.
    f.elsewhere->setFocus(Qt::TabFocusReason);
    QCOMPARE(f.value(QStringLiteral("NOME")), QStringLiteral("Alfa"));
    QVERIFY(f.errors.isEmpty());
}

void tst_DbControls::editEscapeGivesBackTheFieldValue()
{
    Fixture f;
    auto* edit = f.place(new DBEdit, QStringLiteral("NOME"));
    QVERIFY(f.showAndFocus(edit));
    QTest::keyClicks(edit, QStringLiteral("zz"));
    // Escape has to drop the pending text as well as restore what is shown. If it only repainted
    // "Alfa", leaving the edit could still write the typed text.
    QTest::keyClick(edit, Qt::Key_Escape);
    QCOMPARE(edit->text(), QStringLiteral("Alfa"));
    f.elsewhere->setFocus(Qt::TabFocusReason);
    QCOMPARE(f.value(QStringLiteral("NOME")), QStringLiteral("Alfa"));
}

void tst_DbControls::editTypingInTheMiddleKeepsTheCursor()
{
    // The first key puts the dataset into edit state, which reloads the record: the character
    // must still land where the cursor was.
    Fixture f;
    auto* edit = f.place(new DBEdit, QStringLiteral("NOME"));
    QVERIFY(f.showAndFocus(edit));
    // Position 1 is between "A" and "l", so one more "l" gives "Allfa". A cursor reset by the
    // reload would put it at the start or the end instead.
    edit->setCursorPosition(1);
    QTest::keyClick(edit, Qt::Key_L);
    QCOMPARE(edit->text(), QStringLiteral("Allfa"));
}

void tst_DbControls::editShowsWhatAnEditHandlerSets()
{
    // Typing starts the edit; a value the screen's after-edit handler writes into the very field
    // being typed in is shown, and the key lands after it.
    Fixture f;
    // The handler runs inside the first key press, after the dataset enters edit state and before
    // the character is inserted.
    f.table.events.afterEdit = [](kalvo::data::Dataset& ds) { ds.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("Beta")); };
    auto* edit = f.place(new DBEdit, QStringLiteral("NOME"));
    QVERIFY(f.showAndFocus(edit));
    // "Alfa" and "Beta" both have four characters, so position 4 is the end of the text before and
    // after the handler replaces it, and the key gives "Betax".
    edit->setCursorPosition(4);
    QTest::keyClick(edit, Qt::Key_X);
    QCOMPARE(edit->text(), QStringLiteral("Betax"));
}

void tst_DbControls::editExitValidationKeepsTheFocusWhenItFails()
{
    Fixture f;
    auto* edit = f.place(new DBEdit, QStringLiteral("NOME"));
    int runs = 0;
    // The handler reads the field, not the edit's text, which works because the text is written
    // before the handler runs. It can refuse in two ways: a silent abort, or an error whose
    // message reaches the application's handler. Returning normally lets the focus go.
    edit->setExitHandler([&](DBEdit& e) {
        ++runs;
        if (e.field()->asString() == QLatin1String("bad")) kalvo::abortSilently();
        if (e.field()->asString() == QLatin1String("worse")) throw kalvo::Error(QStringLiteral("Código inválido"));
    });
    QVERIFY(f.showAndFocus(edit));

    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("bad"));
    f.elsewhere->setFocus(Qt::TabFocusReason);
    // One run per attempt to leave: giving the focus back to the edit must not start the
    // validation again.
    QCOMPARE(runs, 1);
    QVERIFY(edit->hasFocus());
    QVERIFY(f.errors.isEmpty());                         // the silent abort shows nothing
    // A failed validation does not undo the write. The field already holds "bad", and only the
    // focus is held back until a later attempt passes.
    QCOMPARE(f.value(QStringLiteral("NOME")), QStringLiteral("bad"));   // the value stays

    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("worse"));
    f.elsewhere->setFocus(Qt::TabFocusReason);
    QCOMPARE(runs, 2);
    QVERIFY(edit->hasFocus());
    QCOMPARE(f.errors, QStringList{QStringLiteral("Código inválido")});

    // The third attempt passes, so an edit that has refused twice still lets go once its value is
    // accepted.
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("good"));
    f.elsewhere->setFocus(Qt::TabFocusReason);
    QCOMPARE(runs, 3);
    QVERIFY(f.elsewhere->hasFocus());
}

void tst_DbControls::editExitHandlerCanBeTakenOffAndPutBack()
{
    // What a save does with the focused edit: the text reaches the field and the validation
    // runs exactly once, called by the saver.
    Fixture f;
    auto* edit = f.place(new DBEdit, QStringLiteral("NOME"));
    int runs = 0;
    edit->setExitHandler([&](DBEdit&) { ++runs; });
    QVERIFY(f.showAndFocus(edit));
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("Novo"));

    // Taking the handler moves it out and leaves the edit without one, so the loss of focus below
    // cannot run the validation a second time.
    DBEdit::Handler taken = edit->takeExitHandler();
    QVERIFY(!edit->exitHandler());
    // Writes the text by an explicit call, so the field is up to date before the handler is called
    // by hand.
    edit->updateRecord();
    // Goes through the exit path with no handler set, and the count must still be 0 after it.
    edit->clearFocus();
    QCOMPARE(runs, 0);
    QCOMPARE(f.value(QStringLiteral("NOME")), QStringLiteral("Novo"));
    // The handler is called before it is moved back, because a moved-from std::function must not
    // be relied on to hold its target.
    taken(*edit);
    edit->setExitHandler(std::move(taken));
    QCOMPARE(runs, 1);
    QVERIFY(edit->exitHandler());
}

// Here the field refuses the text, with no exit handler involved. The wrong text stays for the
// user to correct, one error is reported, and the field keeps its old 1.5.
void tst_DbControls::editRefusedTextStaysAndKeepsTheFocus()
{
    Fixture f;
    auto* edit = f.place(new DBEdit, QStringLiteral("VALOR"));
    QVERIFY(f.showAndFocus(edit));
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("abc"));
    f.elsewhere->setFocus(Qt::TabFocusReason);
    QVERIFY(edit->hasFocus());
    QCOMPARE(edit->text(), QStringLiteral("abc"));
    QCOMPARE(f.errors.size(), 1);
    QCOMPARE(f.table.fieldByName(QStringLiteral("VALOR")).asFloat(), 1.5);
}

// In this locale "25.000" is twenty-five thousand, not 25, and "25.000,5" is 25000.5. An emptied
// number becomes null rather than zero. The last row shows that a text field stores "1.500"
// untouched, although an integer field reads the same text as 1500.
void tst_DbControls::editReadsNumbersInTheRegionalFormat_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QVariant>("stored");
    QTest::newRow("thousands") << "VALOR" << "25.000" << QVariant(25000.0);
    QTest::newRow("thousands and decimals") << "VALOR" << "25.000,5" << QVariant(25000.5);
    QTest::newRow("decimals") << "VALOR" << "5,8" << QVariant(5.8);
    QTest::newRow("emptied") << "VALOR" << "" << QVariant();
    QTest::newRow("an integer field") << "ATIVO" << "1.500" << QVariant(qint64(1500));
    QTest::newRow("a text field keeps the text") << "NOME" << "1.500" << QVariant(QStringLiteral("1.500"));
}

// A Brazilian workstation reads "." as the thousands separator and "," as the decimal point, in
// what the edit shows while it is being edited and in what is typed.
void tst_DbControls::editReadsNumbersInTheRegionalFormat()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QVariant, stored);
    const QLocale before;
    // The default locale belongs to the whole process, so the guard below restores it even when a
    // failed check returns early. It is changed before the fixture is built, so the controls are
    // created under it.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
    Fixture f;
    auto* edit = f.place(new DBEdit, field);
    // In the VALOR rows this second edit is bound to the same field as the first. It gets the
    // focus first, to check that the editing text uses the comma too: 1.5 shows as "1,5".
    auto* valor = f.place(new DBEdit, QStringLiteral("VALOR"));
    QVERIFY(f.showAndFocus(valor));
    QCOMPARE(valor->text(), QStringLiteral("1,5"));
    edit->setFocus(Qt::TabFocusReason);
    edit->selectAll();
    // keyClicks() with an empty string sends no key at all, so the row that empties the field
    // deletes the selected text instead.
    if (typed.isEmpty()) QTest::keyClick(edit, Qt::Key_Delete);
    else QTest::keyClicks(edit, typed);
    f.elsewhere->setFocus(Qt::TabFocusReason);
    QVERIFY2(f.errors.isEmpty(), qPrintable(f.errors.join(u'\n')));
    const QVariant value = f.table.fieldByName(field).value();
    // Null is compared on its own, so the result does not depend on what type a null value
    // carries.
    QCOMPARE(value.isNull(), stored.isNull());
    if (!stored.isNull()) QCOMPARE(value, stored);
}

void tst_DbControls::editF3RunsTheLookup()
{
    Fixture f;
    auto* edit = f.place(new DBEdit, QStringLiteral("NOME"));
    // The lookup writes to the field, not to the edit, so the handler opens the edit state itself.
    // The focused edit must then pick up the new value from its field.
    edit->lookupHandler = [](DBEdit& e) {
        e.dataSource()->dataset()->edit();
        e.field()->setAsString(QStringLiteral("Escolhido"));
    };
    QVERIFY(f.showAndFocus(edit));
    QTest::keyClick(edit, Qt::Key_F3);
    QCOMPARE(edit->text(), QStringLiteral("Escolhido"));
}

void tst_DbControls::editsTakeButtonFaceWhenDisabled()
{
    Fixture f;
    QList<QWidget*> edits{f.place(new DBEdit, QStringLiteral("NOME")), f.place(new DBMemo, QStringLiteral("OBS")),
                          f.place(new DBComboBox, QStringLiteral("TIPO")), f.place(new DBMaskEdit, QStringLiteral("NOME"))};
    for (QWidget* w : edits) {
        // The colours are read per palette group, so no control needs disabling here. The disabled
        // background must equal the button colour, while the active one must still be the
        // application's own for that kind of widget.
        const QPalette& p = w->palette();
        QCOMPARE(p.color(QPalette::Disabled, QPalette::Base), p.color(QPalette::Active, QPalette::Button));
        QCOMPARE(p.color(QPalette::Active, QPalette::Base), QApplication::palette(w).color(QPalette::Active, QPalette::Base));
    }
    // And what is painted follows: a disabled edit's inside is the button face.
    auto* edit = edits.front();
    // The window is never shown in this test, so the edit is given a definite size before it is
    // grabbed. The sampled point is taken from the image's own size, which keeps it in the middle
    // at any device pixel ratio.
    edit->resize(120, 24);
    edit->setEnabled(false);
    const QImage image = edit->grab().toImage();
    QCOMPARE(image.pixelColor(image.width() / 2, image.height() / 2), edit->palette().color(QPalette::Active, QPalette::Button));
}

void tst_DbControls::checkBoxWritesOneAndZero()
{
    Fixture f;
    auto* box = f.place(new DBCheckBox(QStringLiteral("Ativo"), nullptr), QStringLiteral("ATIVO"));
    QVERIFY(f.showAndFocus(box));
    QVERIFY(box->isChecked());
    // A check box writes on the click itself. The field changes from 1 to 0 with the focus still
    // on the box, unlike an edit, whose text waits for the exit.
    Fixture::click(box);
    QCOMPARE(f.table.state(), DatasetState::Edit);
    QCOMPARE(f.value(QStringLiteral("ATIVO")), QStringLiteral("0"));
    QVERIFY(!box->isChecked());
    QTest::keyClick(box, Qt::Key_Space);
    QCOMPARE(f.value(QStringLiteral("ATIVO")), QStringLiteral("1"));
    QVERIFY(box->isChecked());
}

void tst_DbControls::checkBoxRuleRunsOnEveryChangeOfState()
{
    Fixture f;
    auto* box = f.place(new DBCheckBox(QStringLiteral("Ativo"), nullptr), QStringLiteral("ATIVO"));
    QList<bool> seen;
    // Records the state the rule sees when it runs, so the list shows the number of calls, their
    // order, and that the box already has its new state by then.
    box->clickRule = [&](DBCheckBox& b) { seen << b.isChecked(); };
    QVERIFY(f.showAndFocus(box));

    f.table.next();    // 1 -> 0
    f.table.next();    // 0 -> 1
    QCOMPARE(seen, (QList<bool>{false, true}));
    f.table.first();   // 1 -> 1: no change of state, no rule
    QCOMPARE(seen.size(), 2);
    // The click also writes the field, and that change comes back to the box as a refresh. The
    // rule must not run a second time for it.
    Fixture::click(box);   // the user's click: exactly once
    QCOMPARE(seen, (QList<bool>{false, true, false}));
    f.table.cancel();  // the record comes back as it was
    QCOMPARE(seen, (QList<bool>{false, true, false, true}));
    f.table.edit();
    f.table.fieldByName(QStringLiteral("ATIVO")).setAsInteger(0);   // code changing the value
    QCOMPARE(seen.last(), false);
}

void tst_DbControls::checkBoxShowsOtherValuesGreyed()
{
    Fixture f;
    f.table.edit();
    // ATIVO is null here, which is neither the checked nor the unchecked value, so the box shows
    // the third state.
    f.table.fieldByName(QStringLiteral("ATIVO")).clear();
    auto* box = f.place(new DBCheckBox, QStringLiteral("ATIVO"));
    QCOMPARE(box->checkState(), Qt::PartiallyChecked);
    auto* tipo = f.place(new DBCheckBox, QStringLiteral("TIPO"));
    // Each list holds several accepted spellings separated by semicolons: "D" matches the second
    // entry here and checks the box, and "P" does the same for the unchecked list.
    tipo->valueChecked = QStringLiteral("S;D");
    tipo->valueUnchecked = QStringLiteral("N;P");
    f.table.post();
    QCOMPARE(tipo->checkState(), Qt::Checked);      // "D"
    f.table.next();
    QCOMPARE(tipo->checkState(), Qt::Unchecked);    // "P"
    f.table.next();
    QCOMPARE(tipo->checkState(), Qt::PartiallyChecked);   // "X"
    // A click on the greyed box checks it. The field had "X" and gets "S", the first entry of the
    // checked list, not the whole list.
    Fixture::click(tipo);
    QCOMPARE(f.value(QStringLiteral("TIPO")), QStringLiteral("S"));   // the first spelling is written
}

void tst_DbControls::checkBoxRefusesClicksOnAReadOnlyField()
{
    Fixture f;
    f.table.fieldByName(QStringLiteral("ATIVO")).readOnly = true;
    auto* box = f.place(new DBCheckBox, QStringLiteral("ATIVO"));
    int rules = 0;
    box->clickRule = [&](DBCheckBox&) { ++rules; };
    QVERIFY(f.showAndFocus(box));
    // The click must leave no trace: the box keeps its state, the rule does not run, and the
    // dataset stays in browse state.
    Fixture::click(box);
    QVERIFY(box->isChecked());
    QCOMPARE(rules, 0);
    QCOMPARE(f.table.state(), DatasetState::Browse);
}

void tst_DbControls::radioGroupsStoreTheItemValue()
{
    // Both classes must behave alike. The fixture is built inside the loop, so the second pass
    // starts again from "D" on the first record.
    for (bool cx : {false, true}) {
        Fixture f;
        DBRadioGroup* group = cx ? new CxDBRadioGroup : new DBRadioGroup;
        f.place(group, QStringLiteral("TIPO"));
        group->setTitle(QStringLiteral("Tipo"));
        group->setColumns(2);
        // The two lists run in parallel: the first holds the captions and the second the values
        // stored, so picking the second button writes "P", not its caption.
        group->setItems({QStringLiteral("Destino"), QStringLiteral("Procedência")}, {QStringLiteral("D"), QStringLiteral("P")});
        int changes = 0;
        group->changeHandler = [&](DBRadioGroup&) { ++changes; };
        // The result is ignored on purpose. The call is needed only to show and activate the
        // window, so that the buttons are laid out and can be clicked.
        f.showAndFocus(group);   // a group box takes no focus itself
        QCOMPARE(group->itemIndex(), 0);
        const auto buttons = group->findChildren<QRadioButton*>();
        QCOMPARE(buttons.size(), 2);
        Fixture::click(buttons.at(1));
        QCOMPARE(f.value(QStringLiteral("TIPO")), QStringLiteral("P"));
        QCOMPARE(group->itemIndex(), 1);
        QVERIFY(!buttons.at(0)->isChecked());
        QCoreApplication::processEvents();   // a click is picked once, not again as a toggle
        QCOMPARE(changes, 1);
        // A screen reader hears radio buttons and checks one by its toggle action, no click.
        QAccessibleInterface* item = QAccessible::queryAccessibleInterface(buttons.at(0));
        QCOMPARE(item->role(), QAccessible::RadioButton);
        item->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        // The value is polled because the write may come only after the event loop has run, not
        // within doAction().
        QTRY_COMPARE(f.value(QStringLiteral("TIPO")), QStringLiteral("D"));
        QVERIFY(!buttons.at(1)->isChecked());
        QCOMPARE(changes, 2);
        f.table.post();
        f.table.last();   // "X" is no item
        QCOMPARE(group->itemIndex(), -1);
        // Both buttons have to go off. Exclusive radio buttons do not do that by themselves: once
        // one is picked, Qt keeps one checked until exclusivity is lifted.
        QVERIFY(!buttons.at(0)->isChecked() && !buttons.at(1)->isChecked());
        // Two columns side by side.
        QVERIFY(buttons.at(1)->geometry().left() > buttons.at(0)->geometry().right());
    }
}

void tst_DbControls::comboListPicksAnItem()
{
    Fixture f;
    auto* combo = f.place(new DBComboBox, QStringLiteral("TIPO"));
    combo->setComboStyle(DBComboBox::Style::DropDownList);
    combo->setItems({QStringLiteral("D"), QStringLiteral("P")});
    int changes = 0;
    combo->changeHandler = [&](DBComboBox&) { ++changes; };
    QVERIFY(f.showAndFocus(combo));
    QCOMPARE(combo->currentText(), QStringLiteral("D"));
    // In the list style a key picks the next item, and the pick is written at once, with the focus
    // still on the combo.
    QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(f.value(QStringLiteral("TIPO")), QStringLiteral("P"));
    QCOMPARE(changes, 1);
    f.table.post();
    f.table.last();
    QCOMPARE(combo->currentIndex(), -1);   // "X" is not offered
    QCOMPARE(changes, 1);                  // showing a record is no change
}

void tst_DbControls::comboEditableTakesTypedText()
{
    Fixture f;
    auto* combo = f.place(new DBComboBox, QStringLiteral("NOME"));
    combo->setComboStyle(DBComboBox::Style::DropDown);
    combo->setItems({QStringLiteral("PRN"), QStringLiteral("LPT1")});
    QVERIFY(f.showAndFocus(combo));
    QCOMPARE(combo->currentText(), QStringLiteral("Alfa"));
    // QComboBox has a line edit only while it is editable, so this call depends on the DropDown
    // style set above; without it the pointer would be null.
    combo->lineEdit()->selectAll();
    QTest::keyClicks(combo, QStringLiteral("COM9"));
    // Typed text waits for the exit, as in a DBEdit, while an item picked from the list is written
    // immediately.
    QCOMPARE(f.value(QStringLiteral("NOME")), QStringLiteral("Alfa"));
    f.elsewhere->setFocus(Qt::TabFocusReason);
    QCOMPARE(f.value(QStringLiteral("NOME")), QStringLiteral("COM9"));
    QCOMPARE(combo->count(), 2);   // typed text is not added to the items
}

void tst_DbControls::comboSortedItems()
{
    Fixture f;
    auto* combo = f.place(new DBComboBox, QStringLiteral("NOME"));
    combo->setItems({QStringLiteral("MENOR"), QStringLiteral("CONTENDO"), QStringLiteral("IGUAL")});
    // Sorting is switched on after the items are set, so it has to reorder those already there:
    // CONTENDO, IGUAL, MENOR.
    combo->setSorted(true);
    QCOMPARE(combo->itemText(0), QStringLiteral("CONTENDO"));
    QCOMPARE(combo->itemText(2), QStringLiteral("MENOR"));
}

void tst_DbControls::memoEnterIsALineBreak()
{
    Fixture f;
    auto* memo = f.place(new DBMemo, QStringLiteral("OBS"));
    QVERIFY(f.showAndFocus(memo));
    QTest::keyClicks(memo, QStringLiteral("um"));
    // In a DBEdit, Return writes the field; here it must go into the text. The stored break is a
    // plain "\n".
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClicks(memo, QStringLiteral("dois"));
    QVERIFY(memo->hasFocus());
    QCOMPARE(f.table.state(), DatasetState::Edit);
    f.elsewhere->setFocus(Qt::TabFocusReason);
    QCOMPARE(f.value(QStringLiteral("OBS")), QStringLiteral("um\ndois"));
}

// A mask has up to three parts: the places, a flag for saving literals, and the blank character.
// The digit codes swap: "9", an optional digit, becomes Qt's "0", and "0", a required one, becomes
// "9", so "90:00" turns into "09:99". A literal "X" is escaped because it is a place code in Qt.
// The last row leaves out both trailing parts and gets "_" and saved literals.
void tst_DbControls::maskTranslation_data()
{
    QTest::addColumn<QString>("maskText");
    QTest::addColumn<QString>("qt");
    QTest::addColumn<bool>("saveLiterals");
    QTest::newRow("time") << QStringLiteral("!90:00;1;_") << QStringLiteral("09:99;_") << true;
    QTest::newRow("letters, no literals") << QStringLiteral(">LL-0000;0;*") << QStringLiteral(">AA-9999;*") << false;
    QTest::newRow("escaped and Qt-special literal") << QStringLiteral("\\0Aa-X;1; ") << QStringLiteral("\\0Nn-\\X; ") << true;
    QTest::newRow("case off") << QStringLiteral("<>cC") << QStringLiteral("!xX;_") << true;
}

void tst_DbControls::maskTranslation()
{
    QFETCH(QString, maskText);
    QFETCH(QString, qt);
    QFETCH(bool, saveLiterals);
    const EditMask mask = parseEditMask(maskText);
    QCOMPARE(mask.qtInputMask, qt);
    QCOMPARE(mask.saveLiterals, saveLiterals);
    // A mask that ends in a lone backslash has nothing to escape and must throw. This check does
    // not depend on the row and runs with each of them.
    QVERIFY_THROWS_EXCEPTION(kalvo::Error, parseEditMask(QStringLiteral("00\\")));
}

void tst_DbControls::maskEditWritesWithLiterals()
{
    Fixture f;
    auto* edit = f.place(new DBMaskEdit, QStringLiteral("OBS"));
    edit->setEditMask(QStringLiteral("!90:00;1;_"));
    // Lets places the mask requires stay blank; the second half of this test leaves the hour
    // empty.
    edit->ignoreMaskBlank = true;
    QVERIFY(f.showAndFocus(edit));
    QCOMPARE(edit->maskedText(), QStringLiteral("__:__"));
    edit->setCursorPosition(0);
    // Only the digits are typed. The colon is a fixed place the cursor skips, and with the flag 1
    // in the mask it is stored too, giving "08:30".
    QTest::keyClicks(edit, QStringLiteral("0830"));
    QCOMPARE(edit->maskedText(), QStringLiteral("08:30"));
    QTest::keyClick(edit, Qt::Key_Return);   // Enter does not write a masked edit
    QCOMPARE(f.table.fieldByName(QStringLiteral("OBS")).isNull(), true);
    f.elsewhere->setFocus(Qt::TabFocusReason);
    QCOMPARE(f.value(QStringLiteral("OBS")), QStringLiteral("08:30"));

    // Blanks accepted: they reach the field as spaces.
    edit->setFocus(Qt::TabFocusReason);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    // Places 0 and 1 are the hour and 2 is the colon, so 3 is the first minute digit. Typing "15"
    // there leaves the hour blank.
    edit->setCursorPosition(3);
    QTest::keyClicks(edit, QStringLiteral("15"));
    QCOMPARE(edit->maskedText(), QStringLiteral("__:15"));
    f.elsewhere->setFocus(Qt::TabFocusReason);
    QVERIFY(f.errors.isEmpty());
    QCOMPARE(f.value(QStringLiteral("OBS")), QStringLiteral("  :15"));
}

void tst_DbControls::maskEditValidatorKeepsTheWrongText()
{
    Fixture f;
    auto* edit = f.place(new DBMaskEdit, QStringLiteral("OBS"));
    edit->setEditMask(QStringLiteral("!90:00;1;_"));
    edit->ignoreMaskBlank = true;
    // Returns a message to refuse the text, or nullopt to accept it. For "25:00" the first two
    // characters give 25, above 23, so it is refused. A blank hour converts to 0 and passes.
    edit->validator = [](const QString& text) -> std::optional<QString> {
        if (text.left(2).toInt() > 23) return QStringLiteral("Atenção! Hora Inválida. Por favor verifique.");
        return std::nullopt;
    };
    QVERIFY(f.showAndFocus(edit));
    edit->setCursorPosition(0);
    QTest::keyClicks(edit, QStringLiteral("2500"));
    f.elsewhere->setFocus(Qt::TabFocusReason);
    QCOMPARE(f.errors, QStringList{QStringLiteral("Atenção! Hora Inválida. Por favor verifique.")});
    QVERIFY(edit->hasFocus());
    QCOMPARE(edit->maskedText(), QStringLiteral("25:00"));
    // The validator runs before the write. A refused text never reaches the field, unlike the
    // DBEdit exit handler, which runs when the value is already stored.
    QVERIFY(f.table.fieldByName(QStringLiteral("OBS")).isNull());
}

void tst_DbControls::maskEditRefusesMissingRequiredPlaces()
{
    Fixture f;
    auto* edit = f.place(new DBMaskEdit, QStringLiteral("OBS"));
    // The same mask without ignoreMaskBlank. One digit at position 3 gives "__:3_", where the
    // second hour digit and the last minute digit are required but blank, so the exit is refused
    // with one error.
    edit->setEditMask(QStringLiteral("!90:00;1;_"));
    QVERIFY(f.showAndFocus(edit));
    edit->setCursorPosition(3);
    QTest::keyClicks(edit, QStringLiteral("3"));
    f.elsewhere->setFocus(Qt::TabFocusReason);
    QCOMPARE(f.errors.size(), 1);
    QVERIFY(edit->hasFocus());
}

void tst_DbControls::labelShowsTheDisplayText()
{
    Fixture f;
    // Three decimals this time: 1.5 shows as "1.500" with the locale's own decimal separator, and
    // the next record's 2 as "2.000". The window is not shown, since a label has no focus to
    // follow.
    f.table.fieldByName(QStringLiteral("VALOR")).displayFormat = QStringLiteral("0.000");
    auto* label = f.place(new DBLabel, QStringLiteral("VALOR"));
    QCOMPARE(label->text(), QLocale().toString(1.5, 'f', 3));
    f.table.next();
    QCOMPARE(label->text(), QLocale().toString(2.0, 'f', 3));
}

KALVO_TEST_SUITE(tst_DbControls)

} // namespace tst_db_controls

#include "tst_db_controls.moc"
