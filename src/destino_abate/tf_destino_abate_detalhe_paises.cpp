#include "data/connection.h"
#include "data/errors.h"
#include "data/field.h"
#include "data/sql_dataset.h"
#include "data_module.h"
#include "destino_abate_detalhe_sql.h"
#include "tf_destino_abate_detalhe.h"
#include "ui/connect_handler.h"
#include "ui/editable_grid.h"
#include "ui/message_service.h"
#include "ui/speed_button.h"
#include "ui/wait_cursor.h"
#include "strip_button.h"
#include <QHBoxLayout>
#include <QScopeGuard>
#include <QTableView>
#include <QVBoxLayout>

// The "Países" tab: every country, marked where the destination links it. A change of a mark is
// not kept with the record: the destination is saved first, then the country's link is written
// and committed on its own, and the window stays open in edit.

using kalvo::destino_abate::stripButton;
using kalvo::ui::GridColumn;

namespace {

const QString kSelecionado = QStringLiteral("SELECIONADO");
const QString kCodigoPais = QStringLiteral("CODIGO_PAIS");

int marcaDe(const kalvo::data::Dataset& paises, int row, int column)
{
    return paises.valueAt(row, column).toInt();
}

bool paisExiste(kalvo::data::Connection& connection, double codigoPais)
{
    kalvo::data::Query pais(connection, kalvo::destino_abate::paisPorCodigoSql());
    pais.param(kCodigoPais).setAsFloat(codigoPais);
    pais.open();
    return !pais.field(0).isNull();
}

} // namespace

void TF_DestinoAbateDetalhe::buildPaisesTab()
{
    QWidget* strip = kalvo::destino_abate::buttonStrip(TabPaises, "pnlPaisesBotoes");
    auto* row = static_cast<QHBoxLayout*>(strip->layout());
    btnSelecionarTodosPaises = stripButton(strip, "btnSelecionarTodosPaises", QStringLiteral("edit-select-all"),
                                           QStyle::SP_DialogApplyButton);
    btnDesmarcarTodosPaises = stripButton(strip, "btnDesmarcarTodosPaises", QStringLiteral("edit-clear-all"),
                                          QStyle::SP_DialogResetButton);
    btnInverterPaisesSelecionado = stripButton(strip, "btnInverterPaisesSelecionado",
                                               QStringLiteral("object-flip-horizontal"), QStyle::SP_BrowserReload);
    for (QWidget* b : {btnSelecionarTodosPaises, btnDesmarcarTodosPaises, btnInverterPaisesSelecionado})
        row->addWidget(b);
    using kalvo::ui::connectHandler;
    connectHandler(btnSelecionarTodosPaises, &QToolButton::clicked, this,
                   &TF_DestinoAbateDetalhe::btnSelecionarTodosPaisesClick);
    connectHandler(btnDesmarcarTodosPaises, &QToolButton::clicked, this,
                   &TF_DestinoAbateDetalhe::btnDesmarcarTodosPaisesClick);
    connectHandler(btnInverterPaisesSelecionado, &QToolButton::clicked, this,
                   &TF_DestinoAbateDetalhe::btnInverterPaisesSelecionadoClick);

    cxGrid1 = new kalvo::ui::EditableGrid(TabPaises);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    grdPaisesDestino = cxGrid1->view();
    grdPaisesDestino->setObjectName(QStringLiteral("grdPaisesDestino"));
    GridColumn codigo = GridColumn::text(kCodigoPais, {}, 70);
    codigo.readOnly = true;
    GridColumn nome = GridColumn::text(QStringLiteral("DESCRICAO"), {}, 400);
    nome.readOnly = true;
    GridColumn selecionado = GridColumn::text(kSelecionado, {}, 30);
    selecionado.editor = kalvo::ui::ColumnEditor::CheckBox;
    selecionado.checkedValue = 1;
    selecionado.uncheckedValue = 0;
    selecionado.postOnChange = true;
    selecionado.onValueChanged = [this] { cxGridDBColumnSelecionadoPropertiesEditValueChanged(); };
    cxGrid1->setColumns({codigo, nome, selecionado});
    cxGrid1->setPostOnChange(true);
    cxGrid1->setFitToWidth(true);
    cxGrid1->setDataSource(&ds_paises);

    auto* layout = new QVBoxLayout(TabPaises);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(strip);
    layout->addWidget(cxGrid1, 1);
}

void TF_DestinoAbateDetalhe::gravaDestinoAntesDosPaises()
{
    if (!isEditingRecord()) return;
    Grava();   // its failure is shown by the caller's error window; the record stays in edit
    MainTable->edit();
}

