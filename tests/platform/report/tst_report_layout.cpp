// The report engine: where bands and elements land on the pages, how rows and memos flow over
// pages, and what the renderers draw.
#include "data/errors.h"
#include "data/memory_table.h"
#include "report/layout.h"
#include "report/printing.h"
#include "report/render.h"
#include "report/units.h"
#include "report_checks.h"
#include "suite_main.h"
#include <QPdfWriter>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <numeric>
#include <random>

// The suite's own namespace: the suites of an executable are compiled a few to a unit.
namespace tst_report_layout {

using namespace kalvo::report;
using kalvo::data::FieldKind;
using kalvo::data::MemoryTable;

namespace {

// Fields are defined before createDataset and rows appended after it. CODIGO holds the row's
// zero-based index, so a test can tell rows apart by value. With rows = 0 the table is still
// created with its three fields, which is the empty case. The cursor ends on the first row.
void fillRows(MemoryTable& table, int rows, const QString& memoText = {})
{
    table.addFieldDef(QStringLiteral("CODIGO"), FieldKind::Integer);
    table.addFieldDef(QStringLiteral("NOME"), FieldKind::Text, 40);
    table.addFieldDef(QStringLiteral("OBS"), FieldKind::Text);
    table.createDataset();
    for (int i = 0; i < rows; ++i) {
        table.append();
        table.fieldByName(QStringLiteral("CODIGO")).setValue(i);
        table.fieldByName(QStringLiteral("NOME")).setValue(QStringLiteral("row %1").arg(i));
        table.fieldByName(QStringLiteral("OBS")).setValue(memoText);
        table.post();
    }
    table.first();
}

// A4 portrait, 10 mm margins; header 20 mm, footer 10 mm, detail 5 mm: 247 mm of body, 49 rows.
void buildReport(Report& report, MemoryTable* table)
{
    // Boxes are in millimetres from the corner of their own band, inside the margins. A height of
    // 0, as in the title and the footer texts, leaves the height to the font. A box that states
    // its height keeps it, like the 4 mm of the row texts.
    const QFont font = reportFont(QStringLiteral("Arial"), 9);
    report.pageHeader.height = 20;
    report.pageHeader.add(Element::label(QStringLiteral("Titulo"), QRectF(10, 5, 100, 0), QStringLiteral("Listagem"), font));
    report.pageHeader.add(Element::line(QStringLiteral("Linha"), QRectF(0, 18, 190, 0)));
    report.detail.height = 5;
    report.detail.add(Element::dataText(QStringLiteral("Codigo"), QRectF(0, 0, 20, 4), QStringLiteral("CODIGO"), font, Qt::AlignRight));
    // The field was defined as NOME and is asked for here as "nome", so every test that reads this
    // column also needs field lookup to ignore case.
    report.detail.add(Element::dataText(QStringLiteral("Nome"), QRectF(25, 0, 60, 4), QStringLiteral("nome"), font));
    report.pageFooter.height = 10;
    report.pageFooter.add(Element::systemData(QStringLiteral("Pagina"), QRectF(150, 2, 40, 0),
                                              SystemDataKind::PageNumber, font, Qt::AlignRight, QStringLiteral("Página: ")));
    report.pageFooter.add(Element::systemData(QStringLiteral("Total"), QRectF(100, 2, 40, 0),
                                              SystemDataKind::PageCount, font, Qt::AlignLeft, QStringLiteral("de ")));
    report.pageFooter.add(Element::systemData(QStringLiteral("Emissao"), QRectF(0, 2, 40, 0),
                                              SystemDataKind::PrintDate, font));
    // A null table is allowed and gives a report without detail rows.
    report.dataset = table;
}

// Rows with memos of every length, one in 40 long enough to run over more than a page.
void fillMemoRows(MemoryTable& table, int rows)
{
    QStringList words;
    for (int i = 0; i < 1500; ++i) words << QStringLiteral("termo%1").arg(i);
    table.addFieldDef(QStringLiteral("CODIGO"), FieldKind::Integer);
    table.addFieldDef(QStringLiteral("NOME"), FieldKind::Text, 40);
    table.addFieldDef(QStringLiteral("OBS"), FieldKind::Text);
    table.createDataset();
    for (int i = 0; i < rows; ++i) {
        table.append();
        table.fieldByName(QStringLiteral("CODIGO")).setValue(i);
        table.fieldByName(QStringLiteral("NOME")).setValue(QStringLiteral("row %1").arg(i));
        // Rows 7, 47, 87 and so on ask for 1500 words; 300 rows hold eight of them. The others run
        // from 0 to 59 words: row 1 gets 13, row 5 gets 65 % 60 = 5, and row 60 gets none, so
        // empty memos are covered too.
        const int count = i % 40 == 7 ? 1500 : (i * 13) % 60;
        // The start shifts with the row so that neighbouring memos differ. mid() stops at the end
        // of the list: row 7 starts at word 7 and gets 1493 words, not 1500.
        table.fieldByName(QStringLiteral("OBS")).setValue(words.mid(i % 50, count).join(QLatin1Char(' ')));
        table.post();
    }
    table.first();
}

// buildReport with a memo column on a shaded detail band, whose fill goes behind a flowing memo.
void buildMemoReport(Report& report, MemoryTable* table)
{
    buildReport(report, table);
    report.detail.background = QColor(0xEE, 0xEE, 0xEE);
    // The memo starts 0.5 mm lower in the band than the name beside it. The count of continued
    // pages further down relies on that offset. Its 90 + 100 mm reach exactly the 190 mm of
    // printable width.
    report.detail.add(Element::memo(QStringLiteral("Obs"), QRectF(90, 0.5, 100, 4), QStringLiteral("OBS"),
                                    reportFont(QStringLiteral("Arial"), 9)));
}

// Everything of an item that the renderers draw.
QString describe(const PlacedItem& item)
{
    // A field left out here would make two differing pages compare as equal, so anything new that
    // the renderers draw has to be added to this text.
    return QStringLiteral("%1 %2 %3 [%4 %5 %6 %7] %8 %9 %10 %11 %12 %13")
        .arg(int(item.kind)).arg(int(item.source)).arg(item.name)
        .arg(item.box.left()).arg(item.box.top()).arg(item.box.width()).arg(item.box.height())
        .arg(item.text, item.font.toString()).arg(int(item.alignment)).arg(item.color.name(QColor::HexArgb))
        .arg(item.lineHeight).arg(item.lineWidthPt);
}

// Items keep their order in the page, so a comparison also catches a changed drawing order, and
// QCOMPARE on the lists points at the first item that differs.
QStringList describe(const LaidOutPage& page)
{
    QStringList items;
    for (const PlacedItem& item : page.items) items << describe(item);
    return items;
}

// Returns the printed texts of the elements with that name, not the names. An element missing from
// the page gives an empty list, which fails a comparison instead of dereferencing null.
QStringList namesOf(const Document& doc, int page, const QString& name)
{
    QStringList texts;
    for (const PlacedItem* item : doc.findAll(page, name)) texts << item->text;
    return texts;
}

} // namespace

// Qt Test runs each private slot as a test of its own, except that a slot ending in _data supplies
// the rows for the slot it is named after. The slots share no state: each builds the tables,
// reports and documents it needs.
class TestReportLayout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void elementsLandInMillimetresFromThePageCorner()
    {
        MemoryTable table;
        fillRows(table, 3);
        Report report;
        buildReport(report, &table);
        // The time is passed in so that the printed date can be compared with a fixed text.
        const Document doc = layoutReport(report, QDateTime(QDate(2026, 3, 4), QTime(10, 0)));

