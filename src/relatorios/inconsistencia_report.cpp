/*
 * Lays out a printed list once, when the report object is built: page geometry first, then the
 * header, detail and footer bands, with positions in millimetres. The detail elements name dataset
 * fields instead of holding values, so the rows come from the dataset that the constructor
 * receives. Two header labels start out empty and stay reachable through member pointers, which is
 * how the owner sets their text later without rebuilding the layout.
 */
#include "inconsistencia_report.h"
#include "report_banner.h"
#include <QCoreApplication>

namespace kalvo::relatorios {

using kalvo::report::Band;
using kalvo::report::Element;
using kalvo::report::reportFont;

namespace {

// A free function has no tr() of its own, so the context is spelled out. It must stay identical to
// the context in the QT_TRANSLATE_NOOP entries below, or the column titles would not find their
// translations.
QString tr(const char* text) { return QCoreApplication::translate("kalvo::relatorios::InconsistenciaReport", text); }

QFont arial(double size, bool bold = false, bool italic = false)
{
    return reportFont(QStringLiteral("Arial"), size, bold, italic);
}

// Every line of the report runs across the same width.
constexpr double kLineWidthMm = 202.142;

} // namespace

InconsistenciaReport::InconsistenciaReport(kalvo::data::Dataset* rows)
{
    // A4 as the report was designed, a few hundredths of a millimetre off the standard sheet; Qt
    // keeps page sizes in whole points, which makes it the standard sheet again.
    page = QPageLayout(QPageSize(QSizeF(210.079, 296.863), QPageSize::Millimeter, QStringLiteral("A4"), QPageSize::ExactMatch),
                       QPageLayout::Portrait, QMarginsF(6.35, 6.35, 6.35, 19.05), QPageLayout::Millimeter);
    // In this mode QPageLayout::paintRect() covers the whole sheet and ignores the margins, which
    // remain stored for code that reads them.
    page.setMode(QPageLayout::FullPageMode);
    title = tr("Relação Inconsistências Contabilização");
    // Only the pointer is kept, so the dataset must outlive the report.
    dataset = rows;
    firstPageHeader = true;
    lastPageFooter = true;
    printIfEmpty = true;
    defineHeader();
    defineDetail();
    defineFooter();
}

void InconsistenciaReport::defineHeader()
{
    Band& band = pageHeader;
    band.name = QStringLiteral("ppHeaderBand1");
    band.height = 38.1;
    band.add(Element::label(QStringLiteral("ppLabel1"), QRectF(99.748, 11.377, 97.102, 0),
                            tr("Relação Inconsistências Contabilização"), arial(14, true), Qt::AlignRight));
    band.add(Element::line(QStringLiteral("ppLine1"), QRectF(0.265, 18.256, kLineWidthMm, 0)));
    const QFont header = arial(9, false, true);
    band.add(Element::label(QStringLiteral("ppLabel2"), QRectF(0.794, 20.638, 14.023, 0), tr("Empresa:"), header));
    // The address of the stored element is kept while more elements are added to the same band, so
    // add() must return a reference that later additions leave valid. The same goes for
    // pplbPeriodo.
    pplbEmpresa = &band.add(Element::label(QStringLiteral("pplbEmpresa"), QRectF(15.610, 20.638, 113.242, 0), {}, header));
    band.add(Element::label(QStringLiteral("ppLabel3"), QRectF(2.117, 25.400, 12.700, 0), tr("Período:"), header));
    pplbPeriodo = &band.add(Element::label(QStringLiteral("pplbPeriodo"), QRectF(15.610, 25.400, 67.733, 0), {}, header));
    band.add(Element::line(QStringLiteral("ppLine2"), QRectF(0, 32.808, kLineWidthMm, 0)));

    // Column titles over their fields; each reaches to the next title.
    const struct {
        const char* name;
        const char* caption;
        double left;
        double width;
    } titles[] = {
        {"ppLabel4", QT_TRANSLATE_NOOP("kalvo::relatorios::InconsistenciaReport", "Empresa"), 0.794, 12.0},
        {"ppLabel5", QT_TRANSLATE_NOOP("kalvo::relatorios::InconsistenciaReport", "Data"), 13.229, 16.933},
        {"ppLabel6", QT_TRANSLATE_NOOP("kalvo::relatorios::InconsistenciaReport", "Chave"), 40.217, 8.7},
        {"ppLabel7", QT_TRANSLATE_NOOP("kalvo::relatorios::InconsistenciaReport", "Espécie"), 49.477, 35.983},
        {"ppLabel8", QT_TRANSLATE_NOOP("kalvo::relatorios::InconsistenciaReport", "Documento"), 86.519, 20.638},
        {"ppLabel9", QT_TRANSLATE_NOOP("kalvo::relatorios::InconsistenciaReport", "Descrição"), 107.950, 85.461},
    };
    // The table only marks the captions for extraction; they are translated here, with the
    // language in force when the report is built.
    for (const auto& t : titles)
        band.add(Element::label(QLatin1String(t.name), QRectF(t.left, 33.338, t.width, 0), tr(t.caption), arial(8)));
    // This rule closes the header 0.794 mm above the band's lower edge (38.1 - 37.306).
    band.add(Element::line(QStringLiteral("ppLine3"), QRectF(0, 37.306, kLineWidthMm, 0)));
}

void InconsistenciaReport::defineDetail()
{
    Band& band = detail;
    band.name = QStringLiteral("ppDetailBand1");
    band.height = 3.704;
    const QFont font = arial(8);
    // Right-aligned columns are placed by where they end: CODIGO_EMPRESA at 0.529 + 11.113 =
    // 11.642, CHAVE at 30.956 + 17.463 = 48.419, just short of ESPECIE at 49.213. Widening one
    // means checking its neighbour.
    const struct {
        const char* field;
        double left;
        double width;
        Qt::Alignment alignment;
    } fields[] = {
        {"CODIGO_EMPRESA", 0.529, 11.113, Qt::AlignRight},
        {"DATA", 13.229, 16.933, Qt::AlignLeft},
        {"CHAVE", 30.956, 17.463, Qt::AlignRight},
        {"ESPECIE", 49.213, 35.983, Qt::AlignLeft},
        {"DOCUMENTO", 86.519, 20.638, Qt::AlignLeft},
    };
    for (const auto& f : fields) {
        const QString field = QLatin1String(f.field);
        // The element name is derived from the field, so DATA becomes ppDBDATA; the memo below
        // follows the same pattern by hand.
        band.add(Element::dataText(QStringLiteral("ppDB") + field, QRectF(f.left, 0, f.width, 0), field, font, f.alignment));
    }
    // The whole description, not the grid's first 250 characters.
    band.add(Element::memo(QStringLiteral("ppDBDESCRICAO_ERRO"), QRectF(107.950, 0, 85.461, 0),
                           QStringLiteral("DESCRICAO_ERRO"), font));
}

void InconsistenciaReport::defineFooter()
{
    Band& band = pageFooter;
    band.name = QStringLiteral("ppFooterBand1");
    band.height = 5.027;
    const QFont font = arial(9);
    band.add(Element::line(QStringLiteral("ppLine4"), QRectF(0, 0, kLineWidthMm, 0)));
    band.add(Element::label(QStringLiteral("ppLabel10"), QRectF(0, 0.529, 52.652, 0), kalvo::framework::reportBanner(), font));
    band.add(Element::label(QStringLiteral("ppLabel11"), QRectF(138.377, 0.529, 15.0, 0), tr("Emissão:"), font));
    band.add(Element::systemData(QStringLiteral("ppSystemVariable1"), QRectF(153.723, 0.529, 24.0, 0),
                                 kalvo::report::SystemDataKind::PrintDate, font));
    band.add(Element::label(QStringLiteral("ppLabel12"), QRectF(178.859, 0.529, 15.5, 0), tr("Pag.:"), font));
    // The width is what remains up to the end of the rules, 202.142 - 194.998 = 7.144 mm, so the
    // right-aligned page number ends flush with them.
    band.add(Element::systemData(QStringLiteral("ppSystemVariable2"), QRectF(194.998, 0.529, kLineWidthMm - 194.998, 0),
                                 kalvo::report::SystemDataKind::PageNumber, font, Qt::AlignRight));
}

} // namespace kalvo::relatorios
