/*
 * A search window runs one query, whose text lines double as the window's state. A search cuts out
 * the WHERE section and puts in a new one, a title click does the same with the ORDER BY section,
 * and both hand the lines to openQuery, so a sort survives the next search and a search survives
 * the next sort. Query starts without a connection, so attachToLibrary has to come before the
 * first open. The row picked in the grid is carried to the query's current row, where it still
 * stands after the window is accepted. Tag, set by showSearchPanel, decides where the focus goes
 * when the window appears.
 */
#include "lookup_dialog.h"

#include "clause_values.h"
#include "data/connection.h"
#include "data_module.h"
#include "sql_clauses.h"
#include "ui/dataset_model.h"
#include "ui/font_scale.h"
#include "ui/connect_handler.h"
#include "ui/grid_export.h"
#include "ui/wait_cursor.h"
#include "ui/tool_bar.h"
#include "ui/keyboard_access.h"
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace kalvo::framework {

using kalvo::ui::connectHandler;

namespace {
// Letter case is ignored, so a column reported as "rowid" counts as well.
bool isRowId(const QString& name) { return name.compare(QLatin1String("ROWID"), Qt::CaseInsensitive) == 0; }

} // namespace

// The order of the steps matters: retranslate writes to the buttons and actions that buildWindow
// creates. Being called from a constructor, it is this class's retranslate that runs, even when a
// subclass overrides it.
LookupDialog::LookupDialog(const QString& objectName, Behaviour behaviour, QWidget* parent)
    // The query is a child of the window too, so that it is found by name like every component.
    : QDialog(parent), Query(nullptr, this), behaviour_(std::move(behaviour))
{
    setObjectName(objectName);
    Query.setObjectName(QStringLiteral("Query"));
    buildWindow();
    kalvo::ui::KeyboardAccess::install(*this);
    retranslate();
}

// Runs once, from the constructor, and stacks the tool strip, the search panel and the grid's
// panel from top to bottom. Buttons and actions are created without text; retranslate supplies it.
void LookupDialog::buildWindow()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* toolbar = new ui::ToolBarPanel(this);
    toolbar->toolBar()->setObjectName(QStringLiteral("ToolBar2"));
    B_OK = toolbar->addButton(QStringLiteral("B_OK"), QString(), QString(),
                              ui::themedIcon(QStringLiteral("object-select"), QStyle::SP_DialogApplyButton));
    B_Cancela = toolbar->addButton(QStringLiteral("B_Cancela"), QString(), QString(),
                                   ui::themedIcon(QStringLiteral("process-stop"), QStyle::SP_DialogCancelButton));
    B_Localiza = toolbar->addButton(QStringLiteral("B_Localiza"), QString(), QString(),
                                    ui::themedIcon(QStringLiteral("edit-find"), QStyle::SP_FileDialogContentsView));
    B_Tabela = toolbar->addButton(QStringLiteral("B_Tabela"), QString(), QString(),
                                  ui::themedIcon(QStringLiteral("x-office-spreadsheet"), QStyle::SP_FileDialogDetailedView));
    B_Tabela->hide();
    layout->addWidget(toolbar);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::StyledPanel);
    auto* panelLayout = new QGridLayout(Panel1);
    panelLayout->setContentsMargins(6, 4, 6, 4);
    panelLayout->setVerticalSpacing(2);
    ComboBox1 = new QComboBox(Panel1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setMinimumWidth(kalvo::ui::scaled(130));
    ComboBox2 = new QComboBox(Panel1);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    // The order of this list counts, as fillSearchLists preselects an operator by its position: 1
    // is "Iniciado" with operatorsPesquisa5 but "Contendo" with operatorsPesquisa2.
    ComboBox2->addItems(behaviour_.operators);
    Word_Search = new QLineEdit(Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    Word_Search->setMinimumWidth(kalvo::ui::scaled(160));
    auto* radios = new QWidget(Panel1);
    auto* radioLayout = new QHBoxLayout(radios);
    radioLayout->setContentsMargins(0, 0, 0, 0);
    RadioMaiuscula = new QRadioButton(radios);
    RadioMaiuscula->setObjectName(QStringLiteral("RadioMaiuscula"));
    // The three buttons share one parent, which makes Qt keep them exclusive; checking one here
    // means that a case mode is chosen from the start.
    RadioMaiuscula->setChecked(true);
    RadioMinuscula = new QRadioButton(radios);
    RadioMinuscula->setObjectName(QStringLiteral("RadioMinuscula"));
    RadioIdentico = new QRadioButton(radios);
    RadioIdentico->setObjectName(QStringLiteral("RadioIdentico"));
    for (QRadioButton* r : {RadioMaiuscula, RadioMinuscula, RadioIdentico})
        radioLayout->addWidget(r);
    radioLayout->addStretch();
    panelLayout->addWidget(ComboBox1, 0, 0);
    panelLayout->addWidget(ComboBox2, 0, 1);
    panelLayout->addWidget(Word_Search, 0, 2);
    panelLayout->setColumnStretch(2, 1);
    panelLayout->addWidget(radios, 1, 0, 1, 3);
    // B_Pesquisa stays null in the other layout, and the later code tests that pointer instead of
    // the flag. B_Localiza is hidden here but still exists, so retranslate and the text handler
    // can use it in both layouts.
    if (behaviour_.searchButtonInPanel) {
        B_Pesquisa = new QToolButton(Panel1);
        B_Pesquisa->setObjectName(QStringLiteral("B_Pesquisa"));
        B_Pesquisa->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        B_Pesquisa->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
        panelLayout->addWidget(B_Pesquisa, 0, 3);
        B_Localiza->hide();
        connectHandler(B_Pesquisa, &QToolButton::clicked, this, &LookupDialog::B_LocalizaClick);
    }
    layout->addWidget(Panel1);

    bodyPanel = new QFrame(this);
    auto* body = new QVBoxLayout(bodyPanel);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    DataSource1 = new kalvo::data::DataSource(&Query, this);
    DataSource1->setObjectName(QStringLiteral("DataSource1"));
    DBGrid1 = new QTableView(bodyPanel);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    gridModel = new kalvo::ui::DatasetModel(&Query, DBGrid1);
    DBGrid1->setModel(gridModel);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Rows are picked with the arrows; Tab goes on to the buttons instead of round the cells.
    DBGrid1->setTabKeyNavigation(false);
    DBGrid1->verticalHeader()->setDefaultSectionSize(20);
    DBGrid1->verticalHeader()->setFixedWidth(12);
    DBGrid1->horizontalHeader()->setSectionsClickable(true);
    DBGrid1->horizontalHeader()->setHighlightSections(false);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);
    body->addWidget(DBGrid1, 1);
    layout->addWidget(bodyPanel, 1);

    // The grid's current row is the query's current row.
    connectHandler(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                   [this](const QModelIndex& current) {
                       // Moving just on a difference keeps this handler and the recordChanged one
                       // below from setting each other off without end. An invalid index, as when
                       // the grid loses its current cell, leaves the query where it is.
                       if (current.isValid() && Query.isActive() && Query.currentRow() != current.row())
                           Query.moveTo(current.row());
                   });
    connect(&Query, &kalvo::data::Dataset::recordChanged, this, [this] {
        const int row = Query.isActive() ? Query.currentRow() : -1;
        // The user's column is kept when the row changes. Without a current cell, column() is -1,
        // and the max turns that into column 0.
        if (row >= 0 && DBGrid1->currentIndex().row() != row)
            DBGrid1->setCurrentIndex(gridModel->index(row, std::max(0, DBGrid1->currentIndex().column())));
    });
    connectHandler(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, &LookupDialog::DBGrid1TitleClick);
    connectHandler(DBGrid1, &QTableView::doubleClicked, this, &LookupDialog::B_OKClick);

    connectHandler(B_OK, &QToolButton::clicked, this, &LookupDialog::B_OKClick);
    connectHandler(B_Cancela, &QToolButton::clicked, this, &LookupDialog::B_CancelaClick);
    connectHandler(B_Localiza, &QToolButton::clicked, this, &LookupDialog::B_LocalizaClick);
    // The search box starts empty, and textChanged does not fire until it changes, so the first
    // state is set by hand. F3, Enter in the box and B_Pesquisa do not depend on this state: they
    // reach search() with an empty word too, which "Contendo" binds as "%%".
    B_Localiza->setEnabled(false);
    connect(Word_Search, &QLineEdit::textChanged, this, [this](const QString& text) {
        B_Localiza->setEnabled(!text.isEmpty());
    });

    // PopupMenu1 on the window and the grid; PopupMenu2 on the search box.
    Pesquisar1 = new QAction(this);
    Pesquisar1->setObjectName(QStringLiteral("Pesquisar1"));
    Pesquisar1->setShortcut(Qt::Key_F3);
    Pesquisar1->setShortcutContext(Qt::WindowShortcut);
    connectHandler(Pesquisar1, &QAction::triggered, this, &LookupDialog::search);
    auto* separator = new QAction(this);
    separator->setSeparator(true);
    OK1 = new QAction(this);
    OK1->setObjectName(QStringLiteral("OK1"));
    OK1->setShortcuts({Qt::Key_Return, Qt::Key_Enter});
    // Enter is also the key of Localizar1 on the search box. The widget context keeps the two
    // apart: Enter confirms while the grid has the focus and searches while the box has it.
    OK1->setShortcutContext(Qt::WidgetShortcut);
    connectHandler(OK1, &QAction::triggered, this, &LookupDialog::B_OKClick);
    Cancela1 = new QAction(this);
    Cancela1->setObjectName(QStringLiteral("Cancela1"));
    Cancela1->setShortcut(Qt::Key_Escape);
    Cancela1->setShortcutContext(Qt::WindowShortcut);
    connectHandler(Cancela1, &QAction::triggered, this, &LookupDialog::B_CancelaClick);
    for (QAction* a : {Pesquisar1, separator, OK1, Cancela1})
        DBGrid1->addAction(a);
    kalvo::ui::GridExport::install(DBGrid1);
    // Actions added to the window itself also form its context menu. OK1 is left to the grid,
    // since its shortcut belongs to the widget that holds it.
    addAction(Pesquisar1);
    addAction(Cancela1);
    setContextMenuPolicy(Qt::ActionsContextMenu);

    Localizar1 = new QAction(Word_Search);
    Localizar1->setObjectName(QStringLiteral("Localizar1"));
    Localizar1->setShortcuts({Qt::Key_Return, Qt::Key_Enter});
    Localizar1->setShortcutContext(Qt::WidgetShortcut);
    connectHandler(Localizar1, &QAction::triggered, this, &LookupDialog::Localizar1Click);
    Word_Search->addAction(Localizar1);
    Word_Search->setContextMenuPolicy(Qt::ActionsContextMenu);

    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    resize(kalvo::ui::scaled(QSize(560, 380)));
}

