#include "connection.h"
#include "errors.h"
#include "param_list.h"
#include "pg_cursor.h"
#include "pg_statement.h"
#include "qt_cursor.h"
#include "sql_dataset.h"
#include "sql_parameters.h"
#include "sqlite_cursor.h"
#include "sqlite_statement_cache.h"
#include <QSqlDriver>
#include <QSqlQuery>
#include <QUuid>
#include <algorithm>
#include <libpq-fe.h>
#include <sqlite3.h>

namespace kalvo::data {

Connection::Connection(QString aliasName, QObject* parent)
    : QObject(parent), aliasName_(std::move(aliasName)) {}

Connection::~Connection()
{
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
    sqlite_ = nullptr;
    sqliteStatements_.reset();
    pgStatements_.reset();
    pg_ = dialect_.backend() == Backend::Postgres ? kalvo::data::postgresHandle(db_) : nullptr;
    if (pg_) pgStatements_ = std::make_unique<PgStatementCache>(pg_);
    if (dialect_.backend() == Backend::Sqlite) {
        const QVariant handle = db_.driver()->handle();
        if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0)
            sqlite_ = *static_cast<sqlite3* const*>(handle.data());
        if (sqlite_) sqliteStatements_ = std::make_unique<SqliteStatementCache>(sqlite_);
    }
    if (sqlite_) sqlite3_busy_timeout(sqlite_, lockTimeoutMs_);
}

void Connection::setLockTimeout(int milliseconds)
{
    lockTimeoutMs_ = std::max(1, milliseconds);
    if (sqlite_) sqlite3_busy_timeout(sqlite_, lockTimeoutMs_);
}

void Connection::attachBorrowed(const QSqlDatabase& db)
{
    detach();
    attach(db, true);
}

void Connection::detach()
{
    closeDatasets();
    sqliteStatements_.reset();   // before anyone closes the handle
    if (pgStatements_ && !db_.isOpen()) pgStatements_->abandon();   // closed under us: its handle is gone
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
    mustRollBack_ = false;
}

void Connection::ensureConnected()
{
    if (isAttached()) return;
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
    if (sqlite_) return sqlite3_get_autocommit(sqlite_) == 0;
    if (pg_) return pgInTransaction(pg_);
    return trackedTransaction_;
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
    trackedTransaction_ = false;
    if (pg_) {
        // In a transaction that failed, the server answers COMMIT by rolling back.
        const PgResult result = pgExecute(*pgStatements_, QStringLiteral("COMMIT"), nullptr);
        if (qstrcmp(PQcmdStatus(result.get()), "COMMIT") != 0)
            throw DatabaseError(QStringLiteral("A transação foi desfeita pelo banco de dados: nada foi gravado."),
                                QStringLiteral("COMMIT"));
        return;
    }
    runControlStatement("COMMIT");
}

void Connection::rollback()
{
    trackedTransaction_ = false;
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
    if (pg_) return pgAffectedRows(pgExecute(*pgStatements_, sql, params).get());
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
    if (pg_) return pgAffectedRows(pgExecuteWithSecret(pg_, sql, &params).get());
    return execute(sql, &params);
}

std::unique_ptr<Cursor> Connection::openCursor(const QString& sql, const ParamList* params, int batchRows)
{
    ensureConnected();
    refuseAfterFailedRollback();
    if (sqlite_) return std::make_unique<SqliteCursor>(sqlite_, sql, params);
    if (pg_) return std::make_unique<PgCursor>(db_, sql, params, batchRows);
    return std::make_unique<QtCursor>(db_, sql, params);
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
