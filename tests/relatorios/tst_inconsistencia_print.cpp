// The printed report of the accounting inconsistency window, read from its laid-out pages: the
// page and its margins, every element where the layout puts it, the header texts of the window,
// the whole description flowing over pages, and the print button going straight to the printer.
// With KALVO_SCREENSHOT_DIR set the reports are also written there as PDF files.
#include "error_capture.h"
#include "report_checks.h"
#include "data/errors.h"
#include "report/layout.h"
#include "report/printing.h"
#include "report/render.h"
#include "report_banner.h"
#include "suite_main.h"
#include "test_session.h"
#include "tf_processar_contabilizacao_inconsistencia.h"
#include "ui/error_routing.h"
#include <QDir>
#include <QScopeGuard>
#include <QtTest>

// The suite's own namespace: the suites of an executable are compiled a few to a unit.
namespace tst_inconsistencia_print {

using namespace kalvo;
using kalvo::relatorios::TF_ProcessarContabilizacaoInconsistencia;
using kalvo::report::Document;
using kalvo::report::PlacedItem;
using kalvo::report::PlacedKind;

namespace {

// Page margins in millimetres. Expected left values are counted from kLeft, so a check has to add
// it to compare with a position on the page.
constexpr double kLeft = 6.35;
constexpr double kTop = 6.35;
// The detail band starts here, 6.35 + 38.1 = 44.45 mm from the top of the page, so the first row's
// fields are expected at exactly this height.
constexpr double kHeaderBottom = kTop + 38.1;
// Qt keeps page sizes in whole points: the design's 210.079 x 296.863 mm is within a point of A4.
constexpr double kPointMm = 25.4 / 72;
constexpr double kFooterHeight = 5.027;
constexpr double kBottomMargin = 19.05;
// A fixed print time keeps the issue date in the footer predictable: it has to come out as
// 05/03/2024 whatever day the tests run.
const QDateTime kPrintedAt(QDate(2024, 3, 5), QTime(14, 7, 9));

// Tolerance for positions in millimetres. The expected values carry three decimals, so rounding
// alone accounts for at most 0.0005 and a real shift still fails.
bool near(double a, double b) { return std::abs(a - b) < 1e-3; }

// Puts one row straight into the table the report prints. The null QTime makes Qt take midnight of
// the given date.
void insertRow(test::EmbeddedSession& session, int company, QDate date, int key, const QString& kind, const QString& document,
               const QString& description)
{
    session.exec(QStringLiteral("INSERT INTO kalvo_fis.INCONSISTENCIA_CONTABILIZACAO "
                                "(CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO) VALUES (:p1, :p2, :p3, :p4, :p5, :p6)"),
                 {company, QDateTime(date, QTime()), key, kind, document, description});
}

// The function is called through a SELECT, so opening the query is what runs it. The tests that
// need a company do this before they create the window.
void setCompany(test::EmbeddedSession& session, int company)
{
    data::Query set(session.connection(), QStringLiteral("SELECT pkg_kalvo_set_empresa(%1) AS R").arg(company));
    set.open();
}

// A description of many numbered words, to be found whole again across lines and pages.
QString longDescription(int words)
{
    // The numbers make every word different, so a lost, repeated or swapped word shows up in a
    // comparison. For 3 words the result is "palavra1 palavra2 palavra3".
    QStringList list;
    for (int i = 1; i <= words; ++i) list << QStringLiteral("palavra%1").arg(i);
    return list.join(QLatin1Char(' '));
}

// The description as printed over every page, lines joined again.
QString printedDescription(const Document& doc)
{
    // Collects the pieces page by page and turns each line break and each gap between pieces into
    // one space. Text broken between words therefore compares equal to the original, while a word
    // split in the middle gains a space and fails. Rows are joined the same way, so two
    // descriptions come back with a single space between them.
    QStringList parts;
    for (int page = 0; page < doc.pageCount(); ++page)
        for (const PlacedItem* item : doc.findAll(page, QStringLiteral("ppDBDESCRICAO_ERRO"))) parts << item->text;
    return parts.join(QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' ')).simplified();
}

} // namespace

// Each test opens its own session first and creates the window after it, so the window is
// destroyed before the session. The first three read the document laid out from the window's
// Relatorio; the last one goes through the print button.
class tst_InconsistenciaPrint : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void pageAndElementsWhereTheLayoutPutsThem();
    void descriptionFlowsOverPages();
    void emptyTablePrintsHeaderAndFooter();
    void printButtonGoesStraightToThePrinter();
};

