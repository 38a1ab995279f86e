// Screens declared as tables: the controls each row creates (name, field, kind, caption, place),
// values flowing both ways through them, a check box's rule on a change of record, captions
// following the language switch, handlers connected through the one guarded connection, and
// declarations that cannot be built named clearly.
#include "error_capture.h"
#include "data/data_source.h"
#include "data/errors.h"
#include "data/memory_table.h"
#include "suite_main.h"
#include "ui/connect_handler.h"
#include "ui/data_screen.h"
#include "ui/db_check_box.h"
#include "ui/db_combo_box.h"
#include "ui/db_edit.h"
#include "ui/db_label.h"
#include "ui/db_mask_edit.h"
#include "ui/db_memo.h"
#include "ui/db_radio_group.h"
#include "ui/language_dispatcher.h"
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest>

// The suite's own namespace: the suites of an executable are compiled a few to a unit.
namespace tst_data_screen {

using namespace kalvo::ui;
using kalvo::data::DatasetState;
using kalvo::data::DataSource;
using kalvo::data::FieldKind;
using kalvo::data::MemoryTable;

namespace {

// Creates the fields, adds the records ALFA and BETA and returns the same table, so that a data
// source can be initialised from the call itself. The table is left open on ALFA.
MemoryTable& fillTable(MemoryTable& table)
{
    // The order here gives each field its index, and the row values below are matched to it by
    // position.
    const struct {
        const char* name;
        FieldKind kind;
        int size;
    } fields[] = {
        {"SIGLA", FieldKind::Text, 10},  {"ATIVO", FieldKind::Integer, 0},  {"TIPO", FieldKind::Text, 1},
        {"OBS", FieldKind::Text, 0},     {"PORTA", FieldKind::Text, 5},     {"TEMPO", FieldKind::Text, 5},
        {"CODIGO", FieldKind::Text, 5},  {"DESCRICAO_CODIGO", FieldKind::Text, 30},
    };
    for (const auto& f : fields) table.addFieldDef(QString::fromLatin1(f.name), f.kind, f.size);
    table.createDataset();
    const QStringList rows[] = {
        {"ALFA", "1", "D", "primeira", "LPT1", "08:30", "7", "Setor sete"},
        {"BETA", "0", "P", "segunda", "COM2", "12:00", "", ""},
    };
    for (const QStringList& values : rows) {
        table.append();
        // Empty strings are skipped, so CODIGO and DESCRICAO_CODIGO of BETA are never assigned.
        // This gives the tests a record whose description has no value.
        for (int i = 0; i < values.size(); ++i)
            if (!values.at(i).isEmpty()) table.field(i).setAsString(values.at(i));
        table.post();
    }
    table.first();
    return table;
}

// A window declared the way the registry's windows declare theirs: a header placed in pixels,
// a frame with its own rows, and a page in a form layout.
class ItemScreen : public QWidget {
    Q_OBJECT
public:
    // The screen is given this class's own meta-object name. That is the same context under which
    // QT_TR_NOOP marks the captions below for translation, so renaming or moving the class also
    // affects where its translations are found.
    explicit ItemScreen(DataSource* source) : screen(staticMetaObject.className())
    {
        resize(560, 420);
        header = new QWidget(this);
        header->setGeometry(0, 0, 560, 180);
        page = new QWidget(this);
        page->setGeometry(0, 180, 560, 240);
        // Every row here has a rectangle, so the controls are placed in pixels. For a row that
        // names GroupBox1 as its parent, the coordinates are relative to that frame and not to the
        // header.
        screen.build(*header, source,
                     {
                         {.name = "DBEdit1", .kind = ControlKind::Edit, .field = "SIGLA", .caption = QT_TR_NOOP("Sigla"),
                          .at = QRect(8, 24, 80, 21)},
                         {.name = "DBCheckBox12", .kind = ControlKind::CheckBox, .field = "ATIVO",
                          .caption = QT_TR_NOOP("Ativo"), .at = QRect(100, 24, 80, 17)},
                         {.name = "rgTipo", .kind = ControlKind::RadioGroup, .field = "TIPO", .caption = QT_TR_NOOP("Tipo"),
                          .at = QRect(190, 8, 220, 44),
                          .choices = {{QT_TR_NOOP("Destino"), "D"}, {QT_TR_NOOP("Procedência"), "P"}},
                          .columns = 2},
                         {.name = "GroupBox1", .kind = ControlKind::Frame, .caption = QT_TR_NOOP("Faixas Aceitas"),
                          .at = QRect(8, 60, 540, 110)},
                         {.name = "edtTempo", .kind = ControlKind::MaskEdit, .field = "TEMPO",
                          .caption = QT_TR_NOOP("Tempo Parada"), .parent = "GroupBox1", .at = QRect(8, 40, 50, 21),
                          .captionAt = QPoint(8, 22), .captionName = "Label7", .mask = "!90:00;1;_"},
                         {.name = "lblMin", .kind = ControlKind::Text, .caption = QT_TR_NOOP("Min"), .parent = "GroupBox1",
                          .at = QRect(62, 44, 30, 13)},
                         {.name = "edtCodigo", .kind = ControlKind::CodeEdit, .field = "CODIGO",
                          .caption = QT_TR_NOOP("Setor"), .parent = "GroupBox1", .at = QRect(120, 40, 60, 21),
                          .button = "btnCodigo", .description = "txtCodigo", .descriptionField = "DESCRICAO_CODIGO"},
                     });
        // These rows have no rectangle, so they go into a form layout on the page, one form row
        // each and in this order. A caption is optional: the last two rows have none.
        screen.build(*page, source,
                     {
                         {.name = "memObs", .kind = ControlKind::Memo, .field = "OBS", .caption = QT_TR_NOOP("Observação")},
                         {.name = "DBComboBox2", .kind = ControlKind::ComboBox, .field = "PORTA",
                          .caption = QT_TR_NOOP("Porta"), .width = 90,
                          .choices = {{"PRN"}, {"LPT1"}, {"COM2"}}, .editable = true},
                         {.name = "DBText1", .kind = ControlKind::Label, .field = "DESCRICAO_CODIGO"},
                         {.name = "edtSigla2", .kind = ControlKind::Edit, .field = "SIGLA", .readOnly = true},
                     });
    }

