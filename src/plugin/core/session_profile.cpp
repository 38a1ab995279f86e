/*
 * Carries the settings of a PostgreSQL session over to the one that replaces it after a lost
 * connection. remember() reads them back from the server, and restore() applies them to the new
 * session. On other backends nothing is recorded or restored.
 */
#include "session_profile.h"
#include "data/connection.h"
#include "data/sql_dataset.h"
#include "db/postgres_database.h"

namespace kalvo::plugin {

using kalvo::data::Backend;
using kalvo::data::FieldKind;

void SessionProfile::remember(kalvo::data::Connection& connection)
{
    // Dropped first, so a failing query leaves no record that looks valid.
    known_ = false;
    if (connection.dialect().backend() != Backend::Postgres) return;
    kalvo::data::Query q(connection, QStringLiteral("SELECT kalvo_session_role() AS PAPEL, pkg_kalvo_get_empresa() AS EMPRESA,\n"
                                                    "       current_setting('DateStyle') AS DATAS,\n"
                                                    "       current_setting('TimeZone') AS ZONA"));
    q.open();
    role_ = q.fieldByName(QStringLiteral("PAPEL")).asString();
    // Kept as a raw value, so that a null company stays null.
    company_ = q.fieldByName(QStringLiteral("EMPRESA")).value();
    dateStyle_ = q.fieldByName(QStringLiteral("DATAS")).asString();
    timeZone_ = q.fieldByName(QStringLiteral("ZONA")).asString();
    known_ = true;
}

void SessionProfile::restore(kalvo::data::Connection& connection) const
{
    if (connection.dialect().backend() != Backend::Postgres) return;
    QSqlDatabase db = connection.database();
    // Needed by every new session, also when nothing was remembered.
    kalvo::db::preparePostgresSession(db);
    if (!known_) return;
    // The role was checked when the lost session took it; the server still checks membership.
    if (!role_.isEmpty()) connection.execute(QStringLiteral("SET ROLE ") + connection.dialect().quoteIdentifier(role_.toLower()));
    // The false makes each setting last for the session and not just for the transaction.
    kalvo::data::Query q(connection, QStringLiteral("SELECT set_config('DateStyle', :DATAS, false),\n"
                                                    "       set_config('TimeZone', :ZONA, false),\n"
                                                    "       pkg_kalvo_set_empresa(:EMPRESA)"));
    q.param(QStringLiteral("DATAS")).setAsString(dateStyle_);
    q.param(QStringLiteral("ZONA")).setAsString(timeZone_);
    kalvo::data::Param& company = q.param(QStringLiteral("EMPRESA"));
    company.setKind(FieldKind::Float);
    company.setValue(company_);
    q.execSql();
}

} // namespace kalvo::plugin
