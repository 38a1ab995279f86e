// The error window on a fresh database: a real failing statement translated by the database and
// shown, the clipboard text, Enter, the accounting branch (CTB_ONLINE) and the failures of the
// handler's own work.
#include "data/errors.h"
#include "data/sql_dataset.h"
#include "db/message_translation.h"
#include "suite_main.h"
#include "test_session.h"
#include "tf_erro.h"
#include "ui/message_service.h"
#include "window_checks.h"
#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>
#include <QtTest>
#include <functional>

// The suite's own namespace: the suites of an executable are compiled a few to a unit.
namespace tst_erro {

using kalvo::ui::MessageScript;

namespace {

// Acts on every modal window that opens while it lives (the windows are modal, so the test
// cannot act after the call): records its name and runs `act`, which must close it.
class ModalWatcher {
public:
    // The timer also fires inside the event loop of a modal window, which is how `act` gets to run
    // while the call that opened the window is still blocked. Create the watcher before that call,
    // or nothing will close the window.
    explicit ModalWatcher(std::function<void(QWidget&)> act) : act_(std::move(act))
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal) {
                last_ = nullptr;   // closed: a later showing counts again
                return;
            }
            // The timer ticks every 5 ms, so one window is met many times: its name is recorded at
            // the first meeting, while `act` runs at each tick until the window closes. last_ is a
            // QPointer and turns null when its window is destroyed, so a later window at the same
            // address is still recorded.
            if (modal != last_) seen << modal->objectName();
            last_ = modal;
            act_(*modal);
        });
        timer_.start(5);
    }
    QStringList seen;

private:
    QTimer timer_;
    std::function<void(QWidget&)> act_;
    QPointer<QWidget> last_;
};

// Enter as the user presses it: once the window is active, into the focused control.
void closeWithEnter(QWidget& w)
{
    // If the window is not active yet or nothing has the focus, it gives up without a key press.
    // Under a ModalWatcher that is harmless, since a later tick tries again.
    if (!QTest::qWaitForWindowActive(&w) || !QApplication::focusWidget()) return;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

// Stands in for the accounting inconsistency report (which lives above the framework).
struct FakeReport {
    int created = 0;
    int rowsWhenShown = -1;
    bool failOnCreate = false;

    // The returned function keeps a pointer to this object, so the report must outlive the TF_Erro
    // that holds the factory; the tests declare it first. The count goes up before the possible
    // throw, so `created` counts attempts, failed ones included.
    TF_Erro::InconsistencyWindowFactory factory()
    {
        return [this]() -> std::unique_ptr<QDialog> {
            ++created;
            if (failOnCreate) throw kalvo::Error(QStringLiteral("janela quebrada"));
            auto window = std::make_unique<QDialog>();
            window->setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
            auto* query = new kalvo::data::Query(kalvo::plugin::Data_Base(),
                                                 QStringLiteral("SELECT * FROM kalvo_fis.INCONSISTENCIA_CONTABILIZACAO"));
            query->setObjectName(QStringLiteral("Q_Inconsistencia"));
            // The window owns the query from here on: it is deleted with the window and can be
            // found with findChild by its object name.
            query->setParent(window.get());
            return window;
        };
    }
};

// Runs a statement that is expected to fail and hands back the database's own error. If the
// statement succeeds, it throws, so a test cannot go on with no real error to show.
kalvo::DatabaseError failingStatement(kalvo::test::EmbeddedSession& session, const QString& sql)
{
    try {
        session.exec(sql);
    } catch (const kalvo::DatabaseError& e) {
        return e;
    }
    throw std::runtime_error("the statement did not fail");
}

// Reads the first column of the first row, so the statement has to return at least one row, as
// SELECT COUNT(*) does even on an empty table.
int count(kalvo::test::EmbeddedSession& session, const QString& sql)
{
    kalvo::data::Query q(session.connection(), sql);
    q.open();
    return static_cast<int>(q.field(0).asInteger());
}

// Posts to company 1, the company whose pending inconsistencies the accounting tests count. While
// those are pending, the insert fails with CTB_ONLINE; once they are cleared, the same text runs
// through.
const QString kPosting = QStringLiteral(
    "INSERT INTO kalvo_fis.LANCAMENTO_CONTABIL (ID_LANCAMENTO, CODIGO_EMPRESA, DATA, VALOR) "
    "VALUES (900, 1, CURRENT_DATE, 10)");

} // namespace

// Each test starts its own session and passes an error to Translate(), except the clipboard test,
// which fills in the two texts directly. Translate() has three outcomes here: the error window,
// the accounting report or a plain message.
class tst_Erro : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aRealErrorIsTranslatedAndShown();
    void lowerCaseMarkerIsAnOrdinaryError();
    void clipboardHoldsBothMessages();
    void accountingErrorShowsTheReportInstead();
    void accountingErrorWithoutRowsShowsNothing();
    void accountingReportFailureStillClears();
    void translationFailureIsStillShown();
};

