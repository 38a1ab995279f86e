#pragma once
// A dataset held in memory only (the client datasets of the screens): fields come from
// definitions made in code, records from the program. Same interface as every dataset.
#include "dataset.h"
#include <QList>

namespace kalvo::data {

class MemoryTable : public Dataset {
    Q_OBJECT
public:
    struct FieldDef {
        QString name;
        FieldKind kind;
        int size;
    };

    using Dataset::Dataset;

    void addFieldDef(const QString& name, FieldKind kind, int size = 0);
    void clearFieldDefs() { defs_.clear(); }
    const QList<FieldDef>& fieldDefs() const { return defs_; }

    // Opens the table with the defined fields and no records.
    void createDataset() { close(); open(); }
    // Removes every record; the table stays open.
    void emptyDataset() { removeAllRecords(); }

protected:
    void openData() override;

private:
    QList<FieldDef> defs_;
};

} // namespace kalvo::data