        QCOMPARE(doc.pageCount(), 1);
        QCOMPARE(doc.pageSizeMm(), QSizeF(210, 297));
        const PlacedItem* title = doc.find(0, QStringLiteral("Titulo"));
        QVERIFY(title);
        // The 10 mm margins are added to the element's place: 10 + 10 across and 10 + 5 down.
        QCOMPARE(title->box.topLeft(), QPointF(20, 15));
        QCOMPARE(title->box.width(), 100.0);
        // 9 pt is about 3.2 mm, and a line is somewhat taller than its font size. The range leaves
        // room for fonts that differ between machines.
        QVERIFY(title->box.height() > 3 && title->box.height() < 5);   // one line of 9 pt
        // Rows start under the 20 mm header; each takes the 5 mm of its band.
        const auto codes = doc.findAll(0, QStringLiteral("Codigo"));
        QCOMPARE(codes.size(), 3u);
        // Row 0 starts at 10 mm margin + 20 mm header = 30 mm. Row 2 is two 5 mm bands lower, at
        // 40 mm, although each box is only 4 mm high.
        QCOMPARE(codes[0]->box, QRectF(10, 30, 20, 4));
        QCOMPARE(codes[2]->box.top(), 40.0);
        QCOMPARE(codes[2]->alignment, Qt::Alignment(Qt::AlignRight));
        QCOMPARE(codes[2]->text, QStringLiteral("2"));
        // The footer sits at the bottom of the page, inside the margin.
        const PlacedItem* date = doc.find(0, QStringLiteral("Emissao"));
        // Counted from the bottom: page height, less the margin, less the 10 mm footer, plus the
        // element's 2 mm inside it, which is 279 mm.
        QCOMPARE(date->box.top(), 297.0 - 10 - 10 + 2);
        QCOMPARE(date->text, QStringLiteral("04/03/2026"));
        const PlacedItem* line = doc.find(0, QStringLiteral("Linha"));
        QCOMPARE(line->kind, PlacedKind::Line);
        QCOMPARE(line->box.top(), 28.0);
        // buildReport gives this line no width, so this is the default one.
        QCOMPARE(line->lineWidthPt, 0.75);
    }

