// A host that closes the connection it lent the library and opens it again, on the same
// QSqlDatabase or as a new one handed over by another DBSync. The library's next statements run on
// the connection the host has now, and nothing of the closed one is used again: its native handle
// is freed memory by then, or on the embedded database a connection the driver gave up on. Run
// under valgrind or AddressSanitizer, a statement on a freed handle is reported, not just a crash
// by chance.
#include "data/connection.h"
#include "data/errors.h"
#include "data/sql_dataset.h"
#include "data_module.h"
#include "db/embedded_database.h"
#include "db/embedded_database_p.h"
#include "db/sqlite_util.h"
#include "library_application.h"
#include "record_transaction.h"
#include "suite_main.h"
#include "test_session.h"
#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>
#include <QtTest>
#include <memory>
#include <stdexcept>
#include <vector>

// The suite's own namespace: the suites of an executable are compiled a few to a unit.
namespace tst_host_reconnect {

using kalvo::data::Connection;
using kalvo::data::Query;
using kalvo::data::SqlDataset;
using kalvo::plugin::LibraryApplication;
using kalvo::test::ScopedConnection;

namespace {

// The host's side: a database of its own, and the connections it opens on it.
class Host {
public:
    Host()
    {
        if (kalvo::test::onPostgres())
            server_ = std::make_unique<kalvo::test::ServerDatabase>(kalvo::test::serverTemplate());
        else
            options_.folder = dir_.filePath(QStringLiteral("db"));
        lent_ = open();
    }
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    QSqlDatabase& lent() { return lent_->get(); }
    bool isServer() const { return static_cast<bool>(server_); }

    // Embedded database: how many connections of this process have it open (each holds its
    // main.db open).
    int openConnections() const
    {
        const QString main = QFileInfo(QDir(options_.folder).filePath(QStringLiteral("main.db"))).canonicalFilePath();
        int count = 0;
        for (const QFileInfo& fd : QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::System | QDir::Files))
            if (fd.symLinkTarget() == main) ++count;
        return count;
    }

    // Another connection, made as the host makes its connections.
    std::unique_ptr<ScopedConnection> open()
    {
        auto connection = std::make_unique<ScopedConnection>();
        const QString name = ScopedConnection::uniqueName("host-");
        if (server_) {
            connection->adopt(server_->connect(name));
        } else {
            connection->adopt(kalvo::db::openEmbedded(options_, name));
            options_.createIfMissing = false;
        }
        return connection;
    }

    // Closes the lent connection and opens the same QSqlDatabase again, set up as at first.
    void reopenLent()
    {
        QSqlDatabase& db = lent();
        db.close();
        if (!db.open()) throw std::runtime_error(db.lastError().text().toStdString());
        if (server_) return;   // the server's database settings come with every connection
        sqlite3* handle = kalvo::db::sqlite::nativeHandle(db);
        for (const QString& schema : kalvo::db::detail::schemaNames()) {
            kalvo::db::sqlite::Statement attach(handle, QStringLiteral("ATTACH DATABASE ?1 AS %1").arg(schema));
            attach.bind(1, QDir(options_.folder).filePath(schema + QStringLiteral(".db")));
            attach.run();
        }
        kalvo::db::sqlite::exec(handle, QStringLiteral("PRAGMA foreign_keys = ON"));
        kalvo::db::registerServices(db, options_.user, options_.folder);
        kalvo::db::detail::installChangeLogTriggers(handle);
    }

    // Closes the lent connection and lends a new one.
    void replaceLent()
    {
        lent().close();
        replaced_.push_back(std::move(lent_));
        lent_ = open();
    }

    void exec(const QString& sql)
    {
        QSqlQuery q(lent());
        if (!q.exec(sql)) throw std::runtime_error((sql + QStringLiteral(": ") + q.lastError().text()).toStdString());
    }

private:
    QTemporaryDir dir_;
    kalvo::db::EmbeddedOptions options_;
    std::unique_ptr<kalvo::test::ServerDatabase> server_;
    std::vector<std::unique_ptr<ScopedConnection>> replaced_;
    std::unique_ptr<ScopedConnection> lent_;
};

int number(Connection& c, const QString& sql)
{
    Query q(c, sql);
    q.open();
    return q.fieldByName(QStringLiteral("N")).asInteger();
}

// A save as the library's windows make one: a dataset's cached change applied in the record
// transaction (which keeps its write statements prepared on the connection).
void saveDescription(Connection& c, const QString& text)
{
    SqlDataset destination(&c);
    destination.setSqlText(QStringLiteral("SELECT ID_DESTINO_ABATE, DESCRICAO FROM kalvo_pec.DESTINO_ABATE WHERE ID_DESTINO_ABATE = 1"));
    destination.updateStatements.modifySql = {QStringLiteral("UPDATE kalvo_pec.DESTINO_ABATE SET DESCRICAO = :DESCRICAO"),
                                              QStringLiteral(" WHERE ID_DESTINO_ABATE = :OLD_ID_DESTINO_ABATE")};
    destination.setCachedUpdates(true);
    destination.open();
    kalvo::framework::RecordTransaction(c).run(
        [&] {
            destination.edit();
            destination.fieldByName(QStringLiteral("DESCRICAO")).setAsString(text);
            destination.post();
            destination.applyUpdates();
        },
        {});
    destination.commitUpdates();
}

QString storedDescription(Host& host)
{
    const auto reader = host.open();
    QSqlQuery q(reader->get());
    if (!q.exec(QStringLiteral("SELECT DESCRICAO FROM kalvo_pec.DESTINO_ABATE WHERE ID_DESTINO_ABATE = 1")) || !q.next())
        return QStringLiteral("(não lida: %1)").arg(q.lastError().text());
    return q.value(0).toString();
}

} // namespace

