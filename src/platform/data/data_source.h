#pragma once
// Links data-aware controls to a dataset: controls listen to the source, so a screen can swap
// the dataset behind a whole group of controls at once (the detail window edits the list's
// dataset through the list's source).
#include "dataset.h"
#include <QObject>
#include <QPointer>

namespace kalvo::data {

class DataSource : public QObject {
    Q_OBJECT
public:
    explicit DataSource(QObject* parent = nullptr) : QObject(parent) {}
    explicit DataSource(Dataset* dataset, QObject* parent = nullptr) : QObject(parent) { setDataset(dataset); }

    Dataset* dataset() const { return dataset_; }
    void setDataset(Dataset* dataset);

    // Controls may edit only while the source is enabled and the dataset can be edited.
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);

Q_SIGNALS:
    void datasetChanged();
    void stateChanged();
    void recordChanged();
    void fieldChanged(int column);
    void rowsReset();
    void rowsInserted(int first, int last);
    void rowsRemoved(int first, int last);
    void rowChanged(int row);

private:
    QPointer<Dataset> dataset_;
    QMetaObject::Connection links_[7];
    bool enabled_ = true;
};

} // namespace kalvo::data
