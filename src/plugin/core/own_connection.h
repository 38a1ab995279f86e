#pragma once
// The connection the data module opens by itself when a statement runs before the host attached
// its own (the connector of Database1): SERVER NAME says where the database is (an embedded
// folder or a PostgreSQL server), USER NAME who works on an embedded one.
#include <QSqlDatabase>
#include <QStringList>

namespace kalvo::plugin {

// params: "NAME=value" lines. Throws kalvo::Error with the database's own text kept.
QSqlDatabase openOwnConnection(const QStringList& params);

} // namespace kalvo::plugin