    DataScreen screen;
    QWidget* header;
    QWidget* page;
};

// The order of the members matters. The table is filled before the source points to it, and the
// source exists before the window binds to it. Destruction runs the other way, so the controls go
// before the data they are bound to.
struct Fixture {
    MemoryTable table;
    DataSource source{&fillTable(table)};
    ItemScreen window{&source};
    QStringList errors;
    // Keeps using the list declared just above, which therefore has to be constructed first and
    // destroyed last.
    kalvo::test::ErrorCapture errorCapture{errors};

    // Needed by the tests that use focus or keys. The others leave the window hidden, and some of
    // them depend on that.
    bool show()
    {
        window.show();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }
    // Reads the dataset and not the control, so a test sees what was really written to the current
    // record.
    QString value(const char* name) const { return table.fieldByName(QString::fromLatin1(name)).asString(); }
    DataScreen& screen() { return window.screen; }
};

// Clicks 6 pixels from the left edge, on the indicator. A check box reacts only over its indicator
// and text, and the centre of a wide one may lie beyond both.
void clickBox(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2)); }

} // namespace

// Most tests build a Fixture, reach its controls by declared name through DataScreen and compare
// them with the table's current record. Those about bad declarations or late checks build a bare
// DataScreen on a plain page instead, because the failure has to be caught during the build or on
// showing the page.
class tst_DataScreen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void rowsCreateNamedBoundControls_data();
    void rowsCreateNamedBoundControls();
    void placesByGeometryOrFormLayout();
    void valuesFlowFromTheRecord();
    void valuesFlowToTheRecord();
    void codeEditF3ClicksItsButtonOnlyWhenEnabled();
    void checkBoxRuleRunsWhenTheRecordChanges();
    void captionsFollowTheLanguageSwitch();
    void handlersRunGuarded();
    void unknownFieldIsNamedWhenTheDatasetIsOpen();
    void unknownFieldIsNamedWhenThePageShows();
    void declarationsThatCannotBeBuiltAreNamed_data();
    void declarationsThatCannotBeBuiltAreNamed();
    void typedAccessNamesWhatIsMissing();
};

