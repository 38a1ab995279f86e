#pragma once
// Cursor over a QSqlQuery, for every backend whose driver gives true column types itself.
#include "cursor.h"
#include <QSqlQuery>

namespace kalvo::data {

class ParamList;

// Prepares and binds a QSqlQuery; throws DatabaseError with the driver's database text.
QSqlQuery prepareQtQuery(const QSqlDatabase& db, const QString& sql, const ParamList* params, bool forwardOnly);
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