    void rowsFlowOverPagesWithPageNumbersAndTotal()
    {
        MemoryTable table;
        fillRows(table, 100);
        // The cursor is moved off the first row so that the last check can tell a restored cursor
        // from one that was simply left at the start or the end.
        table.moveTo(42);
        Report report;
        buildReport(report, &table);
        const Document doc = layoutReport(report);

        QCOMPARE(doc.pageCount(), 3);   // 49 + 49 + 2
        // 49 bands end at 30 + 49 × 5 = 275 mm. A fiftieth would end at 280 mm, past the 277 mm
        // where the footer begins.
        QCOMPARE(doc.findAll(0, QStringLiteral("Nome")).size(), 49u);
        QCOMPARE(doc.findAll(1, QStringLiteral("Nome")).front()->text, QStringLiteral("row 49"));
        QCOMPARE(doc.findAll(2, QStringLiteral("Nome")).back()->text, QStringLiteral("row 99"));
        for (int page = 0; page < 3; ++page) {
            // Page indexes count from 0 and printed page numbers from 1.
            QCOMPARE(namesOf(doc, page, QStringLiteral("Pagina")), QStringList{QStringLiteral("Página: %1").arg(page + 1)});
            // The total has to be right on the first page too, though it is known only once the
            // last page has been found.
            QCOMPARE(namesOf(doc, page, QStringLiteral("Total")), QStringList{QStringLiteral("de 3")});
            QVERIFY(doc.find(page, QStringLiteral("Titulo")));
        }
        // The last row of a page ends on the footer's edge, never under it.
        QVERIFY(doc.findAll(0, QStringLiteral("Nome")).back()->box.bottom() <= 297.0 - 20);
        QCOMPARE(table.currentRow(), 42);   // reading the rows did not move the cursor
    }

    void headerAndFooterOptionsAndEmptyData_data()
    {
        // QFETCH and QTEST look columns up by these names and need the same types, so a column
        // renamed or retyped here must be changed in the test slot as well.
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("withDataset");
        QTest::addColumn<bool>("firstPageHeader");
        QTest::addColumn<bool>("lastPageFooter");
        QTest::addColumn<bool>("printIfEmpty");
        QTest::addColumn<int>("pages");
        QTest::addColumn<bool>("headerOnFirst");
        QTest::addColumn<bool>("footerOnLast");
        QTest::newRow("empty dataset") << 0 << true << true << true << true << 1 << true << true;
        QTest::newRow("no dataset") << 0 << false << true << true << true << 1 << true << true;
        // No page comes out, so the test returns before it reads the last two columns.
        QTest::newRow("empty, not printed") << 0 << true << true << true << false << 0 << false << false;
        // 60 rows take two pages whether or not the missing header's room goes to rows: 49 + 11 if
        // it stays empty, 53 + 7 if it is used. The case therefore checks only whether the header
        // is there.
        QTest::newRow("no first header") << 60 << true << false << true << true << 2 << false << true;
        QTest::newRow("no last footer") << 60 << true << true << false << true << 2 << true << false;
    }
    void headerAndFooterOptionsAndEmptyData()
    {
        QFETCH(int, rows);
        QFETCH(bool, withDataset);
        MemoryTable table;
        fillRows(table, rows);
        Report report;
        buildReport(report, withDataset ? &table : nullptr);
        QFETCH(bool, firstPageHeader);
        QFETCH(bool, lastPageFooter);
        QFETCH(bool, printIfEmpty);
        report.firstPageHeader = firstPageHeader;
        report.lastPageFooter = lastPageFooter;
        report.printIfEmpty = printIfEmpty;
        const Document doc = layoutReport(report);
        QTEST(doc.pageCount(), "pages");
        // Without pages there is no page 0 to look into, and pageCount() - 1 would be -1.
        if (doc.pageCount() == 0) return;
        QTEST(doc.find(0, QStringLiteral("Titulo")) != nullptr, "headerOnFirst");
        QTEST(doc.find(doc.pageCount() - 1, QStringLiteral("Pagina")) != nullptr, "footerOnLast");
        if (doc.pageCount() > 1) {
            QVERIFY(doc.find(1, QStringLiteral("Titulo")));   // later pages always have the header
            QVERIFY(doc.find(0, QStringLiteral("Pagina")));
        }
        // Without rows the page still has its header and footer, but no detail band is printed.
        if (rows == 0) QVERIFY(doc.findAll(0, QStringLiteral("Nome")).empty());
    }

