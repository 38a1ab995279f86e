/*
 * Shows the rows of one query in a read-only grid, with their count in a strip below, and prints
 * the same rows through a report member. The constructor connects the footer to the data source
 * before it opens the query, so a signal sent on opening already updates the count. The strip is a
 * separate widget, and its cell is moved by hand whenever the grid's header or horizontal scroll
 * bar reports a change. The company and period texts are worked out once in FormCreate() and
 * copied into the report by its beforePrint hook.
 */
#include "tf_processar_contabilizacao_inconsistencia.h"
#include "data/value_conversion.h"
#include "data_module.h"
#include "report/layout.h"
#include "report/printing.h"
#include "shared_routines.h"
#include "ui/editable_grid.h"
#include "ui/font_scale.h"
#include "ui/connect_handler.h"
#include <QEvent>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

namespace kalvo::relatorios {

using kalvo::ui::GridColumn;
using kalvo::ui::connectHandler;

namespace {

// Grid and report share this query: the grid shows the DESCRICAO alias, cut to 250 characters,
// while the report prints the full DESCRICAO_ERRO that i.* brings along. Renaming a column here
// means changing both.
const QStringList kInconsistenciaSql{
    QStringLiteral("SELECT i.*,"),
    QStringLiteral("       SUBSTR(i.DESCRICAO_ERRO, 1, 250) AS DESCRICAO"),
    QStringLiteral("  FROM kalvo_fis.INCONSISTENCIA_CONTABILIZACAO i"),
    QStringLiteral(" ORDER BY i.DATA,"),
    QStringLiteral("          i.ESPECIE"),
};

} // namespace

// The separators come from the default locale: 12345 gives "Total:12.345" under a Brazilian one.
QString totalText(int count) { return QStringLiteral("Total:") + QLocale().toString(count); }

// The class declares the query before the data source and the report, so both of these, which
// point to it, are destroyed first. Keep that order.
TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget* parent)
    : TF_Single_Form5(parent), Q_Inconsistencia(kalvo::plugin::Data_Base()), DS_Inconsistencia(&Q_Inconsistencia)
{
    setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    resize(kalvo::ui::scaled(QSize(885, 560)));

    ToolButton1 = Panel_ToolBar->addDivider(QStringLiteral("ToolButton1"));
    B_Imprime = Panel_ToolBar->addButton(QStringLiteral("B_Imprime"), tr("&Imprime"), tr("Imprimir o relatório"),
                                         kalvo::ui::themedIcon(QStringLiteral("document-print"), QStyle::SP_FileIcon));
    connectHandler(B_Imprime, &QToolButton::clicked, this, &TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick);

    // The error window finds the query by its name.
    Q_Inconsistencia.setObjectName(QStringLiteral("Q_Inconsistencia"));
    // Being a member and also a child is sound: the query's destructor runs before the base
    // window's and takes it off the child list, so it is not deleted twice.
    Q_Inconsistencia.setParent(this);
    DS_Inconsistencia.setObjectName(QStringLiteral("DS_Inconsistencia"));
    Q_Inconsistencia.setSql(kInconsistenciaSql);
    // Set before open() below, so that the first opening already gets the date format. A result
    // without a DATA field is passed over.
    Q_Inconsistencia.events.afterOpen = [](kalvo::data::Dataset& ds) {
        if (auto* data = ds.findField(QStringLiteral("DATA"))) data->displayFormat = QStringLiteral("dd/mm/yyyy");
    };

    cxGrid1 = new kalvo::ui::EditableGrid(clientArea());
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    // The grid's footer: a framed strip whose first cell, under "Empresa", holds the count.
    footerStrip = new QFrame(clientArea());
    footerStrip->setObjectName(QStringLiteral("footerStrip"));
    footerStrip->setFrameStyle(QFrame::Panel | QFrame::Raised);
    footerStrip->setFixedHeight(footerStrip->fontMetrics().height() + 10);
    footerStrip->setAutoFillBackground(true);
    footerStrip->setBackgroundRole(QPalette::Button);
    footerTotal = new QLabel(footerStrip);
    footerTotal->setObjectName(QStringLiteral("footerTotal"));
    footerTotal->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    footerTotal->setIndent(2);
    footerTotal->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The grid takes the spare height through its stretch of 1; the strip keeps its fixed height.
    auto* column = new QVBoxLayout(clientArea());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(cxGrid1, 1);
    column->addWidget(footerStrip);
    QTableView* view = cxGrid1->view();
    connect(view->horizontalHeader(), &QHeaderView::sectionResized, this,
            &TF_ProcessarContabilizacaoInconsistencia::placeFooterTotal);
    connect(view->horizontalHeader(), &QHeaderView::geometriesChanged, this,
            &TF_ProcessarContabilizacaoInconsistencia::placeFooterTotal);
    connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            &TF_ProcessarContabilizacaoInconsistencia::placeFooterTotal);
    connect(&DS_Inconsistencia, &kalvo::data::DataSource::rowsReset, this, &TF_ProcessarContabilizacaoInconsistencia::showTotal);
    // A state change matters as well as new rows: once the query is no longer active, the count
    // must disappear.
    connect(&DS_Inconsistencia, &kalvo::data::DataSource::stateChanged, this, &TF_ProcessarContabilizacaoInconsistencia::showTotal);

    // Columns and captions are in place before the grid gets its data source. The query is still
    // closed here, so the count starts out empty.
    retranslate();
    cxGrid1->setDataSource(&DS_Inconsistencia);
    cxGrid1->setFitToWidth(true);
    FormCreate();
    Q_Inconsistencia.open();
    Relatorio.beforePrint = [this](kalvo::report::Report&) { RelatorioBeforePrint(); };
}

TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia()
{
    // The grid is destroyed with the base window, after this part of the window is gone; hiding it
    // then still moves its header, which must no longer reach the footer routines here.
    QTableView* view = cxGrid1->view();
    // A null signal and a null slot remove every connection from the header to this window, which
    // covers both sectionResized and geometriesChanged.
    disconnect(view->horizontalHeader(), nullptr, this, nullptr);
    disconnect(view->horizontalScrollBar(), nullptr, this, nullptr);
}

void TF_ProcessarContabilizacaoInconsistencia::FormCreate()
{
    // The base step ran in the base's constructor.
    sEmpresaContabil = kalvo::plugin::RetornaNomeEmpresa(kalvo::plugin::RetornaEmpresaAtual().toDouble());
    const QString format = QString::fromLatin1(kalvo::data::kDateFormat);
    const QString from = kalvo::plugin::DataHoraServidor().date().toString(format);
    const QString to = kalvo::plugin::DataHoraServidor().date().toString(format);
    sPeriodoContabil = from + QStringLiteral(" a ") + to;
}

void TF_ProcessarContabilizacaoInconsistencia::retranslate()
{
    setWindowTitle(tr("Inconsistências Contábeis"));
    B_Imprime->setText(tr("&Imprime"));
    B_Imprime->setToolTip(tr("Imprimir o relatório"));
    auto column = [](const QString& field, const QString& title, int width) {
        GridColumn c = GridColumn::text(field, title, width);
        c.readOnly = true;
        c.titleAlignment = Qt::AlignCenter;
        return c;
    };
    // The description column uses the shortened alias, not the full text.
    cxGrid1->setColumns({
        column(QStringLiteral("CODIGO_EMPRESA"), tr("Empresa"), 76),
        column(QStringLiteral("DATA"), tr("Data"), 84),   // room for dd/mm/yyyy in this font
        column(QStringLiteral("CHAVE"), tr("Chave"), 69),
        column(QStringLiteral("ESPECIE"), tr("Espécie"), 126),
        column(QStringLiteral("DOCUMENTO"), tr("Documento"), 146),
        column(QStringLiteral("DESCRICAO"), tr("Descrição"), 384),
    });
    // The count is written again because its thousands separators depend on the locale.
    showTotal();
}

void TF_ProcessarContabilizacaoInconsistencia::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) retranslate();
    TF_Single_Form5::changeEvent(event);
}

// An inactive query gives an empty cell, not "Total:0", which is kept for an open query without
// rows.
void TF_ProcessarContabilizacaoInconsistencia::showTotal()
{
    footerTotal->setText(Q_Inconsistencia.isActive() ? totalText(Q_Inconsistencia.recordCount()) : QString());
}

void TF_ProcessarContabilizacaoInconsistencia::placeFooterTotal()
{
    // The count's cell follows the first column: its left edge, its width, its scrolling.
    QTableView* view = cxGrid1->view();
    // columnViewportPosition() already allows for scrolling. With the viewport 1 pixel into the
    // client area, the strip at 0 and the grid scrolled by 30, the first column gives 1 - 30 - 0 =
    // -29, and the strip clips the part of the cell left of its edge.
    const int left = view->viewport()->mapTo(clientArea(), QPoint(view->columnViewportPosition(0), 0)).x()
                     - footerStrip->x();
    const int frame = footerStrip->frameWidth();
    // The cell stays one pixel clear of the strip's frame: with a frame of 1 and a strip 25 high
    // it starts at 2 and is 25 - 2 - 2 = 21 high, leaving 2 below.
    footerTotal->setGeometry(left, frame + 1, view->columnWidth(0), footerStrip->height() - 2 * frame - 2);
}

void TF_ProcessarContabilizacaoInconsistencia::resizeEvent(QResizeEvent* event)
{
    TF_Single_Form5::resizeEvent(event);
    // Placed again after the base has handled the event, since a resize need not change a column
    // and so may bring no header signal.
    placeFooterTotal();
}

void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint()
{
    // Writes through the pointers the report kept to its two empty header labels.
    Relatorio.pplbEmpresa->text = sEmpresaContabil;
    Relatorio.pplbPeriodo->text = sPeriodoContabil;
}

// The layout is an argument, so it is complete before printDocument() starts; if the layout
// throws, printing is not entered.
void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick()
{
    // Errors of the layout or the printer reach the error handling through the button's guard.
    kalvo::report::printDocument(kalvo::report::layoutReport(Relatorio), this);
}

} // namespace kalvo::relatorios