// Runs at construction and again at each language change, so it sets texts and nothing else.
// B_Pesquisa is tested because it exists in one of the two layouts.
void LookupDialog::retranslate()
{
    setWindowTitle(tr("Pesquisa "));
    B_OK->setText(tr("&OK"));
    B_Cancela->setText(tr("&Cancela"));
    B_Localiza->setText(tr("&Localizar"));
    B_Localiza->setToolTip(tr("Localiza um registro"));
    B_Tabela->setText(tr("&Tabela"));
    RadioMaiuscula->setText(tr("&Maiúsculas"));
    RadioMinuscula->setText(tr("Mi&núsculas"));
    RadioIdentico->setText(tr("&Idêntico"));
    // F3 carries the name of the visible button that does the same work: B_Pesquisa in the panel
    // or B_Localiza on the strip.
    Pesquisar1->setText(B_Pesquisa ? tr("&Pesquisar") : tr("&Localizar"));
    if (B_Pesquisa)
        B_Pesquisa->setText(tr("&Pesquisar"));
    OK1->setText(tr("OK"));
    Cancela1->setText(tr("Cancela"));
    Localizar1->setText(B_Pesquisa ? tr("&Localizar") : tr("Localizar"));
}

// Qt sends LanguageChange when a translator is installed or removed; the window is reused between
// lookups, so it has to change its texts in place.
void LookupDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QDialog::changeEvent(event);
}