    void memoStretchesItsBandAndFlowsOverPages()
    {
        QStringList words;
        for (int i = 0; i < 1500; ++i) words << QStringLiteral("palavra%1").arg(i);
        const QString longText = words.join(QLatin1Char(' '));
        MemoryTable table;
        fillRows(table, 3, QStringLiteral("curta"));
        // The long memo goes into the middle row, so there is a short row before it and one after
        // it. The cursor stays on row 1, yet the checks below expect row 0 on the first page: the
        // layout has to start from the first row by itself.
        table.moveTo(1);
        table.edit();
        table.fieldByName(QStringLiteral("OBS")).setValue(longText);
        table.post();

        Report report;
        buildReport(report, &table);
        report.detail.add(Element::memo(QStringLiteral("Obs"), QRectF(90, 0, 100, 4), QStringLiteral("OBS"),
                                        reportFont(QStringLiteral("Arial"), 9)));
        const Document doc = layoutReport(report);

        // Three pages or more mean that the memo fills the whole body of page 1, which is what the
        // check on bodyTop needs.
        QVERIFY2(doc.pageCount() >= 3, qPrintable(QString::number(doc.pageCount())));
        // Every word is printed once, in order, across the pages; no line leaves its column.
        QStringList printed;
        double bodyTop = 0;
        for (int page = 0; page < doc.pageCount(); ++page) {
            for (const PlacedItem* memo : doc.findAll(page, QStringLiteral("Obs"))) {
                // The body ends at 277 mm. The 0.01 mm allows for rounding when line heights are
                // added up.
                QVERIFY(memo->box.bottom() <= 297.0 - 20 + 0.01);
                QCOMPARE(memo->box.left(), 100.0);
                if (page == 1) bodyTop = memo->box.top();
                // Splitting at any white space makes the comparison independent of where the lines
                // were broken.
                printed << memo->text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
            }
        }
        // Takes out the memos of rows 0 and 2, leaving the long memo's words from all its pages in
        // reading order. A word lost or repeated at a page break then shows as a difference.
        printed.removeAll(QStringLiteral("curta"));
        QCOMPARE(printed, words);
        QCOMPARE(bodyTop, 30.0);   // the continuation starts at the top of the next page's body
        // The short first row kept its 5 mm band; the third row follows the long memo's end.
        const auto names = doc.findAll(0, QStringLiteral("Nome"));
        // The first page holds row 0 and the start of row 1, whose name is printed there once, at
        // 30 + 5 = 35 mm.
        QCOMPARE(names.size(), 2u);
        QCOMPARE(names[1]->box.top(), 35.0);
        const int last = doc.pageCount() - 1;
        QCOMPARE(doc.findAll(last, QStringLiteral("Nome")).back()->text, QStringLiteral("row 2"));
        // front() is the end of the long memo only while that end and row 2 share the last page.
        // If a change of text, font or band height pushes row 2 onto a page of its own, front()
        // becomes row 2's own memo and this comparison no longer fits.
        QVERIFY(doc.findAll(last, QStringLiteral("Nome")).back()->box.top()
                >= doc.findAll(last, QStringLiteral("Obs")).front()->box.bottom() - 0.01);
    }

