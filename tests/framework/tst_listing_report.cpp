// The automatic listing of a grid, read from its laid-out pages: the default page (logo, title,
// footer), the columns taken from the three kinds of grid with their widths and alignments, the
// turn to landscape and the columns left out, and the print command of a list window opening the
// preview. With KALVO_SCREENSHOT_DIR set the listings are also written there as PDF files.
#include "error_capture.h"
#include "report_checks.h"
#include "data/memory_table.h"
#include "fixture_screens.h"
#include "report/layout.h"
#include "report/render.h"
#include "report/units.h"
#include "report_banner.h"
#include "suite_main.h"
#include "test_session.h"
#include "tf_listagem5.h"
#include "tf_preview.h"
#include "ui/data_grid.h"
#include "ui/editable_grid.h"
#include "ui/error_routing.h"
#include "window_checks.h"
#include <QDir>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

// The suite's own namespace: the suites of an executable are compiled a few to a unit.
namespace tst_listing_report {

using namespace kalvo;
using kalvo::data::FieldKind;
using kalvo::framework::TF_Listagem5;
using kalvo::framework::TF_Relatorio_Default5;
using kalvo::report::Document;
using kalvo::report::PlacedItem;
using kalvo::report::PlacedKind;
using kalvo::report::pxToMm;
using kalvo::ui::GridColumn;

namespace {

// Millimetres, like all boxes of a laid-out page. With this margin on both sides a portrait page
// of 210 by 297 mm leaves a band 190 mm wide, and a landscape page one of 277 mm.
constexpr double kMargin = 10;
// The layout is given this time instead of reading the clock, so the printed date can be compared
// exactly. Day and month differ and several parts are below 10, so a swapped order or a lost
// leading zero would show: 05/03/2024 14:07:09.
const QDateTime kPrintedAt(QDate(2024, 3, 5), QTime(14, 7, 9));

// Positions are sums of converted pixels, so they are compared with an absolute tolerance of a
// millionth of a millimetre. It absorbs rounding but still tells apart boxes that are one pixel
// off.
bool near(double a, double b) { return std::abs(a - b) < 1e-6; }

// The company is set by a database function called inside a SELECT, so opening the query is what
// makes the change and its result row is not read. It acts on the session's connection and
// therefore has to run before the report that depends on it is laid out.
void setCompany(test::EmbeddedSession& session, int company)
{
    data::Query set(session.connection(), QStringLiteral("SELECT pkg_kalvo_set_empresa(%1) AS R").arg(company));
    set.open();
}

// The rows a grid lists: one field of each kind.
struct Rows {
    // Must stay declared before the source, whose initializer takes its address. Members are built
    // in this order and destroyed in reverse, so the source does not outlive its table.
    data::MemoryTable table;
    data::DataSource source{&table};

    // Fills the table with rows numbered from 1, so row 2 holds 2, "Item 2" and 3.0. A count of 0
    // leaves the fields defined and the dataset created but without rows. FOTO is never given a
    // value.
    explicit Rows(int count = 3)
    {
        table.addFieldDef(QStringLiteral("CODIGO"), FieldKind::Integer);
        table.addFieldDef(QStringLiteral("NOME"), FieldKind::Text, 40);
        table.addFieldDef(QStringLiteral("PESO"), FieldKind::Float);
        table.addFieldDef(QStringLiteral("DATA"), FieldKind::DateTime);
        table.addFieldDef(QStringLiteral("FOTO"), FieldKind::Blob);
        table.createDataset();
        for (int i = 1; i <= count; ++i) {
            table.append();
            table.fieldByName(QStringLiteral("CODIGO")).setValue(i);
            table.fieldByName(QStringLiteral("NOME")).setValue(QStringLiteral("Item %1").arg(i));
            table.fieldByName(QStringLiteral("PESO")).setValue(i * 1.5);
            // The remainder keeps the day between 1 and 28, valid in any month: row 1 gets 2
            // January, row 27 gets the 28th and row 28 starts again at the 1st.
            table.fieldByName(QStringLiteral("DATA")).setValue(QDateTime(QDate(2024, 1, i % 28 + 1), QTime()));
            table.post();
        }
        // Appending leaves the cursor at the end. Tests that check the cursor start from the first
        // row.
        table.first();
    }
};

// Builds text columns titled "Col " plus the field name, so a title on the page can be told from
// the data and traced to its column. Fields beyond the end of the widths list get 64 px.
QList<GridColumn> columnsOf(const QStringList& fields, const QList<int>& widths)
{
    QList<GridColumn> columns;
    for (qsizetype i = 0; i < fields.size(); ++i)
        columns << GridColumn::text(fields.at(i), QStringLiteral("Col ") + fields.at(i), widths.value(i, 64));
    return columns;
}

// The fields of the first row of a page, left to right.
QStringList printedFields(const Document& doc, int page = 0)
{
    // Works from the placed items instead of the report's definition, so it tells what really
    // reached the page. Cells are identified by item name and not by their text, and the result is
    // empty when the page has no data cells.
    std::vector<const PlacedItem*> texts;
    for (const auto& item : doc.pageAt(page).items)
        if (item.source == report::ElementKind::DataText) texts.push_back(&item);
    if (texts.empty()) return {};
    const double firstRow = (*std::min_element(texts.begin(), texts.end(), [](auto* a, auto* b) {
                                return a->box.top() < b->box.top();
                            }))->box.top();
    // Cells of one row share the same top, so keeping those level with the topmost cell drops the
    // later rows. Sorting by the left edge afterwards makes the result independent of the order in
    // which the items were placed.
    std::erase_if(texts, [&](auto* item) { return !near(item->box.top(), firstRow); });
    std::sort(texts.begin(), texts.end(), [](auto* a, auto* b) { return a->box.left() < b->box.left(); });
    QStringList names;
    for (const PlacedItem* item : texts) names << item->name.mid(QStringLiteral("QRDBText_").size());
    return names;
}

} // namespace

// Qt Test runs the private slots as tests in the order declared here. A slot ending in _data is
// not a test of its own: it supplies the rows for the slot of the same name without the suffix.
class tst_ListingReport : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void defaultPage();
    void logo_data();
    void logo();
    void listingFromDataGrid();
    void alignmentByGridAndKind_data();
    void alignmentByGridAndKind();
    void bandedViewPrintsVisibleColumnsOnly();
    void columnWithoutItsFieldPrintsEmpty();
    void orientationAndColumnsLeftOut_data();
    void orientationAndColumnsLeftOut();
    void emptyDatasetStillPrintsOnePage();
    void gridWithoutDataset();
    void rowsFlowOverPages();
    void printCommandOpensThePreview();
    void eachKindOfGridPrintsItsColumns();
    void bannerFromTheInstallation();
};

