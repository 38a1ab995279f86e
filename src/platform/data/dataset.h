#pragma once
// The dataset: an ordered set of records with a current record and a state machine
// (inactive, browse, edit, insert), events around every transition, bookmarks, and an optional
// cache of changes (cached updates) that is written elsewhere and then committed or cancelled.
// SqlDataset reads its records from a statement; MemoryTable keeps them in memory only.
//
// Rules for callers: GUI thread only. Event handlers may throw; kalvo::Abort from a "before"
// handler cancels the operation and leaves the state as it was.
#include "field.h"
#include "packed_row.h"
#include <QObject>
#include <deque>

#include <functional>
#include <memory>
#include <vector>

namespace kalvo::data {

enum class DatasetState { Inactive, Browse, Edit, Insert };
enum class UpdateStatus { Unmodified, Modified, Inserted, Deleted };

using Bookmark = quint64;   // 0 is never a valid bookmark

class Dataset : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(Dataset&)>;
    struct Events {
        Handler beforeOpen, afterOpen, beforeClose, afterClose;
        Handler beforeInsert, afterInsert, beforeEdit, afterEdit;
        Handler beforePost, afterPost, beforeCancel, afterCancel;
        Handler beforeDelete, afterDelete, beforeScroll, afterScroll;
        Handler onNewRecord;
    };
    Events events;

    explicit Dataset(QObject* parent = nullptr);
    ~Dataset() override;

    // Life cycle
    void open();
    void close();
    bool isActive() const { return state_ != DatasetState::Inactive; }
    DatasetState state() const { return state_; }
    bool isEditing() const { return state_ == DatasetState::Edit || state_ == DatasetState::Insert; }

    // Fields
    int fieldCount() const { return static_cast<int>(fields_.size()); }
    Field& field(int index) const { return *fields_.at(index); }
    Field* findField(const QString& name) const;
    Field& fieldByName(const QString& name) const;   // throws kalvo::Error when missing
    QVariant fieldValue(const QString& name) const { return fieldByName(name).value(); }

    // Navigation over the records read so far; reading more happens on demand.
    void first();
    void last();
    void next();
    void prior();
    void moveBy(int distance);
    void moveTo(int row);                 // 0-based; clamps to the records that exist
    bool bof() const { return bof_; }
    bool eof() const { return eof_; }
    bool isEmpty();
    int currentRow() const { return current_; }     // -1 when there is no current record
    int recordCount();                                // reads every record
    int loadedCount() const { return static_cast<int>(rows_.size()); }
    virtual bool canFetchMore() const { return false; }
    virtual void fetchMore() {}
    void fetchAll();

    Bookmark bookmark() const;
    bool bookmarkValid(Bookmark bookmark) const { return indexOfBookmark(bookmark) >= 0; }
    void gotoBookmark(Bookmark bookmark);           // throws kalvo::Error when not found
    bool locate(const QString& fieldName, const QVariant& value, Qt::CaseSensitivity cs = Qt::CaseSensitive);

    // Reading a record other than the current one (grids paint without moving the cursor).
    QVariant valueAt(int row, int column) const;
    // The same value as the record holds it, before it becomes its field's kind: a stored date is
    // still the database's text. For readers of many cells that convert them their own way.
    QVariant heldValueAt(int row, int column) const;
    UpdateStatus updateStatusAt(int row) const;

    // Editing
    void insert();
    void append();
    void edit();
    void post();
    void cancel();
    void deleteRecord();
    void checkBrowseMode();               // posts a pending edit or insert
    bool isModified() const { return modified_; }
    UpdateStatus updateStatus() const;

    // Cached updates
    bool cachedUpdates() const { return cachedUpdates_; }
    void setCachedUpdates(bool on);
    bool updatesPending() const;
    void applyUpdates();                  // writes the cache; throws, cache intact, on failure
    void commitUpdates();                 // the cache becomes the records' saved state
    void cancelUpdates();                 // every cached change is undone

    // The row version the database keeps (an integer field moved on at every change of the row).
    // post() sets it to the version read + 1 (1 for a new record), so that the update statement
    // both checks the version read (:OLD_<name>) and writes the next one, and the record knows its
    // new version once saved without reading the row again. Empty: no version.
    void setVersionField(const QString& name) { versionField_ = name; }
    const QString& versionField() const { return versionField_; }