void tst_InconsistenciaPrint::pageAndElementsWhereTheLayoutPutsThem()
{
    test::EmbeddedSession session;
    setCompany(session, 1);
    insertRow(session, 1, QDate(2024, 4, 2), 17, QStringLiteral("Nota Fiscal de Saída"), QStringLiteral("N-2"),
              QStringLiteral("Conta contábil não encontrada"));
    TF_ProcessarContabilizacaoInconsistencia window;
    // Lays the report out without a printer, so positions, fonts and texts can be read from the
    // document itself.
    const Document doc = report::layoutReport(window.Relatorio, kPrintedAt);
    kalvo::test::savePdf(doc, QStringLiteral("inconsistencias"));

    QCOMPARE(doc.pageCount(), 1);
    QCOMPARE(doc.page.orientation(), QPageLayout::Portrait);
    QVERIFY(std::abs(doc.pageSizeMm().width() - 210.079) < kPointMm);
    QVERIFY(std::abs(doc.pageSizeMm().height() - 296.863) < kPointMm);
    // Measured up from the real page height, not the design's. 296.863 mm is 841.5 points, so a
    // page in whole points is about 0.176 mm off, far more than near() accepts.
    const double kFooterTop = doc.pageSizeMm().height() - kBottomMargin - kFooterHeight;

    // Header and footer: name, left and top from the band's corner, width, text, font size, bold/italic.
    const struct {
        // Serves both as the key to find the element and as the failure message, which QVERIFY2
        // takes as a const char*.
        const char* name;
        // Already counted from the top edge of the page, while left still lacks the margin. For
        // ppLabel1 the box is expected at 6.35 + 99.748 = 106.098 mm across and 6.35 + 11.377 =
        // 17.727 mm down.
        double bandTop;
        double left;
        double top;
        double width;
        QString text;
        double points;
        bool bold;
        bool italic;
        Qt::Alignment alignment;
    } texts[] = {
        {"ppLabel1", kTop, 99.748, 11.377, 97.102, QStringLiteral("Relação Inconsistências Contabilização"), 14, true, false, Qt::AlignRight},
        {"ppLabel2", kTop, 0.794, 20.638, 14.023, QStringLiteral("Empresa:"), 9, false, true, Qt::AlignLeft},
        {"pplbEmpresa", kTop, 15.610, 20.638, 113.242, window.sEmpresaContabil, 9, false, true, Qt::AlignLeft},
        {"ppLabel3", kTop, 2.117, 25.400, 12.700, QStringLiteral("Período:"), 9, false, true, Qt::AlignLeft},
        {"pplbPeriodo", kTop, 15.610, 25.400, 67.733, window.sPeriodoContabil, 9, false, true, Qt::AlignLeft},
        {"ppLabel4", kTop, 0.794, 33.338, 12.0, QStringLiteral("Empresa"), 8, false, false, Qt::AlignLeft},
        {"ppLabel5", kTop, 13.229, 33.338, 16.933, QStringLiteral("Data"), 8, false, false, Qt::AlignLeft},
        {"ppLabel6", kTop, 40.217, 33.338, 8.7, QStringLiteral("Chave"), 8, false, false, Qt::AlignLeft},
        {"ppLabel7", kTop, 49.477, 33.338, 35.983, QStringLiteral("Espécie"), 8, false, false, Qt::AlignLeft},
        {"ppLabel8", kTop, 86.519, 33.338, 20.638, QStringLiteral("Documento"), 8, false, false, Qt::AlignLeft},
        {"ppLabel9", kTop, 107.950, 33.338, 85.461, QStringLiteral("Descrição"), 8, false, false, Qt::AlignLeft},
        {"ppDBCODIGO_EMPRESA", kHeaderBottom, 0.529, 0, 11.113, QStringLiteral("1"), 8, false, false, Qt::AlignRight},
        {"ppDBDATA", kHeaderBottom, 13.229, 0, 16.933, QStringLiteral("02/04/2024"), 8, false, false, Qt::AlignLeft},
        {"ppDBCHAVE", kHeaderBottom, 30.956, 0, 17.463, QStringLiteral("17"), 8, false, false, Qt::AlignRight},
        {"ppDBESPECIE", kHeaderBottom, 49.213, 0, 35.983, QStringLiteral("Nota Fiscal de Saída"), 8, false, false, Qt::AlignLeft},
        {"ppDBDOCUMENTO", kHeaderBottom, 86.519, 0, 20.638, QStringLiteral("N-2"), 8, false, false, Qt::AlignLeft},
        {"ppDBDESCRICAO_ERRO", kHeaderBottom, 107.950, 0, 85.461, QStringLiteral("Conta contábil não encontrada"), 8, false, false, Qt::AlignLeft},
        {"ppLabel10", kFooterTop, 0, 0.529, 52.652, framework::reportBanner(), 9, false, false, Qt::AlignLeft},
        {"ppLabel11", kFooterTop, 138.377, 0.529, 15.0, QStringLiteral("Emissão:"), 9, false, false, Qt::AlignLeft},
        {"ppSystemVariable1", kFooterTop, 153.723, 0.529, 24.0, QStringLiteral("05/03/2024"), 9, false, false, Qt::AlignLeft},
        {"ppLabel12", kFooterTop, 178.859, 0.529, 15.5, QStringLiteral("Pag.:"), 9, false, false, Qt::AlignLeft},
        {"ppSystemVariable2", kFooterTop, 194.998, 0.529, 7.144, QStringLiteral("1"), 9, false, false, Qt::AlignRight},
    };
    for (const auto& t : texts) {
        const PlacedItem* item = doc.find(0, QLatin1String(t.name));
        // Has to come before the other checks, which dereference item. A failed check leaves the
        // test function, so the first wrong element ends the test.
        QVERIFY2(item && item->kind == PlacedKind::Text, t.name);
        QCOMPARE(item->text, t.text);
        QVERIFY2(near(item->box.left(), kLeft + t.left) && near(item->box.top(), t.bandTop + t.top), t.name);
        QVERIFY2(near(item->box.width(), t.width), t.name);
        QCOMPARE(item->font.family(), QStringLiteral("Arial"));
        QCOMPARE(item->font.pointSizeF(), t.points);
        QCOMPARE(item->font.bold(), t.bold);
        QCOMPARE(item->font.italic(), t.italic);
        // Only the horizontal part is compared; the mask drops any vertical alignment flags.
        QCOMPARE(item->alignment & Qt::AlignHorizontal_Mask, t.alignment);
    }
    // Without this the pplbEmpresa entry would also pass if the window and the report both had an
    // empty text.
    QVERIFY(!window.sEmpresaContabil.isEmpty());

    // Here top is already a full page position, band included, unlike in the table of texts above.
    const struct {
        const char* name;
        double left;
        double top;
    } lines[] = {
        {"ppLine1", 0.265, kTop + 18.256},
        {"ppLine2", 0, kTop + 32.808},
        {"ppLine3", 0, kTop + 37.306},
        {"ppLine4", 0, kFooterTop},
    };
    for (const auto& l : lines) {
        const PlacedItem* item = doc.find(0, QLatin1String(l.name));
        QVERIFY2(item && item->kind == PlacedKind::Line, l.name);
        QVERIFY2(near(item->box.left(), kLeft + l.left) && near(item->box.top(), l.top), l.name);
        QVERIFY2(near(item->box.width(), 202.142) && near(item->lineWidthPt, 0.75), l.name);
    }
}

