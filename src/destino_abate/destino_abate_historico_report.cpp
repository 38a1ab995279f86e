/*
 * Builds the page layout of a change history from a caller's dataset and sets its captions in the
 * current language. The constructor fixes the page, hands over the dataset and lays out header,
 * detail and footer, then calls retranslate, which finds the captions by element name and fills
 * them in. One constant column table drives the header titles, the detail fields and the
 * translated captions, so the three stay in step. Elements whose content the owner supplies are
 * kept as pointers to what the bands hold, and start out empty.
 */
#include "destino_abate_historico_report.h"
#include "report_banner.h"
#include <QCoreApplication>

namespace kalvo::destino_abate {

using kalvo::report::Band;
using kalvo::report::Element;
using kalvo::report::SystemDataKind;
using kalvo::report::reportFont;

namespace {

// Qt looks translations up by this context, so it has to match, character for character, the one
// written out in the QT_TRANSLATE_NOOP entries below; otherwise the column titles stay in the
// source language.
constexpr const char* kHistoricoContext = "kalvo::destino_abate::DestinoAbateHistoricoReport";

// Text without a translation comes back unchanged, so a caption is never blank for want of one.
QString trHistorico(const char* text) { return QCoreApplication::translate(kHistoricoContext, text); }

QFont historicoFont(double size, bool bold = false) { return reportFont(QStringLiteral("Arial"), size, bold); }

// A4 landscape inside 6.35 mm margins.
constexpr double kWidthMm = 297.0 - 2 * 6.35;
// Leaves 5 mm under the top of the column titles at 28 mm, with the closing rule 0.3 mm above the
// band's end.
constexpr double kHeaderMm = 33.0;
constexpr double kTitlesTopMm = 28.0;

// The grid's columns, left to right; the field, the values and the table may take several lines.
struct Coluna {
    // Marked for translation but stored untranslated; retranslate looks it up afresh on each call.
    const char* title;
    // Dataset column that the detail element reads.
    const char* field;
    // Millimetres from the left margin, shared by the title and the field below it.
    double left;
    double width;
    // True makes the detail element a memo, false a single data text.
    bool memo;
};
// Columns are 1 mm apart: Data ends at 1 + 33 = 34 and Usuário starts at 35. The last ends at 226
// + 56 = 282, inside the 284.3 mm width, so widening one column means moving those to its right.
const Coluna kColunas[] = {
    {QT_TRANSLATE_NOOP("kalvo::destino_abate::DestinoAbateHistoricoReport", "Data"), "DATA_ALTERACAO", 1.0, 33.0, false},
    {QT_TRANSLATE_NOOP("kalvo::destino_abate::DestinoAbateHistoricoReport", "Usuário"), "USUARIO", 35.0, 28.0, false},
    {QT_TRANSLATE_NOOP("kalvo::destino_abate::DestinoAbateHistoricoReport", "Tabela"), "TABELA", 64.0, 40.0, true},
    {QT_TRANSLATE_NOOP("kalvo::destino_abate::DestinoAbateHistoricoReport", "Campo"), "CAMPO", 105.0, 63.0, true},
    {QT_TRANSLATE_NOOP("kalvo::destino_abate::DestinoAbateHistoricoReport", "Valor Anterior"), "VALOR_ANTERIOR", 169.0, 56.0, true},
    {QT_TRANSLATE_NOOP("kalvo::destino_abate::DestinoAbateHistoricoReport", "Valor Novo"), "VALOR_NOVO", 226.0, 56.0, true},
};

// Takes the zero-based table index, so column 0 is ppTitulo1. defineHeader and retranslate both
// use it, which keeps creation and lookup on the same name.
QString titleName(int i) { return QStringLiteral("ppTitulo%1").arg(i + 1); }

} // namespace

DestinoAbateHistoricoReport::DestinoAbateHistoricoReport(kalvo::data::Dataset* rows)
{
    setPageSize(QPageSize::A4);
    setOrientation(QPageLayout::Landscape);
    setMargins(6.35, 6.35, 6.35, 6.35);
    dataset = rows;
    firstPageHeader = true;
    lastPageFooter = true;
    printIfEmpty = true;
    defineHeader();
    defineDetail();
    defineFooter();
    // Has to come after the three define calls, because it looks up elements that they create.
    retranslate();
}

void DestinoAbateHistoricoReport::defineHeader()
{
    Band& band = pageHeader;
    band.name = QStringLiteral("ppHeaderBand1");
    band.height = kHeaderMm;
    ppImage1 = &band.add(Element::picture(QStringLiteral("ppImage1"), QRectF(0.794, 0.265, 40.217, 15.875)));
    // Labels with fixed captions are created with empty text here; retranslate supplies it.
    band.add(Element::label(QStringLiteral("ppLabel1"), QRectF(57.150, 6.0, kWidthMm - 57.150, 0), {}, historicoFont(16, true)));
    band.add(Element::line(QStringLiteral("ppLine1"), QRectF(0, 17.198, kWidthMm, 0)));
    band.add(Element::label(QStringLiteral("ppLabel2"), QRectF(1.0, 19.5, 40.0, 0), {}, historicoFont(10, true)));
    // Ends at 42 + 130 = 172 mm, 1 mm before the filter label, which takes the rest of the line up
    // to the right margin.
    ppLblRegistro = &band.add(Element::label(QStringLiteral("ppLblRegistro"), QRectF(42.0, 19.5, 130.0, 0), {}, historicoFont(10, true)));
    ppLblFiltro = &band.add(Element::label(QStringLiteral("ppLblFiltro"), QRectF(173.0, 19.5, kWidthMm - 173.0, 0), {},
                                           historicoFont(9), Qt::AlignRight));
    for (int i = 0; i < int(std::size(kColunas)); ++i)
        band.add(Element::label(titleName(i), QRectF(kColunas[i].left, kTitlesTopMm, kColunas[i].width, 0), {}, historicoFont(10)));
    band.add(Element::line(QStringLiteral("ppLine2"), QRectF(0, kHeaderMm - 0.3, kWidthMm, 0)));
}

void DestinoAbateHistoricoReport::defineDetail()
{
    Band& band = detail;
    band.name = QStringLiteral("ppDetailBand1");
    band.height = 4.2;
    const QFont font = historicoFont(9);
    for (int i = 0; i < int(std::size(kColunas)); ++i) {
        const Coluna& c = kColunas[i];
        const QString name = QStringLiteral("ppDBCampo%1").arg(i + 1);
        const QRectF box(c.left, 0, c.width, 0);
        // The name and the box are the same either way; the memo flag alone decides the kind of
        // element.
        band.add(c.memo ? Element::memo(name, box, QLatin1String(c.field), font)
                        : Element::dataText(name, box, QLatin1String(c.field), font));
    }
}

void DestinoAbateHistoricoReport::defineFooter()
{
    Band& band = pageFooter;
    band.name = QStringLiteral("ppFooterBand1");
    band.height = 6.085;
    band.add(Element::line(QStringLiteral("ppLine3"), QRectF(0, 0, kWidthMm, 0)));
    band.add(Element::label(QStringLiteral("ppLabel7"), QRectF(0, 0.529, 90.0, 0), {}, reportFont(QStringLiteral("Verdana"), 9)));
    // Ends at 95 + 110 = 205 mm, clear of the printing date's caption at 210.
    ppNomeUsuario = &band.add(Element::label(QStringLiteral("ppNomeUsuario"), QRectF(95.0, 0.529, 110.0, 0), {}, historicoFont(9)));
    const QFont font = historicoFont(10);
    band.add(Element::label(QStringLiteral("ppLabel8"), QRectF(210.0, 0, 17.0, 0), {}, font));
    band.add(Element::systemData(QStringLiteral("ppSystemVariable1"), QRectF(227.0, 0, 30.0, 0), SystemDataKind::PrintDate, font));
    band.add(Element::label(QStringLiteral("ppLabel9"), QRectF(260.0, 0, 10.0, 0), {}, font));
    band.add(Element::systemData(QStringLiteral("ppSystemVariable2"), QRectF(270.0, 0, kWidthMm - 270.0, 0),
                                 SystemDataKind::PageNumber, font, Qt::AlignRight));
}

// Can be called again after a language change: it overwrites texts and adds no element. What the
// owner filled in (logo, row, filter and user) is left as it is.
void DestinoAbateHistoricoReport::retranslate()
{
    title = trHistorico("Histórico de Alterações");
    pageHeader.element(QStringLiteral("ppLabel1")).text = title;
    pageHeader.element(QStringLiteral("ppLabel2")).text = trHistorico("Destino/Procedência:");
    for (int i = 0; i < int(std::size(kColunas)); ++i) pageHeader.element(titleName(i)).text = trHistorico(kColunas[i].title);
    // The banner comes ready from the framework and does not pass through this report's
    // translation context.
    pageFooter.element(QStringLiteral("ppLabel7")).text = kalvo::framework::reportBanner();
    pageFooter.element(QStringLiteral("ppLabel8")).text = trHistorico("Emissão:");
    pageFooter.element(QStringLiteral("ppLabel9")).text = trHistorico("Pag.:");
}

} // namespace kalvo::destino_abate
