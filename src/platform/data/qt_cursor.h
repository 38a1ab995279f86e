#pragma once
// Cursor over a QSqlQuery, for a backend the library has no direct access to (neither the
// embedded database nor the server).
#include "cursor.h"
#include <QSqlQuery>

namespace kalvo::data {

class ParamList;

// Runs a statement with its parameters as a forward-only QSqlQuery; throws DatabaseError with the
// driver's database text.
QSqlQuery runQtQuery(const QSqlDatabase& db, const QString& sql, const ParamList* params);
[[noreturn]] void throwQtError(const QSqlQuery& query, const QString& sql);

class QtCursor : public Cursor {
public:
    QtCursor(const QSqlDatabase& db, const QString& sql, const ParamList* params);
    const QList<ColumnInfo>& columns() const override { return columns_; }
    bool fetch(PackedRowBuilder& builder) override;

private:
    QSqlQuery query_;
    QList<ColumnInfo> columns_;
};

} // namespace kalvo::data