// Reached from the button, a double click, Enter on the grid and a search that finds a single row.
// It closes the window but not the query, which stays open on the chosen row.
void LookupDialog::B_OKClick() { accept(); }
void LookupDialog::B_CancelaClick() { reject(); }

void LookupDialog::B_LocalizaClick() { search(); }

// After Confirmed the window is already closing, and after Refused the focus stays where
// prepareSearch left it.
void LookupDialog::Localizar1Click()
{
    const SearchOutcome outcome = search();
    // Several rows end the action where it stands, with the word still in hand.
    if (outcome == SearchOutcome::NoRows || outcome == SearchOutcome::Shown)
        DBGrid1->setFocus();
}

lookup::CaseMode LookupDialog::caseMode() const
{
    if (RadioMinuscula->isChecked())
        return lookup::CaseMode::Lower;
    if (RadioIdentico->isChecked())
        return lookup::CaseMode::Identical;
    return lookup::CaseMode::Upper;
}

// Builds a condition from the four search controls, puts it in place of the former one and reopens
// the query. An unknown operator throws from searchLine, before openQuery, so the former rows and
// text are then still in place.
LookupDialog::SearchOutcome LookupDialog::search()
{
    kalvo::ui::WaitCursor busy;
    // Asked before the query's text is read, so a subclass may still change that text here.
    if (!prepareSearch())
        return SearchOutcome::Refused;
    const QString columnName = ComboBox1->currentText();
    // The field belongs to the query that openQuery closes, so it is used up to that call and not
    // after it. Without a field, the listed name itself is quoted and the column is taken as text.
    const kalvo::data::Field* field = Query.findField(columnName);
    const kalvo::data::Dialect dialect = Query.connection() ? Query.connection()->dialect() : kalvo::data::Dialect();
    QStringList sql = Query.sql();
    QStringList unsearched = sql;
    // The former search's condition is removed from this copy before the names in use are
    // collected. Its parameters disappear with it, so their names are free again, while names in
    // the rest of the statement stay reserved.
    clauses::setWhere(unsearched, {});
    ClauseValues values(QStringLiteral("PESQUISA_"), ClauseValues::namesIn(unsearched));
    QStringList condition{lookup::searchLine(dialect, caseMode(), field ? field->sqlName() : columnName,
                                             ComboBox2->currentText(), Word_Search->text(), values,
                                             !field || field->kind() == kalvo::data::FieldKind::Text)};
    // The first line already opens with WHERE, so the lines a subclass adds must continue that
    // clause, for instance with AND.
    condition += extraConditions();
    clauses::setWhere(sql, condition);
    openQuery(sql, values.params());
    // Shown is returned whatever the number of rows, none included; the count matters just for
    // dialogs that confirm a single match.
    if (!behaviour_.confirmsSingleMatch)
        return SearchOutcome::Shown;
    const int rows = Query.recordCount();
    if (rows == 1) {
        B_OKClick();
        return SearchOutcome::Confirmed;
    }
    if (rows > 1) {
        Query.first();
        return SearchOutcome::SeveralRows;
    }
    return SearchOutcome::NoRows;
}

