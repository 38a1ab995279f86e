#pragma once
// The rows of the report lookup: black, or red for a row whose active flag is not 1 while the
// active filter is in use.
#include "ui/dataset_model.h"

namespace kalvo::framework {

class LookupRowsModel : public kalvo::ui::DatasetModel {
    Q_OBJECT
public:
    using DatasetModel::DatasetModel;

    // Empty: no active filter, every row black.
    void setActiveField(const QString& name) { activeField_ = name; }

    QVariant data(const QModelIndex& index, int role) const override;

private:
    QString activeField_;
};

} // namespace kalvo::framework
