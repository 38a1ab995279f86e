// A listing of 10,000 rows (six columns, the automatic listing's bands) through the report engine:
// layout (finding where the pages start), then PDF (each page laid out as it is drawn), against
// the same listing drawn by hand with QPainter on a QPdfWriter, sharing nothing with the engine:
// the same page, bands, fonts and texts, the rows read from the same table and put on the pages
// by plain arithmetic. Both sides run several times, taking turns; the best of each is printed,
// per page, with the peak memory. Then pages through every page in the preview's page viewer and
// prints how many page images it keeps and how the memory moved.
// Usage: bench_report_listing [rows]   (default 10000)
#include "process_memory.h"
#include "data/memory_table.h"
#include "report/layout.h"
#include "report/page_viewer.h"
#include "report/render.h"
#include "report/units.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QLocale>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <optional>

using namespace kalvo;
using namespace kalvo::report;

namespace {

using kalvo::bench::currentRssKb;
using kalvo::bench::peakRssKb;

// One column of the listing, shared by both sides so that they place the same texts at the same
// spots. The field name doubles as the column's heading, and left and width are millimetres
// counted from the left margin, not from the paper's edge.
struct Column {
    const char* field;
    double left;
    double width;
    Qt::Alignment alignment;
};
// The order matters: drawByHand pairs its texts with these entries by index. Columns don't
// overlap; SIGLA, for example, runs from 18 to 38 mm and DESCRICAO starts at 41.
const Column kColumns[] = {
    {"CODIGO", 0.26, 15, Qt::AlignRight},  {"SIGLA", 18, 20, Qt::AlignLeft},
    {"DESCRICAO", 41, 70, Qt::AlignLeft}, {"TIPO", 114, 12, Qt::AlignLeft},
    {"DATA", 129, 25, Qt::AlignRight},    {"PESO", 157, 30, Qt::AlignRight},
};

// Every value is derived from the row index alone, so two runs with the same row count measure the
// same listing. The last row of 10,000 (i = 9999) gets CODIGO 10000, SIGLA D29, TIPO D and PESO
// 3499.75.
void fill(data::MemoryTable& table, int rows)
{
    using data::FieldKind;
    table.addFieldDef(QStringLiteral("CODIGO"), FieldKind::Integer);
    table.addFieldDef(QStringLiteral("SIGLA"), FieldKind::Text, 10);
    table.addFieldDef(QStringLiteral("DESCRICAO"), FieldKind::Text, 60);
    table.addFieldDef(QStringLiteral("TIPO"), FieldKind::Text, 1);
    table.addFieldDef(QStringLiteral("DATA"), FieldKind::DateTime);
    table.addFieldDef(QStringLiteral("PESO"), FieldKind::Float);
    // The field definitions have to be in place before this call, since the dataset is created
    // from them.
    table.createDataset();
    const QDateTime base(QDate(2026, 1, 1), QTime(0, 0));
    for (int i = 0; i < rows; ++i) {
        table.append();
        table.fieldByName(QStringLiteral("CODIGO")).setValue(i + 1);
        table.fieldByName(QStringLiteral("SIGLA")).setValue(QStringLiteral("D%1").arg(i % 997));
        table.fieldByName(QStringLiteral("DESCRICAO")).setValue(QStringLiteral("Destino de abate número %1").arg(i + 1));
        table.fieldByName(QStringLiteral("TIPO")).setValue(i % 2 ? QStringLiteral("D") : QStringLiteral("P"));
        // The dates wrap after a year: i = 364 gives 31 December 2026 and i = 365 is back at 1
        // January.
        table.fieldByName(QStringLiteral("DATA")).setValue(base.addDays(i % 365));
        table.fieldByName(QStringLiteral("PESO")).setValue(1000.0 + i * 0.25);
        table.post();
    }
    table.first();
}

// Describes the listing to the engine, band by band. Heights go through pxToMm because they are
// screen pixels, while element rectangles are in millimetres. drawByHand repeats these numbers as
// its own constants, so a change to a height, offset, font or text here must be made there too, or
// the two sides no longer draw the same page.
void buildListing(Report& report, data::MemoryTable& table)
{
    const QFont font = reportFont(QStringLiteral("Arial"), 10);
    const QFont bold = reportFont(QStringLiteral("Arial"), 10, true);
    report.title = QStringLiteral("Listagem de desempenho");
    report.pageHeader.height = pxToMm(66);
    report.pageHeader.add(Element::label(QStringLiteral("QRLabel1"), QRectF(60, pxToMm(40), 130, 0),
                                         report.title, reportFont(QStringLiteral("Arial"), 14), Qt::AlignRight));
    report.columnHeader.height = pxToMm(20);
    report.columnHeader.background = QColor(0xC0, 0xC0, 0xC0);
    report.detail.height = pxToMm(17);
    // One pass fills two bands, so a heading and its data share left edge, width and alignment.
    // Only the vertical offset differs, 1 mm in the heading and 0.5 mm in the row.
    for (const Column& c : kColumns) {
        const QString field = QString::fromLatin1(c.field);
        report.columnHeader.add(Element::label(QStringLiteral("T_") + field, QRectF(c.left, 1, c.width, 0), field, bold, c.alignment));
        report.detail.add(Element::dataText(QStringLiteral("F_") + field, QRectF(c.left, 0.5, c.width, 0), field, font, c.alignment));
    }
    report.pageFooter.height = pxToMm(33);
    report.pageFooter.frameTop = true;
    report.pageFooter.add(Element::label(QStringLiteral("QRLabel4"), QRectF(0, 1, 80, 0), QStringLiteral("Kalvo"), font));
    report.pageFooter.add(Element::systemData(QStringLiteral("QRSysData1"), QRectF(100, 1, 45, 0),
                                              SystemDataKind::PrintDateTime, font, Qt::AlignLeft, QStringLiteral("Emissão: ")));
    report.pageFooter.add(Element::systemData(QStringLiteral("QRSysData2"), QRectF(150, 1, 40, 0),
                                              SystemDataKind::PageNumber, font, Qt::AlignRight, QStringLiteral("Página: ")));
    // The report keeps a plain pointer and does not own the table, so the table must outlive it.
    // In main the table is declared first and is therefore destroyed last.
    report.dataset = &table;
}

// The listing drawn by hand: an A4 page with the engine's default margins, the title, a gray
// column header in bold, one line per row, a footer under a rule with the program, the time of
// printing and the page number. Returns the pages drawn.
int drawByHand(data::MemoryTable& table, const QPageLayout& page, const QString& path)
{
    QPdfWriter writer(path);
    writer.setResolution(1200);
    QPageLayout layout = page;
    // With the writer's margins at zero the painter's origin is the corner of the paper. The real
    // margins are read from page further down and added to each coordinate; leaving them in the
    // layout as well would shift everything twice.
    layout.setMargins(QMarginsF());
    writer.setPageLayout(layout);
    QPainter painter(&writer);
    // The painter works in device dots: at 1200 dots per inch one millimetre is about 47.24 dots.
    const double dotsPerMm = 1200 / 25.4;
    const double pixelMm = 25.4 / 96;   // the bands' heights are given in screen pixels
    // Turns a rectangle in millimetres from the paper's corner into device dots; all the drawing
    // below goes through it.
    auto mm = [&](double left, double top, double width, double height) {
        return QRectF(left * dotsPerMm, top * dotsPerMm, width * dotsPerMm, height * dotsPerMm);
    };
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(10);
    QFont bold = font;
    bold.setBold(true);
    QFont titleFont = font;
    titleFont.setPointSizeF(14);
    const QMarginsF margins = page.margins(QPageLayout::Millimeter);
    const QSizeF size = page.fullRect(QPageLayout::Millimeter).size();
    const double left = margins.left(), top = margins.top();
    const double headerHeight = 66 * pixelMm, columnsHeight = 20 * pixelMm, lineHeight = 17 * pixelMm,
                 footerHeight = 33 * pixelMm;
    const double bodyTop = top + headerHeight + columnsHeight;
    // The footer is anchored to the bottom margin, so whatever is left over below the last line
    // stays blank above the rule.
    const double footerTop = size.height() - margins.bottom() - footerHeight;
    // The cast drops the fraction, so a line that would run into the footer goes to the next page.
    // With 10 mm margins on a 297 mm page, the body runs from 32.75 to 278.27 mm, and 245.51 /
    // 4.498 = 54.58 gives 54 lines. The lower bound of 1 keeps the page counting going when the
    // body is too short for a line.
    const int linesPerPage = std::max(1, static_cast<int>((footerTop - bodyTop) / lineHeight));
    // Taken once before the loop, so every page carries the same time even if the minute changes
    // while drawing.
    const QString printed = QStringLiteral("Emissão: ") + QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
    // Fixed rather than taken from the system, so that the row texts are the same on any machine:
    // 1000.25 prints as 1.000,25.
    const QLocale locale(QLocale::Portuguese, QLocale::Brazil);
    int pageNumber = 0;
    // Starts as if a page had just been filled, so the first row opens page 1 through the same
    // branch as any later page.
    int line = linesPerPage;
    for (table.first(); !table.eof(); table.next()) {
        // A page is opened only when a row needs it, so a row count that exactly fills the pages
        // leaves no blank one at the end: 108 rows at 54 lines make 2 pages. Header and footer are
        // both drawn here, as the page number is already known.
        if (line == linesPerPage) {
            // The writer already begins on a first page; calling newPage for page 1 would leave an
            // empty sheet in front.
            if (pageNumber > 0) writer.newPage();
            ++pageNumber;
            line = 0;
            painter.setFont(titleFont);
            painter.drawText(mm(left + 60, top + 40 * pixelMm, 130, 8), Qt::AlignRight | Qt::AlignTop,
                             QStringLiteral("Listagem de desempenho"));
            painter.fillRect(mm(left, top + headerHeight, size.width() - margins.left() - margins.right(), columnsHeight),
                             QColor(0xC0, 0xC0, 0xC0));
            painter.setFont(bold);
            for (const Column& c : kColumns)
                painter.drawText(mm(left + c.left, top + headerHeight + 1, c.width, columnsHeight), c.alignment | Qt::AlignTop,
                                 QString::fromLatin1(c.field));
            // Set last among the fonts because the footer and all the rows of this page rely on it
            // staying current.
            painter.setFont(font);
            painter.drawLine(mm(left, footerTop, size.width() - margins.left() - margins.right(), 0).topLeft(),
                             mm(left, footerTop, size.width() - margins.left() - margins.right(), 0).topRight());
            painter.drawText(mm(left, footerTop + 1, 80, 6), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Kalvo"));
            painter.drawText(mm(left + 100, footerTop + 1, 45, 6), Qt::AlignLeft | Qt::AlignTop, printed);
            painter.drawText(mm(left + 150, footerTop + 1, 40, 6), Qt::AlignRight | Qt::AlignTop,
                             QStringLiteral("Página: %1").arg(pageNumber));
        }
        // The 0.5 mm is the same offset the engine's detail elements have inside their band.
        const double y = bodyTop + line * lineHeight + 0.5;
        // Must follow the order of kColumns, as the loop below matches text and column by index.
        const QString texts[] = {
            QString::number(table.fieldByName(QStringLiteral("CODIGO")).asInteger()),
            table.fieldByName(QStringLiteral("SIGLA")).asString(),
            table.fieldByName(QStringLiteral("DESCRICAO")).asString(),
            table.fieldByName(QStringLiteral("TIPO")).asString(),
            locale.toString(table.fieldByName(QStringLiteral("DATA")).asDateTime(), QStringLiteral("dd/MM/yyyy")),
            locale.toString(table.fieldByName(QStringLiteral("PESO")).asFloat(), 'f', 2)};
        for (int i = 0; i < 6; ++i)
            painter.drawText(mm(left + kColumns[i].left, y, kColumns[i].width, lineHeight), kColumns[i].alignment | Qt::AlignTop,
                             texts[i]);
        ++line;
    }
    // On return the painter is destroyed before the writer, which ends the painting, so finishing
    // the PDF falls within the caller's timing.
    return pageNumber;
}

} // namespace

int main(int argc, char** argv)
{
    // Has to come before the QApplication, which picks its platform plugin when constructed;
    // offscreen lets the preview run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rows = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 10000;
    QTemporaryDir dir;

    data::MemoryTable table;
    fill(table, rows);
    Report report;
    buildListing(report, table);
    // Read once the table is filled and the report built, so the rows' own memory is not counted
    // as part of the laid-out document.
    const long rssBefore = currentRssKb();

    // Each side several times, taking turns; the engine's document of the last turn stays for
    // the preview.
    const int repeats = qEnvironmentVariableIntValue("KALVO_BENCH_REPEATS") > 0 ? qEnvironmentVariableIntValue("KALVO_BENCH_REPEATS") : 3;
    // Starting values larger than any real timing, so the first turn always replaces them.
    double layoutMs = 1e300, pdfMs = 1e300, handMs = 1e300;
    long rssLaidOut = rssBefore;
    int handPages = 0;
    std::optional<Document> kept;
    QElapsedTimer timer;
    const QString pdf = dir.filePath(QStringLiteral("listing.pdf"));
    for (int turn = 0; turn < repeats; ++turn) {
        // Frees the previous turn's document before the clock starts, so its destruction is not
        // timed and two documents are never held at once.
        kept.reset();
        timer.start();
        Document document = layoutReport(report);
        layoutMs = std::min(layoutMs, timer.nsecsElapsed() / 1e6);
        // Read between two timings, so its cost falls into neither. The figure printed is the one
        // from the last turn.
        rssLaidOut = currentRssKb();
        timer.restart();
        writePdf(document, pdf);
        pdfMs = std::min(pdfMs, timer.nsecsElapsed() / 1e6);
        kept.emplace(std::move(document));

        timer.restart();
        handPages = drawByHand(table, report.page, dir.filePath(QStringLiteral("by_hand.pdf")));
        handMs = std::min(handMs, timer.nsecsElapsed() / 1e6);
    }
    const Document& document = *kept;

    // Per-page figures for the engine divide by its own page count, while the hand-drawn side
    // divides by handPages, so a difference in pagination shows in the first line printed.
    const int pages = document.pageCount();
    std::printf("rows %d, pages %d (by hand %d), PDF %.1f MB, best of %d turns\n", rows, pages, handPages,
                QFileInfo(pdf).size() / 1e6, repeats);
    std::printf("layout          %8.1f ms  (%.2f ms/page)\n", layoutMs, layoutMs / pages);
    std::printf("PDF             %8.1f ms  (%.2f ms/page)\n", pdfMs, pdfMs / pages);
    std::printf("layout + PDF    %8.1f ms  (%.2f ms/page)\n", layoutMs + pdfMs, (layoutMs + pdfMs) / pages);
    std::printf("by hand         %8.1f ms  (%.2f ms/page); engine (layout + PDF) / by hand = %.2f\n", handMs,
                handMs / handPages, (layoutMs + pdfMs) / handMs);
    std::printf("laid-out document %6.1f MB held\n", (rssLaidOut - rssBefore) / 1024.0);
    // Printed before the viewer exists, so this peak covers both PDF sides but not the preview.
    std::printf("peak memory     %8.1f MB (whole process)\n", peakRssKb() / 1024.0);

    // Paging through every page of the preview at page width: only a few page images are kept.
    PageViewer viewer;
    viewer.resize(1280, 800);
    viewer.setDocument(document);
    viewer.show();
    // Lets the viewer handle its show and first paint before the baseline is read, so that opening
    // the window is not counted as growth from paging.
    app.processEvents();
    const long rssViewerStart = currentRssKb();
    std::size_t mostCached = 0;
    long rssAfterFirstPages = rssViewerStart;
    long rssHalfway = rssViewerStart;
    timer.restart();
    for (int page = 1; page <= pages; ++page) {
        viewer.gotoPage(page);
        // Paints at once instead of queueing an update; queued updates could be merged, and pages
        // would go by without being drawn.
        viewer.repaint();
        mostCached = std::max<std::size_t>(mostCached, static_cast<std::size_t>(viewer.cachedPageCount()));
        if (page == 5) rssAfterFirstPages = currentRssKb();
        // Integer division: 185 pages are sampled at page 92. If a sampling page is never reached,
        // as with page 5 in a shorter listing, its figure stays at the baseline and prints as
        // +0.0.
        if (page == pages / 2) rssHalfway = currentRssKb();
    }
    const double viewMs = timer.nsecsElapsed() / 1e6;
    std::printf("preview paging  %8.1f ms  (%.2f ms/page); at most %zu page images kept\n", viewMs,
                viewMs / pages, mostCached);
    // The sign is forced because these are changes from the baseline, and the process may also
    // give memory back while paging.
    std::printf("preview memory  %+8.1f MB after 5 pages, %+.1f MB after %d, %+.1f MB after all %d\n",
                (rssAfterFirstPages - rssViewerStart) / 1024.0, (rssHalfway - rssViewerStart) / 1024.0, pages / 2,
                (currentRssKb() - rssViewerStart) / 1024.0, pages);
    return 0;
}