void tst_DataScreen::rowsCreateNamedBoundControls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("parentName");
    // An empty parent name means that the parent is not checked. The code edit is expected as a
    // plain DBEdit, and its description as a label of its own that is bound to a second field.
    QTest::newRow("edit") << "DBEdit1" << "kalvo::ui::DBEdit" << "SIGLA" << "";
    QTest::newRow("check box") << "DBCheckBox12" << "kalvo::ui::DBCheckBox" << "ATIVO" << "";
    QTest::newRow("radio group") << "rgTipo" << "kalvo::ui::DBRadioGroup" << "TIPO" << "";
    QTest::newRow("mask edit in frame") << "edtTempo" << "kalvo::ui::DBMaskEdit" << "TEMPO" << "GroupBox1";
    QTest::newRow("code edit in frame") << "edtCodigo" << "kalvo::ui::DBEdit" << "CODIGO" << "GroupBox1";
    QTest::newRow("description") << "txtCodigo" << "kalvo::ui::DBLabel" << "DESCRICAO_CODIGO" << "GroupBox1";
    QTest::newRow("memo") << "memObs" << "kalvo::ui::DBMemo" << "OBS" << "";
    QTest::newRow("combo") << "DBComboBox2" << "kalvo::ui::DBComboBox" << "PORTA" << "";
    QTest::newRow("bound label") << "DBText1" << "kalvo::ui::DBLabel" << "DESCRICAO_CODIGO" << "";
}

void tst_DataScreen::rowsCreateNamedBoundControls()
{
    QFETCH(QString, name);
    QFETCH(QString, className);
    QFETCH(QString, field);
    QFETCH(QString, parentName);
    Fixture f;
    // The control is looked up by object name among the window's children and then through the
    // screen. Both ways must lead to the same widget.
    QWidget* control = f.window.findChild<QWidget*>(name);
    QVERIFY(control);
    // The meta-object gives the exact class with its namespace, so a base class created in place
    // of the declared kind would not pass.
    QCOMPARE(QString::fromLatin1(control->metaObject()->className()), className);
    QCOMPARE(f.screen().widget(name), control);
    // Bound to the declared field of the given source.
    QString bound;
    // The first matching cast supplies the field name. There is no branch for DBMaskEdit because
    // it is also a DBEdit and is caught here. A control that matches no branch leaves bound empty
    // and fails the comparison, as every data row names a field.
    if (auto* edit = qobject_cast<DBEdit*>(control)) bound = edit->dataField();
    else if (auto* box = qobject_cast<DBCheckBox*>(control)) bound = box->dataField();
    else if (auto* group = qobject_cast<DBRadioGroup*>(control)) bound = group->dataField();
    else if (auto* memo = qobject_cast<DBMemo*>(control)) bound = memo->dataField();
    else if (auto* combo = qobject_cast<DBComboBox*>(control)) bound = combo->dataField();
    else if (auto* label = qobject_cast<DBLabel*>(control)) bound = label->dataField();
    QCOMPARE(bound, field);
    if (!parentName.isEmpty()) {
        QVERIFY(control->parentWidget());
        QCOMPARE(control->parentWidget()->objectName(), parentName);
    }
}

