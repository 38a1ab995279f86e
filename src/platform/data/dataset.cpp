/*
 * Keeps the loaded rows, a current position and a single edit buffer in step while moving between
 * inactive, browse, edit and insert. Rows arrive from the subclass's openData and fetchMore, are
 * packed into the arena and reached through pointer lists; ensureRow fetches more when navigation
 * or a search runs past what is loaded. edit() and insert() fill the buffer, and post() either
 * hands it to writeRecord at once or keeps it on the record as a cached change. applyUpdates
 * writes cached changes, after which commitUpdates or cancelUpdates must settle the records'
 * states.
 */
#include "dataset.h"
#include "errors.h"
#include "value_conversion.h"
#include <algorithm>

namespace kalvo::data {
namespace {

bool sameValue(const QVariant& a, const QVariant& b)
{
    // Two nulls match whatever their types, and a null does not match a value such as 0 or an
    // empty text.
    if (a.isNull() || b.isNull()) return a.isNull() == b.isNull();
    return a == b;
}

} // namespace

Dataset::Dataset(QObject* parent) : QObject(parent) {}
Dataset::~Dataset() = default;

void Dataset::raiseIfInactive() const
{
    if (!isActive()) throw Error(QStringLiteral("Operação não permitida com o conjunto de dados fechado"));
}

void Dataset::setState(DatasetState state)
{
    if (state_ == state) return;
    state_ = state;
    if (!controlsDisabled()) Q_EMIT stateChanged();
}

void Dataset::emitReset()
{
    if (controlsDisabled()) return;
    Q_EMIT rowsReset();
    Q_EMIT recordChanged();
}

void Dataset::enableControls()
{
    // Calls nest: after two disableControls the first enable only lowers the count to 1 and the
    // second sends the signals. An enable without a matching disable is ignored.
    if (controlsDisabled_ > 0 && --controlsDisabled_ == 0) {
        Q_EMIT rowsReset();
        Q_EMIT stateChanged();
        Q_EMIT recordChanged();
    }
}

// ---- life cycle -------------------------------------------------------------------------

void Dataset::open()
{
    if (isActive()) return;
    if (events.beforeOpen) events.beforeOpen(*this);
    releaseRecords();
    current_ = -1;
    // Keeps notifyRowsFetched quiet while openData loads the first rows; the reset sent further
    // down reports them together.
    opening_ = true;
    try {
        openData();
    } catch (...) {
        // state_ is still Inactive here, so after the rethrow the dataset counts as closed and
        // open() can be called again.
        opening_ = false;
        releaseRecords();
        closeData();
        throw;
    }
    opening_ = false;
    // Position and flags are settled before the first signal, because listeners may read the
    // current record from their slots.
    current_ = rows_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = rows_.empty();
    state_ = DatasetState::Browse;
    if (!controlsDisabled()) Q_EMIT stateChanged();
    emitReset();
    if (events.afterOpen) events.afterOpen(*this);
    if (current_ >= 0 && events.afterScroll) events.afterScroll(*this);
}

void Dataset::close()
{
    if (!isActive()) return;
    if (events.beforeClose) events.beforeClose(*this);
    // An open edit is dropped without running the cancel events. Cached changes not yet applied go
    // as well, since they live on the records released below.
    if (isEditing()) {
        editBuffer_.clear();
        insertedRowPending_ = false;
        modified_ = false;
    }
    closeData();
    releaseRecords();
    fields_.clear();
    current_ = -1;
    bof_ = eof_ = true;
    state_ = DatasetState::Inactive;
    if (!controlsDisabled()) Q_EMIT stateChanged();
    emitReset();
    if (events.afterClose) events.afterClose(*this);
}

// ---- fields ---------------------------------------------------------------------------

Field& Dataset::addField(const QString& name, FieldKind kind, int size, const QString& sqlName)
{
    // The size before the push becomes the field's index. Packed rows are read by that same index,
    // so fields must be added in the order of the row's columns.
    fields_.push_back(std::make_unique<Field>(*this, static_cast<int>(fields_.size()), name, kind, size, sqlName));
    return *fields_.back();
}

Field* Dataset::findField(const QString& name) const
{
    // Names are compared without case, and with duplicates the field added first wins.
    for (const auto& f : fields_)
        if (f->name().compare(name, Qt::CaseInsensitive) == 0) return f.get();
    return nullptr;
}

Field& Dataset::fieldByName(const QString& name) const
{
    if (Field* f = findField(name)) return *f;
    throw Error(QStringLiteral("Campo '%1' não encontrado").arg(name));
}

// ---- reading ----------------------------------------------------------------------------

Dataset::Record* Dataset::newRecord()
{
    // A deque that grows at its end leaves its elements where they are, so the pointers in rows_
    // and deleted_ stay valid. A vector could move the records.
    Record& r = pool_.emplace_back();
    // The counter is not reset on close, so a bookmark kept from an earlier opening cannot match a
    // record of the next one.
    r.id = nextId_++;
    return &r;
}

void Dataset::releaseRecords()
{
    // The pointer lists are emptied together with the pool they point into, and the arena goes
    // last because the pooled records refer to its memory.
    rows_.clear();
    deleted_.clear();
    pool_.clear();
    arena_.clear();
}

void Dataset::appendFetched(const PackedRowBuilder& row)
{
    // Sends no signal and leaves current_ alone; the subclass reports a finished batch through
    // notifyRowsFetched.
    Record* r = newRecord();
    r->stored = row.finish(arena_);
    rows_.push_back(r);
}

void Dataset::removeAllRecords()
{
    raiseIfInactive();
    // Cancelling first takes a half-entered insert out of the state machine, which would otherwise
    // stay in Insert with its row gone.
    if (isEditing()) cancel();
    releaseRecords();
    current_ = -1;
    bof_ = eof_ = true;
    emitReset();
}

void Dataset::notifyRowsFetched(int first, int last)
{
    // Read to its end: blocks kept from a longer read before are not going to be filled.
    if (!canFetchMore()) arena_.releaseSpare();
    // The range is inclusive: ten rows added to fifty are reported as 50 to 59. A batch that
    // brought nothing has last below first and stays silent.
    if (last >= first && !opening_ && !controlsDisabled()) Q_EMIT rowsInserted(first, last);
}

bool Dataset::ensureRow(int row)
{
    while (row >= static_cast<int>(rows_.size()) && canFetchMore()) fetchMore();
    // The loop above ends only if each fetchMore adds rows or makes canFetchMore false, which
    // subclasses must ensure. A negative row fetches nothing and gives false.
    return row >= 0 && row < static_cast<int>(rows_.size());
}

void Dataset::fetchAll()
{
    while (canFetchMore()) fetchMore();
}

int Dataset::recordCount()
{
    if (!isActive()) return 0;
    fetchAll();
    return static_cast<int>(rows_.size());
}

bool Dataset::isEmpty()
{
    if (!isActive()) return true;
    return !ensureRow(0);
}

QVariant Dataset::recordValue(const Record& record, int column) const
{
    // Values changed in the cache win over the stored ones. Stored values are turned into the
    // field's kind on each read, not when they are loaded.
    if (record.current) return record.current->value(column);
    return record.stored.value(column, fields_.at(column)->kind());
}

QVariant Dataset::valueAt(int row, int column) const
{
    // Rows not loaded yet give an empty value instead of starting a fetch, so painting cannot pull
    // in more data.
    if (row < 0 || row >= static_cast<int>(rows_.size()) || column < 0 || column >= fieldCount()) return {};
    if (row == current_ && isEditing()) return editBuffer_.value(column);
    return recordValue(*rows_[row], column);
}

QVariant Dataset::heldValueAt(int row, int column) const
{
    if (row < 0 || row >= static_cast<int>(rows_.size()) || column < 0 || column >= fieldCount()) return {};
    if (row == current_ && isEditing()) return editBuffer_.value(column);
    const Record& record = *rows_[row];
    // Passing Unknown asks for the stored value without conversion. Values from the edit buffer or
    // the cache already have their field's kind.
    return record.current ? record.current->value(column) : record.stored.value(column, FieldKind::Unknown);
}

UpdateStatus Dataset::updateStatusAt(int row) const
{
    if (row < 0 || row >= static_cast<int>(rows_.size())) return UpdateStatus::Unmodified;
    return rows_[row]->status;
}

UpdateStatus Dataset::updateStatus() const { return updateStatusAt(current_); }

QVariant Dataset::currentValue(int column) const
{
    if (isEditing()) return editBuffer_.value(column);
    if (current_ < 0) return {};
    return recordValue(*rows_[current_], column);
}

QVariant Dataset::storedValue(int column) const
{
    // Skips the edit buffer and cached changes, giving the value as last read or saved. A new
    // record has no stored row and gives an empty value.
    if (current_ < 0) return {};
    const Record& r = *rows_[current_];
    if (!r.stored.isValid()) return {};
    return r.stored.value(column, fields_.at(column)->kind());
}

bool Dataset::currentIsNull(int column) const
{
    if (isEditing() || current_ < 0 || rows_[current_]->current) return currentValue(column).isNull();
    const PackedRow& row = rows_[current_]->stored;
    const StorageTag tag = row.tag(column);
    if (tag == StorageTag::Null) return true;
    // A stored value of another kind may not convert (a text in a numeric column reads as null).
    const FieldKind kind = fields_.at(column)->kind();
    const bool numeric = tag == StorageTag::Integer || tag == StorageTag::Float;
    // These pairs cannot turn null in conversion, so the tag alone answers. Others, such as text
    // in an Integer field, need the full read below.
    if (kind == FieldKind::Unknown || kind == FieldKind::Text || kind == FieldKind::Blob
        || (numeric && (kind == FieldKind::Integer || kind == FieldKind::Float)))
        return false;
    return currentValue(column).isNull();
}

bool Dataset::blobModified(int column) const
{
    // The marks count only during an open edit. post() calls writeRecord before leaving that
    // state, so a subclass can still ask from there.
    if (isEditing()) return column < static_cast<int>(blobTouched_.size()) && blobTouched_[column];
    return false;
}

void Dataset::setCurrentValue(int column, const QVariant& value)
{
    if (!isEditing()) throw Error(QStringLiteral("O conjunto de dados não está em modo de edição ou inserção"));
    Field& f = field(column);
    editBuffer_[column] = convertToKind(value, f.kind());
    // Set even when the new value equals the old one, so such an edit is still written.
    modified_ = true;
    if (f.kind() == FieldKind::Blob) blobTouched_[column] = true;
    if (!controlsDisabled()) Q_EMIT fieldChanged(column);
    // Values filled in by onNewRecord do not run the field's own change handler.
    if (f.onChange && !fillingRecord_) f.onChange(f);
}

// ---- navigation ----------------------------------------------------------------------

void Dataset::scrollTo(int row, bool fireEvents)
{
    if (row == current_) return;
    // Runs before current_ changes, so a handler that throws leaves the position as it was.
    if (fireEvents && events.beforeScroll) events.beforeScroll(*this);
    current_ = row;
    if (!controlsDisabled()) Q_EMIT recordChanged();
    if (fireEvents && events.afterScroll) events.afterScroll(*this);
}

void Dataset::first()
{
    raiseIfInactive();
    checkBrowseMode();
    if (ensureRow(0)) scrollTo(0);
    bof_ = true;
    eof_ = rows_.empty();
}

void Dataset::last()
{
    raiseIfInactive();
    checkBrowseMode();
    fetchAll();
    if (!rows_.empty()) scrollTo(static_cast<int>(rows_.size()) - 1);
    eof_ = true;
    bof_ = rows_.empty();
}

void Dataset::next()
{
    raiseIfInactive();
    checkBrowseMode();
    if (current_ >= 0 && ensureRow(current_ + 1)) {
        scrollTo(current_ + 1);
        bof_ = eof_ = false;
    } else {
        // Passing the last row leaves current_ there and only raises eof_. With three rows, next()
        // on row 2 stays on row 2, which is what ends a loop that runs until eof().
        eof_ = true;
        if (rows_.empty()) bof_ = true;
    }
}

void Dataset::prior()
{
    raiseIfInactive();
    checkBrowseMode();
    if (current_ > 0) {
        scrollTo(current_ - 1);
        bof_ = eof_ = false;
    } else {
        bof_ = true;
        if (rows_.empty()) eof_ = true;
    }
}

void Dataset::moveBy(int distance)
{
    raiseIfInactive();
    // Stops at both ends: from row 2 a distance of -5 gives row 0, and with ten rows a distance of
    // 100 ends on row 9 after fetching the rest.
    moveTo(std::max(0, current_ + distance));
}

void Dataset::moveTo(int row)
{
    raiseIfInactive();
    checkBrowseMode();
    if (row < 0) row = 0;
    if (!ensureRow(row)) row = static_cast<int>(rows_.size()) - 1;
    if (row < 0) { bof_ = eof_ = true; return; }
    scrollTo(row);
    bof_ = row == 0;
    // Landing on the last row does not raise eof_; that takes a next() beyond it, or last().
    eof_ = false;
}

Bookmark Dataset::bookmark() const
{
    if (current_ < 0 || current_ >= static_cast<int>(rows_.size())) return 0;
    return rows_[current_]->id;
}

int Dataset::indexOfBookmark(Bookmark bookmark) const
{
    if (bookmark == 0) return -1;
    // Searches by id because positions shift with inserts and deletes. Rows removed by a cached
    // delete are no longer found.
    for (int i = 0; i < static_cast<int>(rows_.size()); ++i)
        if (rows_[i]->id == bookmark) return i;
    return -1;
}

void Dataset::gotoBookmark(Bookmark bookmark)
{
    raiseIfInactive();
    checkBrowseMode();
    const int row = indexOfBookmark(bookmark);
    if (row < 0) throw Error(QStringLiteral("Registro não encontrado"));
    scrollTo(row);
    bof_ = eof_ = false;
}

bool Dataset::locate(const QString& fieldName, const QVariant& value, Qt::CaseSensitivity cs)
{
    raiseIfInactive();
    checkBrowseMode();
    const Field& f = fieldByName(fieldName);
    const QVariant wanted = convertToKind(value, f.kind());
    // Starts at the first row whatever the current one is, and fetches as it goes. Without a match
    // the position is unchanged, but the whole set has been read.
    for (int row = 0; ensureRow(row); ++row) {
        const QVariant v = recordValue(*rows_[row], f.index());
        bool match;
        // A null never matches in a text field, while in other kinds searching for null finds the
        // first null value.
        if (f.kind() == FieldKind::Text) match = !v.isNull() && !wanted.isNull()
                                                 && v.toString().compare(wanted.toString(), cs) == 0;
        else match = sameValue(v, wanted);
        if (match) {
            scrollTo(row);
            bof_ = eof_ = false;
            return true;
        }
    }
    return false;
}

// ---- editing --------------------------------------------------------------------------

void Dataset::beginEditBuffer(const Record* from)
{
    editBuffer_.clear();
    editBuffer_.reserve(fieldCount());
    // Editing works on this copy, so cancelling only has to drop it. Without a source record every
    // column starts as null.
    for (int c = 0; c < fieldCount(); ++c) editBuffer_.append(from ? recordValue(*from, c) : QVariant());
    blobTouched_.assign(fieldCount(), false);
    modified_ = false;
}

void Dataset::edit()
{
    raiseIfInactive();
    if (isEditing()) return;
    if (isEmpty()) { append(); return; }
    if (events.beforeEdit) events.beforeEdit(*this);
    beginEditBuffer(rows_[current_]);
    setState(DatasetState::Edit);
    if (!controlsDisabled()) Q_EMIT recordChanged();
    if (events.afterEdit) events.afterEdit(*this);
}

void Dataset::insert()
{
    raiseIfInactive();
    checkBrowseMode();
    if (events.beforeInsert) events.beforeInsert(*this);
    Record* r = newRecord();
    r->status = UpdateStatus::Inserted;
    // The new row goes in front of the current one, or to position 0 when there is none.
    const int at = std::max(current_, 0);
    rows_.insert(rows_.begin() + at, r);
    current_ = at;
    insertedRowPending_ = true;
    beginEditBuffer(nullptr);
    if (!controlsDisabled()) Q_EMIT rowsInserted(at, at);
    setState(DatasetState::Insert);
    bof_ = eof_ = false;
    fillingRecord_ = true;
    try {
        if (events.onNewRecord) events.onNewRecord(*this);
    } catch (...) {
        fillingRecord_ = false;
        // A failing onNewRecord must not leave a half-filled row behind: cancel() removes it
        // before the error goes on to the caller.
        cancel();
        throw;
    }
    fillingRecord_ = false;
    if (!controlsDisabled()) Q_EMIT recordChanged();
    if (events.afterInsert) events.afterInsert(*this);
}

void Dataset::append()
{
    raiseIfInactive();
    checkBrowseMode();
    fetchAll();
    // Appending is inserting after the last record.
    current_ = static_cast<int>(rows_.size());
    insert();
}

void Dataset::checkBrowseMode()
{
    raiseIfInactive();
    // Navigation calls this first. If post() throws, the edit stays open and the move does not
    // happen.
    if (isEditing()) post();
}

quint64 Dataset::addRecordUpdater(RecordUpdater updater)
{
    // Ids start at 1 and are not reused, so removing an old id cannot hit a later updater.
    recordUpdaters_.emplace_back(++nextRecordUpdater_, std::move(updater));
    return nextRecordUpdater_;
}

void Dataset::removeRecordUpdater(quint64 id)
{
    std::erase_if(recordUpdaters_, [id](const auto& entry) { return entry.first == id; });
}

void Dataset::post()
{
    raiseIfInactive();
    if (!isEditing()) return;
    const auto updaters = recordUpdaters_;   // an updater may change the list
    for (const auto& [id, update] : updaters) update();
    // An updater may itself have posted or cancelled, which leaves nothing to do here.
    if (!isEditing()) return;
    if (events.beforePost) events.beforePost(*this);
    Record& r = *rows_[current_];
    const bool inserting = state_ == DatasetState::Insert;
    if (!versionField_.isEmpty() && (inserting || modified_)) {
        const int column = fieldByName(versionField_).index();
        const QVariant read = r.stored.isValid() ? r.stored.value(column, FieldKind::Integer) : QVariant();
        // Counts from the stored version, not the cached one: a row read at version 4 gets 5, and
        // editing it again before the cache is written still gives 5.
        editBuffer_[column] = read.isNull() ? qint64(1) : read.toLongLong() + 1;
    }
    if (cachedUpdates_) {
        if (inserting || modified_) {
            r.current = std::make_unique<QVariantList>(editBuffer_);
            // A cached insert that is edited again stays Inserted, since the database has no row
            // to update yet.
            if (!inserting && r.status == UpdateStatus::Unmodified) r.status = UpdateStatus::Modified;
            r.changeSerial = ++changeCounter_;
        }
    } else {
        // Writes from a separate copy, so a throwing writeRecord leaves the real record and the
        // edit buffer untouched and the user can correct and post again.
        Record pending;
        pending.stored = r.stored;
        pending.current = std::make_unique<QVariantList>(editBuffer_);
        pending.status = inserting ? UpdateStatus::Inserted : UpdateStatus::Modified;
        if (inserting || modified_) writeRecord(pending);   // throws: still editing
        r.stored = packValues(editBuffer_, arena_);
        r.current.reset();
        r.status = UpdateStatus::Unmodified;
    }
    finishCurrentChange();
    if (events.afterPost) events.afterPost(*this);
}

void Dataset::finishCurrentChange()
{
    editBuffer_.clear();
    insertedRowPending_ = false;
    modified_ = false;
    setState(DatasetState::Browse);
    if (!controlsDisabled()) {
        Q_EMIT rowChanged(current_);
        Q_EMIT recordChanged();
    }
}

void Dataset::cancel()
{
    if (!isEditing()) return;
    if (events.beforeCancel) events.beforeCancel(*this);
    if (state_ == DatasetState::Insert && insertedRowPending_) {
        const int at = current_;
        rows_.erase(rows_.begin() + at);
        if (!controlsDisabled()) Q_EMIT rowsRemoved(at, at);
        // The row that slid into the gap becomes current. Cancelling an append to two rows has at
        // = 2 and ends on row 1.
        current_ = rows_.empty() ? -1 : std::min(at, static_cast<int>(rows_.size()) - 1);
    }
    editBuffer_.clear();
    insertedRowPending_ = false;
    modified_ = false;
    setState(DatasetState::Browse);
    if (!controlsDisabled()) Q_EMIT recordChanged();
    if (events.afterCancel) events.afterCancel(*this);
}

void Dataset::deleteRecord()
{
    raiseIfInactive();
    // The unsaved row just disappears through cancel(), without delete events or a write.
    if (state_ == DatasetState::Insert) { cancel(); return; }
    if (state_ == DatasetState::Edit) cancel();
    if (isEmpty() || current_ < 0) throw Error(QStringLiteral("Não há registro para excluir"));
    if (events.beforeDelete) events.beforeDelete(*this);
    const int at = current_;
    Record* slot = rows_[at];
    if (cachedUpdates_) {
        // A row inserted in the cache was never written, so dropping it from rows_ is enough and
        // nothing is queued.
        if (slot->status != UpdateStatus::Inserted) {
            slot->status = UpdateStatus::Deleted;
            slot->deletedAt = at;
            slot->changeSerial = ++changeCounter_;
            deleted_.push_back(slot);
        }
    } else {
        Record pending;
        pending.stored = slot->stored;
        pending.status = UpdateStatus::Deleted;
        // Must come before the row leaves rows_: if the write throws, the record is still there.
        writeRecord(pending);
    }
    rows_.erase(rows_.begin() + at);
    if (!controlsDisabled()) Q_EMIT rowsRemoved(at, at);
    current_ = -1;
    // Deleting the last loaded row may bring in its successor. With three rows and at = 2, a
    // fetched row becomes current at 2; if none is left, current_ falls back to 1 and eof_ is
    // raised.
    ensureRow(at);
    current_ = rows_.empty() ? -1 : std::min(at, static_cast<int>(rows_.size()) - 1);
    eof_ = rows_.empty() || at >= static_cast<int>(rows_.size());
    if (!controlsDisabled()) Q_EMIT recordChanged();
    if (events.afterDelete) events.afterDelete(*this);
}

void Dataset::replaceCurrentStoredValues(const QVariantList& values)
{
    raiseIfInactive();
    if (isEditing() || current_ < 0) throw Error(QStringLiteral("Só um registro gravado pode ser relido"));
    Record& r = *rows_[current_];
    // A cached change still relies on the stored values, such as the version its update is checked
    // against, so they must not be replaced beneath it.
    if (r.status != UpdateStatus::Unmodified) throw Error(QStringLiteral("O registro tem alterações não gravadas"));
    r.stored = packValues(values, arena_);
    if (!controlsDisabled()) {
        Q_EMIT rowChanged(current_);
        Q_EMIT recordChanged();
    }
}

// ---- cached updates ---------------------------------------------------------------------

void Dataset::setCachedUpdates(bool on)
{
    if (on == cachedUpdates_) return;
    // With the cache off applyUpdates returns at once, so changes still pending would have no way
    // to be written.
    if (!on && updatesPending()) throw Error(QStringLiteral("Há alterações pendentes no cache"));
    cachedUpdates_ = on;
}

bool Dataset::updatesPending() const
{
    if (!deleted_.empty()) return true;
    // A row being inserted carries the Inserted status from the start, so it counts here even
    // before it is posted.
    return std::any_of(rows_.begin(), rows_.end(),
                       [](const auto& r) { return r->status != UpdateStatus::Unmodified; });
}

void Dataset::applyUpdates()
{
    raiseIfInactive();
    checkBrowseMode();
    if (!cachedUpdates_) return;
    std::vector<const Record*> pending;
    for (const Record* r : rows_)
        if (r->status != UpdateStatus::Unmodified) pending.push_back(r);
    for (const Record* r : deleted_) pending.push_back(r);
    if (pending.empty()) return;
    // Writes in the order of the changes, whichever list they come from. A record posted twice
    // takes the place of its latest post.
    std::sort(pending.begin(), pending.end(),
              [](const Record* a, const Record* b) { return a->changeSerial < b->changeSerial; });
    // Statuses are not touched here, so after a failure the same cache can be applied again. After
    // success the caller must call commitUpdates.
    writeCache(pending);
}

void Dataset::commitUpdates()
{
    if (!isActive()) return;
    for (auto& r : rows_) {
        if (r->status == UpdateStatus::Unmodified) continue;
        // Must come before the reset below, which frees the changed values being packed.
        if (r->current) r->stored = packValues(*r->current, arena_);
        r->current.reset();
        r->status = UpdateStatus::Unmodified;
    }
    deleted_.clear();
}

void Dataset::cancelUpdates()
{
    if (!isActive()) return;
    cancel();
    // Taken after cancel(), which may have removed the current row, and before the lists are
    // rebuilt and positions shift.
    const Bookmark keep = bookmark();
    for (auto it = rows_.begin(); it != rows_.end();) {
        Record& r = **it;
        if (r.status == UpdateStatus::Inserted) { it = rows_.erase(it); continue; }
        if (r.status == UpdateStatus::Modified) { r.current.reset(); r.status = UpdateStatus::Unmodified; }
        ++it;
    }
    // Undoes the latest delete first so that the noted positions fit again. From A B C, deleting A
    // and then B notes 0 twice; putting back B and then A restores A B C, while the other order
    // would give B A C.
    std::sort(deleted_.begin(), deleted_.end(),
              [](const Record* a, const Record* b) { return a->changeSerial > b->changeSerial; });
    for (Record* r : deleted_) {
        // Cached inserts have just been taken out, so a noted position can lie beyond the end of
        // the shorter list.
        const int at = std::clamp(r->deletedAt, 0, static_cast<int>(rows_.size()));
        r->status = UpdateStatus::Unmodified;
        r->deletedAt = -1;
        rows_.insert(rows_.begin() + at, r);
    }
    deleted_.clear();
    const int found = indexOfBookmark(keep);
    // If the current record was itself a cached insert, its bookmark is gone and the old position
    // is used, held within range: 4 with three rows left becomes 2.
    current_ = found >= 0 ? found : (rows_.empty() ? -1 : std::min(std::max(current_, 0), static_cast<int>(rows_.size()) - 1));
    eof_ = rows_.empty();
    bof_ = current_ <= 0;
    emitReset();
}

} // namespace kalvo::data
