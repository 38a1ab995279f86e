/*
 * Shows the change log of one registry row in a read-only grid and prints it. One query, qryLogs,
 * feeds both the grid, through dsLogs, and the report; it is set up in the constructor but opened
 * only in FormShow, with the key of the list's current row. Printing reads the list row again just
 * before the report runs, to fill its heading. The detail window's b_logClick creates the window,
 * shows it and releases it.
 */
#include "tf_destino_abate_detalhe_log.h"
#include "tf_destino_abate_detalhe.h"
#include "data_module.h"
#include "destino_abate_detalhe_sql.h"
#include "shared_routines.h"
#include "tf_preview.h"
#include "ui/connect_handler.h"
#include "ui/editable_grid.h"
#include "ui/font_scale.h"
#include "ui/speed_button.h"
#include <QEvent>
#include <QHelpEvent>
#include <QStyle>
#include <QTableView>
#include <QToolTip>
#include <QVBoxLayout>
#include <cmath>
#include <memory>

QPointer<TF_DestinoAbateDetalheLog> F_DestinoAbateDetalheLog;

using kalvo::ui::GridColumn;

// A whole number, also one given as text, is written without decimals, so 123.0 becomes "123".
// Values such as 12.5 or "AB" fall through to their plain text.
QString chaveDoLog(const QVariant& id)
{
    if (id.isNull() || !id.isValid()) return {};
    bool number = false;
    const double value = id.toDouble(&number);
    // Infinity equals its own truncation, so without the finite test it would reach the cast to
    // qint64, which is undefined for it.
    if (number && std::isfinite(value) && value == std::trunc(value))
        return QString::number(static_cast<qint64>(value));
    return id.toString();
}

TF_DestinoAbateDetalheLog::TF_DestinoAbateDetalheLog(kalvo::data::Dataset* listRows, QWidget* parent)
    : TF_Single_Form5(parent), qryLogs(kalvo::plugin::Data_Base()), listRows_(listRows)
{
    setObjectName(QStringLiteral("F_DestinoAbateDetalheLog"));
    resize(kalvo::ui::scaled(QSize(1008, 601)));

    SpeedButton1 = Panel_ToolBar->addButton(QStringLiteral("SpeedButton1"), tr("&Imprimir"), QString(),
                                            kalvo::ui::themedIcon(QStringLiteral("document-print"), QStyle::SP_FileIcon));
    connectHandler(SpeedButton1, &QToolButton::clicked, this, &TF_DestinoAbateDetalheLog::SpeedButton1Click);

    qryLogs.setObjectName(QStringLiteral("qryLogs"));
    // The query and the data source are members as well as children. Members are destroyed before
    // the QObject base deletes its children, so they have left the child list by then and are not
    // deleted twice.
    qryLogs.setParent(this);
    qryLogs.setSql(kalvo::destino_abate::logsSql());
    qryLogs.param(QStringLiteral("CHAVE")).setAsString(QString());
    // Runs at each opening and so at each showing of the window. A result without this field is
    // accepted.
    qryLogs.events.afterOpen = [](kalvo::data::Dataset& ds) {
        if (auto* date = ds.findField(QStringLiteral("DATA_ALTERACAO")))
            date->displayFormat = QStringLiteral("dd/mm/yyyy hh:nn:ss");
    };
    dsLogs.setObjectName(QStringLiteral("dsLogs"));
    dsLogs.setParent(this);

    cxGrdPontoControle = new kalvo::ui::EditableGrid(clientArea());
    cxGrdPontoControle->setObjectName(QStringLiteral("cxGrdPontoControle"));
    cxGridDBTableView1 = cxGrdPontoControle->view();
    cxGridDBTableView1->setObjectName(QStringLiteral("cxGridDBTableView1"));
    // The whole text of a long VALORES cell shows in its tooltip.
    cxGridDBTableView1->viewport()->installEventFilter(this);
    auto* layout = new QVBoxLayout(clientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(cxGrdPontoControle);

    // Also defines the grid's columns, so they exist before the data source is attached in the
    // next step.
    retranslate();
    cxGrdPontoControle->setDataSource(&dsLogs);
    cxGrdPontoControle->setFitToWidth(true);
    ppReport1.beforePrint = [this](kalvo::report::Report&) { ppReport1BeforePrint(); };
}

TF_DestinoAbateDetalheLog::~TF_DestinoAbateDetalheLog() = default;

// Column titles are part of the column definitions, so a new language means handing the whole set
// to the grid again.
void TF_DestinoAbateDetalheLog::retranslate()
{
    setWindowTitle(tr("Log de Alteração das Siglas do Ponto de Controle 1"));
    B_Sair->setCaption(tr("&Ok"));
    SpeedButton1->setCaption(tr("&Imprimir"));
    auto column = [](const QString& field, const QString& title, int width) {
        GridColumn c = GridColumn::text(field, title, width);
        c.readOnly = true;
        return c;
    };
    GridColumn operacao = column(QStringLiteral("OPERACAO"), tr("Operação"), 190);
    operacao.visible = false;   // the grid offers no column customisation, so it stays hidden
    cxGrdPontoControle->setColumns({
        column(QStringLiteral("DATA_ALTERACAO"), tr("Data Alteração"), 152),
        column(QStringLiteral("USUARIO"), tr("Usuário"), 208),
        column(QStringLiteral("VALORES"), tr("Valores"), 456),
        operacao,
    });
    ppReport1.retranslate();
}

void TF_DestinoAbateDetalheLog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) retranslate();
    TF_Single_Form5::changeEvent(event);
}

