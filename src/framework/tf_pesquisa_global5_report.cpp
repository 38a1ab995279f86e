/*
 * Runs a lookup whose rows can be marked and returns their texts. Open copies the mode and the
 * active-flag column from parametrosPesquisa, opens the statement and waits in exec(); the first
 * showEvent queues a search. A search passes through prepareSearch, which reopens the statement,
 * and extraConditions, which narrows it by the active flag. Marks are the text "1" in the SEL
 * column of the cached rows: the mark buttons and the double click write them, and resultTexts
 * reads them. The parameters are reset after Open, so they have to be filled again before the next
 * one.
 */
#include "tf_pesquisa_global5_report.h"

#include "data/connection.h"
#include "lookup_rows_model.h"
#include "sql_clauses.h"
#include "ui/connect_handler.h"
#include "ui/message_service.h"
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace clauses = kalvo::framework::clauses;
namespace lookup = kalvo::framework::lookup;
using kalvo::framework::LookupDialog;
using kalvo::framework::QueryCloser;
using kalvo::ui::connectHandler;

namespace {
// In multi-select mode the caller's statement has to supply this column; MontaConsulta selects
// just what the statement returns.
const QString kSel = QStringLiteral("SEL");

QToolButton* smallButton(QWidget* parent, const QString& name, QStyle::StandardPixmap glyph)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setIcon(b->style()->standardIcon(glyph));
    b->setAutoRaise(true);
    return b;
}
} // namespace

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(QWidget* parent)
    : LookupDialog(QStringLiteral("F_PesquisaGlobal5Report"), Behaviour{lookup::operatorsPesquisa5(), true, false, true},
                   parent)
{
    DBGrid1->setObjectName(QStringLiteral("cxGrid1DBTableView1"));
    // Marks live in the cache only; nothing is ever written back.
    Query.setCachedUpdates(true);

    auto* rowsModel = new kalvo::framework::LookupRowsModel(&Query, DBGrid1);
    // Open casts gridModel to LookupRowsModel, so the member must point to the new model from here
    // on.
    gridModel = rowsModel;
    auto* old = DBGrid1->model();
    DBGrid1->setModel(rowsModel);
    // QTableView::setModel does not delete the model it replaces. The view and gridModel both
    // point to the new one by now.
    delete old;
    QPalette selected = DBGrid1->palette();
    selected.setColor(QPalette::Highlight, QColor(10, 36, 106));
    selected.setColor(QPalette::HighlightedText, Qt::white);
    DBGrid1->setPalette(selected);
    DBGrid1->horizontalHeader()->setSectionsClickable(false);
    // Editing starts on a plain click, so a check box needs no double click. Which cells can be
    // edited at all is settled in configureGrid.
    DBGrid1->setEditTriggers(QAbstractItemView::AllEditTriggers);

    auto* body = static_cast<QVBoxLayout*>(bodyPanel->layout());
    pnlAtivo = new QFrame(bodyPanel);
    pnlAtivo->setObjectName(QStringLiteral("pnlAtivo"));
    auto* activeRow = new QHBoxLayout(pnlAtivo);
    activeRow->setContentsMargins(6, 2, 6, 2);
    chkAtivos = new QCheckBox(pnlAtivo);
    chkAtivos->setObjectName(QStringLiteral("chkAtivos"));
    chkAtivos->setChecked(true);
    chkInativos = new QCheckBox(pnlAtivo);
    chkInativos->setObjectName(QStringLiteral("chkInativos"));
    activeRow->addWidget(chkAtivos);
    activeRow->addWidget(chkInativos);
    activeRow->addStretch();
    body->insertWidget(0, pnlAtivo);
    // Uses clicked, not toggled: showEvent sets both boxes in code, which must not start a search
    // of its own.
    for (QCheckBox* box : {chkAtivos, chkInativos})
        connectHandler(box, &QCheckBox::clicked, this, &TF_PesquisaGlobal5Report::search);

    pnlMultiplasSelecao = new QFrame(bodyPanel);
    pnlMultiplasSelecao->setObjectName(QStringLiteral("pnlMultiplasSelecao"));
    auto* markRow = new QHBoxLayout(pnlMultiplasSelecao);
    markRow->setContentsMargins(6, 2, 6, 2);
    b_SelecionarTodos = smallButton(pnlMultiplasSelecao, QStringLiteral("b_SelecionarTodos"), QStyle::SP_DialogYesButton);
    b_DesmarcarTodos = smallButton(pnlMultiplasSelecao, QStringLiteral("b_DesmarcarTodos"), QStyle::SP_DialogNoButton);
    b_InverterSelecao = smallButton(pnlMultiplasSelecao, QStringLiteral("b_InverterSelecao"), QStyle::SP_BrowserReload);
    for (QToolButton* b : {b_SelecionarTodos, b_DesmarcarTodos, b_InverterSelecao})
        markRow->addWidget(b);
    markRow->addStretch();
    body->addWidget(pnlMultiplasSelecao);
    connectHandler(b_SelecionarTodos, &QToolButton::clicked, this, &TF_PesquisaGlobal5Report::b_SelecionarTodosClick);
    connectHandler(b_DesmarcarTodos, &QToolButton::clicked, this, &TF_PesquisaGlobal5Report::b_DesmarcarTodosClick);
    connectHandler(b_InverterSelecao, &QToolButton::clicked, this, &TF_PesquisaGlobal5Report::b_InverterSelecaoClick);

    // A double click marks the row (multi-select) before the base confirms it.
    disconnect(DBGrid1, &QTableView::doubleClicked, this, nullptr);
    // The row is marked in addition to those marked before, so in multi-select mode the double
    // click confirms them all. The view's row number is used directly as the dataset's row.
    connectHandler(DBGrid1, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        if (multiSelect_ && Query.isActive() && index.isValid()) {
            Query.moveTo(index.row());
            Query.edit();
            Query.fieldByName(kSel).setAsString(QStringLiteral("1"));
            Query.post();
        }
        B_OKClick();
    });
    retranslate();
    LimpaParametros();
}