void tst_DataScreen::placesByGeometryOrFormLayout()
{
    Fixture f;
    DataScreen& s = f.screen();
    // Pixels where given: the caption above the edit unless placed, and named as declared.
    QCOMPARE(s.edit(QStringLiteral("DBEdit1"))->geometry(), QRect(8, 24, 80, 21));
    // No caption name was declared for this row, so the label gets "lbl" followed by the control's
    // name.
    QLabel* sigla = s.captionOf(QStringLiteral("DBEdit1"));
    QCOMPARE(sigla->objectName(), QStringLiteral("lblDBEdit1"));
    QCOMPARE(sigla->text(), QStringLiteral("Sigla"));
    QCOMPARE(sigla->buddy(), s.widget(QStringLiteral("DBEdit1")));
    QCOMPARE(sigla->x(), 8);
    // The edit starts at y 24, so the caption has to end above that line.
    QVERIFY(sigla->geometry().bottom() < 24);
    // Here captionName and captionAt take the place of the derived name and position.
    QCOMPARE(s.captionOf(QStringLiteral("edtTempo")), f.window.findChild<QLabel*>(QStringLiteral("Label7")));
    QCOMPARE(s.captionOf(QStringLiteral("edtTempo"))->pos(), QPoint(8, 22));
    QCOMPARE(s.frame(QStringLiteral("GroupBox1"))->title(), QStringLiteral("Faixas Aceitas"));
    QCOMPARE(s.text(QStringLiteral("lblMin"))->text(), QStringLiteral("Min"));
    // The code edit's button and description follow it.
    QToolButton* lookup = s.button(QStringLiteral("btnCodigo"));
    QCOMPARE(lookup->parentWidget(), s.widget(QStringLiteral("GroupBox1")));
    // The edit starts at x 120 and is 60 wide. The button follows after a gap of one pixel, at 181
    // within the frame.
    QCOMPARE(lookup->x(), 120 + 60 + 1);
    // Without a focus policy the button cannot take the focus from the edit when it is clicked.
    QCOMPARE(lookup->focusPolicy(), Qt::NoFocus);
    QVERIFY(s.label(QStringLiteral("txtCodigo"))->x() > lookup->geometry().right());
    QVERIFY(s.label(QStringLiteral("txtCodigo"))->font().bold());

    // Without geometry: a form layout, caption beside the control.
    auto* form = qobject_cast<QFormLayout*>(f.window.page->layout());
    QVERIFY(form);
    // One form row per declared row, including the label and the edit that have no caption.
    QCOMPARE(form->rowCount(), 4);
    QCOMPARE(form->itemAt(0, QFormLayout::LabelRole)->widget(), s.captionOf(QStringLiteral("memObs")));
    QCOMPARE(form->itemAt(0, QFormLayout::FieldRole)->widget(), s.widget(QStringLiteral("memObs")));
    QCOMPARE(s.comboBox(QStringLiteral("DBComboBox2"))->width(), 90);
    QVERIFY(s.edit(QStringLiteral("edtSigla2"))->isReadOnly());
}

void tst_DataScreen::valuesFlowFromTheRecord()
{
    Fixture f;
    DataScreen& s = f.screen();
    struct Seen {
        QString sigla, tipo, porta, obs, descricao;
        bool ativo;
    };
    // Reads the controls anew on each call, so the same snapshot can be taken before and after the
    // record changes. The radio group's index is turned into its stored value, D or P, and not
    // into its caption.
    auto seen = [&] {
        return Seen{s.edit(QStringLiteral("DBEdit1"))->text(),
                    s.radioGroup(QStringLiteral("rgTipo"))->valueOf(s.radioGroup(QStringLiteral("rgTipo"))->itemIndex()),
                    s.comboBox(QStringLiteral("DBComboBox2"))->currentText(),
                    s.memo(QStringLiteral("memObs"))->toPlainText(),
                    s.label(QStringLiteral("txtCodigo"))->text(),
                    s.checkBox(QStringLiteral("DBCheckBox12"))->isChecked()};
    };
    Seen first = seen();
    QCOMPARE(first.sigla, QStringLiteral("ALFA"));
    QCOMPARE(first.tipo, QStringLiteral("D"));
    QCOMPARE(first.porta, QStringLiteral("LPT1"));
    QCOMPARE(first.obs, QStringLiteral("primeira"));
    QCOMPARE(first.descricao, QStringLiteral("Setor sete"));
    QVERIFY(first.ativo);
    // The stored text already contains the colon, and the mask has to show it as it is.
    QCOMPARE(s.maskEdit(QStringLiteral("edtTempo"))->maskedText(), QStringLiteral("08:30"));

    // BETA differs from ALFA in every field shown. Its description was never set, so the label has
    // to become empty and must not keep "Setor sete".
    f.table.next();
    Seen second = seen();
    QCOMPARE(second.sigla, QStringLiteral("BETA"));
    QCOMPARE(second.tipo, QStringLiteral("P"));
    QCOMPARE(second.porta, QStringLiteral("COM2"));
    QCOMPARE(second.obs, QStringLiteral("segunda"));
    QCOMPARE(second.descricao, QString());
    QVERIFY(!second.ativo);
}

