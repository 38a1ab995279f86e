/*
 * Colours the text of a row by its active flag and leaves the other roles to the dataset model.
 */
#include "lookup_rows_model.h"

#include <QColor>

namespace kalvo::framework {

QVariant LookupRowsModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::ForegroundRole || !index.isValid())
        return DatasetModel::data(index, role);
    const kalvo::data::Dataset* rows = dataset();
    const kalvo::data::Field* active = activeField_.isEmpty() || !rows ? nullptr : rows->findField(activeField_);
    if (!active)
        return QColor(Qt::black);
    const QVariant value = rows->valueAt(index.row(), active->index());
    // Null counts as inactive. The comparison is made on text, so a number 1 and a string "1" both
    // pass.
    const bool inactive = value.isNull() || value.toString() != QLatin1String("1");
    return QColor(inactive ? Qt::red : Qt::black);
}

} // namespace kalvo::framework
