#pragma once
// A forward-only reader over one statement's result, kept open while a dataset fetches lazily.
#include "field_kind.h"
#include "packed_row.h"
#include <QList>
#include <QString>
#include <memory>

namespace kalvo::data {

struct ColumnInfo {
    QString name;          // as reported to the screens (upper case)
    FieldKind kind = FieldKind::Unknown;
    QString declaredType;  // as the database declared it, empty for expressions
};

class Cursor {
public:
    virtual ~Cursor() = default;
    virtual const QList<ColumnInfo>& columns() const = 0;
    // Packs the next row into `builder` and returns true, or returns false at the end.
    virtual bool fetch(PackedRowBuilder& builder) = 0;
    // True while the rows not yet read keep other connections from committing (an unfinished
    // statement on SQLite holds a read lock on the files it reads until it ends).
    virtual bool holdsDatabase() const { return false; }
};

} // namespace kalvo::data
