// A listing of 10,000 rows (six columns, the automatic listing's bands) through the report engine:
// layout (finding where the pages start), then PDF (each page laid out as it is drawn), against QPainter drawing the same texts at the same places straight
// into a QPdfWriter in the same process. Prints the time per page and the peak memory; then pages
// through every page in the preview's page viewer and prints how many page images it keeps and
// how the memory moved.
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
#include <QTemporaryDir>
#include <cstdio>

using namespace kalvo;
using namespace kalvo::report;

namespace {

using kalvo::bench::currentRssKb;
using kalvo::bench::peakRssKb;

struct Column {
    const char* field;
    double left;
    double width;
    Qt::Alignment alignment;
};
const Column kColumns[] = {
    {"CODIGO", 0.26, 15, Qt::AlignRight},  {"SIGLA", 18, 20, Qt::AlignLeft},
    {"DESCRICAO", 41, 70, Qt::AlignLeft}, {"TIPO", 114, 12, Qt::AlignLeft},
    {"DATA", 129, 25, Qt::AlignRight},    {"PESO", 157, 30, Qt::AlignRight},
};

void fill(data::MemoryTable& table, int rows)
{
    using data::FieldKind;
    table.addFieldDef(QStringLiteral("CODIGO"), FieldKind::Integer);
    table.addFieldDef(QStringLiteral("SIGLA"), FieldKind::Text, 10);
    table.addFieldDef(QStringLiteral("DESCRICAO"), FieldKind::Text, 60);
    table.addFieldDef(QStringLiteral("TIPO"), FieldKind::Text, 1);
    table.addFieldDef(QStringLiteral("DATA"), FieldKind::DateTime);
    table.addFieldDef(QStringLiteral("PESO"), FieldKind::Float);
    table.createDataset();
    const QDateTime base(QDate(2026, 1, 1), QTime(0, 0));
    for (int i = 0; i < rows; ++i) {
        table.append();
        table.fieldByName(QStringLiteral("CODIGO")).setValue(i + 1);
        table.fieldByName(QStringLiteral("SIGLA")).setValue(QStringLiteral("D%1").arg(i % 997));
        table.fieldByName(QStringLiteral("DESCRICAO")).setValue(QStringLiteral("Destino de abate número %1").arg(i + 1));
        table.fieldByName(QStringLiteral("TIPO")).setValue(i % 2 ? QStringLiteral("D") : QStringLiteral("P"));
        table.fieldByName(QStringLiteral("DATA")).setValue(base.addDays(i % 365));
        table.fieldByName(QStringLiteral("PESO")).setValue(1000.0 + i * 0.25);
        table.post();
    }
    table.first();
}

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
    report.dataset = &table;
}

// The same texts at the same places, drawn by hand: what any PDF of this listing costs. The pages
// come from the document as the engine's own PDF takes them, laid out one after the other.
void drawByHand(const Document& document, const QString& path)
{
    QPdfWriter writer(path);
    writer.setResolution(1200);
    QPageLayout layout = document.page;
    layout.setMargins(QMarginsF());
    writer.setPageLayout(layout);
    QPainter painter(&writer);
    const double scale = 1200 / kMillimetresPerInch;
    document.forEachPage([&](int index, const LaidOutPage& page) {
        if (index > 0) writer.newPage();
        for (const PlacedItem& item : page.items) {
            if (item.kind != PlacedKind::Text) continue;
            painter.setFont(item.font);
            const QRectF box(item.box.left() * scale, item.box.top() * scale, item.box.width() * scale,
                             item.box.height() * scale);
            painter.drawText(box, static_cast<int>(item.alignment) | Qt::AlignTop, item.text);
        }
    });
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rows = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 10000;
    QTemporaryDir dir;

    data::MemoryTable table;
    fill(table, rows);
    Report report;
    buildListing(report, table);
    const long rssBefore = currentRssKb();

    QElapsedTimer timer;
    timer.start();
    const Document document = layoutReport(report);
    const double layoutMs = timer.nsecsElapsed() / 1e6;
    const long rssLaidOut = currentRssKb();

    timer.restart();
    const QString pdf = dir.filePath(QStringLiteral("listing.pdf"));
    writePdf(document, pdf);
    const double pdfMs = timer.nsecsElapsed() / 1e6;

    timer.restart();
    drawByHand(document, dir.filePath(QStringLiteral("by_hand.pdf")));
    const double handMs = timer.nsecsElapsed() / 1e6;

    const int pages = document.pageCount();
    std::printf("rows %d, pages %d, PDF %.1f MB\n", rows, pages, QFileInfo(pdf).size() / 1e6);
    std::printf("layout          %8.1f ms  (%.2f ms/page)\n", layoutMs, layoutMs / pages);
    std::printf("PDF             %8.1f ms  (%.2f ms/page)\n", pdfMs, pdfMs / pages);
    std::printf("layout + PDF    %8.1f ms  (%.2f ms/page)\n", layoutMs + pdfMs, (layoutMs + pdfMs) / pages);
    std::printf("texts by hand   %8.1f ms  (%.2f ms/page); engine PDF / by hand = %.2f\n", handMs,
                handMs / pages, pdfMs / handMs);
    std::printf("laid-out document %6.1f MB held\n", (rssLaidOut - rssBefore) / 1024.0);
    std::printf("peak memory     %8.1f MB (whole process)\n", peakRssKb() / 1024.0);

    // Paging through every page of the preview at page width: only a few page images are kept.
    PageViewer viewer;
    viewer.resize(1280, 800);
    viewer.setDocument(document);
    viewer.show();
    app.processEvents();
    const long rssViewerStart = currentRssKb();
    std::size_t mostCached = 0;
    long rssAfterFirstPages = rssViewerStart;
    long rssHalfway = rssViewerStart;
    timer.restart();
    for (int page = 1; page <= pages; ++page) {
        viewer.gotoPage(page);
        viewer.repaint();
        mostCached = std::max<std::size_t>(mostCached, static_cast<std::size_t>(viewer.cachedPageCount()));
        if (page == 5) rssAfterFirstPages = currentRssKb();
        if (page == pages / 2) rssHalfway = currentRssKb();
    }
    const double viewMs = timer.nsecsElapsed() / 1e6;
    std::printf("preview paging  %8.1f ms  (%.2f ms/page); at most %zu page images kept\n", viewMs,
                viewMs / pages, mostCached);
    std::printf("preview memory  %+8.1f MB after 5 pages, %+.1f MB after %d, %+.1f MB after all %d\n",
                (rssAfterFirstPages - rssViewerStart) / 1024.0, (rssHalfway - rssViewerStart) / 1024.0, pages / 2,
                (currentRssKb() - rssViewerStart) / 1024.0, pages);
    return 0;
}
