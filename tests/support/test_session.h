#pragma once
// A fresh database with demo data and the library's data module attached to it the way DBSync
// attaches it (borrowed), for one test function. The suites run on the embedded database, and on
// PostgreSQL too: CTest runs every suite a second time with KALVO_TEST_BACKEND=postgres, and then
// KALVO_TEST_POSTGRES gives the server (a libpq connection string of a login that may create
// databases). Each session gets its own database there, copied from a template that the first
// session builds; without a server those runs are skipped.
#include "data/connection.h"
#include "data/param_list.h"
#include "data_module.h"
#include "data/pg_statement.h"
#include "db/conninfo.h"
#include "db/embedded_database.h"
#include "db/postgres_database.h"
#include "db/server_name.h"
#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <stdexcept>

namespace kalvo::test {

inline bool onPostgres() { return qgetenv("KALVO_TEST_BACKEND") == "postgres"; }
inline QString serverConninfo() { return qEnvironmentVariable("KALVO_TEST_POSTGRES"); }

// A run meant for the server without a server given ends at once as skipped (CTest's
// SKIP_RETURN_CODE), so a developer without PostgreSQL still gets a clean SQLite run.
inline const bool skipWithoutServer = [] {
    if (onPostgres() && serverConninfo().isEmpty()) {
        std::fputs("No PostgreSQL server given (KALVO_TEST_POSTGRES): skipped.\n", stdout);
        std::exit(77);
    }
    return true;
}();

// A connection of the test's own, closed and unregistered when it goes.
class ScopedConnection {
public:
    ScopedConnection() = default;
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;
    ~ScopedConnection() { reset(); }

    static QString uniqueName(const char* prefix)
    {
        return QString::fromLatin1(prefix) + QUuid::createUuid().toString(QUuid::WithoutBraces);
    }
    void adopt(QSqlDatabase db) { reset(); db_ = std::move(db); }
    void reset()
    {
        if (!db_.isValid()) return;
        const QString name = db_.connectionName();
        db_.close();
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
    }
    QSqlDatabase& get() { return db_; }

private:
    QSqlDatabase db_;
};

// Server side: the administrative connection string (either form), with dbname replaced.
inline QString withDatabase(const QString& conninfo, const QString& database)
{
    return kalvo::db::conninfoWith(conninfo, QStringLiteral("dbname"), database);
}

// A Qt connection to the server, not yet open, on the given connection string.
inline QSqlDatabase serverConnection(const QString& connectionName, const QString& conninfo)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName);
    kalvo::db::applyConninfo(db, conninfo);
    return db;
}

inline void serverExec(QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql)) throw std::runtime_error(("server: " + sql + ": " + q.lastError().text()).toStdString());
}

inline int serverVersion(QSqlDatabase& db)
{
    QSqlQuery q(db);
    return q.exec(QStringLiteral("SHOW server_version_num")) && q.next() ? q.value(0).toInt() : 0;
}

// The template every server session is copied from, named after the database scripts it was
// built from, so that changed scripts give a new template.
inline QString serverTemplate()
{
    static const QString name = [] {
        QCryptographicHash hash(QCryptographicHash::Sha1);
        QDirIterator it(QStringLiteral(":/kalvo/db"), QDirIterator::Subdirectories);
        QStringList files;
        while (it.hasNext()) files << it.next();
        files.sort();
        for (const QString& f : files) {
            QFile file(f);
            if (file.open(QIODevice::ReadOnly)) hash.addData(file.readAll());
        }
        return QStringLiteral("kalvo_tpl_") + QString::fromLatin1(hash.result().toHex().left(12));
    }();
    ScopedConnection admin;
    const QString adminName = ScopedConnection::uniqueName("admin-");
    admin.adopt(serverConnection(adminName, serverConninfo()));
    if (!admin.get().open()) throw std::runtime_error(admin.get().lastError().text().toStdString());
    // Parallel suites: one builds the template, the others wait for it.
    serverExec(admin.get(), QStringLiteral("SELECT pg_advisory_lock(7301)"));
    QSqlQuery exists(admin.get());
    exists.exec(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = '%1'").arg(name));
    if (!exists.next()) {
        try {
            serverExec(admin.get(), QStringLiteral("CREATE DATABASE %1").arg(name));
            ScopedConnection build;
            kalvo::db::PostgresOptions options;
            options.conninfo = withDatabase(serverConninfo(), name);
            build.adopt(kalvo::db::openPostgres(options, ScopedConnection::uniqueName("tpl-")));
        } catch (...) {
            QSqlQuery(admin.get()).exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(name));
            QSqlQuery(admin.get()).exec(QStringLiteral("SELECT pg_advisory_unlock(7301)"));
            throw;
        }
    }
    serverExec(admin.get(), QStringLiteral("SELECT pg_advisory_unlock(7301)"));
    return name;
}

