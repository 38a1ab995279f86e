/*
 * Makes the database for a run, opens further connections to it and, on a server, drops it at the
 * end. Both create functions open the new database once through the library and let that
 * connection go on return; later ones come from connect(). A filled conninfo_ marks the server
 * form. There the administrative connection stays registered until dropScratch, which needs it for
 * the DROP.
 */
#include "soak_database.h"
#include "db/conninfo.h"
#include "db/embedded_database.h"
#include "db/postgres_database.h"
#include "db/role_password.h"
#include <QDir>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <cstdio>
#include <stdexcept>

namespace soak {

namespace {

void run(QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql)) throw std::runtime_error((sql + ": " + q.lastError().text()).toStdString());
}

QString uniqueName(const char* prefix)
{
    return QString::fromLatin1(prefix) + QUuid::createUuid().toString(QUuid::Id128);
}

} // namespace

ScopedConnection::~ScopedConnection()
{
    if (!db_.isValid()) return;
    const QString name = db_.connectionName();
    db_.close();
    // Qt wants no handle left on a connection when it is removed, so the member is emptied first;
    // the name was read before that, while the handle still knew it.
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
}

std::unique_ptr<SoakDatabase> SoakDatabase::createEmbedded(const QString& folder)
{
    const QDir dir(folder);
    if (dir.exists() && !dir.isEmpty())
        throw std::runtime_error(("the folder " + folder + " is not empty: the soak needs a fresh database").toStdString());
    // The constructor is private, so std::make_unique cannot be used here.
    std::unique_ptr<SoakDatabase> database(new SoakDatabase);
    database->folder_ = dir.absolutePath();
    kalvo::db::EmbeddedOptions options;
    options.folder = database->folder_;
    options.rolePassword = kalvo::db::rolePassword();
    ScopedConnection created(kalvo::db::openEmbedded(options, uniqueName("soak-create-")));
    return database;
}

std::unique_ptr<SoakDatabase> SoakDatabase::createOnServer(const QString& adminConninfo)
{
    std::unique_ptr<SoakDatabase> database(new SoakDatabase);
    // Stored before the first step that can fail, so that the destructor unregisters the
    // connection after a throw. The local handle `admin` is declared after `database` and
    // therefore goes before it, leaving the connection free to be removed.
    database->adminConnection_ = uniqueName("soak-admin-");
    QSqlDatabase admin = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), database->adminConnection_);
    kalvo::db::applyConninfo(admin, adminConninfo);
    if (!admin.open()) throw std::runtime_error(("server: " + admin.lastError().text()).toStdString());
    // A generated name of letters and digits: nothing of the caller's reaches the statement.
    const QString name = QStringLiteral("kalvo_soak_") + QUuid::createUuid().toString(QUuid::Id128);
    run(admin, QStringLiteral("CREATE DATABASE %1").arg(name));
    database->scratchName_ = name;   // from here on the destructor drops it
    database->conninfo_ = kalvo::db::conninfoWith(adminConninfo, QStringLiteral("dbname"), name);
    kalvo::db::PostgresOptions options;
    options.conninfo = database->conninfo_;
    options.rolePassword = kalvo::db::rolePassword();
    ScopedConnection created(kalvo::db::openPostgres(options, uniqueName("soak-create-")));
    return database;
}

SoakDatabase::~SoakDatabase()
{
    dropScratch();
}

void SoakDatabase::dropScratch()
{
    // Empty for an embedded database, whose folder stays on disk, and after a first call.
    if (adminConnection_.isEmpty()) return;
    {
        // With false Qt hands back the connection as it stands and does not try to open it.
        QSqlDatabase admin = QSqlDatabase::database(adminConnection_, false);
        if (!scratchName_.isEmpty()) {
            // FORCE ends sessions still open on the database, which would otherwise make the
            // server refuse the drop.
            const QString drop = QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(scratchName_);
            QString failure;
            bool dropped = false;
            // A server restarted meanwhile (--restart, --failover) ended the first session: a new one.
            for (int attempt = 0; attempt < 2 && !dropped; ++attempt) {
                if (attempt > 0) {
                    admin.close();
                    admin.open();
                }
                QSqlQuery q(admin);
                dropped = q.exec(drop);
                if (!dropped) failure = q.lastError().text();
            }
            // Only printed, since this runs in the destructor, where an escaping exception would
            // end the program.
            if (!dropped) std::fprintf(stderr, "could not drop %s: %s\n", qPrintable(scratchName_), qPrintable(failure));
        }
        admin.close();
    }
    // Comes after the block, when its handle and queries are gone.
    QSqlDatabase::removeDatabase(adminConnection_);
    adminConnection_.clear();
}

QString SoakDatabase::describe() const
{
    return onServer() ? QStringLiteral("server database %1").arg(scratchName_) : QStringLiteral("embedded database %1").arg(folder_);
}

QSqlDatabase SoakDatabase::connect(const QString& connectionName) const
{
    if (onServer()) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName);
        kalvo::db::applyConninfo(db, conninfo_);
        if (!db.open()) {
            // The text is copied before the handle is emptied; the name is then unregistered, so a
            // failed call leaves nothing behind and the same name can be used again.
            const QString error = db.lastError().text();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(connectionName);
            throw std::runtime_error(("server: " + error).toStdString());
        }
        return db;
    }
    kalvo::db::EmbeddedOptions options;
    options.folder = folder_;
    // createEmbedded has already made the database, so connecting must not make one.
    options.createIfMissing = false;
    return kalvo::db::openEmbedded(options, connectionName);
}

} // namespace soak
