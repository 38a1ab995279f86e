/*
 * Builds an A4 portrait report with a header holding logo, title and line, and a footer holding
 * line, banner, print time and page number. The constructor places the elements once, converting
 * design pixels to millimetres, and hooks the beforePrint callbacks of the report and its header
 * band. Before printing, alignToBands fits the right-hand elements and lines to the current page
 * width, and CarregaLogotipo fetches the logo, with the image's tag recording that it was tried.
 */
#include "tf_relatorio_default5.h"
#include "report/units.h"
#include "report_banner.h"
#include "shared_routines.h"

namespace kalvo::framework {

using kalvo::report::Element;
using kalvo::report::pxToMm;
using kalvo::report::reportFont;

namespace {

// The footer line of texts, in design pixels: banner at the left, the time of printing towards
// the right, the page number at the band's right edge.
constexpr double kFooterTextTopPx = 8;
// The banner ends at 420 and "Emissão:" runs from 430 to 488, followed by the date and time up to
// 630. The page label starts 82 px before the right edge, so the band needs at least 712 px to
// keep the texts apart.
constexpr double kBannerWidthPx = 420;
constexpr double kEmissaoLeftPx = 430;
constexpr double kEmissaoWidthPx = 58;
constexpr double kDataHoraWidthPx = 142;
constexpr double kPaginaWidthPx = 52;
constexpr double kPageNumberWidthPx = 30;

QRectF pxBox(double left, double top, double width, double height)
{
    return {pxToMm(left), pxToMm(top), pxToMm(width), pxToMm(height)};
}

} // namespace

TF_Relatorio_Default5::TF_Relatorio_Default5(QObject* parent)
    : QObject(parent), QRBand2(QuickRep.pageHeader), QRBand4(QuickRep.pageFooter)
{
    setObjectName(QStringLiteral("QuickRep"));
    QuickRep.setPageSize(QPageSize::A4);
    QuickRep.setOrientation(QPageLayout::Portrait);
    QuickRep.setMargins(10, 10, 10, 10);
    QuickRep.firstPageHeader = true;
    QuickRep.lastPageFooter = true;
    QuickRep.printIfEmpty = true;
    QuickRep.title = tr("Visualização");
    const QFont font = reportFont(QStringLiteral("Arial"), 10);
    // Must come after the page size, orientation and margins are set, since the printable width
    // depends on them.
    const double width = kalvo::report::mmToPx(bandWidth());   // design pixels

    QRBand2.name = QStringLiteral("QRBand2");
    QRBand2.height = pxToMm(56);
    QRImage1 = &QRBand2.add(Element::picture(QStringLiteral("QRImage1"), pxBox(0, 0, 145, 47)));
    QRLabel1 = &QRBand2.add(Element::label(QStringLiteral("QRLabel1"), pxBox(150, 14, width - 150, 0),
                                           tr("Título do Relatório"), reportFont(QStringLiteral("Arial"), 14),
                                           Qt::AlignRight));
    QRShape2 = &QRBand2.add(Element::line(QStringLiteral("QRShape2"), pxBox(0, 52, width, 0)));

    QRBand4.name = QStringLiteral("QRBand4");
    QRBand4.height = pxToMm(33);
    ShapeRodape = &QRBand4.add(Element::line(QStringLiteral("ShapeRodape"), pxBox(0, 0, width, 0)));
    const double top = kFooterTextTopPx;
    QRLabel4 = &QRBand4.add(Element::label(QStringLiteral("QRLabel4"), pxBox(0, top, kBannerWidthPx, 0), reportBanner(), font));
    QRLabel5 = &QRBand4.add(Element::label(QStringLiteral("QRLabel5"), pxBox(kEmissaoLeftPx, top, kEmissaoWidthPx, 0),
                                           tr("Emissão:"), font));
    QRSysData1 = &QRBand4.add(Element::systemData(QStringLiteral("QRSysData1"),
                                                  pxBox(kEmissaoLeftPx + kEmissaoWidthPx, top, kDataHoraWidthPx, 0),
                                                  kalvo::report::SystemDataKind::PrintDateTime, font));
    const double paginaLeft = width - kPageNumberWidthPx - kPaginaWidthPx;
    QRLabel6 = &QRBand4.add(Element::label(QStringLiteral("QRLabel6"), pxBox(paginaLeft, top, kPaginaWidthPx, 0),
                                           tr("Página:"), font));
    QRSysData2 = &QRBand4.add(Element::systemData(QStringLiteral("QRSysData2"),
                                                  pxBox(width - kPageNumberWidthPx, top, kPageNumberWidthPx, 0),
                                                  kalvo::report::SystemDataKind::PageNumber, font, Qt::AlignRight));

    // Both callbacks go through virtual methods, so a derived report can override them. They
    // capture this, so they are valid only as long as this object lives.
    QuickRep.beforePrint = [this](kalvo::report::Report&) { QuickRepBeforePrint(); };
    QRBand2.beforePrint = [this](kalvo::report::Band&) { QRBand2BeforePrint(); };
}

void TF_Relatorio_Default5::QuickRepBeforePrint()
{
    alignToBands();
    CarregaLogotipo();
}

void TF_Relatorio_Default5::QRBand2BeforePrint()
{
    // Normally returns at once because the logo was already tried; it still helps if an override
    // of QuickRepBeforePrint skips the base, or if the image was made visible later.
    CarregaLogotipo();
}

void TF_Relatorio_Default5::CarregaLogotipo()
{
    if (!QRImage1->visible || QRImage1->tag != 0) return;
    // Set before the fetch, so a failed attempt is not repeated for every page header. A hidden
    // image leaves the tag at 0 and can still load later.
    QRImage1->tag = 1;
    try {
        const std::unique_ptr<QImage> logo = kalvo::plugin::RetornaLogotipoEmpresa();
        QRImage1->image = logo ? *logo : QImage();
    } catch (...) {
        // The report goes on without its logo.
        QRImage1->image = QImage();
    }
}

void TF_Relatorio_Default5::alignToBands()
{
    const double width = bandWidth();
    // setRight keeps the left edge and stretches the title's box, whereas moveRight below keeps
    // the page number's width and shifts it. Boxes and width are both in millimetres.
    QRLabel1->box.setRight(width);
    QRSysData2->box.moveRight(width);
    QRShape2->box.setWidth(width);
    ShapeRodape->box.setWidth(width);
}

} // namespace kalvo::framework
