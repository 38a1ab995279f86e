/*
 * Holds the one data module and prepares the database sessions its connection opens by itself. The
 * constructor installs the parameters and the connect hook before a statement can run, and
 * publishes the module last. On connecting, the hook either restores the remembered session or
 * takes the role, sets NLS parameters, time zone and company in that order, and finally records
 * the result in session_. SetEmpresa() records it again, so that a reconnect brings back the
 * company in use.
 */
#include "data_module.h"
#include "data/errors.h"
#include "data/sql_dataset.h"
#include "db/role_password.h"
#include "session_time_zone.h"
#include "shared_routines.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace kalvo::plugin {

using kalvo::data::Backend;
using kalvo::data::Connection;
using kalvo::data::Query;

namespace {

TDataModule_Library* currentDataModule = nullptr;

const QString kRoleName = QLatin1String(kalvo::db::kRoleName);

} // namespace

TDataModule_Library::TDataModule_Library(QObject* owner) : QObject(owner)
{
    if (currentDataModule)
        throw Error(QStringLiteral("O módulo de dados da biblioteca já foi criado"));
    setObjectName(QStringLiteral("DataModule_Library"));
    Database1.setObjectName(QStringLiteral("Database1"));
    siLangDispatcher_Main.setObjectName(QStringLiteral("siLangDispatcher_Main"));
    Database1.setParams(declaredDatabaseParams());
    Database1.afterConnect = [this](Connection& sender) { Database1AfterConnect(sender); };
    DataModuleCreate();
    // Only a finished data module becomes reachable: a failed creation leaves none behind.
    currentDataModule = this;
}

TDataModule_Library::~TDataModule_Library()
{
    // Runs before the members are destroyed, so Data_Base() refuses from here on instead of
    // handing out a connection that is going away.
    if (currentDataModule == this) currentDataModule = nullptr;
}

// Each entry is a "NAME=value" line. openOwnConnection() reads SERVER NAME and USER NAME from such
// a list, and Database1AfterConnect() reads DEFAULT COMPANY.
QStringList TDataModule_Library::declaredDatabaseParams()
{
    return {
        QStringLiteral("SERVER NAME="),
        QStringLiteral("NET PROTOCOL=TNS"),
        QStringLiteral("OPEN MODE=READ/WRITE"),
        QStringLiteral("SCHEMA CACHE SIZE=8"),
        QStringLiteral("LANGDRIVER=BLLT1PT0"),
        QStringLiteral("SQLQRYMODE=SERVER"),
        QStringLiteral("SQLPASSTHRU MODE=SHARED AUTOCOMMIT"),
        QStringLiteral("SCHEMA CACHE TIME=-1"),
        QStringLiteral("MAX ROWS=-1"),
        QStringLiteral("BATCH COUNT=200"),
        QStringLiteral("ENABLE SCHEMA CACHE=FALSE"),
        QStringLiteral("SCHEMA CACHE DIR="),
        QStringLiteral("ENABLE BCD=FALSE"),
        QStringLiteral("ENABLE INTEGERS=FALSE"),
        QStringLiteral("LIST SYNONYMS=NONE"),
        QStringLiteral("ROWSET SIZE=20"),
        QStringLiteral("BLOBS TO CACHE=6144"),
        QStringLiteral("BLOB SIZE=8192"),
        QStringLiteral("USER NAME="),
        QStringLiteral("PASSWORD="),
        QStringLiteral("DEFAULT COMPANY=1"),
    };
}

QString TDataModule_Library::gridTranslationFilePath()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("traducaodevexpress.ini"));
}

void TDataModule_Library::DataModuleCreate()
{
    // Without an application there is no host executable, hence no folder to look in.
    if (!QCoreApplication::instance()) return;
    loadGridTranslations(gridTranslationFilePath());
}

void TDataModule_Library::loadGridTranslations(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists() || info.isDir()) return;   // the grids keep their built-in texts
    cxLocalizer.loadFromFile(path);
    // Languages count from 0, so this is the second one. Activation comes last: a file that fails
    // to load never gets that far.
    cxLocalizer.selectLanguageIndex(1);
    cxLocalizer.setActive(true);
}

