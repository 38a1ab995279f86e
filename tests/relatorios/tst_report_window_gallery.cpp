// The accounting inconsistency window shown on the demo database with the inconsistencies a
// refused posting records, checked for what a finished window has (as the framework's windows in
// tests/framework/tst_window_gallery, at the default font and at 1.5 times it) and, with
// KALVO_SCREENSHOT_DIR set, saved there:
//   KALVO_SCREENSHOT_DIR=/tmp/shots build/tests/relatorios/kalvo_suites_relatorios tst_report_window_gallery
#include "suite_main.h"
#include "test_session.h"
#include "tf_processar_contabilizacao_inconsistencia.h"
#include "window_checks.h"
#include <QTest>
#include <optional>

// The suite's own namespace: the suites of an executable are compiled a few to a unit.
namespace tst_report_window_gallery {

using kalvo::relatorios::TF_ProcessarContabilizacaoInconsistencia;

class TestReportWindowGallery : public QObject {
    Q_OBJECT
    std::optional<kalvo::test::LargerFont> font_;
private slots:
    void initTestCase_data()
    {
        QTest::addColumn<double>("factor");
        QTest::newRow("default font") << 1.0;
        QTest::newRow("font 150%") << 1.5;
    }
    void init()
    {
        QFETCH_GLOBAL(double, factor);
        font_.emplace(factor);
    }
    void cleanup() { font_.reset(); }

    void inconsistencyReport()
    {
        QFETCH_GLOBAL(double, factor);
        kalvo::test::EmbeddedSession session;
        // What the error handling records for company 1 when its posting is refused.
        kalvo::data::Query company(session.connection(), QStringLiteral("SELECT pkg_kalvo_set_empresa(1) AS R"));
        company.open();
        kalvo::data::Query record(session.connection(),
                                  QStringLiteral("SELECT pkg_inconsistencia_contabil_grava_inconsistencia() AS N"));
        record.open();
        QVERIFY(record.field(0).asInteger() > 0);

        TF_ProcessarContabilizacaoInconsistencia window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(window.Q_Inconsistencia.recordCount() > 0);
        QStringList problems = kalvo::test::unfinishedParts(
            window, {true,
                     {QStringLiteral("ToolButton1"), QStringLiteral("cxGrid1"), QStringLiteral("PopupMenu3"),
                      QStringLiteral("Sair1")},
                     {{QStringLiteral("B_Sair"), QSize(65, 26)}, {QStringLiteral("B_Imprime"), QSize(65, 26)}}});
        problems << kalvo::test::crampedControls(window);
        const QString picture = factor > 1.0 ? QStringLiteral("inconsistency_report-150") : QStringLiteral("inconsistency_report");
        if (!kalvo::test::saveScreenshot(window, picture))
            problems << QStringLiteral("picture not saved");
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("\n"))));
    }
};

KALVO_TEST_SUITE(TestReportWindowGallery)

} // namespace tst_report_window_gallery

#include "tst_report_window_gallery.moc"