// Lays out the base report without any grid and checks its fixed parts from top to bottom. The
// session is created first and so destroyed last, after the report that reads the company's logo
// through it.
void tst_ListingReport::defaultPage()
{
    test::EmbeddedSession session;
    setCompany(session, 1);
    TF_Relatorio_Default5 rep;
    rep.QRLabel1->text = QStringLiteral("Relatório de Teste");
    const Document doc = report::layoutReport(rep.QuickRep, kPrintedAt);
    kalvo::test::savePdf(doc, QStringLiteral("relatorio_default5"));

    QCOMPARE(doc.pageCount(), 1);   // printed also when empty
    QCOMPARE(doc.title, QStringLiteral("Visualização"));
    QCOMPARE(doc.page.orientation(), QPageLayout::Portrait);
    QVERIFY(near(doc.pageSizeMm().width(), 210) && near(doc.pageSizeMm().height(), 297));

    const PlacedItem* image = doc.find(0, QStringLiteral("QRImage1"));
    QVERIFY(image);
    // The box starts at the corner of the printable area: band positions are relative to the
    // margins, while placed items are measured from the edge of the paper.
    QCOMPARE(image->box, QRectF(kMargin, kMargin, pxToMm(145), pxToMm(47)));
    QVERIFY(image->stretch);
    QVERIFY(!image->image.isNull());   // company 1 has a logo

    const PlacedItem* title = doc.find(0, QStringLiteral("QRLabel1"));
    QVERIFY(title);
    QCOMPARE(title->text, QStringLiteral("Relatório de Teste"));
    // The right edge of the band is 210 - 10 = 200 mm.
    QVERIFY(near(title->box.right(), 200));   // right-aligned to the band
    // The mask removes the vertical flags, so the comparison holds whatever vertical alignment the
    // label has.
    QCOMPARE(title->alignment & Qt::AlignHorizontal_Mask, Qt::Alignment(Qt::AlignRight));
    QCOMPARE(title->font.pointSizeF(), 14.0);
    // The header band is 56 px high here. The title and the line have to stay inside it, or they
    // would run into whatever is printed below.
    QVERIFY(title->box.bottom() <= kMargin + pxToMm(56));

    const PlacedItem* line = doc.find(0, QStringLiteral("QRShape2"));
    QVERIFY(line && line->kind == PlacedKind::Line);
    QVERIFY(near(line->box.left(), kMargin) && near(line->box.width(), 190));
    QVERIFY(line->box.top() < kMargin + pxToMm(56));

    // The footer sits on the bottom margin: its line on top, then one line of texts.
    const double footerTop = 297 - kMargin - pxToMm(33);
    const PlacedItem* rodape = doc.find(0, QStringLiteral("ShapeRodape"));
    QVERIFY(rodape);
    QVERIFY(near(rodape->box.top(), footerTop) && near(rodape->box.width(), 190));
    const QDateTime printedAt = kPrintedAt;
    const struct {
        const char* name;
        QString text;
    } footer[] = {
        {"QRLabel4", framework::reportBanner()},
        {"QRLabel5", QStringLiteral("Emissão:")},
        {"QRSysData1", printedAt.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"))},
        {"QRLabel6", QStringLiteral("Página:")},
        {"QRSysData2", QStringLiteral("1")},
    };
    // Starts just left of the margin and then moves to the right edge of the text last checked.
    // The table above must therefore list the footer texts from left to right.
    double previousRight = kMargin - 1e-6;
    for (const auto& f : footer) {
        const PlacedItem* item = doc.find(0, QLatin1String(f.name));
        QVERIFY2(item, f.name);
        QCOMPARE(item->text, f.text);
        QVERIFY2(item->box.top() > footerTop && item->box.bottom() <= 297 - kMargin + 1e-6, f.name);
        QVERIFY2(item->box.left() >= previousRight - 1e-6, f.name);   // side by side, no overlap
        previousRight = item->box.right();
    }
    QVERIFY(near(doc.find(0, QStringLiteral("QRSysData2"))->box.right(), 200));
    QVERIFY(rep.QRImage1->tag == 1);
}

// The first row carries no statement, so the stored logo is used as it is. The other two give the
// two ways to end up without a picture: no value at all, and a value that cannot be decoded.
void tst_ListingReport::logo_data()
{
    QTest::addColumn<QString>("logoSql");   // how the company's logo is changed first
    QTest::addColumn<bool>("hasImage");
    QTest::newRow("stored logo") << QString() << true;
    QTest::newRow("no logo") << QStringLiteral("UPDATE kalvo_fis.EMPRESA SET LOGOTIPO = NULL WHERE CODIGO_EMPRESA = 1") << false;
    QTest::newRow("corrupt logo") << QStringLiteral("UPDATE kalvo_fis.EMPRESA SET LOGOTIPO = :p1 WHERE CODIGO_EMPRESA = 1") << false;
}

void tst_ListingReport::logo()
{
    QFETCH(QString, logoSql);
    QFETCH(bool, hasImage);
    test::EmbeddedSession session;
    setCompany(session, 1);
    // The logo is read before any change, because the end of the test stores it again. An empty
    // one fails at once, since neither the "stored logo" row nor the final check would mean
    // anything with it.
    data::Query stored(session.connection(), QStringLiteral("SELECT LOGOTIPO FROM kalvo_fis.EMPRESA WHERE CODIGO_EMPRESA = 1"));
    stored.open();
    const QByteArray original = stored.fieldByName(QStringLiteral("LOGOTIPO")).asBlob();
    QVERIFY(!original.isEmpty());
    if (!logoSql.isEmpty()) {
        QVariantList values;
        // The bytes begin with the signature of a PNG file but continue as plain text, so a check
        // of the first bytes alone would accept them and the failure comes only when decoding the
        // picture.
        if (logoSql.contains(QStringLiteral(":p1"))) values << QByteArray("\x89PNG\r\n\x1a\n this is no picture at all");
        session.exec(logoSql, values);
    }
    TF_Listagem5 rep;
    Document doc;
    // A logo that cannot be read must not stop the listing. An exception from the layout is turned
    // into a failure of this row that shows its message.
    try {
        doc = report::layoutReport(rep.QuickRep, kPrintedAt);
    } catch (const std::exception& e) {
        QFAIL(e.what());
    }
    const PlacedItem* image = doc.find(0, QStringLiteral("QRImage1"));
    QVERIFY(image);
    QCOMPARE(!image->image.isNull(), hasImage);
    // The box keeps its full size with or without a picture, so a missing logo does not move the
    // rest of the header.
    QCOMPARE(image->box.size(), QSizeF(pxToMm(145), pxToMm(61)));

    // Fetched once per report: the logo stored again reaches a new report, not this one.
    if (!hasImage) {
        session.exec(QStringLiteral("UPDATE kalvo_fis.EMPRESA SET LOGOTIPO = :p1 WHERE CODIGO_EMPRESA = 1"), {original});
        QVERIFY(report::layoutReport(rep.QuickRep, kPrintedAt).find(0, QStringLiteral("QRImage1"))->image.isNull());
        // Declared after the logo has been stored again, this second report does its own fetch.
        // Comparing it with the first one shows that the missing picture came from what the report
        // had kept and not from the database.
        TF_Listagem5 fresh;
        QVERIFY(!report::layoutReport(fresh.QuickRep, kPrintedAt).find(0, QStringLiteral("QRImage1"))->image.isNull());
    }
}

// Follows one listing from the grid to the page: CriaRelatorio takes the columns, the title is set
// on the report, and the layout walks the rows. The checks then go through header, footer, column
// titles and detail rows.
void tst_ListingReport::listingFromDataGrid()
{
    test::EmbeddedSession session;
    Rows rows;
    ui::DataGrid grid;
    grid.setDataSource(&rows.source);
    grid.setColumns(columnsOf({QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("PESO")}, {60, 200, 80}));
    grid.setColumnVisible(1, false);   // hidden in the grid, printed all the same
    // The cursor is put on a row that is neither the first nor the last, so a layout that left it
    // at either end of the table would be noticed.
    rows.table.moveTo(2);

    TF_Listagem5 rep;
    rep.CriaRelatorio(grid);
    rep.QRLabel1->text = QStringLiteral("Listagem Itens");
    const Document doc = report::layoutReport(rep.QuickRep, kPrintedAt);
    kalvo::test::savePdf(doc, QStringLiteral("listagem_data_grid"));
    QCOMPARE(rows.table.currentRow(), 2);   // printing moves no cursor

    QCOMPARE(doc.pageCount(), 1);
    QCOMPARE(doc.page.orientation(), QPageLayout::Portrait);
    // Header: 66 px, the title lower, a taller logo and no line of its own.
    QVERIFY(near(doc.find(0, QStringLiteral("QRLabel1"))->box.top(), kMargin + pxToMm(40)));
    QVERIFY(near(doc.find(0, QStringLiteral("QRImage1"))->box.height(), pxToMm(61)));
    QVERIFY(!doc.find(0, QStringLiteral("QRShape2")));
    QVERIFY(!doc.find(0, QStringLiteral("ShapeRodape")));
    // The footer band's own frame along its top edge, the texts 4 px below it.
    const double footerTop = 297 - kMargin - pxToMm(33);
    const PlacedItem* frame = doc.find(0, QStringLiteral("QRBand4"));
    QVERIFY(frame && frame->kind == PlacedKind::Line);
    QVERIFY(near(frame->box.top(), footerTop) && near(frame->box.width(), 190));
    for (const char* name : {"QRLabel4", "QRLabel5", "QRSysData1", "QRLabel6", "QRSysData2"})
        QVERIFY2(near(doc.find(0, QLatin1String(name))->box.top(), footerTop + pxToMm(4)), name);

    // The column titles: silver band of 20 px under the header, one bold title per column.
    const double headerBottom = kMargin + pxToMm(66);
    const PlacedItem* silver = doc.find(0, QStringLiteral("ColumnHeaderBand1"));
    QVERIFY(silver && silver->kind == PlacedKind::Fill);
    QCOMPARE(silver->color, QColor(192, 192, 192));
    QCOMPARE(silver->box, QRectF(kMargin, headerBottom, 190, pxToMm(20)));
    // Columns start 1 px from the band's edge with 10 px between them: 1, then 1 + 60 + 10 = 71,
    // then 71 + 200 + 10 = 281. The middle column keeps its place although the grid hides it.
    const struct {
        const char* field;
        double leftPx;
        double widthPx;
        Qt::Alignment alignment;
    } expected[] = {
        {"CODIGO", 1, 60, Qt::AlignRight},
        {"NOME", 71, 200, Qt::AlignLeft},
        {"PESO", 281, 80, Qt::AlignRight},
    };
    for (const auto& e : expected) {
        const QString field = QLatin1String(e.field);
        const PlacedItem* title = doc.find(0, QStringLiteral("QRLabel_") + field);
        const PlacedItem* text = doc.find(0, QStringLiteral("QRDBText_") + field);
        QVERIFY2(title && text, e.field);
        QCOMPARE(title->text, QStringLiteral("Col ") + field);
        QVERIFY(title->font.bold());
        QVERIFY(title->box.top() >= headerBottom && title->box.bottom() <= headerBottom + pxToMm(20) + 1e-6);
        QVERIFY2(near(title->box.left(), kMargin + pxToMm(e.leftPx)) && near(title->box.width(), pxToMm(e.widthPx)), e.field);
        // A cell must share the left edge and width of its title, otherwise values would drift
        // away from their headings.
        QVERIFY2(near(text->box.left(), title->box.left()) && near(text->box.width(), title->box.width()), e.field);
        QCOMPARE(title->alignment & Qt::AlignHorizontal_Mask, e.alignment);
        QCOMPARE(text->alignment & Qt::AlignHorizontal_Mask, e.alignment);
    }
    // One white detail band of 17 px per row, right under the titles.
    const auto details = doc.findAll(0, QStringLiteral("DetailBand1"));
    QCOMPARE(details.size(), std::size_t(3));
    QCOMPARE(details.front()->color, QColor(Qt::white));
    QVERIFY(near(details.front()->box.top(), headerBottom + pxToMm(20)));
    QVERIFY(near(details.front()->box.height(), pxToMm(17)));

    const QStringList texts = doc.texts(0);
    for (const QString& t : {QStringLiteral("Listagem Itens"), QStringLiteral("Item 1"), QStringLiteral("Item 3"),
                             QStringLiteral("Col NOME")})
        QVERIFY2(texts.contains(t), qPrintable(t));
    // The filter matches any text that contains "Item " with its space. The title "Listagem Itens"
    // does not, so the count is exactly the three rows.
    QCOMPARE(texts.filter(QStringLiteral("Item ")).size(), 3);
}

// Holds the alignment rule as a table. Numbers go right from both kinds of grid and the blob goes
// left from both, while text and dates go left from a data grid and right from a table view.
void tst_ListingReport::alignmentByGridAndKind_data()
{
    QTest::addColumn<bool>("dataGrid");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("alignment");
    const struct {
        const char* field;
        Qt::Alignment dataGrid;
        Qt::Alignment tableView;
    } cases[] = {
        {"CODIGO", Qt::AlignRight, Qt::AlignRight},
        {"PESO", Qt::AlignRight, Qt::AlignRight},
        {"NOME", Qt::AlignLeft, Qt::AlignRight},
        {"DATA", Qt::AlignLeft, Qt::AlignRight},
        {"FOTO", Qt::AlignLeft, Qt::AlignLeft},
    };
    for (const auto& c : cases) {
        // The alignments are stored as int because the data column is declared with that type, and
        // the test converts the flags it reads from the page in the same way.
        QTest::addRow("data grid %s", c.field) << true << QString::fromLatin1(c.field) << int(c.dataGrid);
        QTest::addRow("table view %s", c.field) << false << QString::fromLatin1(c.field) << int(c.tableView);
    }
}

// Prints a single column, so the alignment found can come only from the field's kind and the grid
// it was taken from. Both widgets are created, but just the one named by the data row is filled
// and handed to the report.
void tst_ListingReport::alignmentByGridAndKind()
{
    QFETCH(bool, dataGrid);
    QFETCH(QString, field);
    QFETCH(int, alignment);
    test::EmbeddedSession session;
    Rows rows(1);
    TF_Listagem5 rep;
    ui::DataGrid grid;
    ui::EditableGrid view;
    if (dataGrid) {
        grid.setDataSource(&rows.source);
        grid.setColumns(columnsOf({field}, {100}));
        rep.CriaRelatorio(grid);
    } else {
        view.setDataSource(&rows.source);
        view.setColumns(columnsOf({field}, {100}));
        rep.CriaRelatorio(view, TF_Listagem5::GridView::Table);
    }
    const Document doc = report::layoutReport(rep.QuickRep, kPrintedAt);
    const PlacedItem* title = doc.find(0, QStringLiteral("QRLabel_") + field);
    const PlacedItem* text = doc.find(0, QStringLiteral("QRDBText_") + field);
    QVERIFY(title && text);
    QCOMPARE(int(text->alignment & Qt::AlignHorizontal_Mask), alignment);
    QCOMPARE(int(title->alignment & Qt::AlignHorizontal_Mask), alignment);
}

// The same columns go through both variants with NOME marked invisible. The table variant prints
// it regardless and the banded one leaves it out.
void tst_ListingReport::bandedViewPrintsVisibleColumnsOnly()
{
    test::EmbeddedSession session;
    Rows rows;
    QList<GridColumn> columns = columnsOf({QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("PESO")}, {60, 200, 80});
    columns[1].visible = false;
    for (auto variant : {TF_Listagem5::GridView::Table, TF_Listagem5::GridView::Banded}) {
        ui::EditableGrid view;
        // Bands are set for both variants, so the difference in the result comes from the variant
        // passed to CriaRelatorio and not from the state of the grid.
        view.setBands({QStringLiteral("Banda")});
        view.setDataSource(&rows.source);
        view.setColumns(columns);
        TF_Listagem5 rep;
        rep.CriaRelatorio(view, variant);
        const Document doc = report::layoutReport(rep.QuickRep, kPrintedAt);
        const QStringList expected = variant == TF_Listagem5::GridView::Banded
                                         ? QStringList{QStringLiteral("CODIGO"), QStringLiteral("PESO")}
                                         : QStringList{QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("PESO")};
        QCOMPARE(printedFields(doc), expected);
        // The second printed column follows the first at 10 px, whatever was left out.
        QVERIFY(near(doc.find(0, QStringLiteral("QRLabel_") + expected.at(1))->box.left(), kMargin + pxToMm(71)));
    }
}

// SEM_CAMPO is not a field of the dataset. Its column must still print a title and one blank cell
// per row, and must not disturb the columns after it.
void tst_ListingReport::columnWithoutItsFieldPrintsEmpty()
{
    test::EmbeddedSession session;
    Rows rows(2);
    ui::DataGrid grid;
    grid.setDataSource(&rows.source);
    grid.setColumns(columnsOf({QStringLiteral("CODIGO"), QStringLiteral("SEM_CAMPO"), QStringLiteral("NOME")}, {60, 80, 100}));
    TF_Listagem5 rep;
    rep.CriaRelatorio(grid);
    Document doc;
    try {
        doc = report::layoutReport(rep.QuickRep, kPrintedAt);
    } catch (const std::exception& e) {
        QFAIL(e.what());
    }
    const QStringList texts = doc.texts(0);
    QVERIFY(texts.contains(QStringLiteral("Col SEM_CAMPO")));
    // The text of the last row in the column after the missing one shows that the printing went on
    // past the gap, both across and down.
    QVERIFY(texts.contains(QStringLiteral("Item 2")));
    const auto cells = doc.findAll(0, QStringLiteral("QRDBText_SEM_CAMPO"));
    QCOMPARE(cells.size(), std::size_t(2));
    QVERIFY(cells.front()->text.isEmpty());
    // The column without a field still takes up its 80 px: NOME starts at 1 + 60 + 10 + 80 + 10 =
    // 161 px.
    QVERIFY(near(doc.find(0, QStringLiteral("QRLabel_NOME"))->box.left(), kMargin + pxToMm(1 + 60 + 10 + 80 + 10)));
}

void tst_ListingReport::orientationAndColumnsLeftOut_data()
{
    QTest::addColumn<QList<int>>("widths");   // of the columns CODIGO, NOME, PESO, DATA in that order
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<QStringList>("printed");
    const QString a = QStringLiteral("CODIGO"), b = QStringLiteral("NOME"), c = QStringLiteral("PESO"), d = QStringLiteral("DATA");
    // 1 px before the first column, 10 px between columns; the portrait band is 718 px wide.
    QTest::newRow("fits portrait to the last pixel") << QList<int>{300, 407} << false << QStringList{a, b};
    QTest::newRow("one pixel more turns the page") << QList<int>{300, 408} << true << QStringList{a, b};
    QTest::newRow("one column more turns the page") << QList<int>{300, 407, 20} << true << QStringList{a, b, c};
    // The landscape band holds 718 + 328 = 1046 px. CODIGO ends at 601; NOME would end at 1111 and
    // is left out without using up any room, so PESO starts at 611 and ends at 911; DATA would
    // then end at 1121 and is left out too.
    QTest::newRow("too wide even landscape, a narrower one still fits")
        << QList<int>{600, 500, 300, 200} << true << QStringList{a, c};
    // CODIGO alone would end at 1101 px, beyond the 1046 of a landscape page. Leaving it out does
    // not turn the page back to portrait, although the 200 px of NOME would fit there.
    QTest::newRow("first column too wide for any page") << QList<int>{1100, 200} << true << QStringList{b};
}

void tst_ListingReport::orientationAndColumnsLeftOut()
{
    QFETCH(QList<int>, widths);
    QFETCH(bool, landscape);
    QFETCH(QStringList, printed);
    test::EmbeddedSession session;
    Rows rows(2);
    ui::DataGrid grid;
    grid.setDataSource(&rows.source);
    const QStringList fields{QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("PESO"), QStringLiteral("DATA")};
    // The fields are cut to the number of widths given. Otherwise columnsOf would add the
    // remaining fields at its default width and change the sums the rows are built on.
    grid.setColumns(columnsOf(fields.mid(0, widths.size()), widths));
    TF_Listagem5 rep;
    // Read before CriaRelatorio, which may turn the page and move the footer texts. The value is
    // relative to the band, so the margin is added when it is compared with a position on the
    // page.
    const double portraitLeft5 = rep.QRLabel5->box.left();
    rep.CriaRelatorio(grid);
    const Document doc = report::layoutReport(rep.QuickRep, kPrintedAt);
    // The tag is a plain C string, so the QByteArray makes this a comparison of contents and not
    // of pointers.
    if (QTest::currentDataTag() == QByteArray("too wide even landscape, a narrower one still fits"))
        kalvo::test::savePdf(doc, QStringLiteral("listagem_paisagem"));

    QCOMPARE(doc.page.orientation() == QPageLayout::Landscape, landscape);
    QCOMPARE(doc.pageSizeMm().width() > doc.pageSizeMm().height(), landscape);
    QCOMPARE(printedFields(doc), printed);
    // printedFields looks at data cells alone. This loop goes over the texts of the page to make
    // sure that a column left out has not left its title behind.
    QStringList titles;
    for (const QString& f : printed) titles << QStringLiteral("Col ") + f;
    for (const QString& t : doc.texts(0))
        if (t.startsWith(QStringLiteral("Col "))) QVERIFY2(titles.contains(t), qPrintable(t));

    // The paper's width less both margins: 297 - 20 in landscape, 210 - 20 in portrait.
    const double band = landscape ? 277 : 190;
    for (const QString& f : printed) QVERIFY(doc.find(0, QStringLiteral("QRDBText_") + f)->box.right() <= kMargin + band + 1e-6);
    // The footer follows the wider page: the four texts at its right 328 px further, the page
    // number and the title still at the band's right edge.
    QVERIFY(near(doc.find(0, QStringLiteral("QRLabel5"))->box.left(), kMargin + portraitLeft5 + (landscape ? pxToMm(328) : 0)));
    QVERIFY(near(doc.find(0, QStringLiteral("QRSysData2"))->box.right(), kMargin + band));
    QVERIFY(near(doc.find(0, QStringLiteral("QRLabel1"))->box.right(), kMargin + band));
    QVERIFY(near(doc.find(0, QStringLiteral("QRBand4"))->box.width(), band));
    QVERIFY(near(doc.find(0, QStringLiteral("QRLabel4"))->box.left(), kMargin));
}

// A dataset without rows is still a dataset: header, column titles and footer are printed, and
// just the detail bands are missing. A grid with no data source, tested next, loses its titles as
// well.
void tst_ListingReport::emptyDatasetStillPrintsOnePage()
{
    test::EmbeddedSession session;
    Rows rows(0);
    ui::DataGrid grid;
    grid.setDataSource(&rows.source);
    grid.setColumns(columnsOf({QStringLiteral("CODIGO"), QStringLiteral("NOME")}, {60, 200}));
    TF_Listagem5 rep;
    rep.CriaRelatorio(grid);
    rep.QRLabel1->text = QStringLiteral("Listagem Vazia");
    const Document doc = report::layoutReport(rep.QuickRep, kPrintedAt);
    QCOMPARE(doc.pageCount(), 1);
    const QStringList texts = doc.texts(0);
    for (const QString& t : {QStringLiteral("Listagem Vazia"), QStringLiteral("Col CODIGO"), QStringLiteral("Col NOME"),
                             QStringLiteral("Emissão:"), QStringLiteral("1")})
        QVERIFY2(texts.contains(t), qPrintable(t));
    QVERIFY(printedFields(doc).isEmpty());
    QVERIFY(doc.findAll(0, QStringLiteral("DetailBand1")).empty());
}

// Both grids have a column but no data source. The report then falls back to its fixed parts, and
// the column is ignored without an error.
void tst_ListingReport::gridWithoutDataset()
{
    test::EmbeddedSession session;
    setCompany(session, 1);
    ui::DataGrid grid;
    grid.setColumns(columnsOf({QStringLiteral("CODIGO")}, {60}));
    ui::EditableGrid view;
    view.setColumns(columnsOf({QStringLiteral("CODIGO")}, {60}));
    for (int variant = 0; variant < 2; ++variant) {
        TF_Listagem5 rep;
        if (variant == 0)
            rep.CriaRelatorio(grid);
        else
            rep.CriaRelatorio(view);
        rep.QRLabel1->text = QStringLiteral("Sem Dados");
        const Document doc = report::layoutReport(rep.QuickRep, kPrintedAt);
        QCOMPARE(doc.pageCount(), 1);
        QVERIFY(doc.find(0, QStringLiteral("QRImage1")) && !doc.find(0, QStringLiteral("QRImage1"))->image.isNull());
        QStringList expected{QStringLiteral("Sem Dados"), framework::reportBanner(), QStringLiteral("Emissão:"),
                             kPrintedAt.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")), QStringLiteral("Página:"), QStringLiteral("1")};
        // The whole list is compared, in order: the title first, then the footer from left to
        // right. Any further text on the page would make this fail, so a new fixed text in the
        // report has to be added here.
        QCOMPARE(doc.texts(0), expected);
        // Nothing of the empty column bands either.
        QVERIFY(!doc.find(0, QStringLiteral("ColumnHeaderBand1")));
        QVERIFY(!doc.find(0, QStringLiteral("DetailBand1")));
    }
}

// Uses enough rows for a second page but not for a third, then checks where the break falls and
// what is repeated after it.
void tst_ListingReport::rowsFlowOverPages()
{
    test::EmbeddedSession session;
    Rows rows(60);
    ui::DataGrid grid;
    grid.setDataSource(&rows.source);
    grid.setColumns(columnsOf({QStringLiteral("CODIGO"), QStringLiteral("NOME")}, {60, 200}));
    TF_Listagem5 rep;
    rep.CriaRelatorio(grid);
    const Document doc = report::layoutReport(rep.QuickRep, kPrintedAt);
    kalvo::test::savePdf(doc, QStringLiteral("listagem_duas_paginas"));
    QCOMPARE(doc.pageCount(), 2);
    // The body of a page: 277 mm less the header (66 px), the titles (20 px) and the footer (33 px).
    const int perPage = static_cast<int>((277 - pxToMm(66 + 20 + 33)) / pxToMm(17));
    QCOMPARE(static_cast<int>(doc.findAll(0, QStringLiteral("DetailBand1")).size()), perPage);
    QCOMPARE(static_cast<int>(doc.findAll(1, QStringLiteral("DetailBand1")).size()), 60 - perPage);
    for (int page = 0; page < 2; ++page) {
        QVERIFY(doc.find(page, QStringLiteral("QRImage1")));
        QVERIFY(doc.texts(page).contains(QStringLiteral("Col NOME")));   // titles on every page
        QCOMPARE(doc.find(page, QStringLiteral("QRSysData2"))->text, QString::number(page + 1));
    }
    // Rows are numbered from 1, so the number of the last row on the first page equals the count
    // of rows there. The three checks together show that no row is lost or printed twice at the
    // break.
    QVERIFY(doc.texts(0).contains(QStringLiteral("Item %1").arg(perPage)));
    QVERIFY(doc.texts(1).contains(QStringLiteral("Item %1").arg(perPage + 1)));
    QVERIFY(!doc.texts(1).contains(QStringLiteral("Item %1").arg(perPage)));
}

// The list window with its real print command, which the fixture otherwise records.
class PrintingList : public test::TF_TesteItemLista {
public:
    // Gives the tests a public way into the protected print command, so a grid and variant of
    // their choice can be printed without the button.
    void print(const PrintTarget& target, const QString& title) { printListing(target, title); }

protected:
    void printListing(const PrintTarget& target, const QString& title) override
    {
        // The qualified name calls the base window's version directly, passing over the one the
        // fixture puts in between.
        TF_EntryGrid5::printListing(target, title);
    }
};

// Takes the path of a user: a click on the print button, the listing built from the window's own
// grid, and the preview opened as a modal window. The table is created before the window that
// shows it.
void tst_ListingReport::printCommandOpensThePreview()
{
    test::EmbeddedSession session;
    setCompany(session, 1);
    test::createTesteItem(session);
    QStringList errors;
    // Collects reported errors in the list declared above it, which therefore has to outlive it.
    // The list must still be empty after printing.
    const test::ErrorCapture capture(errors);
    PrintingList window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.B_Print->isEnabled());

    QStringList texts;
    int pages = 0;
    // Starts with the value that is not expected, so the check below cannot pass unless the
    // preview was really read.
    QPageLayout::Orientation orientation = QPageLayout::Landscape;
    // A QPointer becomes null when its object is destroyed, which is how the test can tell after
    // the click that the preview no longer exists.
    QPointer<framework::TF_Preview> seen;
    // Must be set up before the click, because the click does not return until the modal window
    // has closed. Whatever the checks need is copied out here, while the preview and its document
    // still exist.
    test::OnNextModal act([&](QWidget& modal) {
        auto* preview = qobject_cast<framework::TF_Preview*>(&modal);
        if (!preview || !preview->document()) return;
        seen = preview;
        pages = preview->document()->pageCount();
        orientation = preview->document()->page.orientation();
        texts = preview->document()->texts(0);
        test::saveScreenshot(*preview, QStringLiteral("listagem_preview"));
        // Closing comes last: it ends the modal window and lets the mouse click below return.
        preview->B_Sair->click();
    });
    QTest::mouseClick(window.B_Print, Qt::LeftButton);
    QVERIFY(act.ran);
    QVERIFY(errors.isEmpty());
    QVERIFY(!seen);   // released when it closed
    QCOMPARE(pages, 1);
    // With the 1 px at the start and three gaps of 10 the sum is 541 px, well below the 718 of a
    // portrait page.
    QCOMPARE(orientation, QPageLayout::Portrait);   // 60 + 200 + 50 + 200 px and the gaps fit
    for (const QString& t : {QStringLiteral("Listagem Itens"), QStringLiteral("Código"), QStringLiteral("Descrição"),
                             QStringLiteral("Parafuso"), QStringLiteral("Arruela"), QStringLiteral("Porca")})
        QVERIFY2(texts.contains(t), qPrintable(t));
}

// Prints through the list window once per kind of grid, with OBS hidden in both grids. The data
// grid and the table view print it all the same, and the banded view does not.
void tst_ListingReport::eachKindOfGridPrintsItsColumns()
{
    test::EmbeddedSession session;
    test::createTesteItem(session);
    PrintingList window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    ui::EditableGrid view;
    // The extra grid shares the window's own data source, so the three cases list the same rows
    // and differ just in grid and variant.
    view.setDataSource(&window.DS_MainTable);
    QList<GridColumn> columns = columnsOf({QStringLiteral("ID"), QStringLiteral("DESCRICAO"), QStringLiteral("OBS")}, {60, 200, 200});
    columns[2].visible = false;
    view.setColumns(columns);
    window.DBGrid1->setColumnVisible(3, false);   // OBS

    using Variant = framework::TF_EntryGrid5::PrintVariant;
    const struct {
        Variant variant;
        QWidget* grid;
        QStringList fields;
    } cases[] = {
        {Variant::DataGrid, window.DBGrid1, {QStringLiteral("ID"), QStringLiteral("DESCRICAO"), QStringLiteral("ATIVO"), QStringLiteral("OBS")}},
        {Variant::TableView, &view, {QStringLiteral("ID"), QStringLiteral("DESCRICAO"), QStringLiteral("OBS")}},
        {Variant::BandedView, &view, {QStringLiteral("ID"), QStringLiteral("DESCRICAO")}},
    };
    for (const auto& c : cases) {
        QStringList fields;
        QString title;
        // A new handler is needed for each case, as it serves the next modal window and no later
        // one. Fields and title start empty, so a preview without a document fails the comparisons
        // below.
        test::OnNextModal act([&](QWidget& modal) {
            auto* preview = qobject_cast<framework::TF_Preview*>(&modal);
            if (!preview || !preview->document()) return;
            fields = printedFields(*preview->document());
            title = preview->document()->find(0, QStringLiteral("QRLabel1"))->text;
        });
        window.print({c.variant, c.grid}, QStringLiteral("Listagem X"));
        QVERIFY(act.ran);
        QCOMPARE(fields, c.fields);
        QCOMPARE(title, QStringLiteral("Listagem X"));
    }
}

// Checks where the footer text comes from, one source at a time: the default when nothing is set,
// then the settings file, then the environment variable, which wins over the file. The steps build
// on each other, so their order matters.
void tst_ListingReport::bannerFromTheInstallation()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("kalvo.ini"));
    qputenv("KALVO_SETTINGS", file.toLocal8Bit());
    qunsetenv("KALVO_REPORT_BANNER");
    // A failed check returns from the function at once, and the guard still clears both variables
    // so that later tests do not see them. It is declared after the temporary directory and so
    // runs before the directory is removed.
    auto restore = qScopeGuard([] {
        qunsetenv("KALVO_SETTINGS");
        qunsetenv("KALVO_REPORT_BANNER");
    });
    QCOMPARE(framework::reportBanner(), framework::defaultReportBanner());
    QVERIFY(!framework::defaultReportBanner().isEmpty());
    {
        // The inner block matters: QSettings writes its changes to the file when it is destroyed,
        // and the next check reads that file.
        QSettings settings(file, QSettings::IniFormat);
        settings.setValue(QStringLiteral("Reports/FooterBanner"), QStringLiteral("  Frigorífico Modelo  "));
    }
    // The spaces stored around the name are gone in the result.
    QCOMPARE(framework::reportBanner(), QStringLiteral("Frigorífico Modelo"));
    {
        // Written by hand with a comma and no quotes.
        QFile raw(file);
        QVERIFY(raw.open(QIODevice::WriteOnly | QIODevice::Truncate));
        raw.write("[Reports]\nFooterBanner=Frigorifico Modelo, Unidade Sul\n");
    }
    QCOMPARE(framework::reportBanner(), QStringLiteral("Frigorifico Modelo, Unidade Sul"));
    qputenv("KALVO_REPORT_BANNER", "Banner do Ambiente");
    QCOMPARE(framework::reportBanner(), QStringLiteral("Banner do Ambiente"));
    // A variable holding just spaces counts as not set, so the text from the file applies again
    // instead of a blank footer.
    qputenv("KALVO_REPORT_BANNER", "   ");
    QCOMPARE(framework::reportBanner(), QStringLiteral("Frigorifico Modelo, Unidade Sul"));
}

KALVO_TEST_SUITE(tst_ListingReport)

} // namespace tst_listing_report

#include "tst_listing_report.moc"