void tst_DataScreen::valuesFlowToTheRecord()
{
    Fixture f;
    DataScreen& s = f.screen();
    QVERIFY(f.show());

    DBEdit* sigla = s.edit(QStringLiteral("DBEdit1"));
    sigla->setFocus(Qt::TabFocusReason);
    // Focus arrives through the event loop, and keys sent before that might not count as typing in
    // the focused control.
    QTRY_VERIFY(sigla->hasFocus());
    // With the old text selected, the typed keys replace ALFA instead of adding to it.
    sigla->selectAll();
    QTest::keyClicks(sigla, QStringLiteral("GAMA"));
    // Typing alone already puts the dataset in the Edit state. The value itself is looked at only
    // after the focus has moved on.
    QCOMPARE(f.table.state(), DatasetState::Edit);
    s.memo(QStringLiteral("memObs"))->setFocus(Qt::TabFocusReason);   // leaving writes
    QCOMPARE(f.value("SIGLA"), QStringLiteral("GAMA"));

    // ALFA starts with ATIVO at 1, so one click has to store 0.
    clickBox(s.checkBox(QStringLiteral("DBCheckBox12")));
    QCOMPARE(f.value("ATIVO"), QStringLiteral("0"));

    // The radio buttons are named after the group with "_item" and an index from zero. Item 1 is
    // Procedência, whose stored value is P.
    auto* procedencia = f.window.findChild<QRadioButton*>(QStringLiteral("rgTipo_item1"));
    QVERIFY(procedencia);
    QTest::mouseClick(procedencia, Qt::LeftButton, {}, QPoint(6, procedencia->height() / 2));
    QCOMPARE(f.value("TIPO"), QStringLiteral("P"));

    DBComboBox* porta = s.comboBox(QStringLiteral("DBComboBox2"));
    porta->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(porta->hasFocus());
    porta->lineEdit()->selectAll();
    // TSPRN is not among the declared choices. It can be entered because the combo box was
    // declared editable, and Return writes it without the focus having to leave.
    QTest::keyClicks(porta, QStringLiteral("TSPRN"));
    QTest::keyClick(porta, Qt::Key_Return);
    QCOMPARE(f.value("PORTA"), QStringLiteral("TSPRN"));

    // Posting ends the edit that the first key began. The value has to survive it, and no control
    // may have reported an error on the way.
    f.table.post();
    QCOMPARE(f.table.state(), DatasetState::Browse);
    QCOMPARE(f.value("SIGLA"), QStringLiteral("GAMA"));
    QVERIFY(f.errors.isEmpty());
}

void tst_DataScreen::codeEditF3ClicksItsButtonOnlyWhenEnabled()
{
    Fixture f;
    DataScreen& s = f.screen();
    int lookups = 0;
    // Stands in for a lookup: it writes both the code and its description to the record. The edit
    // and the label can show the new values only by following the dataset.
    connectHandler(s.button(QStringLiteral("btnCodigo")), &QToolButton::clicked, &f.window, [&] {
        ++lookups;
        f.table.edit();
        f.table.fieldByName(QStringLiteral("CODIGO")).setAsString(QStringLiteral("9"));
        f.table.fieldByName(QStringLiteral("DESCRICAO_CODIGO")).setAsString(QStringLiteral("Setor nove"));
    });
    QVERIFY(f.show());
    DBEdit* codigo = s.edit(QStringLiteral("edtCodigo"));
    codigo->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(codigo->hasFocus());

    // The click and its handler run within the key event, so the counter can be compared at once.
    QTest::keyClick(codigo, Qt::Key_F3);
    QCOMPARE(lookups, 1);
    QCOMPARE(codigo->text(), QStringLiteral("9"));
    QCOMPARE(s.label(QStringLiteral("txtCodigo"))->text(), QStringLiteral("Setor nove"));
    // The user must be able to go on typing in the edit after the lookup.
    QVERIFY(codigo->hasFocus());

    // The key works through the button, so disabling the button is enough to switch the lookup
    // off. The counter has to stay at 1.
    s.button(QStringLiteral("btnCodigo"))->setEnabled(false);
    QTest::keyClick(codigo, Qt::Key_F3, Qt::ShiftModifier);
    QCOMPARE(lookups, 1);
}