    void aPageLaidOutAgainFromItsStartIsThePageOfOneRunInOrder()
    {
        MemoryTable table;
        fillMemoRows(table, 300);
        Report report;
        buildMemoReport(report, &table);
        const Document doc = layoutReport(report, QDateTime(QDate(2026, 3, 4), QTime(10, 0)));

        std::vector<QStringList> inOrder;
        // A QCOMPARE that fails inside the lambda leaves only the lambda, not the test. That page
        // is then not pushed, and the count check after the loop fails as well.
        doc.forEachPage([&](int index, const LaidOutPage& page) {
            QCOMPARE(index, static_cast<int>(inOrder.size()));
            inOrder.push_back(describe(page));
        });
        QCOMPARE(static_cast<int>(inOrder.size()), doc.pageCount());
        QCOMPARE(doc.cachedPageCount(), 0);   // going through in order keeps nothing

        // The fixture must hold pages that start inside a row going on from the page before.
        int continued = 0;
        for (int page = 0; page < doc.pageCount(); ++page) {
            const auto memos = doc.findAll(page, QStringLiteral("Obs"));
            const auto names = doc.findAll(page, QStringLiteral("Nome"));
            // A page that starts with a new row has the name at 30 mm and its memo at 30.5 mm, so
            // it is not counted. On a continued page the memo's rest comes first and the next name
            // lies below it, or there is no name at all.
            if (!memos.empty() && (names.empty() || memos.front()->box.top() < names.front()->box.top())) ++continued;
        }
        // The eight long memos each run over a page end, so five leaves some slack for differing
        // font metrics.
        QVERIFY2(continued >= 5, qPrintable(QString::number(continued)));

        std::vector<int> order(static_cast<std::size_t>(doc.pageCount()));
        std::iota(order.begin(), order.end(), 0);
        // The fixed seed gives the same order on every run with a given standard library, so a
        // failure can be repeated. Jumping about makes pages start from their own saved beginning
        // rather than from the page before.
        std::shuffle(order.begin(), order.end(), std::mt19937(12));
        for (int page : order) QCOMPARE(describe(doc.pageAt(page)), inOrder.at(static_cast<std::size_t>(page)));
        // The page count is filled in on every page, however it was reached.
        QCOMPARE(namesOf(doc, order.front(), QStringLiteral("Total")), QStringList{QStringLiteral("de %1").arg(doc.pageCount())});
    }

