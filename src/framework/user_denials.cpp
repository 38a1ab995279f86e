/*
 * Reads the session's three denial flags with one query and turns each into a bool of UserDenials.
 */
#include "user_denials.h"
#include "data/sql_dataset.h"

namespace kalvo::framework {

UserDenials readUserDenials(kalvo::data::Connection& connection)
{
    kalvo::data::Query query(connection,
                             QStringLiteral("SELECT COALESCE(pkg_kalvo_get_no_insert(),0) AS NO_INSERT, "
                                            "COALESCE(pkg_kalvo_get_no_update(),0) AS NO_UPDATE, "
                                            "COALESCE(pkg_kalvo_get_no_delete(),0) AS NO_DELETE"));
    query.open();
    // COALESCE has already turned null into 0, and the comparison is exact: 1 gives true, while 0
    // or 2 gives false.
    auto denied = [&](const char* column) { return query.fieldByName(QLatin1String(column)).asFloat() == 1.0; };
    UserDenials result;
    result.NO_Insert = denied("NO_INSERT");
    result.NO_Update = denied("NO_UPDATE");
    result.NO_Delete = denied("NO_DELETE");
    return result;
}

} // namespace kalvo::framework