void tst_DataScreen::checkBoxRuleRunsWhenTheRecordChanges()
{
    Fixture f;
    DataScreen& s = f.screen();
    // A rule of the Part's kind: the box governs whether its dependent edit may be used.
    DBCheckBox* ativo = s.checkBox(QStringLiteral("DBCheckBox12"));
    // The rule captures the screen by reference and reads the box's state when it is called. It is
    // set after the first record was loaded, so the change of record below is what runs it.
    ativo->clickRule = [&](DBCheckBox& box) { s.memo(QStringLiteral("memObs"))->setEnabled(box.isChecked()); };
    f.table.next();   // ATIVO 1 -> 0, without any click
    QVERIFY(!s.memo(QStringLiteral("memObs"))->isEnabled());
    // Back on ALFA, ATIVO is 1 again and the memo has to be usable once more. The rule must work
    // in both directions.
    f.table.first();
    QVERIFY(s.memo(QStringLiteral("memObs"))->isEnabled());
    // Also while the window is hidden: the list moves on, the rules follow.
    QVERIFY(!f.window.isVisible());
    f.table.edit();
    // This time the record stays the same and only the field's value changes. The rule has to run
    // for that as well.
    f.table.fieldByName(QStringLiteral("ATIVO")).setAsInteger(0);
    QVERIFY(!s.memo(QStringLiteral("memObs"))->isEnabled());
}

void tst_DataScreen::captionsFollowTheLanguageSwitch()
{
    Fixture f;
    DataScreen& s = f.screen();
    LanguageDispatcher dispatcher;
    DBRadioGroup* tipo = s.radioGroup(QStringLiteral("rgTipo"));
    auto* procedencia = f.window.findChild<QRadioButton*>(QStringLiteral("rgTipo_item1"));

    struct Step {
        int language;
        const char *sigla, *ativo, *tipo, *item, *frame, *obs;
    };
    // The order of the steps matters. English comes right after Spanish and has no translations,
    // so the captions must fall back to the declared text and not keep the Spanish one. Spanish is
    // then chosen again to show that it can be loaded a second time.
    const Step steps[] = {
        {LanguageDispatcher::Spanish, "Abreviatura", "Activo", "Tipo", "Procedencia", "Rangos Aceptados", "Observación"},
        {LanguageDispatcher::English, "Sigla", "Ativo", "Tipo", "Procedência", "Faixas Aceitas", "Observação"},   // no file
        {LanguageDispatcher::Spanish, "Abreviatura", "Activo", "Tipo", "Procedencia", "Rangos Aceptados", "Observación"},
        {LanguageDispatcher::Portuguese, "Sigla", "Ativo", "Tipo", "Procedência", "Faixas Aceitas", "Observação"},
    };
    for (const Step& step : steps) {
        QVERIFY(dispatcher.setActiveLanguage(step.language));
        // Only the first caption is waited for. The others are compared directly, so they must all
        // have changed by the time this one has.
        QTRY_COMPARE(s.captionOf(QStringLiteral("DBEdit1"))->text(), QString::fromUtf8(step.sigla));
        QCOMPARE(s.checkBox(QStringLiteral("DBCheckBox12"))->text(), QString::fromUtf8(step.ativo));
        QCOMPARE(tipo->title(), QString::fromUtf8(step.tipo));
        QCOMPARE(procedencia->text(), QString::fromUtf8(step.item));
        QCOMPARE(s.frame(QStringLiteral("GroupBox1"))->title(), QString::fromUtf8(step.frame));
        QCOMPARE(s.captionOf(QStringLiteral("memObs"))->text(), QString::fromUtf8(step.obs));
    }
    // What is stored never depends on the language shown.
    f.table.next();
    // BETA holds P, the second choice, so the index is 1 after all the switching.
    QCOMPARE(tipo->itemIndex(), 1);
    QCOMPARE(tipo->valueOf(1), QStringLiteral("P"));
}

