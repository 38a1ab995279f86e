// Two workstations on one database, each with its own accounting-inconsistency report: each lists
// what it recorded (and only its company's), and the first to close its report neither empties
// the other's nor marks as seen what it never listed.
#include "data/connection.h"
#include "data/errors.h"
#include "data/sql_dataset.h"
#include "suite_main.h"
#include "test_session.h"
#include "tf_erro.h"
#include "tf_processar_contabilizacao_inconsistencia.h"
#include "ui/message_service.h"
#include <QApplication>
#include <QTimer>
#include <QtTest>

// The suite's own namespace: the suites of an executable are compiled a few to a unit.
namespace tst_inconsistencia_sessoes {

using kalvo::data::Connection;
using kalvo::data::Query;
using kalvo::relatorios::TF_ProcessarContabilizacaoInconsistencia;
using kalvo::test::ScopedConnection;

namespace {

// Documents of the demo's unseen inconsistencies, per company.
const QStringList kCompany1{QStringLiteral("000045871"), QStringLiteral("000045872"), QStringLiteral("000102334"),
                            QStringLiteral("R-2024-0412")};
const QStringList kCompany2{QStringLiteral("000008812")};

// Another workstation: a connection of its own to the same database, worked by the library's
// connection object as the error handling there would.
struct Workstation {
    explicit Workstation(const kalvo::test::EmbeddedSession& session)
    {
        db.adopt(session.openAnother(ScopedConnection::uniqueName("other-")));
        connection.attachBorrowed(db.get());
    }
    ScopedConnection db;
    Connection connection{QStringLiteral("Outra")};   // goes before its database
};

int number(Connection& c, const QString& sql)
{
    Query q(c, sql);
    q.open();
    return q.fieldByName(QStringLiteral("N")).asInteger();
}

void setCompany(Connection& c, int company) { number(c, QStringLiteral("SELECT pkg_kalvo_set_empresa(%1) AS N").arg(company)); }

// What the error handling runs around the report, as it runs it.
int record(Connection& c) { return number(c, QStringLiteral("SELECT pkg_inconsistencia_contabil_grava_inconsistencia() AS N")); }
void closeReport(Connection& c)
{
    number(c, QStringLiteral("SELECT pkg_inconsistencia_contabil_zera_inconsistencia() AS N"));
    c.execute(QStringLiteral("DELETE FROM kalvo_fis.INCONSISTENCIA_CONTABILIZACAO"));
}

QStringList documents(Query& q)
{
    QStringList found;
    for (q.first(); !q.eof(); q.next()) found << q.fieldByName(QStringLiteral("DOCUMENTO")).asString();
    found.sort();
    return found;
}

QStringList reportOf(Connection& c)
{
    Query q(c, QStringLiteral("SELECT * FROM kalvo_fis.INCONSISTENCIA_CONTABILIZACAO"));
    q.open();
    return documents(q);
}

int unseen(Connection& c, int company)
{
    return number(c, QStringLiteral("SELECT COUNT(*) AS N FROM kalvo_fis.INCONSISTENCIA_CONTABIL_PENDENTE "
                                    "WHERE PROCESSADO = 0 AND CODIGO_EMPRESA = %1").arg(company));
}

} // namespace

class tst_InconsistenciaSessoes : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void eachWorkstationHasItsOwnReport_data();
    void eachWorkstationHasItsOwnReport();
    void closingMarksOnlyWhatTheReportListed();
};

void tst_InconsistenciaSessoes::eachWorkstationHasItsOwnReport_data()
{
    QTest::addColumn<int>("otherCompany");
    QTest::addColumn<QStringList>("otherDocuments");
    // The same rows in both reports: the first to close must take only its own copy.
    QTest::newRow("same company") << 1 << kCompany1;
    QTest::newRow("another company") << 2 << kCompany2;
}

void tst_InconsistenciaSessoes::eachWorkstationHasItsOwnReport()
{
    QFETCH(int, otherCompany);
    QFETCH(QStringList, otherDocuments);
    kalvo::test::EmbeddedSession session;
    Workstation other(session);
    setCompany(session.connection(), 1);
    setCompany(other.connection, otherCompany);

    // The other workstation's report is open when this one's posting is refused.
    QCOMPARE(record(other.connection), otherDocuments.size());

    TF_Erro erro;
    erro.setInconsistencyWindowFactory([] { return std::make_unique<TF_ProcessarContabilizacaoInconsistencia>(); });
    QStringList listedHere, listedThereMeanwhile;
    QTimer::singleShot(0, [&] {
        auto* window = qobject_cast<TF_ProcessarContabilizacaoInconsistencia*>(QApplication::activeModalWidget());
        QVERIFY(window);
        listedHere = documents(window->Q_Inconsistencia);
        listedThereMeanwhile = reportOf(other.connection);
        QTest::keyClick(window, Qt::Key_Escape);
    });
    kalvo::ui::MessageScript script;
    erro.Translate(kalvo::DatabaseError(QStringLiteral("CTB_ONLINE: existem inconsistências na contabilização on-line")));
    QVERIFY(script.shown().isEmpty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QCOMPARE(listedHere, kCompany1);
    QCOMPARE(listedThereMeanwhile, otherDocuments);
    // Closed here: this report is empty, the other one is as it was.
    QCOMPARE(reportOf(session.connection()), QStringList());
    QCOMPARE(reportOf(other.connection), otherDocuments);
    QCOMPARE(unseen(session.connection(), 1), 0);
    QCOMPARE(unseen(session.connection(), 2), 1);   // listed, if at all, in the report still open

    closeReport(other.connection);
    QCOMPARE(reportOf(other.connection), QStringList());
    QCOMPARE(unseen(session.connection(), 2), otherCompany == 2 ? 0 : 1);
}

void tst_InconsistenciaSessoes::closingMarksOnlyWhatTheReportListed()
{
    kalvo::test::EmbeddedSession session;
    Connection& c = session.connection();
    setCompany(c, 1);
    QCOMPARE(record(c), kCompany1.size());
    // Found after the report was made: nobody has seen it when the report closes.
    session.exec(QStringLiteral("INSERT INTO kalvo_fis.INCONSISTENCIA_CONTABIL_PENDENTE "
                                "(ID_INCONSISTENCIA, CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO, PROCESSADO) "
                                "VALUES (90, 1, :p1, 1, 'Romaneio de Abate', 'R-NOVO', 'Lote sem conta.', 0)"),
                 {QDateTime(QDate(2024, 4, 5), QTime())});
    closeReport(c);
    QCOMPARE(unseen(c, 1), 1);
    // So the posting stays refused until it has been shown.
    QVERIFY_THROWS_EXCEPTION(kalvo::DatabaseError,
                             session.exec(QStringLiteral("INSERT INTO kalvo_fis.LANCAMENTO_CONTABIL "
                                                         "(ID_LANCAMENTO, CODIGO_EMPRESA, DATA, VALOR) VALUES (901, 1, :p1, 5)"),
                                          {QDateTime(QDate(2024, 4, 5), QTime())}));
    QCOMPARE(record(c), 1);
    QCOMPARE(reportOf(c), QStringList{QStringLiteral("R-NOVO")});
}

KALVO_TEST_SUITE(tst_InconsistenciaSessoes)

} // namespace tst_inconsistencia_sessoes

#include "tst_inconsistencia_sessoes.moc"
