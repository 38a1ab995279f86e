#include "tf_destino_abate_detalhe.h"
#include "classificacao_chile.h"
#include "data/sql_dataset.h"
#include "data_module.h"
#include "ui/connect_handler.h"
#include "ui/editable_grid.h"
#include "ui/error_routing.h"
#include "ui/speed_button.h"
#include "strip_button.h"
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScopeGuard>
#include <QTableView>
#include <QVBoxLayout>

// The "Habilitações Permitidas" tab: one row per active origin in an in-memory table, with what
// this destination stored for it. The rows are written by the list window when the destination
// is saved, inside the save's transaction; nothing here writes them.

using kalvo::data::FieldKind;
using kalvo::destino_abate::stripButton;
using kalvo::ui::GridColumn;

namespace {

// Every active origin, with this destination's stored choices where there are any.
const QStringList kProcedenciasSql = {
    "SELECT /*PRG#7732*/",
    "       dp.id_destino_abate_procedencia,",
    "       COALESCE(dp.id_destino_abate, :id_destino_abate) id_destino_abate,",
    "       COALESCE(dp.id_destino_procedencia, d.id_destino_abate) id_destino_procedencia,",
    "       COALESCE(dp.permitir, 0) permitir,",
    "       d.sigla sigla_procedencia,",
    "       d.descricao descricao_procedencia,",
    "       COALESCE(dp.exige_classificacao_chile, 0) exige_classificacao_chile,",
    "       dp.classificacoes_permitidas,",
    "       dp.versao_registro",
    "  FROM kalvo_pec.destino_abate d",
    "  LEFT JOIN kalvo_pec.destino_abate_procedencia dp",
    "         ON dp.id_destino_procedencia = d.id_destino_abate",
    "        AND dp.id_destino_abate = :id_destino_abate",
    " WHERE d.tipo_destino = 'P'",
    "   AND d.ativo = 1",
    " ORDER BY d.sigla, d.id_destino_abate",
};

const QStringList kTemProcedenciasSql = {
    "SELECT d.id_destino_abate FROM kalvo_pec.destino_abate_procedencia d WHERE d.id_destino_abate = :id_destino_abate",
};

// Without a table alias: the embedded database takes none in a DELETE.
const QStringList kExcluiProcedenciasSql = {
    "DELETE /*PRG#7732*/ FROM kalvo_pec.destino_abate_procedencia WHERE id_destino_abate = :id_destino_abate",
};

// The columns copied from the origins query, by name.
const QStringList kCopiedFields = {
    "ID_DESTINO_ABATE_PROCEDENCIA", "ID_DESTINO_ABATE",      "ID_DESTINO_PROCEDENCIA",    "PERMITIR",
    "SIGLA_PROCEDENCIA",            "DESCRICAO_PROCEDENCIA", "EXIGE_CLASSIFICACAO_CHILE", "CLASSIFICACOES_PERMITIDAS",
};

constexpr int kColunaClassificacoes = 4;

// The in-memory table is created from its field list the first time it is needed.
void openIfClosed(kalvo::data::MemoryTable& table)
{
    if (!table.isActive()) table.createDataset();
}

// A row's classifications can be edited only where the row demands the classification.
bool classificacoesEditaveis(const kalvo::data::MemoryTable& table, int row)
{
    const kalvo::data::Field* exige = table.findField(QStringLiteral("EXIGE_CLASSIFICACAO_CHILE"));
    return exige && row >= 0 && row < table.loadedCount() && table.valueAt(row, exige->index()).toInt() == 1;
}

// The view asks again which classification cells can be edited.
void releClassificacoes(kalvo::ui::EditableGrid* grid)
{
    if (grid) grid->gridModel().editColumn(kColunaClassificacoes, [](GridColumn&) {});
}

// The strip's buttons take no focus, so a cell being typed in is still open when one is clicked:
// leaving the cell writes what was typed (through its checks) before the rows are marked.
void writeOpenCell(kalvo::ui::EditableGrid* grid)
{
    QWidget* focused = QApplication::focusWidget();
    if (!grid || !focused || focused == grid->view() || !kalvo::ui::EditableGrid::isGridSite(focused)) return;
    if (!grid->isAncestorOf(focused)) return;
    focused->clearFocus();
    grid->view()->setFocus();
}

} // namespace

