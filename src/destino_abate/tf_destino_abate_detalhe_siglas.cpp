#include "data/connection.h"
#include "data/errors.h"
#include "destino_abate_detalhe_sql.h"
#include "record_transaction.h"
#include "tf_destino_abate_detalhe.h"
#include "ui/editable_grid.h"
#include "ui/message_service.h"
#include <QHeaderView>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

// The "Siglas" sub-tab: an origin's control-point abbreviations and the identification printed for
// each. An edited identification is written and committed as soon as its row is posted, outside
// the record's save: cancelling the record afterwards does not undo it.

using kalvo::ui::GridColumn;

void TF_DestinoAbateDetalhe::buildSiglasTab()
{
    qryPontoControle.events.afterPost = [this](kalvo::data::Dataset&) { qryPontoControleAfterPost(); };

    cxGrdPontoControle = new kalvo::ui::EditableGrid(TabPontoControleSiglas);
    cxGrdPontoControle->setObjectName(QStringLiteral("cxGrdPontoControle"));
    cxGridDBTableView1 = cxGrdPontoControle->view();
    cxGridDBTableView1->setObjectName(QStringLiteral("cxGridDBTableView1"));

    GridColumn sigla = GridColumn::text(QStringLiteral("SIGLA"), {}, 80);
    sigla.readOnly = true;
    GridColumn descricao = GridColumn::text(QStringLiteral("DESCRICAO_SIGLA"), {}, 260);
    descricao.readOnly = true;
    GridColumn identificacao = GridColumn::text(QStringLiteral("IDENTIFICACAO_SIGLA"), {}, 200);
    // The table's column takes no more; saying so here keeps a half-written or cut text out.
    identificacao.onValidate = [this](QVariant& value) {
        if (value.toString().size() <= kalvo::destino_abate::kIdentificacaoSiglaMax) return;
        kalvo::ui::MessageService::warning(tr("A identificação da sigla pode ter no máximo %1 caracteres.")
                                               .arg(kalvo::destino_abate::kIdentificacaoSiglaMax),
                                           this);
        kalvo::abortSilently();
    };
    cxGrdPontoControle->setColumns({sigla, descricao, identificacao});
    cxGrdPontoControle->setPostOnChange(true);
    cxGrdPontoControle->setFitToWidth(true);
    cxGrdPontoControle->setDataSource(&dsPontoControle);

    auto* layout = new QVBoxLayout(TabPontoControleSiglas);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(cxGrdPontoControle);
}

void TF_DestinoAbateDetalhe::qryPontoControleAfterPost()
{
    if (!qryPontoControle.updatesPending()) return;
    // The identification is committed on its own. A failure rolls it back and the grid shows
    // again what the database keeps, so nothing looks saved that is not; the error goes on to
    // the error window. The grid is still closing its cell editor here, so it is told once that
    // is done.
    kalvo::framework::RecordTransaction(*qryPontoControle.connection())
        .run([this] { qryPontoControle.applyUpdates(); },
             [this] {
                 // Read again: another workstation may have changed the row, which is why it failed.
                 QTimer::singleShot(0, this, [this] {
                     qryPontoControle.cancelUpdates();
                     qryPontoControle.refresh();
                 });
             });
    qryPontoControle.commitUpdates();
}

void TF_DestinoAbateDetalhe::retranslateSatelites()
{
    const QStringList siglas = {tr("Sigla"), tr("Descrição Sigla"), tr("Identificação")};
    for (int c = 0; c < siglas.size(); ++c)
        cxGrdPontoControle->gridModel().editColumn(c, [&](GridColumn& column) { column.title = siglas.at(c); });
    cxGridDBTableView1->horizontalHeader()->viewport()->update();

    btnSelecionarTodosPaises->setToolTip(tr("Selecionar Todos"));
    btnDesmarcarTodosPaises->setToolTip(tr("Desmarcar Todos"));
    btnInverterPaisesSelecionado->setToolTip(tr("Inverter Seleção"));
    const QStringList paises = {tr("Código"), tr("Nome"), tr("..")};
    for (int c = 0; c < paises.size(); ++c)
        cxGrid1->gridModel().editColumn(c, [&](GridColumn& column) { column.title = paises.at(c); });
    grdPaisesDestino->horizontalHeader()->viewport()->update();
}
