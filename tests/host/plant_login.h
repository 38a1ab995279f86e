#pragma once
// A plant's login on a test server database (operador, consulta and faturamento are members of
// kalvo_user on the test cluster, see scripts/pg-cluster.sh): a plain connection that switches to
// the library's role as the library does, and the library's data module opening its own
// connection as that login (kalvo_set_role with the installation's password, then SET ROLE).
#include "data/param_list.h"
#include "data/pg_statement.h"
#include "data_module.h"
#include "db/role_password.h"
#include "db/server_name.h"
#include "own_connection.h"
#include "test_session.h"
#include <QSqlError>
#include <QSqlQuery>
#include <memory>
#include <stdexcept>

namespace kalvo::test {

// Made up for these tests, shaped like an installation's role password.
inline constexpr char kPlantRolePassword[] = "TESTE-PLANTA-4K8N2Q6W";

// Runs a statement on a connection of the test itself; throws with the server's text.
inline QSqlQuery exec(QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql)) throw std::runtime_error((sql + ": " + q.lastError().text()).toStdString());
    return q;
}

inline QVariant scalarOf(QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q = exec(db, sql);
    return q.next() ? q.value(0) : QVariant();
}

// The database owner stores the installation's role password, as a creation with one does.
inline void storePlantRolePassword(QSqlDatabase& owner)
{
    kalvo::data::ParamList params;
    params.add(QStringLiteral("password"), kalvo::data::FieldKind::Text).setValue(QString::fromLatin1(kPlantRolePassword));
    kalvo::data::pgExecuteWithSecret(kalvo::data::postgresHandle(owner),
                                     QStringLiteral("SELECT kalvo.kalvo_store_role('KALVO_USER', :password)"), &params);
}

// A plain connection of a plant login that switched to the library's role.
inline QSqlDatabase plantConnection(const ServerDatabase& server, const QString& login, const QString& connectionName)
{
    QSqlDatabase db = server.connect(connectionName, login);
    exec(db, QStringLiteral("SET ROLE kalvo_user"));
    exec(db, QStringLiteral("SET search_path TO kalvo, public"));
    return db;
}

// The library's data module, without a host: its connection opens itself as `login` and is
// prepared as in a plant (role password checked, SET ROLE, session formats, zone, company).
class PlantLibrary {
public:
    PlantLibrary(const ServerDatabase& server, const QString& login)
        : password_(qgetenv(kalvo::db::kRolePasswordVariable)), hadPassword_(qEnvironmentVariableIsSet(kalvo::db::kRolePasswordVariable))
    {
        qputenv(kalvo::db::kRolePasswordVariable, kPlantRolePassword);
        const QString serverName = kalvo::db::formatServerName({kalvo::db::ServerName::Kind::Postgres, server.conninfo(login)});
        module_ = std::make_unique<kalvo::plugin::TDataModule_Library>();
        module_->Database1.setConnector([serverName](const QStringList&) {
            return kalvo::plugin::openOwnConnection({QStringLiteral("SERVER NAME=") + serverName});
        });
    }
    ~PlantLibrary()
    {
        module_.reset();
        if (hadPassword_) qputenv(kalvo::db::kRolePasswordVariable, password_);
        else qunsetenv(kalvo::db::kRolePasswordVariable);
    }
    PlantLibrary(const PlantLibrary&) = delete;
    PlantLibrary& operator=(const PlantLibrary&) = delete;

    kalvo::data::Connection& connection() { return module_->Database1; }

private:
    QByteArray password_;
    bool hadPassword_;
    std::unique_ptr<kalvo::plugin::TDataModule_Library> module_;
};

} // namespace kalvo::test