// A database of the session's own on the server, dropped when the session ends.
class ServerDatabase {
public:
    explicit ServerDatabase(const std::optional<QString>& templateName)
    {
        name_ = QStringLiteral("kt_") + QUuid::createUuid().toString(QUuid::Id128);
        admin_.adopt(serverConnection(ScopedConnection::uniqueName("admin-"), serverConninfo()));
        if (!admin_.get().open()) throw std::runtime_error(admin_.get().lastError().text().toStdString());
        // Copying the template's files is about twice as fast as logging every page of it (the
        // default since PostgreSQL 15), and most of a server suite's time is spent here.
        static const int version = serverVersion(admin_.get());   // one server per run
        const QString strategy = version >= 150000 ? QStringLiteral(" STRATEGY FILE_COPY") : QString();
        serverExec(admin_.get(), templateName ? QStringLiteral("CREATE DATABASE %1 TEMPLATE %2%3").arg(name_, *templateName, strategy)
                                              : QStringLiteral("CREATE DATABASE %1").arg(name_));
        // No database-level settings: a copy does not take them over from its template, nor a
        // restored database from its dump, and every session sets what it needs itself.
    }
    ~ServerDatabase() { QSqlQuery(admin_.get()).exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name_)); }
    ServerDatabase(const ServerDatabase&) = delete;
    ServerDatabase& operator=(const ServerDatabase&) = delete;

    QString conninfo(const QString& user = {}) const
    {
        const QString c = withDatabase(serverConninfo(), name_);
        return user.isEmpty() ? c : kalvo::db::conninfoWith(c, QStringLiteral("user"), user.toLower());
    }
    QSqlDatabase connect(const QString& connectionName, const QString& user = {}) const
    {
        QSqlDatabase db = serverConnection(connectionName, conninfo(user));
        if (!db.open()) throw std::runtime_error(db.lastError().text().toStdString());
        // What the host's own opening of the database gives its session.
        kalvo::db::preparePostgresSession(db);
        return db;
    }

private:
    QString name_;
    ScopedConnection admin_;
};

class EmbeddedSession {
public:
    // rolePassword: the database carries the role KALVO_USER under that password.
    // user: the database user of the session (a login of the server, or the embedded user).
    explicit EmbeddedSession(const std::optional<QString>& rolePassword = std::nullopt,
                             const QString& user = QStringLiteral("KALVO"))
    {
        if (onPostgres()) {
            server_ = std::make_unique<ServerDatabase>(serverTemplate());
            database_.adopt(server_->connect(ScopedConnection::uniqueName("test-"), user));
            // The template carries no role password; this session's is stored as on creation.
            if (rolePassword) {
                ScopedConnection owner;
                owner.adopt(server_->connect(ScopedConnection::uniqueName("owner-")));
                kalvo::data::ParamList params;
                params.add(QStringLiteral("password"), kalvo::data::FieldKind::Text).setValue(*rolePassword);
                kalvo::data::pgExecuteWithSecret(kalvo::data::postgresHandle(owner.get()),
                                                 QStringLiteral("SELECT kalvo.kalvo_store_role('KALVO_USER', :password)"),
                                                 &params);
            }
        } else {
            if (!dir_.isValid()) throw std::runtime_error("no temporary folder");
            kalvo::db::EmbeddedOptions options;
            options.folder = folder();
            options.rolePassword = rolePassword;
            options.user = user;
            database_.adopt(kalvo::db::openEmbedded(options, ScopedConnection::uniqueName("test-")));
        }
        module_ = std::make_unique<kalvo::plugin::TDataModule_Library>();
        module_->Database1.attachBorrowed(database_.get());
    }
    EmbeddedSession(const EmbeddedSession&) = delete;
    EmbeddedSession& operator=(const EmbeddedSession&) = delete;
    ~EmbeddedSession()
    {
        module_.reset();
        database_.reset();
    }

    bool isServer() const { return static_cast<bool>(server_); }
    QString folder() const { return dir_.filePath(QStringLiteral("db")); }
    // What the host writes into SERVER NAME for this database.
    QString serverName() const
    {
        return server_ ? kalvo::db::formatServerName({kalvo::db::ServerName::Kind::Postgres, server_->conninfo()})
                       : folder();
    }
    // Another connection to the same database, as another workstation (or the same one) opens it.
    QSqlDatabase openAnother(const QString& connectionName, const QString& user = QStringLiteral("KALVO")) const
    {
        if (server_) return server_->connect(connectionName, user);
        kalvo::db::EmbeddedOptions options;
        options.folder = folder();
        options.user = user;
        options.createIfMissing = false;
        return kalvo::db::openEmbedded(options, connectionName);
    }
    QSqlDatabase& db() { return database_.get(); }
    kalvo::plugin::TDataModule_Library& module() { return *module_; }
    kalvo::data::Connection& connection() { return module_->Database1; }

    // Runs a statement with positional values bound to :p1, :p2, ...
    int exec(const QString& sql, const QVariantList& values = {})
    {
        kalvo::data::ParamList params;
        for (qsizetype i = 0; i < values.size(); ++i)
            params.add(QStringLiteral("p%1").arg(i + 1)).setValue(values.at(i));
        return connection().execute(sql, &params);
    }

private:
    QTemporaryDir dir_;
    std::unique_ptr<ServerDatabase> server_;
    ScopedConnection database_;   // the host's connection
    std::unique_ptr<kalvo::plugin::TDataModule_Library> module_;
};

} // namespace kalvo::test
