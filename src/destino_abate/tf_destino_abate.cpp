#include "tf_destino_abate.h"
#include <algorithm>
#include "classificacao_chile.h"
#include "data/errors.h"
#include "data_module.h"
#include "destino_abate_exclusao.h"
#include "destino_abate_gravacao.h"
#include "destino_abate_sql.h"
#include "destino_abate_validacao.h"
#include "radio_group.h"
#include "record_transaction.h"
#include "tf_destino_abate_detalhe.h"
#include "ui/connect_handler.h"
#include "ui/data_grid.h"
#include "ui/font_scale.h"
#include "ui/speed_button.h"
#include <QEvent>
#include <QHeaderView>
#include <QVBoxLayout>

using kalvo::ui::connectHandler;
namespace da = kalvo::destino_abate;

namespace {
// Grid columns the refresh changes.
constexpr int kColunaDescricao = 1;
constexpr int kColunaUsuarioInativacao = 3;
constexpr int kColunaDataInativacao = 4;
// The description's width in the design, with and without the stamp columns beside it.
constexpr int kDescricaoAtivos = 464;
constexpr int kDescricaoInativos = 259;
} // namespace

using kalvo::ui::scaled;

TF_DestinoAbate::TF_DestinoAbate(QWidget* parent) : TF_EntryGrid5(parent)
{
    setObjectName(QStringLiteral("F_DestinoAbate"));
    buildLayout();

    MainTable.setSql(da::listSql());
    MainTable.param(QStringLiteral("ativo")).setKind(kalvo::data::FieldKind::Float);
    MainTable.param(QStringLiteral("tipo")).setKind(kalvo::data::FieldKind::Float);
    UPD_MainTable.modifySql = da::modifySql();
    UPD_MainTable.insertSql = da::insertSql();
    UPD_MainTable.deleteSql = da::deleteSql();
    UPD_MainTable.refreshSql = da::registroSql();
    MainTable.setVersionField(QString::fromLatin1(da::kColunaVersao));
    MainTable.events.afterInsert = [this](kalvo::data::Dataset&) { MainTableAfterInsert(); };
    MainTable.events.beforePost = [this](kalvo::data::Dataset&) { MainTableBeforePost(); };
    MainTable.events.beforeDelete = [this](kalvo::data::Dataset&) { MainTableBeforeDelete(); };

    retranslate();
    FormCreate();
}

TF_DestinoAbate::~TF_DestinoAbate()
{
    // FormDestroy: the detail window's controls are bound to this window's data source, so the
    // list closes and the detail window goes before the members it refers to.
    MainTable.close();
    delete detalhe_.data();
}

void TF_DestinoAbate::FormCreate()
{
    // The detail window finds the list by its name, which is set above.
    detalhe_ = new TF_DestinoAbateDetalhe(&DS_MainTable, this);
    F_DestinoAbateDetalhe = detalhe_;
    detalhe_->OnCommit = [this](bool isDelete) {
        if (!isDelete) propagaGravacao();
    };
}

void TF_DestinoAbate::buildLayout()
{
    resize(scaled(QSize(701, 531)));

    // B_Localiza is no command of this list; the commands after it move left into its place.
    B_Localiza->setFixedWidth(2);
    B_Localiza->hide();

    Panel1 = new QWidget(clientArea());
    Panel1->setObjectName(QStringLiteral("Panel1"));
    grbTipo = new da::RadioGroup(QStringLiteral("grbTipo"), 3, Panel1);
    rdgSituacao = new da::RadioGroup(QStringLiteral("rdgSituacao"), 2, Panel1);
    // Whatever changes what the groups hold (captions of another language, their mnemonics, a
    // font) asks them to lay out again: they are placed again then.
    grbTipo->installEventFilter(this);
    rdgSituacao->installEventFilter(this);
    connectHandler(grbTipo, &da::RadioGroup::clicked, this, &TF_DestinoAbate::grbTipoClick);
    connectHandler(rdgSituacao, &da::RadioGroup::clicked, this, &TF_DestinoAbate::rdgSituacaoClick);

    DBGrid1 = new kalvo::ui::DataGrid(clientArea());
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setReadOnly(true);
    DBGrid1->setDataSource(&DS_MainTable);
    QFont titleFont(QStringLiteral("MS Sans Serif"));
    // The design's 8 points, grown with the user's font as the rest of the window.
    titleFont.setPointSizeF(8 * kalvo::ui::fontScale());
    DBGrid1->horizontalHeader()->setFont(titleFont);
    connectHandler(DBGrid1, &kalvo::ui::DataGrid::titleClicked, this, &TF_DestinoAbate::CliqueTitulo);
    connectHandler(DBGrid1, &QAbstractItemView::doubleClicked, this, &TF_DestinoAbate::DBGrid1DblClick);

    auto* column = new QVBoxLayout(clientArea());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(Panel1);
    column->addWidget(DBGrid1, 1);
}