void TF_PesquisaGlobal5Report::retranslate()
{
    LookupDialog::retranslate();
    // The check box is null until the constructor has created it, so an earlier call stops after
    // the base's texts.
    if (!chkAtivos)
        return;
    chkAtivos->setText(tr("Ativos"));
    chkInativos->setText(tr("Inativos"));
    b_SelecionarTodos->setToolTip(tr("Selecionar Todos"));
    b_DesmarcarTodos->setToolTip(tr("Desmarcar Todos"));
    b_InverterSelecao->setToolTip(tr("Inverter Seleção"));
}

void TF_PesquisaGlobal5Report::LimpaParametros() { parametrosPesquisa = TParametrosPesquisa{}; }

void TF_PesquisaGlobal5Report::MontaConsulta()
{
    // Starts again from the caller's statement with fresh marker lines, so conditions of an
    // earlier search do not pile up.
    openQuery({QStringLiteral("SELECT T.*  FROM ("), parametrosPesquisa.Sql, QStringLiteral(") T "),
               clauses::whereMarker(), clauses::orderByMarker()});
}

std::optional<QStringList> TF_PesquisaGlobal5Report::Open()
{
    std::optional<QStringList> result;
    kalvo::ui::guard([&] {
        attachToLibrary();
        QueryCloser closer{Query};
        multiSelect_ = parametrosPesquisa.utilizaMultiplasSelecao;
        pnlMultiplasSelecao->setVisible(multiSelect_);
        QString active = parametrosPesquisa.nomeCampoAtivo.trimmed();
        // Looks for the letters anywhere in the statement, in upper or lower case. A flag column
        // with another name has to be given in nomeCampoAtivo.
        if (active.isEmpty() && parametrosPesquisa.Sql.toUpper().contains(QLatin1String("ATIVO")))
            active = QStringLiteral("ATIVO");
        activeColumn_ = active;
        pnlAtivo->setVisible(activeFilterInUse());
        chkAtivos->setVisible(!parametrosPesquisa.EscondeCheckAtivoInativo);
        chkInativos->setVisible(!parametrosPesquisa.EscondeCheckAtivoInativo);
        // Set before the query is opened, and also when empty, so that a column from an earlier
        // use does not linger in the model.
        static_cast<kalvo::framework::LookupRowsModel*>(gridModel)->setActiveField(activeColumn_);

        MontaConsulta();
        showSearchPanel(true);
        QStringList leaveOut{kSel};
        if (activeFilterInUse())
            leaveOut.append(activeColumn_);
        fillSearchLists(1, parametrosPesquisa.DefaultOperator.toInt(), leaveOut);
        // Replaces the first entry chosen just above. The position counts the entries left in the
        // list: with SEL, CODIGO and NOME the list holds CODIGO and NOME, and the default 2
        // becomes index 1, NOME.
        ComboBox1->setCurrentIndex(parametrosPesquisa.DefaultField.toInt() - 1);
        // Lets showEvent run the first search again when the same dialog is opened another time.
        firstSearchDone_ = false;
        // The texts are collected inside the guarded block, before the closer goes out of scope.
        if (exec() == QDialog::Accepted)
            result = resultTexts();
    });
    // Stands outside the guard, so the parameters are reset after a failure too.
    LimpaParametros();
    return result;
}

