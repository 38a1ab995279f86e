#include "tf_destino_abate_detalhe.h"
#include "data_module.h"
#include "ui/db_check_box.h"
#include "ui/db_edit.h"
#include "ui/speed_button.h"
#include <QTabWidget>
#include <QVBoxLayout>

// Scaffolding: the pages and the two controls the list window's save reads. The layout, the
// rules and the handlers come in the next commits.

QPointer<TF_DestinoAbateDetalhe> F_DestinoAbateDetalhe;

namespace {
QWidget* page(QTabWidget* tabs, const char* name, const QString& caption)
{
    auto* w = new QWidget(tabs);
    w->setObjectName(QString::fromLatin1(name));
    tabs->addTab(w, caption);
    return w;
}
} // namespace

TF_DestinoAbateDetalhe::TF_DestinoAbateDetalhe(kalvo::data::DataSource* listSource, QWidget* parent)
    : TF_DetailGrid5(parent),
      screen(staticMetaObject.className()),
      qryPontoControle(&kalvo::plugin::Data_Base()),
      Q_ClassChile(&kalvo::plugin::Data_Base()),
      Q_Paises(&kalvo::plugin::Data_Base())
{
    setObjectName(QStringLiteral("F_DestinoAbateDetalhe"));
    PageControl1 = new QTabWidget(clientArea());
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    auto* layout = new QVBoxLayout(clientArea());
    layout->addWidget(PageControl1);
    TabSheet1 = page(PageControl1, "TabSheet1", QStringLiteral("Rastreabilidade Abate"));
    TabSheet2 = page(PageControl1, "TabSheet2", QStringLiteral("Rastreabilidade Desossa"));
    tbProcedencia = page(PageControl1, "tbProcedencia", QStringLiteral("Habilitações Permitidas"));
    tbPontoControle = page(PageControl1, "tbPontoControle", QStringLiteral("Ponto de Controle 1"));
    TabPaises = page(PageControl1, "TabPaises", QStringLiteral("Países"));
    tbContraMarca = page(PageControl1, "tbContraMarca", QStringLiteral("Contra Marca (Shipping Mark)"));

    using kalvo::ui::ControlKind;
    screen.build(*TabSheet2, listSource,
                 {
                     {.name = "DBCheckBox6", .kind = ControlKind::CheckBox, .field = "IMPRIME_ETIQUETA",
                      .caption = QT_TR_NOOP("Imprime Etiqueta na Desossa")},
                     {.name = "DBEdit4", .kind = ControlKind::Edit, .field = "LAYOUT_ETIQUETA",
                      .caption = QT_TR_NOOP("Layout")},
                 });
    DBCheckBox6 = screen.checkBox(QStringLiteral("DBCheckBox6"));
    DBEdit4 = screen.edit(QStringLiteral("DBEdit4"));
    buildProcedenciasTab();
}

TF_DestinoAbateDetalhe::~TF_DestinoAbateDetalhe() = default;

bool TF_DestinoAbateDetalhe::isShowing() const { return isVisible(); }
void TF_DestinoAbateDetalhe::FormShow() { TF_DetailGrid5::FormShow(); }
void TF_DestinoAbateDetalhe::FormActivate() { TF_DetailGrid5::FormActivate(); }
bool TF_DestinoAbateDetalhe::VerificaRelacionamentosProcedencia() { return true; }
void TF_DestinoAbateDetalhe::AjustaAbasTipoDestino() {}
void TF_DestinoAbateDetalhe::applyPendingOriginLinkRemoval() {}
void TF_DestinoAbateDetalhe::HabilitaCronologia() {}
void TF_DestinoAbateDetalhe::HabilitaFaixasPH() {}
void TF_DestinoAbateDetalhe::HabilitaRebaixaProcedencia() {}
void TF_DestinoAbateDetalhe::HabilitaProducaoBloqueada(bool) {}
void TF_DestinoAbateDetalhe::B_GravaClick() { TF_DetailGrid5::B_GravaClick(); }
void TF_DestinoAbateDetalhe::b_logClick() {}
void TF_DestinoAbateDetalhe::DBCheckBox2Click() {}
void TF_DestinoAbateDetalhe::DBCheckBox6Click() {}
void TF_DestinoAbateDetalhe::DBCheckBox7Click() {}
void TF_DestinoAbateDetalhe::DBCheckBox8Click() {}
void TF_DestinoAbateDetalhe::DBCheckBox11Click() {}
void TF_DestinoAbateDetalhe::DBCheckBoxEtiquetaClick() {}
void TF_DestinoAbateDetalhe::chkUtilizaColetaLoteClick() {}
void TF_DestinoAbateDetalhe::chkColetaAleatoriaClick() {}
void TF_DestinoAbateDetalhe::chkContraMarcaClick() {}
void TF_DestinoAbateDetalhe::chkControleSeparacaoClick() {}
void TF_DestinoAbateDetalhe::ckbGerarProducaoBloqueadaClick() {}
void TF_DestinoAbateDetalhe::ckCronologiaClick() {}
void TF_DestinoAbateDetalhe::rgTipoDestinoChange() {}
void TF_DestinoAbateDetalhe::PageControl1Change() {}