void TF_DestinoAbate::retranslate()
{
    setWindowTitle(tr("Destino"));
    grbTipo->setTitle(tr("Tipo"));
    grbTipo->setItems({tr("Destino"), tr("Procedência"), tr("Ambos")});
    rdgSituacao->setTitle(tr("Situação"));
    rdgSituacao->setItems({tr("Ativos"), tr("Inativos")});
    // The groups keep their widths while their captions fit; longer ones (another language)
    // widen them, the situation group staying beside the kind group.
    placeGroups();

    // Titles change with the language; widths and visibility stay as the last refresh left them.
    const bool inativos = DBGrid1->columnCount() > kColunaDataInativacao
                          && !DBGrid1->isColumnHidden(kColunaUsuarioInativacao);
    using kalvo::ui::GridColumn;
    DBGrid1->setColumns(
        {GridColumn::text(QStringLiteral("SIGLA"), tr("Sigla"), scaled(78)),
         GridColumn::text(QStringLiteral("DESCRICAO"), tr("Descrição"), scaled(inativos ? kDescricaoInativos : kDescricaoAtivos)),
         GridColumn::text(QStringLiteral("DESCRICAO_TIPO"), tr("Tipo"), scaled(86)),
         GridColumn::text(QStringLiteral("USUARIO_DESATIVACAO"), tr("Usuário Inativação"), scaled(101)),
         GridColumn::text(QStringLiteral("DATA_DESATIVACAO"), tr("Data Inativação"), scaled(111))});
    DBGrid1->setColumnVisible(kColunaUsuarioInativacao, inativos);
    DBGrid1->setColumnVisible(kColunaDataInativacao, inativos);
}

void TF_DestinoAbate::placeGroups()
{
    // The groups keep the design's places and sizes, grown with the font, while their captions
    // fit; longer ones (another language) widen them, the situation group staying beside the kind
    // group, and the panel is as high as the groups with their title and a row of items.
    const auto fitted = [](QSize design, const QWidget* group) {
        return QSize(std::max(design.width(), group->sizeHint().width()),
                     std::max(design.height(), group->minimumSizeHint().height()));
    };
    const QSize tipo = fitted(scaled(QSize(264, 36)), grbTipo);
    const QSize situacao = fitted(scaled(QSize(157, 36)), rdgSituacao);
    const int height = std::max(tipo.height(), situacao.height());
    const int top = scaled(2);
    grbTipo->setGeometry(scaled(8), top, tipo.width(), height);
    rdgSituacao->setGeometry(grbTipo->geometry().right() + 1 + scaled(6), top, situacao.width(), height);
    Panel1->setFixedHeight(std::max(scaled(42), top + height + scaled(4)));
}

bool TF_DestinoAbate::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::LayoutRequest && (watched == grbTipo || watched == rdgSituacao)) placeGroups();
    return TF_EntryGrid5::eventFilter(watched, event);
}

void TF_DestinoAbate::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) retranslate();
    TF_EntryGrid5::changeEvent(event);
}

// ---- showing and refreshing -------------------------------------------------------------------

void TF_DestinoAbate::FormShow()
{
    TF_EntryGrid5::FormShow();
    rdgSituacaoClick();
}

void TF_DestinoAbate::grbTipoClick()
{
    rdgSituacaoClick();
}

void TF_DestinoAbate::rdgSituacaoClick()
{
    MainTable.close();
    MainTable.param(QStringLiteral("tipo")).setAsInteger(grbTipo->itemIndex());
    const bool ativos = rdgSituacao->itemIndex() == 0;
    MainTable.param(QStringLiteral("ativo")).setAsFloat(ativos ? 1 : 0);
    DBGrid1->setColumnWidth(kColunaDescricao, scaled(ativos ? kDescricaoAtivos : kDescricaoInativos));
    MainTable.open();
    DBGrid1->setColumnVisible(kColunaUsuarioInativacao, !ativos);
    DBGrid1->setColumnVisible(kColunaDataInativacao, !ativos);
    if (!ativos) {
        // The stamp columns are as wide as declared unless this platform's fonts need more for
        // their titles and a full date and time; the narrow description leaves the room.
        alargaAte(kColunaUsuarioInativacao, DBGrid1->gridColumn(kColunaUsuarioInativacao).title);
        alargaAte(kColunaDataInativacao, QStringLiteral("00/00/0000 00:00:00"));
        alargaAte(kColunaDataInativacao, DBGrid1->gridColumn(kColunaDataInativacao).title);
    }
}

void TF_DestinoAbate::alargaAte(int column, const QString& text)
{
    const int needed = DBGrid1->fontMetrics().horizontalAdvance(text) + 16;
    if (DBGrid1->columnWidth(column) < needed) DBGrid1->setColumnWidth(column, needed);
}