void tst_Erro::aRealErrorIsTranslatedAndShown()
{
    kalvo::test::EmbeddedSession session;
    const kalvo::DatabaseError error =
        failingStatement(session, QStringLiteral("INSERT INTO kalvo_fis.EMPRESA (CODIGO_EMPRESA) VALUES (77)"));
    const QString expected = kalvo::db::translateDatabaseMessage(error.message());
    // Without these two checks, an empty or unchanged translation would make the later comparison
    // of the shown text prove nothing.
    QVERIFY(!expected.isEmpty());
    QVERIFY(expected != error.message());

    TF_Erro erro;
    QString shown;
    bool memoHadFocus = false;
    ModalWatcher watcher([&](QWidget& w) {
        // The text and the focus are read while the window is open, because Translate() returns
        // after it has closed. The focus is checked once the window is active, since a control in
        // an inactive window does not have it.
        shown = erro.Memo1->toPlainText();
        memoHadFocus = QTest::qWaitForWindowActive(&w) && erro.Memo1->hasFocus();
        kalvo::test::saveScreenshot(w, QStringLiteral("f_erro"));
        closeWithEnter(w);   // Enter is "Fechar"
    });
    erro.Translate(error);
    QCOMPARE(watcher.seen, QStringList{QStringLiteral("F_Erro")});
    QCOMPARE(shown, expected);
    QVERIFY(memoHadFocus);
    QCOMPARE(erro.sMensagemTecnica, error.message());
    // Enter has to close the window by accepting it; a rejected dialog would leave a different
    // result.
    QCOMPARE(erro.result(), int(QDialog::Accepted));
    QVERIFY(!erro.isVisible());
    QVERIFY(erro.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(erro.size(), QSize(479, 208));
}

void tst_Erro::lowerCaseMarkerIsAnOrdinaryError()
{
    kalvo::test::EmbeddedSession session;
    FakeReport report;
    TF_Erro erro;
    erro.setInconsistencyWindowFactory(report.factory());
    ModalWatcher watcher(closeWithEnter);
    // The marker is matched by case: "ctb_online" does not count as CTB_ONLINE, so the ordinary
    // window opens and the report factory is not called, though one is set.
    erro.Translate(kalvo::Error(QStringLiteral("ORA-20001: ctb_online falhou")));
    QCOMPARE(watcher.seen, QStringList{QStringLiteral("F_Erro")});
    QCOMPARE(report.created, 0);
    QCOMPARE(erro.sMensagemTecnica, QStringLiteral("ORA-20001: ctb_online falhou"));
}

void tst_Erro::clipboardHoldsBothMessages()
{
    kalvo::test::EmbeddedSession session;
    TF_Erro erro;
    erro.Memo1->setPlainText(QStringLiteral("Primeira linha\nSegunda linha"));
    erro.sMensagemTecnica = QStringLiteral("UNIQUE constraint failed: X.Y");
    erro.Copiarinformaestcnicas1->trigger();
    // Each line, the last one included, ends in CR LF, even where the memo has a bare line feed.
    // Two blank lines separate the shown text from the technical text.
    const QString expected = QStringLiteral(
        "****** Mensagem Exibida ******\r\n"
        "Primeira linha\r\nSegunda linha\r\n"
        "\r\n"
        "\r\n"
        "****** Mensagem Técnica ******\r\n"
        "UNIQUE constraint failed: X.Y\r\n");
    QCOMPARE(erro.clipboardText(), expected);
    QCOMPARE(QGuiApplication::clipboard()->text(), expected);

    // An empty translation: the technical text can still be copied.
    erro.Memo1->clear();
    // An empty memo adds no line of its own: the first heading is followed directly by the two
    // blank lines.
    QCOMPARE(erro.clipboardText(), QStringLiteral("****** Mensagem Exibida ******\r\n\r\n\r\n****** Mensagem Técnica ******\r\n"
                                                  "UNIQUE constraint failed: X.Y\r\n"));
}

void tst_Erro::accountingErrorShowsTheReportInstead()
{
    kalvo::test::EmbeddedSession session;
    // Selects company 1 for the session, to match the company in the pending count and in the
    // posting.
    session.exec(QStringLiteral("SELECT pkg_kalvo_set_empresa(1)"));
    const int pending = count(session, QStringLiteral(
        "SELECT COUNT(*) FROM kalvo_fis.INCONSISTENCIA_CONTABIL_PENDENTE WHERE PROCESSADO = 0 AND CODIGO_EMPRESA = 1"));
    // With nothing pending, the posting would not fail, and the row count checked below would be a
    // trivial 0.
    QVERIFY(pending > 0);
    const kalvo::DatabaseError error = failingStatement(session, kPosting);
    QVERIFY(error.message().contains(QLatin1String("CTB_ONLINE")));

    FakeReport report;
    TF_Erro erro;
    erro.setInconsistencyWindowFactory(report.factory());
    int rows = -1;
    ModalWatcher watcher([&](QWidget& w) {
        // The rows are counted while the report is open, because they are cleared afterwards. The
        // starting value of -1 tells "query not found" from "no rows".
        if (auto* q = w.findChild<kalvo::data::SqlDataset*>(QStringLiteral("Q_Inconsistencia"))) rows = q->recordCount();
        static_cast<QDialog&>(w).reject();
    });
    erro.Translate(error);
    QCOMPARE(watcher.seen, QStringList{QStringLiteral("F_ProcessarContabilizacaoInconsistencia")});   // never F_Erro
    QCOMPARE(rows, pending);
    // The accounting branch leaves the technical text unset, since the error window is not used.
    QVERIFY(erro.sMensagemTecnica.isEmpty());
    // Afterwards the report table is empty and the posting may run again.
    QCOMPARE(count(session, QStringLiteral("SELECT COUNT(*) FROM kalvo_fis.INCONSISTENCIA_CONTABILIZACAO")), 0);
    // Needs no check of its own: if the inconsistencies were still pending, exec would throw and
    // fail the test.
    session.exec(kPosting);
}

void tst_Erro::accountingErrorWithoutRowsShowsNothing()
{
    kalvo::test::EmbeddedSession session;
    // Marks every inconsistency as processed, so the report has no rows to list. The error is
    // therefore built by hand, since a real posting would no longer fail.
    session.exec(QStringLiteral("UPDATE kalvo_fis.INCONSISTENCIA_CONTABIL_PENDENTE SET PROCESSADO = 1"));
    FakeReport report;
    TF_Erro erro;
    erro.setInconsistencyWindowFactory(report.factory());
    // No window is expected here; should one open, this closes it so that the test fails instead
    // of hanging.
    ModalWatcher watcher([](QWidget& w) { static_cast<QDialog&>(w).reject(); });
    erro.Translate(kalvo::DatabaseError(QStringLiteral("ORA-20999: erro CTB_ONLINE na contabilização")));
    QCOMPARE(report.created, 1);   // the window was made and its query read...
    QVERIFY(watcher.seen.isEmpty());   // ...but nothing was shown
    QCOMPARE(count(session, QStringLiteral("SELECT COUNT(*) FROM kalvo_fis.INCONSISTENCIA_CONTABILIZACAO")), 0);
}

void tst_Erro::accountingReportFailureStillClears()
{
    kalvo::test::EmbeddedSession session;
    session.exec(QStringLiteral("SELECT pkg_kalvo_set_empresa(1)"));
    FakeReport report;
    // Makes the factory throw before there is a window, the earliest point at which the report can
    // fail.
    report.failOnCreate = true;
    TF_Erro erro;
    erro.setInconsistencyWindowFactory(report.factory());
    MessageScript script;
    erro.Translate(failingStatement(session, kPosting));
    // The failure is told, the inconsistencies are cleared all the same.
    QCOMPARE(script.shown().size(), 1);
    QVERIFY(script.shown().front().text.contains(QLatin1String("janela quebrada")));
    QCOMPARE(count(session, QStringLiteral("SELECT COUNT(*) FROM kalvo_fis.INCONSISTENCIA_CONTABILIZACAO")), 0);
    // The pending entries of company 1 must be settled too, not just the report table; otherwise
    // the next posting would fail again.
    QCOMPARE(count(session, QStringLiteral(
                 "SELECT COUNT(*) FROM kalvo_fis.INCONSISTENCIA_CONTABIL_PENDENTE WHERE PROCESSADO = 0 AND CODIGO_EMPRESA = 1")),
             0);
}

void tst_Erro::translationFailureIsStillShown()
{
    kalvo::test::EmbeddedSession session;
    TF_Erro erro;
    // Translating needs the database, so without a connection the translation itself fails. The
    // handler then falls back on a plain error message.
    session.connection().detach();   // the connection is gone
    MessageScript script;
    ModalWatcher watcher([](QWidget& w) { static_cast<QDialog&>(w).reject(); });
    erro.Translate(kalvo::Error(QStringLiteral("ORA-00001: unique constraint violated")));
    QVERIFY(watcher.seen.isEmpty());   // the error window is not shown
    QCOMPARE(script.shown().size(), 1);
    QCOMPARE(script.shown().front().style, MessageScript::Style::Error);
    // The message must begin with the error that was passed in, so the user still sees the first
    // cause and not just the failed translation.
    QVERIFY(script.shown().front().text.startsWith(QLatin1String("ORA-00001: unique constraint violated")));
}

KALVO_TEST_SUITE(tst_Erro)

} // namespace tst_erro

#include "tst_erro.moc"
