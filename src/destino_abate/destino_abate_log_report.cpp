/*
 * Builds the portrait layout of a change log over a caller's dataset. The constructor sets up the
 * page, then creates the elements of the three bands, and last calls retranslate to give the fixed
 * captions their text. Header captions and their later translation share one table, keyed by
 * element name, while the detail fields are placed separately with their own coordinates. The
 * logo, origin and user elements are exposed as pointers, since their content comes from the owner
 * and not from this code.
 */
#include "destino_abate_log_report.h"
#include "report_banner.h"
#include <QCoreApplication>

namespace kalvo::destino_abate {

using kalvo::report::Band;
using kalvo::report::Element;
using kalvo::report::SystemDataKind;
using kalvo::report::reportFont;

namespace {

// Must stay identical to the context in the QT_TRANSLATE_NOOP entries below, or the lookup of the
// column titles finds nothing and returns the source text.
constexpr const char* kContext = "kalvo::destino_abate::DestinoAbateLogReport";

// Shortcut that binds the report's context, so callers pass the source text alone.
QString tr(const char* text) { return QCoreApplication::translate(kContext, text); }

QFont arial(double size, bool bold = false) { return reportFont(QStringLiteral("Arial"), size, bold); }

// The rules under the title and under the column titles, and the footer's.
constexpr double kRuleWidthMm = 197.909;

// Column titles over their fields, each as wide as the field below it.
struct ColumnTitle {
    // Element name under which defineHeader creates the title and retranslate finds it again.
    const char* name;
    // Source text, translated when retranslate runs and not when the table is built.
    const char* caption;
    // In millimetres, like the width.
    double left;
    double width;
};
// About 1.6 mm separates neighbouring titles: the first ends at 2.117 + 30.692 = 32.809 and the
// second starts at 34.396. The fields' positions are written out again in defineDetail, so moving
// or resizing a column means changing both places.
const ColumnTitle kColumnTitles[] = {
    {"ppLabel3", QT_TRANSLATE_NOOP("kalvo::destino_abate::DestinoAbateLogReport", "Data Alteração"), 2.117, 30.692},
    {"ppLabel4", QT_TRANSLATE_NOOP("kalvo::destino_abate::DestinoAbateLogReport", "Usuário"), 34.396, 29.369},
    {"ppLabel5", QT_TRANSLATE_NOOP("kalvo::destino_abate::DestinoAbateLogReport", "Valores"), 65.352, 103.981},
    {"ppLabel6", QT_TRANSLATE_NOOP("kalvo::destino_abate::DestinoAbateLogReport", "Operação"), 170.921, 26.458},
};

} // namespace

DestinoAbateLogReport::DestinoAbateLogReport(kalvo::data::Dataset* rows)
{
    setPageSize(QPageSize::A4);
    setOrientation(QPageLayout::Portrait);
    setMargins(6.35, 6.35, 6.35, 6.35);
    dataset = rows;
    firstPageHeader = true;
    lastPageFooter = true;
    printIfEmpty = true;
    defineHeader();
    defineDetail();
    defineFooter();
    // Last on purpose: the captions are set on elements that the define calls have just added
    // under those names.
    retranslate();
}

void DestinoAbateLogReport::defineHeader()
{
    Band& band = pageHeader;
    band.name = QStringLiteral("ppHeaderBand1");
    band.height = 32.544;
    // The address of the element held by the band is kept, so that the owner can change the
    // picture later without looking it up by name.
    ppImage1 = &band.add(Element::picture(QStringLiteral("ppImage1"), QRectF(0.794, 0.265, 40.217, 15.875)));
    // The empty text is a placeholder until retranslate puts the report's title here.
    band.add(Element::label(QStringLiteral("ppLabel1"), QRectF(57.150, 9.260, 138.303, 0), {}, arial(16, true)));
    band.add(Element::line(QStringLiteral("ppLine1"), QRectF(0, 17.198, 197.300, 0)));
    band.add(Element::label(QStringLiteral("ppLabel2"), QRectF(4.763, 20.108, 22.056, 0), {}, arial(10, true)));
    // Starts just after its caption, which ends at 4.763 + 22.056 = 26.819 mm.
    ppLblProcedencia = &band.add(Element::label(QStringLiteral("ppLblProcedencia"), QRectF(27.781, 20.108, 108.204, 0),
                                                {}, arial(10, true)));
    for (const ColumnTitle& t : kColumnTitles)
        band.add(Element::label(QLatin1String(t.name), QRectF(t.left, 27.781, t.width, 0), {}, arial(10)));
    // Lies 0.265 mm above the end of the 32.544 mm band, closing the header right over the first
    // detail line.
    band.add(Element::line(QStringLiteral("ppLine2"), QRectF(0, 32.279, kRuleWidthMm, 0)));
}

void DestinoAbateLogReport::defineDetail()
{
    Band& band = detail;
    band.name = QStringLiteral("ppDetailBand1");
    band.height = 3.704;
    const QFont font = arial(9);
    // The last text argument names the dataset column to print, so it must match a column of the
    // rows given to the constructor.
    band.add(Element::dataText(QStringLiteral("ppDBText1"), QRectF(2.117, 0, 30.692, 0), QStringLiteral("DATA_ALTERACAO"), font));
    band.add(Element::dataText(QStringLiteral("ppDBText2"), QRectF(34.396, 0, 29.369, 0), QStringLiteral("USUARIO"), font));
    // The whole text of the values, over as many lines (and pages) as it needs.
    band.add(Element::memo(QStringLiteral("ppDBMemo1"), QRectF(65.615, 0, 103.981, 0), QStringLiteral("VALORES"), font));
    // Starts beyond the memo's right edge (65.615 + 103.981 = 169.596), so long values wrap
    // without running into the operation.
    band.add(Element::dataText(QStringLiteral("ppDBText3"), QRectF(170.921, 0, 26.458, 0), QStringLiteral("OPERACAO"), font));
}

void DestinoAbateLogReport::defineFooter()
{
    Band& band = pageFooter;
    band.name = QStringLiteral("ppFooterBand1");
    band.height = 6.085;
    band.add(Element::line(QStringLiteral("ppLine3"), QRectF(0, 0, kRuleWidthMm, 0)));
    band.add(Element::label(QStringLiteral("ppLabel7"), QRectF(0, 0.529, 49.615, 0), {},
                            reportFont(QStringLiteral("Verdana"), 9)));
    // The user's name runs up to the date of printing rather than being cut at its designed width.
    ppNomeUsuario = &band.add(Element::label(QStringLiteral("ppNomeUsuario"), QRectF(87.313, 0.529, 140.229 - 87.313 - 1, 0),
                                             {}, arial(9)));
    const QFont font = arial(10);
    // From here on, a width is written as the next element's left minus its own, so the footer
    // items adjoin: this caption gets 155.575 - 140.229 = 15.346 mm. Moving one item means
    // changing its left edge in the previous item's width too.
    band.add(Element::label(QStringLiteral("ppLabel8"), QRectF(140.229, 0, 155.575 - 140.229, 0), {}, font));
    band.add(Element::systemData(QStringLiteral("ppSystemVariable1"), QRectF(155.575, 0, 179.917 - 155.575, 0),
                                 SystemDataKind::PrintDate, font));
    band.add(Element::label(QStringLiteral("ppLabel9"), QRectF(179.917, 0, 189.442 - 179.917, 0), {}, font));
    // Takes what remains up to the end of the footer rule, about 8.5 mm, and is right-aligned so
    // that the number ends where the rule does.
    band.add(Element::systemData(QStringLiteral("ppSystemVariable2"), QRectF(189.442, 0, kRuleWidthMm - 189.442, 0),
                                 SystemDataKind::PageNumber, font, Qt::AlignRight));
}

// Safe to repeat when the language changes, since it replaces texts and creates nothing; the
// origin and user labels keep what the owner wrote.
void DestinoAbateLogReport::retranslate()
{
    // The report's own title and the header label are set from one string, so they cannot differ.
    title = tr("Log de Alteração das Siglas do Ponto de Controle 1");
    pageHeader.element(QStringLiteral("ppLabel1")).text = title;
    pageHeader.element(QStringLiteral("ppLabel2")).text = tr("Procedência:");
    for (const ColumnTitle& t : kColumnTitles) pageHeader.element(QLatin1String(t.name)).text = tr(t.caption);
    // Already complete when it arrives from the framework, hence no lookup in this report's
    // context.
    pageFooter.element(QStringLiteral("ppLabel7")).text = kalvo::framework::reportBanner();
    pageFooter.element(QStringLiteral("ppLabel8")).text = tr("Emissão:");
    pageFooter.element(QStringLiteral("ppLabel9")).text = tr("Pag.:");
}

} // namespace kalvo::destino_abate