void TF_DestinoAbateDetalhe::buildProcedenciasTab()
{
    cdsDestinoProcedencia.setObjectName(QStringLiteral("cdsDestinoProcedencia"));
    cdsDestinoProcedencia.setParent(this);
    DS_Destino_Procedencia.setObjectName(QStringLiteral("DS_Destino_Procedencia"));
    DS_Destino_Procedencia.setParent(this);
    cdsDestinoProcedencia.addFieldDef(QStringLiteral("ID_DESTINO_ABATE_PROCEDENCIA"), FieldKind::Float);
    cdsDestinoProcedencia.addFieldDef(QStringLiteral("ID_DESTINO_ABATE"), FieldKind::Float);
    cdsDestinoProcedencia.addFieldDef(QStringLiteral("ID_DESTINO_PROCEDENCIA"), FieldKind::Float);
    cdsDestinoProcedencia.addFieldDef(QStringLiteral("PERMITIR"), FieldKind::Integer);
    cdsDestinoProcedencia.addFieldDef(QStringLiteral("SIGLA_PROCEDENCIA"), FieldKind::Text, 80);
    cdsDestinoProcedencia.addFieldDef(QStringLiteral("DESCRICAO_PROCEDENCIA"), FieldKind::Text, 100);
    cdsDestinoProcedencia.addFieldDef(QStringLiteral("CLASSIFICACOES_PERMITIDAS"), FieldKind::Text, 30);
    cdsDestinoProcedencia.addFieldDef(QStringLiteral("EXIGE_CLASSIFICACAO_CHILE"), FieldKind::Integer);
    cdsDestinoProcedencia.events.afterScroll = [this](kalvo::data::Dataset&) { cdsDestinoProcedenciaAfterScroll(); };

    QWidget* strip = kalvo::destino_abate::buttonStrip(tbProcedencia, "pnlProcedenciaBotoes");
    auto* row = static_cast<QHBoxLayout*>(strip->layout());
    b_SelecionarTodos = stripButton(strip, "b_SelecionarTodos", QStringLiteral("edit-select-all"),
                                    QStyle::SP_DialogApplyButton);
    b_DesmarcarTodos = stripButton(strip, "b_DesmarcarTodos", QStringLiteral("edit-clear-all"),
                                   QStyle::SP_DialogResetButton);
    b_InverterSelecao = stripButton(strip, "b_InverterSelecao", QStringLiteral("object-flip-horizontal"),
                                    QStyle::SP_BrowserReload);
    for (QWidget* b : {b_SelecionarTodos, b_DesmarcarTodos, b_InverterSelecao}) row->addWidget(b);
    using kalvo::ui::connectHandler;
    connectHandler(b_SelecionarTodos, &QToolButton::clicked, this, &TF_DestinoAbateDetalhe::b_SelecionarTodosClick);
    connectHandler(b_DesmarcarTodos, &QToolButton::clicked, this, &TF_DestinoAbateDetalhe::b_DesmarcarTodosClick);
    connectHandler(b_InverterSelecao, &QToolButton::clicked, this, &TF_DestinoAbateDetalhe::b_InverterSelecaoClick);

    cxProcedencia = new kalvo::ui::EditableGrid(tbProcedencia);
    cxProcedencia->setObjectName(QStringLiteral("cxProcedencia"));
    cxProcedenciaDBBandedTableView1 = cxProcedencia->view();
    cxProcedenciaDBBandedTableView1->setObjectName(QStringLiteral("cxProcedenciaDBBandedTableView1"));

    // Titles come with the texts of the language (retranslateProcedencias).
    auto column = [](const char* field, int width, int band) {
        GridColumn c = GridColumn::text(QString::fromLatin1(field), {}, width);
        c.band = band;
        c.titleAlignment = Qt::AlignCenter;
        return c;
    };
    GridColumn sigla = column("SIGLA_PROCEDENCIA", 60, 0);
    sigla.readOnly = true;
    GridColumn descricao = column("DESCRICAO_PROCEDENCIA", 240, 0);
    descricao.readOnly = true;
    GridColumn permitir = column("PERMITIR", 60, 1);
    permitir.editor = kalvo::ui::ColumnEditor::CheckBox;
    GridColumn exige = column("EXIGE_CLASSIFICACAO_CHILE", 45, 2);
    exige.editor = kalvo::ui::ColumnEditor::CheckBox;
    exige.postOnChange = true;
    exige.onValidate = [this](QVariant& value) { cxProcedenciaDBBandedTableView1Column4PropertiesValidate(value); };
    exige.onValueChanged = [this] { cxProcedenciaDBBandedTableView1Column4PropertiesEditValueChanged(); };
    GridColumn classificacoes = column("CLASSIFICACOES_PERMITIDAS", 160, 2);
    classificacoes.upperCase = true;
    classificacoes.editableAt = [this](int row) { return classificacoesEditaveis(cdsDestinoProcedencia, row); };
    classificacoes.onValidate = [this](QVariant& value) { cxProcedenciaDBBandedTableView1Column5PropertiesValidate(value); };
    cxProcedencia->setColumns({sigla, descricao, permitir, exige, classificacoes});
    cxProcedencia->setFitToWidth(true);
    cxProcedencia->setSortByTitleClick(true);
    cxProcedencia->setDataSource(&DS_Destino_Procedencia);

    auto* layout = new QVBoxLayout(tbProcedencia);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(strip);
    layout->addWidget(cxProcedencia, 1);
    retranslateProcedencias();
}