// Clicking the same title twice gives the same ORDER BY line, not the reverse order. A column
// without a field is ignored.
void LookupDialog::DBGrid1TitleClick(int column)
{
    const kalvo::data::Field* field = gridModel->field(column);
    if (!field)
        return;
    kalvo::ui::WaitCursor busy;
    QStringList sql = Query.sql();
    // With Never no WHERE marker is added; none is needed, as setWhere writes its own marker ahead
    // of the sort.
    clauses::setOrderBy(sql, clauses::orderByLine(Query.connection()->dialect(), field->sqlName()),
                        clauses::WhereMarkerRule::Never);
    // No values are passed, although the text may still hold the last search's condition: its
    // parameters keep their values by name.
    openQuery(sql);
}

// The query is closed before its connection changes, so no open result stays tied to the former
// one.
void LookupDialog::attachToLibrary()
{
    // The dialogs are created before the data module; each lookup takes the module alive now.
    Query.close();
    Query.setConnection(&kalvo::plugin::Data_Base());
}

// The values go in after the text that names them and before the open that uses them; columns can
// be arranged once the new fields are known. If open() throws, Query is left with the new text and
// the columns are not arranged.
void LookupDialog::openQuery(const QStringList& sql, const kalvo::data::ParamList& values)
{
    Query.close();
    Query.setSql(sql);
    applyClauseValues(Query.params(), values);
    Query.open();
    arrangeColumns();
}

