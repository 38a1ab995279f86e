#include "tf_destino_abate.h"
#include "data_module.h"
#include "destino_abate_sql.h"
#include "ui/dataset_model.h"
#include "ui/error_routing.h"
#include <QDialogButtonBox>
#include <QEvent>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TF_DestinoAbate::TF_DestinoAbate(QWidget* parent)
    : QDialog(parent), MainTable(&kalvo::plugin::Data_Base())
{
    setObjectName(QStringLiteral("F_DestinoAbate"));
    resize(701, 531);

    MainTable.setObjectName(QStringLiteral("MainTable"));
    MainTable.setSql(kalvo::destino_abate::listSql());
    MainTable.param(QStringLiteral("ativo")).setAsFloat(1);
    MainTable.param(QStringLiteral("tipo")).setAsFloat(2);
    DS_MainTable.setObjectName(QStringLiteral("DS_MainTable"));
    DS_MainTable.setDataset(&MainTable);

    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("grdMainTable"));
    grid_->setModel(new kalvo::ui::DatasetModel(&MainTable, grid_));
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setAlternatingRowColors(true);
    grid_->verticalHeader()->setDefaultSectionSize(20);
    grid_->verticalHeader()->hide();

    auto* buttons = new QDialogButtonBox(this);
    sair_ = buttons->addButton(QString(), QDialogButtonBox::RejectRole);
    sair_->setObjectName(QStringLiteral("B_Sair"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_);
    layout->addWidget(buttons);
    retranslate();
}

void TF_DestinoAbate::retranslate()
{
    setWindowTitle(tr("Destino"));
    sair_->setText(tr("&Sair"));
    sair_->setToolTip(tr("Fechar a janela"));
}

void TF_DestinoAbate::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) retranslate();
    QDialog::changeEvent(event);
}

TF_DestinoAbate::~TF_DestinoAbate() = default;

void TF_DestinoAbate::openMainTable()
{
    if (MainTable.isActive()) return;
    MainTable.open();
    // The list shows the record's identity first, as the users read it.
    static const char* const shown[] = {"SIGLA", "DESCRICAO", "DESCRICAO_TIPO", "PRIORIDADE",
                                        "CLASSIFICACAO_RASTREABILIDADE"};
    for (int i = 0; i < MainTable.fieldCount(); ++i) MainTable.field(i).visible = false;
    const QStringList titles = {QStringLiteral("Sigla"), QStringLiteral("Descrição"), QStringLiteral("Tipo"),
                                QStringLiteral("Prioridade"), QStringLiteral("Classificação")};
    for (int i = 0; i < 5; ++i) {
        kalvo::data::Field& f = MainTable.fieldByName(QString::fromLatin1(shown[i]));
        f.visible = true;
        f.displayLabel = titles.at(i);
    }
    MainTable.disableControls();
    MainTable.enableControls();   // the grid takes the new column set
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->resizeColumnsToContents();
    if (!MainTable.isEmpty()) grid_->selectRow(0);
}

void TF_DestinoAbate::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    kalvo::ui::guard([this] { openMainTable(); });
}