void tst_DataScreen::handlersRunGuarded()
{
    QStringList errors;
    kalvo::test::ErrorCapture capture(errors);
    QWidget owner;
    auto* button = new QPushButton(&owner);

    // expected lists the messages that the application's error handler should receive from one
    // click. It is empty both when nothing is thrown and when the exception is a silent abort.
    struct Case {
        const char* name;
        std::function<void()> work;
        QStringList expected;
    };
    const Case cases[] = {
        {"abort is swallowed", [] { kalvo::abortSilently(); }, {}},
        {"an error reaches the handler", [] { throw kalvo::Error(QStringLiteral("Tabela bloqueada")); },
         {QStringLiteral("Tabela bloqueada")}},
        {"a foreign exception too", [] { throw std::runtime_error("sem memória"); }, {QStringLiteral("sem memória")}},
        {"a handler that works", [] {}, {}},
    };
    for (const Case& c : cases) {
        errors.clear();
        // Each case makes its own connection and removes it at the end of the pass. Otherwise the
        // handlers of earlier cases would run again on the next click and add their errors.
        const QMetaObject::Connection link = connectHandler(button, &QPushButton::clicked, &owner, c.work);
        button->click();   // the event loop would never see an exception
        // The case name is given as the message because all cases share this line.
        QVERIFY2(errors == c.expected, c.name);
        QObject::disconnect(link);
    }

    // A member function taking fewer arguments than the signal sends, and a callable.
    struct Receiver : QObject {
        QList<int> got;
        // Takes no argument although the signal sends an index, and throws so that the guard is
        // also tested on member functions.
        void none() { throw kalvo::Error(QStringLiteral("falhou")); }
    } receiver;
    errors.clear();
    auto* combo = new QComboBox(&owner);
    // The items are added before the handlers are connected. Adding the first one moves the index
    // from -1 to 0, which would otherwise be recorded as well.
    combo->addItems({QStringLiteral("a"), QStringLiteral("b")});
    connectHandler(combo, &QComboBox::currentIndexChanged, &receiver, [&](int index) { receiver.got << index; });
    connectHandler(combo, &QComboBox::currentIndexChanged, &receiver, &Receiver::none);
    // Both handlers run on this one change. The callable records 1, and the member function's
    // exception ends up in errors instead of leaving setCurrentIndex.
    combo->setCurrentIndex(1);
    QCOMPARE(receiver.got, QList<int>{1});
    QCOMPARE(errors, QStringList{QStringLiteral("falhou")});

    // The context going away ends the connection.
    {
        // Destroyed at the end of the block, while the button lives on. Qt drops a connection
        // together with its context object, so the click after the block must not report "tarde".
        QObject shortLived;
        connectHandler(button, &QPushButton::clicked, &shortLived, [] { throw kalvo::Error(QStringLiteral("tarde")); });
    }
    errors.clear();
    button->click();
    QVERIFY(errors.isEmpty());
}

void tst_DataScreen::unknownFieldIsNamedWhenTheDatasetIsOpen()
{
    MemoryTable table;
    DataSource source(&fillTable(table));
    // The object name is set so that the error message can say which dataset lacks the field.
    table.setObjectName(QStringLiteral("MainTable"));
    QWidget page;
    DataScreen screen("ItemScreen");
    try {
        // The dataset is already open, so its fields are known and the build itself has to throw.
        // The line after it is reached only if the unknown field was accepted.
        screen.build(page, &source,
                     {
                         {.name = "DBEdit1", .kind = ControlKind::Edit, .field = "SIGLA"},
                         {.name = "DBEdit4", .kind = ControlKind::Edit, .field = "LAYOUT_ETIQUETA"},
                     });
        QFAIL("a field the dataset lacks was accepted");
    } catch (const kalvo::Error& e) {
        QVERIFY2(e.message().contains(QLatin1String("DBEdit4")), qPrintable(e.message()));
        QVERIFY2(e.message().contains(QLatin1String("LAYOUT_ETIQUETA")), qPrintable(e.message()));
        QVERIFY2(e.message().contains(QLatin1String("MainTable")), qPrintable(e.message()));
        // The first row is valid, and naming it too would mislead whoever reads the message.
        QVERIFY2(!e.message().contains(QLatin1String("DBEdit1")), qPrintable(e.message()));
    }
}

void tst_DataScreen::unknownFieldIsNamedWhenThePageShows()
{
    QStringList errors;
    kalvo::test::ErrorCapture capture(errors);
    MemoryTable table;
    table.setObjectName(QStringLiteral("MainTable"));
    DataSource source(&table);   // closed while the window is built, as a list's query is
    QWidget page;
    DataScreen screen("ItemScreen");
    // With the table still closed there are no fields to compare with, so this build has to
    // succeed even though one of the names is wrong.
    screen.build(page, &source,
                 {
                     {.name = "chkAtivo", .kind = ControlKind::CheckBox, .field = "ATIVO"},
                     {.name = "chkExtra", .kind = ControlKind::CheckBox, .field = "NAO_EXISTE"},
                 });
    // Opens the table after the build. From here on the missing field could be noticed, but it may
    // not be reported before the page is shown.
    fillTable(table);
    QVERIFY(errors.isEmpty());   // the list may open without the window being used
    page.show();
    // Showing the page runs the check, and the error goes to the application's handler, where the
    // capture collects it. One bad field gives one message.
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors.first().contains(QLatin1String("chkExtra")), qPrintable(errors.first()));
    QVERIFY2(errors.first().contains(QLatin1String("NAO_EXISTE")), qPrintable(errors.first()));
    QVERIFY2(!errors.first().contains(QLatin1String("chkAtivo")), qPrintable(errors.first()));
    page.hide();
    page.show();   // every showing
    QCOMPARE(errors.size(), 2);
    // Called directly, the same check throws to its caller instead of going through the handler.
    QVERIFY_THROWS_EXCEPTION(kalvo::Error, screen.checkFields());
}

