/*
 * Keeps the column definitions made in code and turns them into fields at each open, so a
 * definition can be added only while the table is closed.
 */
#include "memory_table.h"
#include "errors.h"

namespace kalvo::data {

void MemoryTable::addFieldDef(const QString& name, FieldKind kind, int size)
{
    if (isActive()) throw Error(QStringLiteral("Campos só podem ser definidos com a tabela fechada"));
    defs_.append({name, kind, size});
}

void MemoryTable::openData()
{
    if (defs_.isEmpty()) throw Error(QStringLiteral("Tabela em memória sem campos definidos"));
    clearFields();
    for (const FieldDef& d : defs_) addField(d.name, d.kind, d.size);
}

} // namespace kalvo::data