bool TF_DestinoAbateDetalhe::Q_AtualizarPaises(double codigoPais, int inserir)
{
    kalvo::data::Connection& connection = kalvo::plugin::Data_Base();
    // Its own transaction, or a savepoint inside one somebody else holds: only this country's
    // link is committed, nothing else the session has pending.
    kalvo::data::TransactionScope scope(connection);
    kalvo::data::ParamList link;
    link.add(QStringLiteral("id_destino_abate"), kalvo::data::FieldKind::Float).setAsFloat(recordId());
    link.add(kCodigoPais, kalvo::data::FieldKind::Float).setAsFloat(codigoPais);
    const int changed = connection.execute(
        inserir == 1 ? kalvo::destino_abate::inserePaisSql() : kalvo::destino_abate::removePaisSql(), &link);
    // Nothing changed: either the country left the country table since it was read, or another
    // workstation made or removed the link meanwhile. Only the first is an error here; the
    // caller decides what the second means.
    if (changed == 0 && !paisExiste(connection, codigoPais))
        throw kalvo::Error(tr("O país de código %1 não está mais no cadastro de países.").arg(codigoPais, 0, 'f', 0));
    scope.commit();
    return changed > 0;
}

void TF_DestinoAbateDetalhe::marcaPaisNaGrade(int valor)
{
    // The grid's rows only mirror the links: nothing is written through the query itself, and
    // the caller makes the marks its rows' stored state (commitUpdates) once the links are in.
    kalvo::data::Field& marca = Q_Paises.fieldByName(kSelecionado);
    if (!Q_Paises.isEditing()) Q_Paises.edit();
    marca.setAsInteger(valor);
    Q_Paises.post();
}

void TF_DestinoAbateDetalhe::cxGridDBColumnSelecionadoPropertiesEditValueChanged()
{
    if (!Q_Paises.isActive() || Q_Paises.currentRow() < 0) return;
    const int marca = Q_Paises.fieldByName(kSelecionado).asInteger() == 1 ? 1 : 0;
    const double codigo = Q_Paises.fieldByName(kCodigoPais).asFloat();
    {
        // A destination that cannot be saved stores no country: the mark goes back.
        auto desfaz = qScopeGuard([this] { Q_Paises.cancelUpdates(); });
        gravaDestinoAntesDosPaises();
        desfaz.dismiss();
    }
    try {
        if (!Q_AtualizarPaises(codigo, marca))
            throw kalvo::Error(tr("Outra estação de trabalho alterou a ligação deste destino com o país de código %1 "
                                  "depois que a lista foi lida. A lista mostra os países como estão gravados agora.")
                                   .arg(codigo, 0, 'f', 0));
        Q_Paises.commitUpdates();
    } catch (const kalvo::Error& e) {
        // The grid shows again what is stored, on the same country.
        Q_Paises.close();
        Q_Paises.open();
        Q_Paises.locate(kCodigoPais, codigo);
        kalvo::ui::MessageService::error(e.message(), this);
    }
}

void TF_DestinoAbateDetalhe::MarcaTodosPaises(int valor)
{
    // Every country, marked or not: a mark shows the link as it was read, and another
    // workstation may have removed or made it since. The statements change only what differs.
    marcaCadaPais([valor](int) { return valor; });
}

void TF_DestinoAbateDetalhe::InverteSelecaoPaises()
{
    marcaCadaPais([](int marca) { return marca == 0 ? 1 : 0; });
}

void TF_DestinoAbateDetalhe::marcaCadaPais(const std::function<int(int marca)>& novaMarca)
{
    if (!Q_Paises.isActive()) return;
    // Every country is a commit of its own: on the embedded database that takes seconds.
    kalvo::ui::WaitCursor wait;
    const int linhas = Q_Paises.recordCount();
    gravaDestinoAntesDosPaises();
    const int coluna = Q_Paises.fieldByName(kSelecionado).index();
    const int codigo = Q_Paises.fieldByName(kCodigoPais).index();
    // The grid follows once, at the end, instead of repainting for every country; the marks of
    // the countries written so far are kept even when one fails.
    Q_Paises.disableControls();
    auto siga = qScopeGuard([this] {
        Q_Paises.commitUpdates();
        Q_Paises.enableControls();
    });
    for (int r = 0; r < linhas; ++r) {
        Q_Paises.moveTo(r);
        const int nova = novaMarca(marcaDe(Q_Paises, r, coluna));
        // Written first: a country whose link failed keeps its mark as read. A link another
        // workstation already made (or removed) is what was asked for, and the loop goes on.
        Q_AtualizarPaises(Q_Paises.valueAt(r, codigo).toDouble(), nova);
        marcaPaisNaGrade(nova);
    }
}

void TF_DestinoAbateDetalhe::btnSelecionarTodosPaisesClick() { MarcaTodosPaises(1); }
void TF_DestinoAbateDetalhe::btnDesmarcarTodosPaisesClick() { MarcaTodosPaises(0); }
void TF_DestinoAbateDetalhe::btnInverterPaisesSelecionadoClick() { InverteSelecaoPaises(); }