void tst_DataScreen::declarationsThatCannotBeBuiltAreNamed_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<QString>("named");
    // The number selects a declaration in the test function, and the text is what its error
    // message must contain.
    QTest::newRow("name used twice") << 0 << "DBEdit1";
    QTest::newRow("parent not declared") << 1 << "GroupBoxX";
    QTest::newRow("radio group without choices") << 2 << "rgVazio";
    QTest::newRow("code edit without button") << 3 << "edtSemBotao";
    QTest::newRow("bound control without field") << 4 << "DBEdit9";
}

void tst_DataScreen::declarationsThatCannotBeBuiltAreNamed()
{
    QFETCH(int, which);
    QFETCH(QString, named);
    MemoryTable table;
    DataSource source(&fillTable(table));
    QWidget page;
    DataScreen screen("ItemScreen");
    // Wrapped in a lambda so that the chosen build runs inside the try block below. Each
    // declaration breaks one rule and is otherwise valid, so the error can have no other cause.
    auto build = [&] {
        switch (which) {
        case 0:
            // Both fields exist in the table, which leaves the repeated name as the reason for the
            // error.
            screen.build(page, &source,
                         {{.name = "DBEdit1", .kind = ControlKind::Edit, .field = "SIGLA"},
                          {.name = "DBEdit1", .kind = ControlKind::Edit, .field = "OBS"}});
            break;
        case 1:
            // Here the message has to contain the missing parent's name, GroupBoxX. Naming just
            // the edit would not be enough.
            screen.build(page, &source,
                         {{.name = "DBEdit2", .kind = ControlKind::Edit, .field = "SIGLA", .parent = "GroupBoxX"}});
            break;
        case 2:
            screen.build(page, &source, {{.name = "rgVazio", .kind = ControlKind::RadioGroup, .field = "TIPO"}});
            break;
        case 3:
            screen.build(page, &source, {{.name = "edtSemBotao", .kind = ControlKind::CodeEdit, .field = "CODIGO"}});
            break;
        case 4: screen.build(page, &source, {{.name = "DBEdit9", .kind = ControlKind::Edit}}); break;
        }
    };
    try {
        build();
        // Reached only when the build did not throw. It records the failure and returns from the
        // test.
        QFAIL("the declaration was accepted");
    } catch (const kalvo::Error& e) {
        QVERIFY2(e.message().contains(named), qPrintable(e.message()));
    }
}

void tst_DataScreen::typedAccessNamesWhatIsMissing()
{
    Fixture f;
    DataScreen& s = f.screen();
    // Three different mistakes: a name that was never declared, a control of another kind than the
    // one asked for, and a check box, which shows its caption itself and so has no separate label.
    const struct {
        std::function<void()> access;
        const char* named;
    } cases[] = {
        {[&] { s.edit(QStringLiteral("DBEdit99")); }, "DBEdit99"},
        {[&] { s.checkBox(QStringLiteral("DBEdit1")); }, "DBEdit1"},
        {[&] { s.captionOf(QStringLiteral("DBCheckBox12")); }, "DBCheckBox12"},
    };
    for (const auto& c : cases) {
        try {
            c.access();
            // Reports the name of the case whose access went through without an error.
            QFAIL(c.named);
        } catch (const kalvo::Error& e) {
            QVERIFY2(e.message().contains(QLatin1String(c.named)), qPrintable(e.message()));
        }
    }
    // A mask edit is an edit too.
    QCOMPARE(s.edit(QStringLiteral("edtTempo")), s.maskEdit(QStringLiteral("edtTempo")));
}

KALVO_TEST_SUITE(tst_DataScreen)

} // namespace tst_data_screen

#include "tst_data_screen.moc"
