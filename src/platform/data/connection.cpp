#include "connection.h"
#include "errors.h"
#include "param_list.h"
#include "pg_cursor.h"
#include "pg_pending.h"
#include "pg_statement.h"
#include "qt_cursor.h"
#include "sql_dataset.h"
#include "sql_parameters.h"
#include "sqlite_cursor.h"
#include "sqlite_statement_cache.h"
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QScopedValueRollback>
#include <QThread>
#include <QUuid>
#include <algorithm>
#include <libpq-fe.h>
#include <sqlite3.h>

namespace kalvo::data {
namespace {

// The SQLite connection under a Qt SQLite connection, as its driver holds it now; null when it is
// closed or of another driver.
sqlite3* sqliteHandleOf(const QSqlDatabase& db)
{
    if (!db.isValid() || !db.isOpen() || !db.driver()) return nullptr;
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

// A restarted server is back within a second or two; a standby takes a few to be promoted. The
// waits before the second and later tries add up to ten seconds.
constexpr unsigned long kReconnectWaitsMs[] = {500, 1500, 3000, 5000};
// After tries that all failed, how long further reconnects try only once.
constexpr qint64 kQuickRetryMs = 30000;

} // namespace

Connection::Connection(QString aliasName, QObject* parent)
    : QObject(parent), aliasName_(std::move(aliasName)) {}

Connection::~Connection()
{
    // Before the datasets let go of their statements, which tell whether the handle needs closing.
    if (driverHandleChanged()) releaseHandles(OpenReads::Close);
    // Datasets outliving their connection must not reach back into it.
    for (SqlDataset* d : datasets_) d->forgetConnection();
    datasets_.clear();
    detach();
}

void Connection::attach(const QSqlDatabase& db, bool borrowed)
{
    if (!db.isValid() || !db.isOpen()) throw Error(QStringLiteral("A conexão com o banco de dados não está aberta"));
    db_ = db;
    borrowed_ = borrowed;
    trackedTransaction_ = false;
    dialect_ = Dialect::forDatabase(db_);
    readHandles();
}

void Connection::readHandles()
{
    sqlite_ = nullptr;
    pg_ = nullptr;
    pgBackendPid_ = 0;
    lostTransaction_ = false;
    if (dialect_.backend() == Backend::Postgres) {
        pg_ = db_.isOpen() ? kalvo::data::postgresHandle(db_) : nullptr;
        if (pg_) {
            pgBackendPid_ = PQbackendPID(pg_);
            pgStatements_ = std::make_unique<PgStatementCache>(pg_);
        }
    } else if (dialect_.backend() == Backend::Sqlite) {
        sqlite_ = sqliteHandleOf(db_);
        if (sqlite_) {
            sqliteStatements_ = std::make_unique<SqliteStatementCache>(sqlite_);
            sqlite3_busy_timeout(sqlite_, lockTimeoutMs_);
        }
    }
}

bool Connection::driverHandleChanged() const
{
    // Addresses only: the handle kept here may be freed memory by now. A new server connection
    // may get the freed one's address, but not its server process.
    if (sqlite_) return sqliteHandleOf(db_) != sqlite_;
    if (pg_) {
        // Qt's driver calls a connection whose session ended closed, yet keeps its handle until it
        // is closed for real.
        PGconn* now = kalvo::data::postgresHandle(db_);
        if (now != pg_) return true;
        // The same handle, dead: still ours (its session ended, see reconnect()); libpq tells no
        // process id for it.
        if (PQstatus(now) != CONNECTION_OK) return false;
        return PQbackendPID(now) != pgBackendPid_;
    }
    return false;
}

bool Connection::followDriverHandle()
{
    if (!driverHandleChanged()) return false;
    releaseHandles(OpenReads::Finish);
    readHandles();   // none while the connection stays closed
    return true;
}

void Connection::releaseHandles(OpenReads reads)
{
    if (sqlite_) releaseSqliteHandle(reads);
    sqliteStatements_.reset();
    // The driver's PQfinish freed the server connection, and with it what was prepared there
    // and any command still under way.
    pgForgetPending(pg_);
    if (pgStatements_) pgStatements_->abandon();
    pgStatements_.reset();
    sqlite_ = nullptr;
    pg_ = nullptr;
    pgBackendPid_ = 0;
    // A transaction ends with its connection.
    trackedTransaction_ = false;
    lostTransaction_ = false;
    mustRollBack_ = false;
}

void Connection::releaseSqliteHandle(OpenReads reads)
{
    // Qt's driver closes with sqlite3_close, which refuses while statements are open and then
    // forgets a connection that stays as it was, its transaction and locks included. So the
    // connection is allocated for as long as we hold a statement on it, and nobody else will
    // close it; one we hold none on may be freed and is not touched at all.
    const bool held = (sqliteStatements_ && !sqliteStatements_->isEmpty())
                      || std::any_of(datasets_.begin(), datasets_.end(), [](SqlDataset* d) { return d->canFetchMore(); });
    if (!held) return;
    // Closed while our statements still keep it allocated, it goes with the last of them. A
    // driver that had closed it the same way already makes this call refuse, harmlessly.
    sqlite3_close_v2(sqlite_);
    // Statements still run on such a connection: lists read the rest of what they opened, so that
    // they stay whole.
    for (SqlDataset* d : std::vector<SqlDataset*>(datasets_)) {
        try {
            if (reads == OpenReads::Finish) d->fetchAll();
            else d->close();
        } catch (const std::exception&) {
            d->close();   // a list cut short must not look complete
        }
    }
    sqliteStatements_.reset();
}

void Connection::setLockTimeout(int milliseconds)
{
    lockTimeoutMs_ = std::max(1, milliseconds);
    if (followDriverHandle()) return;   // the new handle got it
    if (sqlite_) sqlite3_busy_timeout(sqlite_, lockTimeoutMs_);
}

void Connection::attachBorrowed(const QSqlDatabase& db)
{
    detach();
    attach(db, true);
}

void Connection::detach()
{
    if (driverHandleChanged()) releaseHandles(OpenReads::Close);   // closed (and maybe opened again) under us
    closeDatasets();
    pgSettle(pg_);   // a borrowed connection goes back idle
    sqliteStatements_.reset();   // before anyone closes the handle
    pgStatements_.reset();
    if (!ownConnectionName_.isEmpty()) {
        db_.close();
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(ownConnectionName_);
        ownConnectionName_.clear();
    }
    db_ = QSqlDatabase();
    sqlite_ = nullptr;
    pg_ = nullptr;
    borrowed_ = false;
    trackedTransaction_ = false;
    lostTransaction_ = false;
    mustRollBack_ = false;
    reconnectPending_ = false;
}

void Connection::ensureConnected()
{
    followDriverHandle();
    if (sessionLost() && !reestablishing_) {
        // Found dead by an earlier statement. A transaction that died with it is gone: its
        // statements are refused until it is rolled back, so that nothing of it runs on a new one.
        if (lostTransaction_ || trackedTransaction_)
            throw DatabaseError(QString::fromUtf8(PQerrorMessage(pg_)).trimmed(), QString(), QStringLiteral("08006"));
        reconnect();
        return;
    }
    if (isAttached()) return;
    if (reconnectPending_ && db_.isValid()) {
        reconnect();
        return;
    }
    if (!connector_) throw Error(QStringLiteral("Não há conexão com o banco de dados"));
    {
        const QSqlDatabase db = connector_(params_);
        attach(db, false);
        ownConnectionName_ = db.connectionName();
    }
    try {
        if (afterConnect) afterConnect(*this);
    } catch (...) {
        // Half prepared (without its role, or its company) it must not serve the next statement.
        detach();
        throw;
    }
}

void Connection::setParams(const QStringList& params)
{
    if (isAttached()) throw Error(QStringLiteral("Os parâmetros só podem ser trocados com a conexão fechada"));
    params_ = params;
}

QString Connection::paramValue(const QString& name) const
{
    for (const QString& line : params_) {
        const qsizetype eq = line.indexOf(u'=');
        if (eq >= 0 && line.left(eq).compare(name, Qt::CaseInsensitive) == 0) return line.mid(eq + 1);
    }
    return {};
}

bool Connection::inTransaction() const
{
    // Asked of the handle the driver has now: the one kept here may have been closed under us,
    // and with it its transaction.
    if (driverHandleChanged()) {
        if (sqlite3* now = sqliteHandleOf(db_)) return sqlite3_get_autocommit(now) == 0;
        if (PGconn* now = db_.isOpen() ? kalvo::data::postgresHandle(db_) : nullptr) return pgInTransaction(now);
        return false;
    }
    if (sqlite_) return sqlite3_get_autocommit(sqlite_) == 0;
    // A transaction that died with its session stays open until it is rolled back.
    if (sessionLost()) return lostTransaction_ || trackedTransaction_;
    if (pg_) return pgInTransaction(pg_);
    return trackedTransaction_;
}

bool Connection::sessionLost() const
{
    return pg_ && PQstatus(pg_) == CONNECTION_BAD;
}

bool Connection::lostSessionError(const DatabaseError& e) const
{
    // Connection exceptions (class 08) and the server ending the session (shutdown, crash of
    // another process, still starting): libpq marks the connection bad for most of them, not for all.
    const QString& code = e.nativeCode();
    return sessionLost() || code.startsWith(QLatin1String("08")) || code == QLatin1String("57P01")
           || code == QLatin1String("57P02") || code == QLatin1String("57P03");
}

void Connection::runOnServer(const std::function<void()>& run)
{
    const bool idle = !trackedTransaction_ && !pgInTransaction(pg_);
    try {
        run();
        return;
    } catch (const DatabaseError& e) {
        if (!lostSessionError(e)) throw;
        if (!idle) lostTransaction_ = true;
        if (!idle || reestablishing_) throw;
    }
    // Outside a transaction a statement that met a dead session was not applied.
    reconnect();
    run();
}

bool Connection::recoverLostSession()
{
    if (!sessionLost() || reestablishing_ || lostTransaction_ || trackedTransaction_) return false;
    reconnect();
    return true;
}

void Connection::reconnect()
{
    if (!db_.isValid()) throw Error(QStringLiteral("Não há conexão com o banco de dados"));
    if (followDriverHandle() && isAttached() && !sessionLost()) return;   // somebody opened it again already
    // Nothing of the old session is left: what was prepared there, a command still under way, its
    // transaction.
    releaseHandles(OpenReads::Close);
    reconnectPending_ = true;
    QString failure;
    QString failureCode = QStringLiteral("08006");
    const std::size_t tries = quickRetryUntil_.hasExpired() ? std::size(kReconnectWaitsMs) + 1 : 1;
    for (std::size_t attempt = 0; attempt < tries; ++attempt) {
        if (attempt > 0) QThread::msleep(kReconnectWaitsMs[attempt - 1]);
        db_.close();
        if (!db_.open()) {
            failure = db_.lastError().text();
            continue;
        }
        readHandles();
        try {
            const QScopedValueRollback<bool> again(reestablishing_, true);
            if (afterConnect) afterConnect(*this);
        } catch (const DatabaseError& e) {
            if (!lostSessionError(e)) {
                // Refused for another reason: a half-prepared session must not serve.
                releaseHandles(OpenReads::Close);
                db_.close();
                throw;
            }
            failure = e.databaseText();
            failureCode = e.nativeCode().isEmpty() ? failureCode : e.nativeCode();
            releaseHandles(OpenReads::Close);
            continue;
        } catch (...) {
            releaseHandles(OpenReads::Close);
            db_.close();
            throw;
        }
        reconnectPending_ = false;
        quickRetryUntil_ = QDeadlineTimer(0);
        // A list that meets a dead session again is closed, not reconnected from inside this one.
        const QScopedValueRollback<bool> again(reestablishing_, true);
        readOnOpenLists();
        return;
    }
    quickRetryUntil_ = QDeadlineTimer(kQuickRetryMs);
    throw DatabaseError(failure, QString(), failureCode);
}

void Connection::readOnOpenLists()
{
    for (SqlDataset* d : std::vector<SqlDataset*>(datasets_)) {
        if (!d->canFetchMore()) continue;
        try {
            d->readOnFromNewSession();
        } catch (const std::exception& e) {
            qWarning("A list could not be read on after a reconnect: %s", e.what());
            d->close();   // a list cut short must not look complete
        }
    }
}

void Connection::runControlStatement(const char* sql)
{
    execute(QString::fromLatin1(sql));
}

void Connection::startTransaction()
{
    ensureConnected();
    if (inTransaction()) throw Error(QStringLiteral("Já existe uma transação ativa"));
    runControlStatement(sqlite_ ? "BEGIN IMMEDIATE" : "BEGIN");
    trackedTransaction_ = true;
    if (pg_) {
        try {
            ParamList params;
            params.add(QStringLiteral("ESPERA"), FieldKind::Text).setValue(QStringLiteral("%1ms").arg(lockTimeoutMs_));
            pgExecute(*pgStatements_, QStringLiteral("SELECT set_config('lock_timeout', :ESPERA, true)"), &params);
        } catch (...) {
            rollback();
            throw;
        }
    }
}

void Connection::commit()
{
    // The connection was closed under the transaction: it was rolled back with it.
    if (followDriverHandle())
        throw DatabaseError(QStringLiteral("A transação foi desfeita pelo banco de dados: nada foi gravado."),
                            QStringLiteral("COMMIT"));
    if (sessionLost()) {
        // Found dead by a statement of the transaction: nothing of it was committed.
        lostTransaction_ = true;
        trackedTransaction_ = false;
        throw DatabaseError(QString::fromUtf8(PQerrorMessage(pg_)).trimmed(), QStringLiteral("COMMIT"),
                            QStringLiteral("08006"));
    }
    trackedTransaction_ = false;
    if (pg_) {
        // In a transaction that failed, the server answers COMMIT by rolling back.
        PgResult result;
        try {
            result = pgExecute(*pgStatements_, QStringLiteral("COMMIT"), nullptr);
        } catch (const DatabaseError& e) {
            if (!lostSessionError(e)) throw;
            // Whether the server committed before the session went, only the data can tell.
            lostTransaction_ = true;
            throw CommitOutcomeUnknown(e.databaseText(), QStringLiteral("COMMIT"), e.nativeCode());
        }
        if (qstrcmp(PQcmdStatus(result.get()), "COMMIT") != 0)
            throw DatabaseError(QStringLiteral("A transação foi desfeita pelo banco de dados: nada foi gravado."),
                                QStringLiteral("COMMIT"));
        return;
    }
    runControlStatement("COMMIT");
}

void Connection::rollback()
{
    // A connection closed under the transaction rolled it back; the host's new one is not ours to roll back.
    if (followDriverHandle()) return;
    trackedTransaction_ = false;
    if (sessionLost()) {
        // The server rolled it back when the session ended.
        lostTransaction_ = false;
        mustRollBack_ = false;
        return;
    }
    // A read that fails while the rollback lets it finish must not keep the rollback from running:
    // its dataset has let go of its statement by then.
    if (sqlite_)
        for (SqlDataset* d : std::vector<SqlDataset*>(datasets_)) {
            try {
                d->fetchAll();
            } catch (const std::exception&) {
            }
        }
    try {
        runControlStatement("ROLLBACK");
    } catch (...) {
        // Whatever the failed save wrote is still pending: no later statement may run on it, or
        // the next commit would make it permanent.
        if (inTransaction()) mustRollBack_ = true;
        throw;
    }
    mustRollBack_ = false;
}

void Connection::refuseAfterFailedRollback()
{
    if (!mustRollBack_) return;
    mustRollBack_ = false;
    try {
        runControlStatement("ROLLBACK");
    } catch (...) {
        if (inTransaction()) mustRollBack_ = true;
    }
    if (mustRollBack_ || inTransaction())
        throw Error(QStringLiteral("A transação anterior não pôde ser desfeita; a conexão com o banco de dados "
                                   "precisa ser reaberta."));
}

int Connection::execute(const QString& sql, const ParamList* params)
{
    ensureConnected();
    if (mustRollBack_ && !sql.trimmed().startsWith(QLatin1String("ROLLBACK"), Qt::CaseInsensitive)) refuseAfterFailedRollback();
    if (sqlite_) {
        SqliteStatement statement(*sqliteStatements_, sql, params);
        // What a dataset opened is what it reads: SQLite lets an open read see the writes of its
        // own connection, and a rollback ends every open read.
        if (!sqlite3_stmt_readonly(statement.handle())
            || sql.trimmed().startsWith(QLatin1String("ROLLBACK"), Qt::CaseInsensitive))
            drainCursors();
        while (statement.step()) {}
        return statement.changes();
    }
    if (pg_) {
        int changed = 0;
        runOnServer([&] { changed = pgAffectedRows(pgExecute(*pgStatements_, sql, params).get()); });
        return changed;
    }
    if (parseParameters(sql).names.isEmpty()) {
        QSqlQuery q(db_);
        if (!q.exec(sql)) throwQtError(q, sql);
        return q.numRowsAffected();
    }
    QSqlQuery q = runQtQuery(db_, sql, params);
    return q.numRowsAffected();
}

int Connection::executeWithSecret(const QString& sql, const ParamList& params)
{
    ensureConnected();
    if (pg_) {
        int changed = 0;
        runOnServer([&] { changed = pgAffectedRows(pgExecuteWithSecret(pg_, sql, &params).get()); });
        return changed;
    }
    return execute(sql, &params);
}

std::unique_ptr<Cursor> Connection::openCursor(const QString& sql, const ParamList* params, int batchRows,
                                               qint64 skipRows)
{
    ensureConnected();
    refuseAfterFailedRollback();
    std::unique_ptr<Cursor> cursor;
    if (pg_) {
        runOnServer([&] { cursor = std::make_unique<PgCursor>(db_, sql, params, batchRows, skipRows); });
        return cursor;
    }
    if (sqlite_) cursor = std::make_unique<SqliteCursor>(sqlite_, sql, params);
    else cursor = std::make_unique<QtCursor>(db_, sql, params);
    // Only a server list is ever read on from the middle.
    PackedRowBuilder skipped;
    for (qint64 i = 0; i < skipRows && cursor->fetch(skipped); ++i) {}
    return cursor;
}

void Connection::registerDataset(SqlDataset* dataset) { datasets_.push_back(dataset); }

void Connection::unregisterDataset(SqlDataset* dataset)
{
    datasets_.erase(std::remove(datasets_.begin(), datasets_.end(), dataset), datasets_.end());
}

void Connection::closeDatasets()
{
    const auto copy = datasets_;
    for (SqlDataset* d : copy) d->close();
}

void Connection::drainCursors()
{
    const auto copy = datasets_;
    for (SqlDataset* d : copy) d->fetchAll();
}

TransactionScope::TransactionScope(Connection& connection) : connection_(connection)
{
    if (connection_.inTransaction()) {
        static int counter = 0;
        savepoint_ = QStringLiteral("kalvo_sp_%1").arg(++counter);
        connection_.execute(QStringLiteral("SAVEPOINT ") + savepoint_);
    } else {
        connection_.startTransaction();
    }
}

TransactionScope::~TransactionScope()
{
    if (done_) return;
    try {
        if (savepoint_.isEmpty()) {
            if (connection_.inTransaction()) connection_.rollback();
        } else {
            connection_.execute(QStringLiteral("ROLLBACK TO SAVEPOINT ") + savepoint_);
            connection_.execute(QStringLiteral("RELEASE SAVEPOINT ") + savepoint_);
        }
    } catch (...) {
        // The original failure is already on its way; a second one would only hide it.
    }
}

void TransactionScope::commit()
{
    if (savepoint_.isEmpty()) connection_.commit();
    else connection_.execute(QStringLiteral("RELEASE SAVEPOINT ") + savepoint_);
    done_ = true;
}

} // namespace kalvo::data