// The query is closed, given its key and opened again at each showing, so the log follows the
// list's current row. With no list or a closed one the id is null and the key is empty text.
void TF_DestinoAbateDetalheLog::FormShow()
{
    TF_Single_Form5::FormShow();
    qryLogs.close();
    const QVariant id = listRows_ && listRows_->isActive()
                            ? listRows_->fieldByName(QStringLiteral("ID_DESTINO_ABATE")).value()
                            : QVariant();
    qryLogs.param(QStringLiteral("CHAVE")).setAsString(chaveDoLog(id));
    qryLogs.open();
}

QString TF_DestinoAbateDetalheLog::currentRowText(const char* field) const
{
    if (!listRows_ || !listRows_->isActive()) return {};
    return listRows_->fieldByName(QString::fromLatin1(field)).asString();
}

// Filled just before printing, so the heading names the list row that is current at that moment.
// With SIGLA "AB" and DESCRICAO "Teste" it reads "AB - Teste".
void TF_DestinoAbateDetalheLog::ppReport1BeforePrint()
{
    const std::unique_ptr<QImage> logo = kalvo::plugin::RetornaLogotipoEmpresa();
    // Without a logo an empty image is set, which also removes the one from an earlier printing.
    ppReport1.ppImage1->image = logo ? *logo : QImage();
    ppReport1.ppNomeUsuario->text = tr("Usuário: ") + kalvo::plugin::RetornaUsuarioBanco();
    ppReport1.ppLblProcedencia->text = currentRowText("SIGLA") + QStringLiteral(" - ") + currentRowText("DESCRICAO");
}

void TF_DestinoAbateDetalheLog::SpeedButton1Click()
{
    // The preview belongs to this window and goes when the preview ends, also when it failed.
    auto preview = std::make_unique<kalvo::framework::TF_Preview>(this);
    F_Preview = preview.get();
    preview->Execute(ppReport1);
}

// Handles only the tooltip events of the grid's viewport, whose coordinates are those indexAt
// expects. Everything else goes on to the base class.
bool TF_DestinoAbateDetalheLog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ToolTip && cxGridDBTableView1 && watched == cxGridDBTableView1->viewport()) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = cxGridDBTableView1->indexAt(help->pos());
        // The column is found by its field name, so reordering the columns in retranslate does not
        // affect this.
        if (index.isValid() && index.column() == cxGrdPontoControle->columnIndex(QStringLiteral("VALORES"))) {
            // As rich text, so that the tip wraps its lines.
            const QString whole = index.data(Qt::DisplayRole).toString().toHtmlEscaped();
            QToolTip::showText(help->globalPos(), QStringLiteral("<qt>") + whole + QStringLiteral("</qt>"), cxGridDBTableView1->viewport(),
                               cxGridDBTableView1->visualRect(index));
            return true;
        }
        // Over another column or an empty area, a tip still open is closed and the event ends
        // here.
        QToolTip::hideText();
        return true;
    }
    return TF_Single_Form5::eventFilter(watched, event);
}

// ---- the detail window's log button -----------------------------------------------------------

void TF_DestinoAbateDetalhe::b_logClick()
{
    // Released when it closes, also when showing it failed.
    auto window = std::make_unique<TF_DestinoAbateDetalheLog>(MainTable, this);
    // A QPointer does not own the window and turns null by itself when the unique_ptr releases it.
    F_DestinoAbateDetalheLog = window.get();
    window->exec();
}
