/*
 * Keeps a multi-line text and a field in step through a FieldLink. showField brings the field's
 * text in, and updateRecord takes the typed text back when the memo is left or the link asks for
 * it. pending_ marks typed text not yet written, and showing_ keeps text loaded by showField from
 * counting as typed.
 */
#include "ui/db_memo.h"
#include "ui/error_routing.h"
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>

namespace kalvo::ui {

DBMemo::DBMemo(QWidget* parent) : QPlainTextEdit(parent), link_(this)
{
    useEditColours(*this);
    // Lines wrap at the memo's width, so there is never anything to scroll sideways.
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(&link_, &FieldLink::dataChanged, this, &DBMemo::showField);
    link_.setRecordUpdater([this] { updateRecord(); });   // a save takes the text not yet left
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!showing_) pending_ = true;
    });
}

void DBMemo::showField()
{
    const kalvo::data::Field* f = field();
    const QString text = f ? f->asString() : QString();
    pending_ = false;
    // Equal text is not set again, since setPlainText would reset the cursor and the undo history.
    if (text == toPlainText()) return;
    showing_ = true;
    setPlainText(text);
    showing_ = false;
}

void DBMemo::updateRecord()
{
    if (!pending_) return;
    kalvo::data::Field* f = field();
    if (!f || (!link_.isEditing() && !link_.edit())) return;
    // If the field refuses the text by throwing, pending_ stays true and the next call tries
    // again.
    f->setAsString(toPlainText());
    pending_ = false;
}

void DBMemo::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!isReadOnly() && (enter || changesText(*event)) && !link_.editForKey()) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void DBMemo::focusOutEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusOutEvent(event);
    if (FieldLink::leavesField(*event, *this)) FieldLink::writeOnLeave(*this, [this] { updateRecord(); });
}

} // namespace kalvo::ui