void TF_PesquisaGlobal5Report::arrangeColumns()
{
    configureGrid();
}

void TF_PesquisaGlobal5Report::configureGrid()
{
    QList<kalvo::ui::GridColumn> columns;
    // The search list's entries while it still holds "SEL": every field but the active flag.
    int listEntries = 0;
    for (int i = 0; i < Query.fieldCount(); ++i) {
        const kalvo::data::Field& field = Query.field(i);
        const bool activeFlag = activeFilterInUse() && field.name().compare(activeColumn_, Qt::CaseInsensitive) == 0;
        // SEL is counted here even when it gets no column below. SEL, CODIGO, NOME and an active
        // flag in use make 3 entries, so the columns stretch; one more field makes 4, and they are
        // sized to their contents.
        if (!activeFlag)
            ++listEntries;
        if (field.name().compare(kSel, Qt::CaseInsensitive) == 0) {
            if (!multiSelect_)
                continue;
            kalvo::ui::GridColumn check = kalvo::ui::GridColumn::text(field.name(), QStringLiteral(" "), 41);
            check.editor = kalvo::ui::ColumnEditor::CheckBox;
            check.postOnChange = true;
            // Put in front wherever SEL stands in the statement; the resizing of section 0 below
            // relies on it.
            columns.prepend(check);
            continue;
        }
        if (activeFlag)
            continue;
        kalvo::ui::GridColumn column = kalvo::ui::GridColumn::text(field.name(), field.name());
        // The grid as a whole becomes editable in multi-select mode, so the data columns are
        // locked one by one and just the check box can change.
        column.readOnly = true;
        columns.append(column);
    }
    gridModel->setColumns(columns);
    gridModel->setEditable(multiSelect_);
    QHeaderView* header = DBGrid1->horizontalHeader();
    if (listEntries > 3) {
        header->setSectionResizeMode(QHeaderView::ResizeToContents);
    } else {
        header->setSectionResizeMode(QHeaderView::Stretch);
        if (multiSelect_) {
            header->setSectionResizeMode(0, QHeaderView::Fixed);
            header->resizeSection(0, 41);
        }
    }
}

bool TF_PesquisaGlobal5Report::prepareSearch()
{
    // Refused before the statement is reopened, so the rows now in the list stay.
    if (activeFilterInUse() && !chkAtivos->isChecked() && !chkInativos->isChecked()) {
        kalvo::ui::MessageService::information(tr("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"), this);
        return false;
    }
    MontaConsulta();
    return true;
}