    // Signals are not sent while controls are disabled; enableControls sends one reset.
    void disableControls() { ++controlsDisabled_; }
    void enableControls();
    bool controlsDisabled() const { return controlsDisabled_ > 0; }

    // Used by Field
    QVariant currentValue(int column) const;
    QVariant storedValue(int column) const;
    bool currentIsNull(int column) const;           // without decoding the value where it can
    void setCurrentValue(int column, const QVariant& value);
    bool blobModified(int column) const;

    // Data controls that hold typed text not yet in the record register here; post() runs every
    // updater first, so a save never loses what is still in the focused control. An updater may
    // throw to refuse the text, which stops the post.
    using RecordUpdater = std::function<void()>;
    quint64 addRecordUpdater(RecordUpdater updater);
    void removeRecordUpdater(quint64 id);

Q_SIGNALS:
    void stateChanged();
    void recordChanged();              // the current record moved or was reloaded
    void fieldChanged(int column);     // a value of the current record changed
    void rowsReset();
    void rowsInserted(int first, int last);
    void rowsRemoved(int first, int last);
    void rowChanged(int row);

protected:
    struct Record {
        PackedRow stored;                           // as read or last saved
        std::unique_ptr<QVariantList> current;      // changed values, when any
        UpdateStatus status = UpdateStatus::Unmodified;
        quint64 changeSerial = 0;
        Bookmark id = 0;
        int deletedAt = -1;                         // position a cached delete came from
    };

    // Subclass hooks
    virtual void openData() = 0;                    // fills fields_ (addField) and first records
    virtual void closeData() {}
    // Writes one record's change at once (no cached updates); throws on failure.
    virtual void writeRecord(const Record& record) {}
    // Writes the records of the cache in order; all or nothing.
    virtual void writeCache(const std::vector<const Record*>& records) {}

    Field& addField(const QString& name, FieldKind kind, int size = 0, const QString& sqlName = {});
    void clearFields() { fields_.clear(); }
    void appendFetched(const PackedRowBuilder& row);  // a record read from the source
    void removeAllRecords();                         // empties the set, keeping it open
    void notifyRowsFetched(int first, int last);
    QVariant recordValue(const Record& record, int column) const;
    void raiseIfInactive() const;
    // The current record as the database holds it now (browse state, no cached change): its
    // stored values become `values`, by field index.
    void replaceCurrentStoredValues(const QVariantList& values);
    const Record* currentRecord() const { return current_ >= 0 ? rows_[current_] : nullptr; }

private:
    int indexOfBookmark(Bookmark bookmark) const;
    void setState(DatasetState state);
    void scrollTo(int row, bool fireEvents = true);
    bool ensureRow(int row);                          // fetches until `row` exists
    void beginEditBuffer(const Record* from);
    void finishCurrentChange();
    void resetNavigationFlags();
    void emitReset();

    std::vector<std::unique_ptr<Field>> fields_;
    Record* newRecord();
    void releaseRecords();

    // Records live in the pool and their stored values in the arena until the set is emptied;
    // rows_ and deleted_ only point into them, so moving records around copies no data.
    std::deque<Record> pool_;
    RowArena arena_;
    std::vector<Record*> rows_;
    std::vector<Record*> deleted_;
    int current_ = -1;
    bool bof_ = true;
    bool eof_ = true;
    DatasetState state_ = DatasetState::Inactive;
    QVariantList editBuffer_;
    std::vector<bool> blobTouched_;
    bool modified_ = false;
    bool insertedRowPending_ = false;                // insert state added a row at current_
    bool cachedUpdates_ = false;
    quint64 changeCounter_ = 0;
    Bookmark nextId_ = 1;
    int controlsDisabled_ = 0;
    bool fillingRecord_ = false;
    bool opening_ = false;
    QString versionField_;

private:
    std::vector<std::pair<quint64, RecordUpdater>> recordUpdaters_;
    quint64 nextRecordUpdater_ = 0;
};

} // namespace kalvo::data