void TF_DestinoAbate::MainTableAfterOpen()
{
    TF_EntryGrid5::MainTableAfterOpen();
    static const char* const duasCasas[] = {"Limite_PH", "Minimo_PH", "Limite_PH_MATURADO", "Minimo_PH_MATURADO"};
    static const char* const tresCasas[] = {"QTDE_MAXIMA_KG_LOTE", "PESO_MAXIMO_CONTRA_MARCA"};
    for (int i = 0; i < MainTable.fieldCount(); ++i) {
        kalvo::data::Field& f = MainTable.field(i);
        for (const char* name : duasCasas)
            if (f.name().compare(QLatin1String(name), Qt::CaseInsensitive) == 0) f.displayFormat = QStringLiteral("0.00");
        for (const char* name : tresCasas)
            if (f.name().compare(QLatin1String(name), Qt::CaseInsensitive) == 0) f.displayFormat = QStringLiteral("0.000");
    }
}

// ---- record commands ------------------------------------------------------------------------

void TF_DestinoAbate::B_NovoClick()
{
    TF_EntryGrid5::B_NovoClick();
    detalhe_->NovoRegistro(MainTable);
}

void TF_DestinoAbate::B_AlteraClick()
{
    TF_EntryGrid5::B_AlteraClick();
    detalhe_->AlteraRegistro(MainTable);
    rdgSituacaoClick();
}

void TF_DestinoAbate::B_ExcluiClick()
{
    TF_EntryGrid5::B_ExcluiClick();
    detalhe_->ExcluiRegistro(MainTable, true, 0);
}

void TF_DestinoAbate::DBGrid1DblClick()
{
    if (B_Altera->isEnabled()) B_Altera->click();
}

void TF_DestinoAbate::B_PrintClick()
{
    Grid = DBGrid1;
    TF_EntryGrid5::B_PrintClick();
}

// ---- the record's rules -------------------------------------------------------------------------

void TF_DestinoAbate::MainTableAfterInsert()
{
    da::aplicaPadroesNovoRegistro(MainTable);
}

void TF_DestinoAbate::MainTableBeforePost()
{
    da::ControlesEtiqueta controles;
    QWidget* parent = this;
    if (detalhe_) {
        controles = {detalhe_->DBCheckBox6, detalhe_->DBEdit4};
        if (detalhe_->isVisible()) parent = detalhe_;
    }
    da::validaGravacao(MainTable, kalvo::plugin::Data_Base(), controles, parent);
    // The permitted origins are checked here too, before the save's transaction starts: a check
    // that asks the user must not hold locks other workstations wait for.
    if (detalhe_ && MainTable.fieldByName(QStringLiteral("TIPO_DESTINO")).asString() == QLatin1String("D"))
        da::validaProcedenciaCorrente(detalhe_->cdsDestinoProcedencia, detalhe_);
}

void TF_DestinoAbate::MainTableAfterPost()
{
    TF_EntryGrid5::MainTableAfterPost();
    // A post inside the detail window's save is applied, propagated and committed by that save.
    if (detalhe_ && detalhe_->isSaving()) return;
    // Any other post (the detail window posts a new row when it needs its key stored) is a save
    // of its own: the row and what it carries go together, or the row is back in edit as typed.
    kalvo::framework::RecordTransaction(kalvo::plugin::Data_Base())
        .run(
            [this] {
                MainTable.applyUpdates();
                propagaGravacao();
            },
            [this] { MainTable.edit(); });
    MainTable.commitUpdates();
}

void TF_DestinoAbate::propagaGravacao()
{
    if (detalhe_) detalhe_->paresGravados(std::nullopt);
    if (detalhe_) detalhe_->applyPendingOriginLinkRemoval();
    SalvarProcedenciasDestinoAbate();
    // Only an origin has control-point abbreviations; a destination is not even looked up.
    if (MainTable.fieldByName(QStringLiteral("TIPO_DESTINO")).asString() == QLatin1String("P"))
        gerarSiglasPontoRastreabilidade(MainTable.fieldByName(QStringLiteral("ID_DESTINO_ABATE")).asFloat());
}

void TF_DestinoAbate::MainTableBeforeDelete()
{
    if (!detalhe_) return;
    const double id = MainTable.fieldByName(QStringLiteral("ID_DESTINO_ABATE")).asFloat();
    detalhe_->ExcluirProcedenciasDestinoAbate(id);
    da::excluiDependentes(kalvo::plugin::Data_Base(), id);
}

void TF_DestinoAbate::SalvarProcedenciasDestinoAbate()
{
    if (!detalhe_ || !MainTable.isActive()) return;
    if (MainTable.fieldByName(QStringLiteral("TIPO_DESTINO")).asString() != QLatin1String("D")) return;
    kalvo::data::Dataset& procedencias = detalhe_->cdsDestinoProcedencia;
    detalhe_->paresGravados(da::gravaProcedencias(kalvo::plugin::Data_Base(), procedencias,
                                                  MainTable.fieldByName(QStringLiteral("ID_DESTINO_ABATE")).asFloat(),
                                                  detalhe_->paresLidos()));
}

void TF_DestinoAbate::gerarSiglasPontoRastreabilidade(double idDestinoAbate)
{
    da::geraSiglasPadrao(kalvo::plugin::Data_Base(), idDestinoAbate);
}

bool TF_DestinoAbate::validaColunaClassificacaoChile(const QString& pString)
{
    return da::validaColunaClassificacaoChile(pString, this);
}