class tst_HostReconnect : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void savesOnTheConnectionTheHostHasNow_data();
    void savesOnTheConnectionTheHostHasNow();
    void libExitAfterTheHostClosed();
};

void tst_HostReconnect::savesOnTheConnectionTheHostHasNow_data()
{
    QTest::addColumn<bool>("busy");        // a list half read and a save made before the host reconnects
    QTest::addColumn<bool>("newDbSync");   // a new connection through DBSync, or the same one reopened
    QTest::newRow("reopened, library idle") << false << false;
    QTest::newRow("reopened, library busy") << true << false;
    QTest::newRow("new DBSync, library idle") << false << true;
    QTest::newRow("new DBSync, library busy") << true << true;
}

void tst_HostReconnect::savesOnTheConnectionTheHostHasNow()
{
    QFETCH(bool, busy);
    QFETCH(bool, newDbSync);
    Host host;
    LibraryApplication app;
    app.DBSync(&host.lent());
    Connection& library = kalvo::plugin::Data_Base();

    SqlDataset countries(&library);
    countries.fetchSize = 5;
    countries.setSqlText(QStringLiteral("SELECT ID_PAIS FROM kalvo_fis.PAIS ORDER BY ID_PAIS"));
    const int allCountries = number(library, QStringLiteral("SELECT COUNT(*) AS N FROM kalvo_fis.PAIS"));
    QVERIFY(allCountries > countries.fetchSize);
    if (busy) {
        countries.open();
        QVERIFY(countries.canFetchMore());
        saveDescription(library, QStringLiteral("Antes da reconexão"));
    }

    if (newDbSync) {
        host.replaceLent();
        app.DBSync(&host.lent());
    } else {
        host.reopenLent();
    }
    // Made current on the host's new connection only: the library must be working on that one.
    host.exec(QStringLiteral("SELECT pkg_kalvo_set_empresa(7)"));
    QCOMPARE(number(library, QStringLiteral("SELECT pkg_kalvo_get_empresa() AS N")), 7);
    QVERIFY(!library.inTransaction());

    saveDescription(library, QStringLiteral("Depois da reconexão"));
    QCOMPARE(storedDescription(host), QStringLiteral("Depois da reconexão"));
    saveDescription(library, QStringLiteral("Outra vez"));   // the statements kept for the new connection
    QCOMPARE(storedDescription(host), QStringLiteral("Outra vez"));

    if (busy && !newDbSync) {
        // The list that was half read when the connection closed: the embedded database lets it
        // read the rest of what it opened; the server's cursor went with its connection.
        if (kalvo::test::onPostgres()) {
            QVERIFY_THROWS_EXCEPTION(kalvo::Error, countries.fetchAll());
            QVERIFY(!countries.canFetchMore());
        } else {
            QCOMPARE(countries.recordCount(), allCountries);
        }
    }
    if (newDbSync) QVERIFY(!countries.isActive());   // DBSync closes what was open on the old connection
    // The closed connection is gone, also the one whose close the library's statements had held up.
    if (!host.isServer()) QCOMPARE(host.openConnections(), 1);
}

void tst_HostReconnect::libExitAfterTheHostClosed()
{
    Host host;
    LibraryApplication app;
    app.DBSync(&host.lent());
    Connection& library = kalvo::plugin::Data_Base();
    SqlDataset countries(&library);
    countries.fetchSize = 5;
    countries.setSqlText(QStringLiteral("SELECT ID_PAIS FROM kalvo_fis.PAIS ORDER BY ID_PAIS"));
    countries.open();
    saveDescription(library, QStringLiteral("Antes do fechamento"));
    host.lent().close();
    app.LibExit();   // lets go of what it held on the closed connection, and of nothing else
    QCOMPARE(storedDescription(host), QStringLiteral("Antes do fechamento"));
    // Nothing of that connection is left open, though the library's statements had held up its close.
    if (!host.isServer()) QCOMPARE(host.openConnections(), 0);
}

KALVO_TEST_SUITE(tst_HostReconnect)

} // namespace tst_host_reconnect

#include "tst_host_reconnect.moc"
