#pragma once
// The database component every statement of the library runs on. It either borrows a connection
// that somebody else opened (the host's; never closed here) or opens its own through a connector
// when a statement needs the database while nothing is attached.
//
// Rules for callers: single thread (the GUI thread); a dataset registers itself while it lives so
// that attaching, detaching and transaction ends can close or drain it.
#include "dialect.h"
#include <QDeadlineTimer>
#include <QObject>
#include <QPointer>
#include <QSqlDatabase>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

struct sqlite3;
struct pg_conn;

namespace kalvo {
class DatabaseError;
}

namespace kalvo::data {

class SqlDataset;
class Cursor;
class ParamList;
class SqliteStatementCache;
class PgStatementCache;

class Connection : public QObject {
    Q_OBJECT
public:
    explicit Connection(QString aliasName = QStringLiteral("Data_Base"), QObject* parent = nullptr);
    ~Connection() override;

    const QString& aliasName() const { return aliasName_; }

    // Borrowed: somebody else owns the connection; detaching only forgets it.
    void attachBorrowed(const QSqlDatabase& db);
    // Closes every registered dataset, then forgets (borrowed) or closes (own) the connection.
    void detach();
    bool isAttached() const { return db_.isValid() && db_.isOpen(); }
    bool isBorrowed() const { return borrowed_; }

    // Opens an own connection with the connector when nothing is attached; runs afterConnect.
    // Throws kalvo::Error when there is neither a connection nor a connector. When afterConnect
    // fails, the connection is closed again and its error reaches the caller.
    void ensureConnected();
    using Connector = std::function<QSqlDatabase(const QStringList& params)>;
    void setConnector(Connector connector) { connector_ = std::move(connector); }
    // Prepares a session the component opened: its own connection, and any connection it had to
    // open again (reestablishing() is true then, and the session should get back what the lost
    // one had).
    std::function<void(Connection&)> afterConnect;

    // A server session can end under the library: the server restarted, or a standby took over
    // behind a connection string of several hosts. A statement that meets a dead connection while
    // no transaction was open runs once more on a new one (it was not applied). Inside a
    // transaction the failure stands: the transaction counts as open until rolled back, and the
    // next statement after that reconnects first.
    // reconnect() opens the same connection again (the host's own, when borrowed: the host gets the
    // new session too), a few tries over about ten seconds (one, shortly after tries that all
    // failed), runs afterConnect, and lets every list still reading go on from the row it had
    // reached. Throws the last failure.
    void reconnect();
    bool reestablishing() const { return reestablishing_; }
    // For a list whose read met a dead session: reconnects when no transaction was open then,
    // and says whether it did.
    bool recoverLostSession();

    // The component's parameter list ("NAME=value" lines). Replacing it while a connection is
    // attached is refused, as the parameters describe how to connect.
    const QStringList& params() const { return params_; }
    void setParams(const QStringList& params);
    QString paramValue(const QString& name) const;  // empty when missing

    QSqlDatabase database() const { return db_; }
    const Dialect& dialect() const { return dialect_; }
    sqlite3* sqliteHandle() const { return sqlite_; }
    pg_conn* postgresHandle() const { return pg_; }

    // Transactions. startTransaction refuses to nest. inTransaction asks the engine, so a
    // transaction somebody else began on the same connection counts too. A transaction started
    // here is one that writes: on the embedded database it takes the write lock at once, so two
    // workstations never both hold a read lock they then both need to upgrade; on the server its
    // lock waits are bounded (lockTimeout). commit() throws when the engine did not commit.
    void startTransaction();
    void commit();
    void rollback();
    bool inTransaction() const;

    // Runs one statement that returns no rows; returns the number of rows it changed. On the
    // embedded database a statement that writes (or rolls back) lets every lazily read result
    // finish reading first: there, an open read would see the writes of its own connection.
    int execute(const QString& sql, const ParamList* params = nullptr);
    // Runs a statement whose parameters carry a secret: as execute, and on the server also kept
    // out of the server's log (see pgExecuteWithSecret).
    int executeWithSecret(const QString& sql, const ParamList& params);
    // Opens a cursor over a statement (used by datasets); batchRows: rows a server cursor
    // reads at a time.
    // skipRows: rows of the result a list had already read (a list read on after a reconnect).
    std::unique_ptr<Cursor> openCursor(const QString& sql, const ParamList* params, int batchRows = 256,
                                       qint64 skipRows = 0);

    // How long a statement waits for a lock held elsewhere before it fails with the database's
    // "busy" / "lock timeout" error (applied to the connection attached now and to later ones).
    void setLockTimeout(int milliseconds);
    int lockTimeout() const { return lockTimeoutMs_; }

    void registerDataset(SqlDataset* dataset);
    void unregisterDataset(SqlDataset* dataset);
    void closeDatasets();
    // Makes every registered dataset read the rest of its rows, freeing its cursor.
    void drainCursors();

private:
    void attach(const QSqlDatabase& db, bool borrowed);
    // The host may close the connection it lent and open it again, under the same QSqlDatabase
    // or with a new DBSync: the native handle kept here is then freed, or another one. Checked
    // before every statement: a changed handle is let go of (releaseHandles) and the new one read
    // (readHandles). True when the handle had changed; the transaction that ran on the old one is
    // gone with it.
    bool followDriverHandle();
    bool driverHandleChanged() const;
    // What becomes of the lists that still read from the old handle.
    enum class OpenReads { Finish, Close };
    void releaseHandles(OpenReads reads);
    void releaseSqliteHandle(OpenReads reads);
    void readHandles();
    void runControlStatement(const char* sql);
    // Runs a statement on the server; when the session turns out dead and no transaction was open,
    // reconnects and runs it once more.
    void runOnServer(const std::function<void()>& run);
    bool sessionLost() const;
    bool lostSessionError(const kalvo::DatabaseError& e) const;
    void readOnOpenLists();
    // After a rollback that failed: rolls back first, or refuses every statement.
    void refuseAfterFailedRollback();

    QString aliasName_;
    QSqlDatabase db_;
    QString ownConnectionName_;
    bool borrowed_ = false;
    bool trackedTransaction_ = false;
    int lockTimeoutMs_ = 5000;
    bool mustRollBack_ = false;   // a rollback failed with the transaction still open
    bool lostTransaction_ = false;   // the session died with a transaction open, not yet rolled back
    bool reestablishing_ = false;
    bool reconnectPending_ = false;   // a reconnect failed: the next statement tries again
    // Until then a reconnect tries once, without waiting: the server was still away moments ago,
    // and the statements that follow a failure (the error window's own) should not wait again.
    QDeadlineTimer quickRetryUntil_{0};
    sqlite3* sqlite_ = nullptr;
    std::unique_ptr<SqliteStatementCache> sqliteStatements_;   // goes with sqlite_
    pg_conn* pg_ = nullptr;
    int pgBackendPid_ = 0;   // with pg_, tells a new connection that got the freed one's address
    std::unique_ptr<PgStatementCache> pgStatements_;   // goes with pg_
    Dialect dialect_;
    QStringList params_;
    Connector connector_;
    std::vector<SqlDataset*> datasets_;
};

// Rolls back unless committed. Inside a running transaction it works on a savepoint, so a
// failed step undoes only its own writes and leaves the caller's transaction usable.
class TransactionScope {
public:
    explicit TransactionScope(Connection& connection);
    ~TransactionScope();
    TransactionScope(const TransactionScope&) = delete;
    TransactionScope& operator=(const TransactionScope&) = delete;
    void commit();

private:
    Connection& connection_;
    QString savepoint_;
    bool done_ = false;
};

} // namespace kalvo::data