// On both backends kalvo_set_role() checks the installation's password against the hash stored
// when the database was created. SQLite has no roles: the function records the role in the
// session. PostgreSQL roles take no password: after the check, SET ROLE switches to kalvo_user,
// which the server allows only to logins the administrator made members of it.
RoleStatement roleStatement(const kalvo::data::Dialect& dialect)
{
    const QString check = QStringLiteral("SELECT kalvo_set_role(:role, :password)");
    switch (dialect.backend()) {
    case Backend::Sqlite: return {check, true, {}};
    case Backend::Postgres:
        // PostgreSQL folds unquoted names to lower case but takes quoted ones literally, so the
        // name must be lowered before it is quoted or it would mean another role.
        return {check, true, QStringLiteral("SET ROLE ") + dialect.quoteIdentifier(QString(kRoleName).toLower())};
    case Backend::Other: break;
    }
    // An unknown backend stops the connection here instead of letting it go on without the role.
    throw Error(QStringLiteral("Não é possível ativar o papel %1 neste banco de dados").arg(kRoleName));
}

double defaultCompany(const QString& value)
{
    // An empty value or "abc" gives no number and so company 1; "7" gives 7.
    return toLibraryNumber(value).value_or(1.0);
}

// Any error leaves at once, so the later steps do not run and session_ does not record a
// half-prepared session.
void TDataModule_Library::Database1AfterConnect(Connection& sender)
{
    // After a reconnect the remembered state is enough, and a borrowed connection is never given
    // the role from here. Only an own connection with nothing remembered goes on to the full
    // preparation; that includes SQLite, for which remember() records nothing.
    if (sender.reestablishing()) {
        session_.restore(sender);
        if (session_.isKnown() || sender.isBorrowed()) return;
    }
    const RoleStatement role = roleStatement(sender.dialect());
    if (role.needsPassword) {
        const std::optional<QString> password = kalvo::db::rolePassword();
        if (!password)
            throw Error(QStringLiteral("A senha do papel %1 não está configurada na instalação (%2 ou %3)")
                            .arg(kRoleName, QLatin1String(kalvo::db::kRolePasswordVariable),
                                 QLatin1String(kalvo::db::kRolePasswordKey)));
        kalvo::data::ParamList params;
        params.add(QStringLiteral("role"), kalvo::data::FieldKind::Text).setValue(kRoleName);
        params.add(QStringLiteral("password"), kalvo::data::FieldKind::Text).setValue(*password);
        // The password goes as a bound value and does not appear in the SQL text.
        sender.executeWithSecret(role.sql, params);
    } else {
        sender.execute(role.sql);
    }
    // Reached only when the password check raised no error. On PostgreSQL the statements after it
    // run with the rights of the new role.
    if (!role.switchRole.isEmpty()) sender.execute(role.switchRole);
    {
        // Selected for its effect on the session; the result is not read.
        Query q(sender, QStringLiteral("SELECT set_nls_parameters()"));
        q.execSql();
    }
    useWorkstationTimeZone(sender);
    {
        Query q(sender, QStringLiteral("SELECT pkg_kalvo_set_empresa(:empresa)"));
        q.param(QStringLiteral("empresa")).setAsFloat(defaultCompany(sender.paramValue(QStringLiteral("DEFAULT COMPANY"))));
        q.execSql();
    }
    // Has to come last, since it reads back the role, time zone and company set above.
    session_.remember(sender);
}

void TDataModule_Library::rememberSession() { session_.remember(Database1); }

void TDataModule_Library::SetEmpresa(double codigo)
{
    {
        Query q(Database1, QStringLiteral("SELECT pkg_kalvo_set_empresa(:empresa)"));
        q.param(QStringLiteral("empresa")).setAsFloat(codigo);
        q.execSql();
    }
    // Without this a reconnect would return to the company remembered before. When the statement
    // above fails, the old record stays.
    session_.remember(Database1);
}

TDataModule_Library* DataModule_Library() { return currentDataModule; }

// The reference is good only while the data module lives, so it must not be kept beyond that.
kalvo::data::Connection& Data_Base()
{
    if (!currentDataModule)
        throw Error(QStringLiteral("O módulo de dados da biblioteca não foi criado: não há conexão \"Data_Base\""));
    return currentDataModule->Database1;
}

} // namespace kalvo::plugin