void TF_DestinoAbateDetalhe::retranslateProcedencias()
{
    b_SelecionarTodos->setToolTip(tr("Selecionar Todos"));
    b_DesmarcarTodos->setToolTip(tr("Desmarcar Todos"));
    b_InverterSelecao->setToolTip(tr("Inverter Seleção"));
    cxProcedencia->setBands({tr("Habilitação"), tr("Permitir"), tr("Classificação Chile")});
    const QStringList titles = {tr("Sigla"), tr("Descrição"), tr("Permitir"), tr("Exige"), tr("Classificações Permitidas")};
    for (int c = 0; c < titles.size(); ++c)
        cxProcedencia->gridModel().editColumn(c, [&](GridColumn& column) { column.title = titles.at(c); });
    cxProcedencia->view()->horizontalHeader()->viewport()->update();
}

void TF_DestinoAbateDetalhe::CarregaProcedencias(double idDestinoAbate)
{
    if (!MainTable || !MainTable->isActive() || MainTable->fieldByName(QStringLiteral("TIPO_DESTINO")).asString() != u"D")
        return;
    openIfClosed(cdsDestinoProcedencia);
    cdsDestinoProcedencia.emptyDataset();
    paresLidos_.clear();
    paresGravados_.reset();

    // The grid is told once, at the end, and the column rule runs once for the row made current.
    const kalvo::data::Dataset::Handler afterScroll = std::exchange(cdsDestinoProcedencia.events.afterScroll, {});
    cdsDestinoProcedencia.disableControls();
    auto restore = qScopeGuard([&] {
        cdsDestinoProcedencia.events.afterScroll = afterScroll;
        cdsDestinoProcedencia.enableControls();
        if (!cdsDestinoProcedencia.isEmpty()) cdsDestinoProcedencia.first();
        cdsDestinoProcedenciaAfterScroll();
    });
    // A failing read is shown; the grid keeps the origins read up to then.
    kalvo::ui::guard([&] {
        kalvo::data::Query q(kalvo::plugin::Data_Base());
        q.setSql(kProcedenciasSql);
        q.param(QStringLiteral("id_destino_abate")).setAsFloat(idDestinoAbate);
        q.open();
        std::vector<std::pair<kalvo::data::Field*, kalvo::data::Field*>> copy;
        for (const QString& name : kCopiedFields)
            copy.emplace_back(&q.fieldByName(name), &cdsDestinoProcedencia.fieldByName(name));
        for (; !q.eof(); q.next()) {
            cdsDestinoProcedencia.append();
            for (const auto& [from, to] : copy) to->setValue(from->value());
            cdsDestinoProcedencia.post();
            kalvo::destino_abate::lePar(paresLidos_, q);
        }
    });
}