// Fetches the rows afresh with the present text and parameter values.
void LookupDialog::reopenQuery() { openQuery(Query.sql()); }

void LookupDialog::arrangeColumns()
{
    for (int c = 0; c < gridModel->columnCount(); ++c) {
        const kalvo::data::Field* field = gridModel->field(c);
        // Set for each column, shown or hidden, because the grid is reused: a position that held
        // ROWID under one statement may hold a visible column under the next.
        DBGrid1->setColumnHidden(c, behaviour_.hidesRowId && field && isRowId(field->name()));
    }
    // Every open may bring other texts: the columns fit them, the last one takes what is left.
    DBGrid1->resizeColumnsToContents();
    // Fitting sized the last column as well; stretching it again gives it the rest of the width.
    DBGrid1->horizontalHeader()->setStretchLastSection(false);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
}

// Needs a query whose fields are already known. A default of 0 becomes index -1 and leaves nothing
// selected; with no operator selected, a search ends in the exception of predicado.
void LookupDialog::fillSearchLists(int defaultField, int defaultOperator, const QStringList& leaveOut)
{
    ComboBox1->clear();
    for (int i = 0; i < Query.fieldCount(); ++i)
        ComboBox1->addItem(Query.field(i).name());
    // Selected before names are dropped, so defaultField counts the query's own fields. With
    // ROWID, CODIGO, NOME and 2, index 1 is CODIGO, and it stays selected when ROWID goes; after
    // the removal, index 1 would be NOME.
    ComboBox1->setCurrentIndex(defaultField - 1);
    // Walked from the end, so a removal does not shift the entries still to be checked.
    for (int i = ComboBox1->count() - 1; i >= 0; --i) {
        const QString name = ComboBox1->itemText(i);
        const bool dropped = (behaviour_.hidesRowId && isRowId(name))
            || leaveOut.contains(name, Qt::CaseInsensitive);
        if (dropped)
            ComboBox1->removeItem(i);
    }
    ComboBox2->setCurrentIndex(defaultOperator - 1);
}

// Call it before the window is shown, as showEvent reads Tag. With B_Pesquisa in the panel,
// B_Localiza must stay hidden, so it is not touched; disabling Pesquisar1 stops F3 while the panel
// is away.
void LookupDialog::showSearchPanel(bool on)
{
    Panel1->setVisible(on);
    if (!B_Pesquisa)
        B_Localiza->setVisible(on);
    Pesquisar1->setEnabled(on);
    Tag = on ? 1 : 0;
}

// The window is reused, so the box may hold the word of an earlier lookup; selecting it lets the
// first key typed replace it.
void LookupDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (Tag == 1) {
        Word_Search->setFocus();
        Word_Search->selectAll();
    } else {
        DBGrid1->setFocus();
    }
}

} // namespace kalvo::framework