QStringList TF_PesquisaGlobal5Report::extraConditions()
{
    // Equal boxes mean both are ticked, since prepareSearch has refused both empty; then no
    // condition is needed. Rows whose flag is NULL appear only in that case, as neither = 1 nor =
    // 0 matches them.
    if (!activeFilterInUse() || chkAtivos->isChecked() == chkInativos->isChecked())
        return {};
    const kalvo::data::Field* field = Query.findField(activeColumn_);
    const QString column = Query.connection()->dialect().quoteIdentifier(field ? field->sqlName() : activeColumn_);
    // Starts with AND, so it has to follow another condition. With just the active box ticked and
    // a column ATIVO, it asks for ATIVO = 1.
    return {QStringLiteral("AND ") + column + (chkAtivos->isChecked() ? QStringLiteral(" = 1") : QStringLiteral(" = 0"))};
}

void TF_PesquisaGlobal5Report::showEvent(QShowEvent* event)
{
    LookupDialog::showEvent(event);
    // A show event can come more than once while the dialog is open, for example after it was
    // minimised; the rows must not be searched again then.
    if (firstSearchDone_)
        return;
    firstSearchDone_ = true;
    chkInativos->setChecked(false);
    chkAtivos->setChecked(true);
    // After the dialog is up, so that a single row can close it.
    QTimer::singleShot(0, this, [this] { kalvo::ui::guard([this] { search(); }); });
}

void TF_PesquisaGlobal5Report::markRows(Mark mark)
{
    // Unlike the double click, the mark buttons quietly do nothing when the statement has no SEL
    // column.
    if (!Query.isActive() || Query.isEmpty() || !Query.findField(kSel))
        return;
    const kalvo::data::Bookmark here = Query.bookmark();
    Query.disableControls();
    // Its destructor turns the controls back on even if a post throws. In a normal run that
    // happens after the return to the bookmark, so the grid does not follow the cursor through the
    // rows.
    struct Enable {
        kalvo::data::Dataset& d;
        ~Enable() { d.enableControls(); }
    } enable{Query};
    for (Query.first(); !Query.eof(); Query.next()) {
        kalvo::data::Field& sel = Query.fieldByName(kSel);
        const bool marked = sel.asString() == QLatin1String("1");
        // All gives "1" and None gives "0" whatever was there. Invert turns "1" into "0" and
        // anything else, an empty value included, into "1".
        const bool mark1 = mark == Mark::All || (mark == Mark::Invert && !marked);
        Query.edit();
        sel.setAsString(mark1 ? QStringLiteral("1") : QStringLiteral("0"));
        Query.post();
    }
    Query.gotoBookmark(here);
}

void TF_PesquisaGlobal5Report::b_SelecionarTodosClick() { markRows(Mark::All); }
void TF_PesquisaGlobal5Report::b_DesmarcarTodosClick() { markRows(Mark::None); }
void TF_PesquisaGlobal5Report::b_InverterSelecaoClick() { markRows(Mark::Invert); }

QStringList TF_PesquisaGlobal5Report::resultTexts()
{
    QStringList texts;
    if (!Query.isActive() || Query.isEmpty())
        return texts;
    auto rowTexts = [this, &texts] {
        // Takes the fields in the statement's order, including SEL and the active flag, which the
        // grid may not show.
        for (int i = 0; i < Query.fieldCount(); ++i)
            texts.append(Query.field(i).asString());
    };
    if (!multiSelect_) {
        rowTexts();
        return texts;
    }
    // Settles a row still being edited before the loop below moves the cursor and reads the marks.
    Query.checkBrowseMode();
    // A single row counts as chosen, marked or not, and returns all its fields: SEL, CODIGO and
    // NOME give three texts, not one.
    if (Query.recordCount() == 1) {
        Query.first();
        rowTexts();
        return texts;
    }
    // Zero-based, unlike the result field of the single-pick dialogs: 1 is the second field, the
    // one after a leading SEL.
    const int resultField = parametrosPesquisa.ResultField.toInt();
    // With no row marked, or a position outside the fields, the list comes back empty. Open still
    // returns it as a value, which tells it apart from a cancelled dialog.
    for (Query.first(); !Query.eof(); Query.next())
        if (Query.fieldByName(kSel).asString() == QLatin1String("1") && resultField >= 0
            && resultField < Query.fieldCount())
            texts.append(Query.field(resultField).asString());
    return texts;
}
