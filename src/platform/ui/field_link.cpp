/*
 * Ties a control to one field, found by name through a data source, and tells the control when to
 * reload or recheck its state. Changing the source rebuilds the signal connections and moves the
 * record updater to the new dataset; a change of dataset inside the source moves the updater too.
 * Edits started by the control pass through edit(), which holds back the reload that its own state
 * change would cause.
 */
#include "ui/field_link.h"
#include "ui/error_routing.h"
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPalette>
#include <QWidget>

namespace kalvo::ui {

using kalvo::data::DataSource;
using kalvo::data::Field;

FieldLink::FieldLink(QObject* parent) : QObject(parent) {}

FieldLink::~FieldLink() { unregisterUpdater(); }

void FieldLink::setRecordUpdater(std::function<void()> updater)
{
    recordUpdater_ = std::move(updater);
    registerUpdater();
}

bool FieldLink::editForKey()
{
    if (isEditing()) return true;
    bool allowed = false;
    // A before-edit handler may throw; guard() reports that and allowed stays false, so the key is
    // refused just as when edit() returns false.
    guard([&] { allowed = edit(); });
    if (!allowed) QApplication::beep();
    return allowed;
}

bool FieldLink::leavesField(const QFocusEvent& event, const QWidget& control)
{
    const auto reason = event.reason();
    // A hidden control also counts as not leaving, so closing its window is not taken for the user
    // moving on to another field.
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && control.isVisible();
}

void FieldLink::writeOnLeave(QWidget& control, const std::function<void()>& write)
{
    if (!guard(write)) control.setFocus(Qt::OtherFocusReason);
}

void FieldLink::registerUpdater()
{
    // The old registration goes first, so repeated calls never leave two updaters behind; with no
    // dataset or an empty updater the link simply stays unregistered.
    unregisterUpdater();
    kalvo::data::Dataset* dataset = source_ ? source_->dataset() : nullptr;
    if (!dataset || !recordUpdater_) return;
    updaterDataset_ = dataset;
    updaterId_ = dataset->addRecordUpdater(recordUpdater_);
}

void FieldLink::unregisterUpdater()
{
    // The id is only meaningful to the dataset that issued it, which is why that dataset is
    // remembered apart from source_; the QPointer reads null if it was destroyed meanwhile.
    if (updaterDataset_) updaterDataset_->removeRecordUpdater(updaterId_);
    updaterDataset_ = nullptr;
    updaterId_ = 0;
}

void FieldLink::setDataSource(DataSource* source)
{
    if (source_ == source) return;
    source_ = source;
    relink();
}

void FieldLink::setFieldName(const QString& name)
{
    if (fieldName_ == name) return;
    fieldName_ = name;
    Q_EMIT dataChanged();
}

void FieldLink::relink()
{
    for (const auto& link : std::as_const(links_)) disconnect(link);
    links_.clear();
    if (source_) {
        links_ << connect(source_, &DataSource::recordChanged, this, &FieldLink::notifyData)
               << connect(source_, &DataSource::rowsReset, this, &FieldLink::notifyData)
               << connect(source_, &DataSource::datasetChanged, this, [this] {
                      // The updater moves to the new dataset before the control reloads from it.
                      registerUpdater();
                      notifyData();
                  })
               << connect(source_, &DataSource::fieldChanged, this, [this](int column) {
                      const Field* f = field();
                      // A value that changed is shown, also one an edit handler set.
                      if (!f || f->index() == column) Q_EMIT dataChanged();
                  })
               << connect(source_, &DataSource::stateChanged, this, [this] {
                      Q_EMIT stateChanged();
                      notifyData();   // a closed dataset shows nothing
                  })
               << connect(source_, &QObject::destroyed, this, [this] {
                      // QPointers to the source are already null when destroyed is emitted, so a
                      // control reacting here finds no field.
                      Q_EMIT stateChanged();
                      Q_EMIT dataChanged();
                  });
    }
    registerUpdater();
    Q_EMIT stateChanged();
    Q_EMIT dataChanged();
}

void FieldLink::notifyData()
{
    if (!editingOwnRecord_) Q_EMIT dataChanged();
}

Field* FieldLink::field() const
{
    if (!source_ || fieldName_.isEmpty()) return nullptr;
    auto* dataset = source_->dataset();
    // The field is looked up on each call rather than cached, so reopening the dataset or swapping
    // it leaves no stale pointer here.
    if (!dataset || !dataset->isActive()) return nullptr;
    return dataset->findField(fieldName_);
}

bool FieldLink::canModify() const
{
    const Field* f = field();
    return f && source_->enabled() && !f->readOnly;
}

bool FieldLink::isEditing() const
{
    return field() && source_->dataset()->isEditing();
}

bool FieldLink::edit()
{
    if (!canModify()) return false;
    auto* dataset = source_->dataset();
    if (dataset->isEditing()) return true;
    // Going into edit state re-announces the record; the control already shows it and is in
    // the middle of a key or a click, so it must not reload (cursor, selection, mask). An empty
    // dataset gets a new record instead, with its defaults: that one is shown.
    const bool sameRecord = !dataset->isEmpty();
    editingOwnRecord_ = sameRecord;
    try {
        dataset->edit();
    } catch (...) {
        // The flag must also drop when a handler throws, otherwise notifyData() would stay mute
        // for later record changes.
        editingOwnRecord_ = false;
        throw;
    }
    editingOwnRecord_ = false;
    // The state is read back instead of assuming that the call succeeded.
    return dataset->isEditing();
}

bool changesText(const QKeyEvent& event)
{
    static const QKeySequence::StandardKey editing[] = {
        QKeySequence::Paste, QKeySequence::Cut, QKeySequence::Undo, QKeySequence::Redo,
        QKeySequence::DeleteEndOfWord, QKeySequence::DeleteStartOfWord, QKeySequence::DeleteEndOfLine,
        QKeySequence::DeleteCompleteLine,
    };
    for (auto key : editing)
        if (event.matches(key)) return true;
    if (event.key() == Qt::Key_Backspace || event.key() == Qt::Key_Delete) return true;
    const QString text = event.text();
    // Control, Alt and Meta combinations are shortcuts even when they carry printable text; Shift
    // is left out of the test, so a capital letter counts as a change.
    return !text.isEmpty() && text.at(0).isPrint()
        && !(event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

void useEditColours(QWidget& edit)
{
    QPalette palette = edit.palette();
    palette.setColor(QPalette::Disabled, QPalette::Base, palette.color(QPalette::Active, QPalette::Button));
    edit.setPalette(palette);
}

} // namespace kalvo::ui