void tst_InconsistenciaPrint::descriptionFlowsOverPages()
{
    test::EmbeddedSession session;
    setCompany(session, 1);
    // 300 characters: the grid cuts it, the report does not.
    const QString medium = longDescription(30);
    // Keeps the test meaningful if the word count changes: 30 words make 261 characters plus 29
    // spaces, 290 in all.
    QVERIFY(medium.size() > 250);
    const QString huge = longDescription(400);
    insertRow(session, 1, QDate(2024, 4, 1), 1, QStringLiteral("Romaneio"), QStringLiteral("R-1"), medium);
    insertRow(session, 1, QDate(2024, 4, 2), 2, QStringLiteral("Romaneio"), QStringLiteral("R-2"), huge);
    TF_ProcessarContabilizacaoInconsistencia window;
    const Document doc = report::layoutReport(window.Relatorio, kPrintedAt);
    kalvo::test::savePdf(doc, QStringLiteral("inconsistencias_descricao_longa"));

    QCOMPARE(doc.pageCount(), 2);
    const double kFooterTop = doc.pageSizeMm().height() - kBottomMargin - kFooterHeight;
    // Proves that both descriptions are printed whole and in row order, with nothing lost or
    // printed twice at the page break.
    QCOMPARE(printedDescription(doc), medium + QLatin1Char(' ') + huge);
    for (int page = 0; page < doc.pageCount(); ++page) {
        const QStringList texts = doc.texts(page);
        QVERIFY(texts.contains(QStringLiteral("Relação Inconsistências Contabilização")));
        QVERIFY(texts.contains(window.sPeriodoContabil));
        QCOMPARE(doc.find(page, QStringLiteral("ppSystemVariable2"))->text, QString::number(page + 1));
        // Every line of the description stays between the header and the footer.
        for (const PlacedItem* item : doc.findAll(page, QStringLiteral("ppDBDESCRICAO_ERRO")))
            QVERIFY(item->box.top() >= kHeaderBottom - 1e-3 && item->box.bottom() <= kFooterTop + 1e-3);
    }
    // The second row starts on the first page and goes on on the next one; its other fields once.
    QVERIFY(doc.texts(0).contains(QStringLiteral("R-2")));
    QVERIFY(!doc.texts(1).contains(QStringLiteral("R-2")));
    // Shows that the second page really carries the rest of the description and not just a header
    // and footer.
    QVERIFY(!doc.findAll(1, QStringLiteral("ppDBDESCRICAO_ERRO")).empty());
}