void TF_DestinoAbateDetalhe::MarcaProcedencias(const QString& mode)
{
    kalvo::data::MemoryTable& t = cdsDestinoProcedencia;
    if (!t.isActive()) return;
    writeOpenCell(cxProcedencia);
    t.checkBrowseMode();
    const kalvo::data::Bookmark current = t.currentRow() >= 0 ? t.bookmark() : 0;
    t.disableControls();
    auto restore = qScopeGuard([&] {
        if (current && t.bookmarkValid(current)) t.gotoBookmark(current);
        t.enableControls();
    });
    kalvo::data::Field& permitir = t.fieldByName(QStringLiteral("PERMITIR"));
    for (t.first(); !t.eof(); t.next()) {
        t.edit();
        if (mode == u"T") permitir.setAsInteger(1);
        else if (mode == u"N") permitir.setAsInteger(0);
        else if (mode == u"I") permitir.setAsInteger(permitir.asInteger() != 0 ? 0 : 1);
        t.post();
    }
}

void TF_DestinoAbateDetalhe::b_SelecionarTodosClick() { MarcaProcedencias(QStringLiteral("T")); }
void TF_DestinoAbateDetalhe::b_DesmarcarTodosClick() { MarcaProcedencias(QStringLiteral("N")); }
void TF_DestinoAbateDetalhe::b_InverterSelecaoClick() { MarcaProcedencias(QStringLiteral("I")); }

// Column 5 is editable exactly on the rows whose "Exige" is 1: the grid asks the row itself
// (classificacoesEditaveis), so every row answers right, not only the current one. A change of
// the current row or of its "Exige" makes the view ask again.
void TF_DestinoAbateDetalhe::cdsDestinoProcedenciaAfterScroll() { releClassificacoes(cxProcedencia); }

void TF_DestinoAbateDetalhe::cxProcedenciaDBBandedTableView1Column4PropertiesValidate(QVariant&)
{
    // The new value is not in the row yet; the view asks again once it is (value changed).
}

void TF_DestinoAbateDetalhe::cxProcedenciaDBBandedTableView1Column4PropertiesEditValueChanged()
{
    releClassificacoes(cxProcedencia);
}

void TF_DestinoAbateDetalhe::cxProcedenciaDBBandedTableView1Column5PropertiesValidate(QVariant& value)
{
    if (value.isNull()) return;
    // The check has shown its own warnings; the cell goes back to the row's text.
    if (!kalvo::destino_abate::validaColunaClassificacaoChile(value.toString(), this))
        value = cdsDestinoProcedencia.fieldByName(QStringLiteral("CLASSIFICACOES_PERMITIDAS")).value();
}

void TF_DestinoAbateDetalhe::ExcluirProcedenciasDestinoAbate(double pDestinoAbate)
{
    openIfClosed(cdsDestinoProcedencia);
    cdsDestinoProcedencia.emptyDataset();
    // Runs inside the delete's transaction: an error here fails the delete, so it is not caught.
    kalvo::data::Query existe(kalvo::plugin::Data_Base());
    existe.setSql(kTemProcedenciasSql);
    existe.param(QStringLiteral("id_destino_abate")).setAsFloat(pDestinoAbate);
    existe.open();
    if (existe.isEmpty()) return;
    kalvo::data::Query exclui(kalvo::plugin::Data_Base());
    exclui.setSql(kExcluiProcedenciasSql);
    exclui.param(QStringLiteral("id_destino_abate")).setAsFloat(pDestinoAbate);
    exclui.execSql();
}

bool TF_DestinoAbateDetalhe::gravacaoConfirmada()
{
    kalvo::data::SqlDataset* row = MainTable;
    if (!row || !row->isActive()) return false;
    return kalvo::destino_abate::gravacaoAplicada(
        kalvo::plugin::Data_Base(), row->fieldByName(QStringLiteral("ID_DESTINO_ABATE")).asFloat(),
        row->fieldByName(QStringLiteral("VERSAO_REGISTRO")).asInteger());
}

void TF_DestinoAbateDetalhe::savedRecordCommitted()
{
    if (paresGravados_) paresLidos_ = std::move(*paresGravados_);
    paresGravados_.reset();
}
