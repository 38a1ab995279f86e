// A refused accounting posting end to end: the database raises CTB_ONLINE, the error window
// records the inconsistencies and shows the real inconsistency window, which Esc closes; then
// the report table is empty again and the posting goes through.
#include "data/errors.h"
#include "suite_main.h"
#include "test_session.h"
#include "tf_erro.h"
#include "ui/message_service.h"
#include "tf_processar_contabilizacao_inconsistencia.h"
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QtTest>

// The suite's own namespace: the suites of an executable are compiled a few to a unit.
namespace tst_accounting_error {

using kalvo::relatorios::TF_ProcessarContabilizacaoInconsistencia;

class tst_AccountingError : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void refusedPostingShowsTheInconsistencies();
};

void tst_AccountingError::refusedPostingShowsTheInconsistencies()
{
    kalvo::test::EmbeddedSession session;
    session.exec(QStringLiteral("SELECT pkg_kalvo_set_empresa(1)"));
    const QString posting = QStringLiteral(
        "INSERT INTO kalvo_fis.LANCAMENTO_CONTABIL (ID_LANCAMENTO, CODIGO_EMPRESA, DATA, VALOR) VALUES (901, 1, CURRENT_DATE, 5)");
    std::optional<kalvo::DatabaseError> refused;
    try {
        session.exec(posting);
    } catch (const kalvo::DatabaseError& e) {
        refused = e;
    }
    QVERIFY(refused);

    TF_Erro erro;
    erro.setInconsistencyWindowFactory([] { return std::make_unique<TF_ProcessarContabilizacaoInconsistencia>(); });
    QString shownWindow, total, empresa;
    QTimer::singleShot(0, [&] {
        auto* window = qobject_cast<TF_ProcessarContabilizacaoInconsistencia*>(QApplication::activeModalWidget());
        QVERIFY(window);
        shownWindow = window->objectName();
        total = window->footerTotal->text();
        empresa = window->sEmpresaContabil;
        QTest::keyClick(window, Qt::Key_Escape);   // Sair1: the exit button
    });
    kalvo::ui::MessageScript script;
    erro.Translate(*refused);
    QVERIFY(script.shown().isEmpty());   // no error about the report itself

    QCOMPARE(shownWindow, QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    QCOMPARE(total, QStringLiteral("Total:4"));   // the demo company 1 has four waiting
    QVERIFY(!empresa.isEmpty() && empresa != QLatin1String("<Todas>"));
    kalvo::data::Query left(session.connection(), QStringLiteral("SELECT COUNT(*) AS N FROM kalvo_fis.INCONSISTENCIA_CONTABILIZACAO"));
    left.open();
    QCOMPARE(left.fieldByName(QStringLiteral("N")).asInteger(), 0);
    session.exec(posting);   // nothing waits any more
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);   // the released window goes
}

KALVO_TEST_SUITE(tst_AccountingError)

} // namespace tst_accounting_error

#include "tst_accounting_error.moc"