void tst_InconsistenciaPrint::emptyTablePrintsHeaderAndFooter()
{
    // No company is set and no row is inserted here, which is why the header is expected to say
    // <Todas>.
    test::EmbeddedSession session;
    TF_ProcessarContabilizacaoInconsistencia window;
    const Document doc = report::layoutReport(window.Relatorio, kPrintedAt);
    QCOMPARE(doc.pageCount(), 1);
    const QStringList texts = doc.texts(0);
    for (const QString& t : {QStringLiteral("Relação Inconsistências Contabilização"), QStringLiteral("<Todas>"),
                             QStringLiteral("Descrição"), QStringLiteral("Pag.:"), QStringLiteral("1")})
        QVERIFY2(texts.contains(t), qPrintable(t));
    // The column titles are printed without data, but no field of the detail band may be placed.
    QVERIFY(!doc.find(0, QStringLiteral("ppDBDOCUMENTO")));
}

// Clicks the same button three times, each time with another scripted printer: one that accepts,
// one that cancels and one that throws. The error list is shared by all three.
void tst_InconsistenciaPrint::printButtonGoesStraightToThePrinter()
{
    test::EmbeddedSession session;
    insertRow(session, 1, QDate(2024, 4, 2), 5, QStringLiteral("Romaneio"), QStringLiteral("R-5"), longDescription(40));
    QStringList errors;
    const test::ErrorCapture capture(errors);
    TF_ProcessarContabilizacaoInconsistencia window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // A disabled button would ignore the click, and the test would then fail later with a less
    // clear reason.
    QVERIFY(window.B_Imprime->isEnabled());

    // The printer gets the laid-out report at once; no preview window opens.
    std::vector<Document> printed;
    // Has to be noted inside the callback, because a modal window could already be closed again
    // when the click returns.
    QWidget* modalWhilePrinting = nullptr;
    {
        // Each script lives in its own block, so it is gone before the next one is set up.
        report::PrintScript printer([&](const Document& doc) {
            printed.push_back(doc);
            modalWhilePrinting = QApplication::activeModalWidget();
            return true;
        });
        QTest::mouseClick(window.B_Imprime, Qt::LeftButton);
    }
    // One click must print once. The check also protects the printed.front() calls below, which
    // need a document in the vector.
    QCOMPARE(printed.size(), std::size_t(1));
    QVERIFY(!modalWhilePrinting);
    QVERIFY(errors.isEmpty());
    const QStringList texts = printed.front().texts(0);
    QVERIFY(texts.contains(QStringLiteral("R-5")));
    QVERIFY(texts.contains(window.sEmpresaContabil));
    QCOMPARE(printedDescription(printed.front()), longDescription(40));

    // A cancelled print dialog is no error; a printer that fails reaches the error handling.
    {
        report::PrintScript cancel([](const Document&) { return false; });
        QTest::mouseClick(window.B_Imprime, Qt::LeftButton);
    }
    QVERIFY(errors.isEmpty());
    {
        // The return type is spelled out because a lambda that only throws would otherwise be
        // deduced as void.
        report::PrintScript failing([](const Document&) -> bool { throw kalvo::Error(QStringLiteral("Nenhuma impressora instalada.")); });
        QTest::mouseClick(window.B_Imprime, Qt::LeftButton);
    }
    // The list is never cleared between the clicks, so a single entry also shows that the failure
    // was reported only once.
    QCOMPARE(errors, QStringList{QStringLiteral("Nenhuma impressora instalada.")});
}

KALVO_TEST_SUITE(tst_InconsistenciaPrint)

} // namespace tst_inconsistencia_print

#include "tst_inconsistencia_print.moc"