    void onlyTheLastPagesAskedForAreKept()
    {
        MemoryTable table;
        // Twelve full pages: 49 rows each, with none left over.
        fillRows(table, 49 * 12);
        Report report;
        buildReport(report, &table);
        int headersPlaced = 0;
        int reportHooks = 0;
        // The header is placed once for each page laid out, so this counter measures layout work.
        // The hooks run again whenever a page is laid out later, so the counters they capture by
        // reference have to outlive the document.
        report.pageHeader.beforePrint = [&](Band&) { ++headersPlaced; };
        report.beforePrint = [&](Report&) { ++reportHooks; };
        const Document doc = layoutReport(report);
        QCOMPARE(doc.pageCount(), 12);
        QCOMPARE(headersPlaced, 12);   // the pass that finds the pages

        // Returns how many pages were laid out while ask ran: 0 means that the answer came from
        // the kept pages.
        const auto layoutsFor = [&](auto&& ask) {
            const int before = headersPlaced;
            ask();
            return headersPlaced - before;
        };
        const LaidOutPage* fifth = nullptr;
        QCOMPARE(layoutsFor([&] { fifth = &doc.pageAt(5); }), 1);
        // The same address, not just equal contents, shows that the kept page was handed out
        // again.
        QCOMPARE(layoutsFor([&] { QCOMPARE(&doc.pageAt(5), fifth); }), 0);
        // Fewer than cachedPages others since: still kept, at the same place.
        QCOMPARE(layoutsFor([&] { for (int page : {9, 0, 3}) doc.pageAt(page); }), 3);
        QCOMPARE(layoutsFor([&] { QCOMPARE(&doc.pageAt(5), fifth); }), 0);
        QCOMPARE(fifth->items.size(), doc.pageAt(5).items.size());
        // Going over every page out of order never keeps more than the bound.
        for (int page : {11, 2, 7, 1, 10, 4, 8, 6}) {
            doc.pageAt(page);
            QVERIFY(doc.cachedPageCount() <= Document::cachedPages);
        }
        QCOMPARE(doc.cachedPageCount(), Document::cachedPages);
        QCOMPARE(layoutsFor([&] { doc.pageAt(5); }), 1);   // pushed out by the others: laid out again
        // Both ends of the range count: 3, 4, 5 and 6. Page 5 was asked for just before and is
        // laid out again all the same, so going through in order does not draw on the kept pages.
        QCOMPARE(layoutsFor([&] { doc.forEachPage([](int, const LaidOutPage&) {}, 3, 6); }), 4);
        QCOMPARE(reportHooks, 1);   // the report's own hook belongs to the layout, not to each page
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, doc.pageAt(12));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, doc.pageAt(-1));
    }

    void unknownFieldIsReportedByName()
    {
        MemoryTable table;
        fillRows(table, 1);
        Report report;
        buildReport(report, &table);
        // The table is valid and only this element's field is unknown, so the error has to come
        // from the layout looking the field up.
        report.detail.add(Element::dataText(QStringLiteral("X"), QRectF(0, 0, 10, 4), QStringLiteral("NAO_EXISTE"),
                                            reportFont(QStringLiteral("Arial"), 9)));
        try {
            layoutReport(report);
            QFAIL("no error");
        } catch (const kalvo::Error& e) {
            QVERIFY(QString::fromUtf8(e.what()).contains(QStringLiteral("NAO_EXISTE")));
        }
    }

    void landscapeTurnsThePage()
    {
        Report report;
        report.setOrientation(QPageLayout::Landscape);
        // With the sides swapped and the 10 mm margins kept, 297 - 20 = 277 and 210 - 20 = 190.
        QCOMPARE(report.printableWidth(), 277.0);
        QCOMPARE(report.printableHeight(), 190.0);
        report.pageFooter.height = 10;
        report.pageFooter.add(Element::label(QStringLiteral("F"), QRectF(0, 0, 10, 0), QStringLiteral("f"),
                                             reportFont(QStringLiteral("Arial"), 9)));
        const Document doc = layoutReport(report);
        QCOMPARE(doc.pageSizeMm(), QSizeF(297, 210));
        QCOMPARE(doc.find(0, QStringLiteral("F"))->box.top(), 210.0 - 20);
    }

    void pageImageDrawsWhereTheLayoutSays()
    {
        Report report;
        report.pageHeader.height = 40;
        // The line lies at 10 + 20 = 30 mm, which is row 120 at 4 pixels per mm. Its 2 pt are
        // about 0.7 mm or 3 pixels, so row 110 must stay white, as must column 30, left of the
        // margin that ends at column 40.
        report.pageHeader.add(Element::line(QStringLiteral("L"), QRectF(0, 20, 190, 0), 2));
        QImage logo(40, 20, QImage::Format_RGB32);
        logo.fill(Qt::red);
        // The logo is 2:1 and its box 3:1. Keeping the proportions would leave part of the box
        // white, so a red pixel near the box's right end shows the stretching.
        report.pageHeader.add(Element::picture(QStringLiteral("Logo"), QRectF(0, 0, 30, 10), logo));
        // A null image must pass through layout and drawing without stopping the rest of the page.
        report.pageHeader.add(Element::picture(QStringLiteral("Broken"), QRectF(50, 0, 30, 10), QImage()));
        const Document doc = layoutReport(report);
        const double scale = 4;   // px per mm
        const QImage page = renderPageImage(doc, 0, scale);
        QCOMPARE(page.size(), QSize(840, 1188));
        // The 2 pt line at 30 mm from the top, from 10 mm to 200 mm across.
        QCOMPARE(QColor(page.pixel(400, 120)).lightness() < 60, true);
        QCOMPARE(QColor(page.pixel(400, 110)).lightness(), 255);
        QCOMPARE(QColor(page.pixel(30, 120)).lightness(), 255);
        // The logo is stretched to its 30 × 10 mm box at (10, 10) mm.
        QCOMPARE(QColor(page.pixel(41 + 4 * 28, 41 + 4 * 8)), QColor(Qt::red));
        // The box ends at (10 + 30) × 4 = 160 pixels, and this pixel is at 165.
        QCOMPARE(QColor(page.pixel(41 + 4 * 31, 41)), QColor(Qt::white));
        // A page that does not exist is blank, not a crash.
        QVERIFY(!renderPageImage(doc, 5, 1).isNull());
    }

    void pdfHoldsEachPagesText()
    {
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (pdftotext.isEmpty()) QSKIP("pdftotext is not installed");
        MemoryTable table;
        fillRows(table, 60);
        Report report;
        report.title = QStringLiteral("Listagem de teste");
        buildReport(report, &table);
        const Document doc = layoutReport(report);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("r.pdf"));
        writePdf(doc, pdf);
        kalvo::test::savePdf(doc, QStringLiteral("report_layout"));

        QProcess process;
        process.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY(process.waitForFinished(30000));
        // pdftotext writes a form feed after each page, so two pages split into three parts.
        const QStringList pages = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\f'));
        QCOMPARE(pages.size(), 3);   // two pages and what follows the last form feed
        // Row 48 is the 49th and last row of the first page, so this pair of checks pins the page
        // break exactly.
        QVERIFY(pages[0].contains(QStringLiteral("row 48")));
        QVERIFY(!pages[0].contains(QStringLiteral("row 49")));
        QVERIFY(pages[1].contains(QStringLiteral("row 59")));
        QVERIFY(pages[1].contains(QStringLiteral("Página: 2")));
        QVERIFY(pages[0].contains(QStringLiteral("de 2")));

        // A file that cannot be created has to end in an error, not in a silently missing PDF.
        QVERIFY_THROWS_EXCEPTION(kalvo::Error, writePdf(doc, dir.filePath(QStringLiteral("no/such/dir/r.pdf"))));
    }

    void aRangeOfPagesIsDrawnAlone()
    {
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (pdftotext.isEmpty()) QSKIP("pdftotext is not installed");
        MemoryTable table;
        fillRows(table, 49 * 3);
        Report report;
        buildReport(report, &table);
        const Document doc = layoutReport(report);
        QCOMPARE(doc.pageCount(), 3);
        QTemporaryDir dir;
        // Takes zero-based page indexes, both included, and returns the numbers printed in the
        // footers of the pages drawn.
        const auto pagesDrawn = [&](int first, int last) {
            const QString pdf = dir.filePath(QStringLiteral("range%1-%2.pdf").arg(first).arg(last));
            {
                // The inner scope destroys the writer before pdftotext opens the file.
                QPdfWriter writer(pdf);
                paintDocument(doc, writer, first, last);
            }
            QProcess process;
            process.start(pdftotext, {pdf, QStringLiteral("-")});
            process.waitForFinished(30000);
            QStringList pages = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\f'));
            pages.removeLast();   // what follows the last form feed
            QStringList numbers;
            for (const QString& page : pages)
                numbers << QRegularExpression(QStringLiteral("Página: (\\d+)")).match(page).captured(1);
            return numbers;
        };
        // Pages keep their numbers from the whole document: the first page of this PDF is still
        // numbered 2.
        QCOMPARE(pagesDrawn(1, 2), (QStringList{QStringLiteral("2"), QStringLiteral("3")}));
        QCOMPARE(pagesDrawn(2, 7), QStringList{QStringLiteral("3")});   // a range past the end stops at the last
        // The largest int stands for "to the end". A bound worked out as last + 1 would overflow
        // here.
        QCOMPARE(pagesDrawn(0, std::numeric_limits<int>::max()).size(), 3);
    }

    void printingWithoutAPrinterSaysSo()
    {
        // With a printer present, the call below could really print.
        if (!QPrinterInfo::availablePrinterNames().isEmpty()) QSKIP("this machine has printers");
        Report report;
        const Document doc = layoutReport(report);
        try {
            printDocument(doc);
            QFAIL("printed without a printer");
        } catch (const kalvo::Error& e) {
            QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("Nenhuma impressora instalada."));
        }
        // A scripted printer takes the very document, and the script ends with its scope.
        {
            // -1 can't be a page count, so it tells a script that was never called from one given
            // an empty document.
            int pages = -1;
            PrintScript script([&](const Document& printed) { pages = printed.pageCount(); return true; });
            QVERIFY(printDocument(doc));
            QCOMPARE(pages, 1);
        }
        // The error is back once the script is destroyed, so no script leaks into later tests.
        QVERIFY_THROWS_EXCEPTION(kalvo::Error, printDocument(doc));
    }
};

// A class with Q_OBJECT in a .cpp file needs its moc output included after the class. That include
// stands outside the namespace because moc writes the qualified names itself.
KALVO_TEST_SUITE(TestReportLayout)

} // namespace tst_report_layout

#include "tst_report_layout.moc"
