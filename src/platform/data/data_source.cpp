/*
 * Lets a whole group of listeners change datasets by dropping the old signal links, relaying the
 * new dataset's signals as the source's own, and then announcing a full reload.
 */
#include "data_source.h"

namespace kalvo::data {

void DataSource::setDataset(Dataset* dataset)
{
    if (dataset_ == dataset) return;
    // Links not yet made are default connections, for which disconnect simply returns false.
    for (auto& link : links_) QObject::disconnect(link);
    dataset_ = dataset;
    if (dataset_) {
        links_[0] = connect(dataset_, &Dataset::stateChanged, this, &DataSource::stateChanged);
        links_[1] = connect(dataset_, &Dataset::recordChanged, this, &DataSource::recordChanged);
        links_[2] = connect(dataset_, &Dataset::fieldChanged, this, &DataSource::fieldChanged);
        links_[3] = connect(dataset_, &Dataset::rowsReset, this, &DataSource::rowsReset);
        links_[4] = connect(dataset_, &Dataset::rowsInserted, this, &DataSource::rowsInserted);
        links_[5] = connect(dataset_, &Dataset::rowsRemoved, this, &DataSource::rowsRemoved);
        links_[6] = connect(dataset_, &Dataset::rowChanged, this, &DataSource::rowChanged);
    }
    // Sent for a null dataset too, so listeners learn that the old rows are gone.
    Q_EMIT datasetChanged();
    Q_EMIT rowsReset();
    Q_EMIT stateChanged();
    Q_EMIT recordChanged();
}

void DataSource::setEnabled(bool on)
{
    if (enabled_ == on) return;
    enabled_ = on;
    Q_EMIT stateChanged();
}

} // namespace kalvo::data
