#include "ui/db_edit.h"
#include "ui/error_routing.h"
#include "ui/typed_number.h"
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>

namespace kalvo::ui {

using kalvo::data::Field;
using kalvo::data::FieldKind;

DBEdit::DBEdit(QWidget* parent) : QLineEdit(parent), link_(this)
{
    useEditColours(*this);
    connect(&link_, &FieldLink::dataChanged, this, &DBEdit::showField);
    connect(this, &QLineEdit::textEdited, this, &DBEdit::onTextEdited);
    // A save while this edit still has the focus takes its text too (not its exit check, which
    // belongs to leaving the edit).
    link_.setRecordUpdater([this] { updateRecord(); });
}

QString DBEdit::textOfField(const Field& field, bool editing) const
{
    if (!editing) return field.displayText();
    // A fraction is edited with the regional decimal point, as it is shown and read back.
    if (field.kind() == FieldKind::Float && !field.isNull()) return typedNumberText(field.asFloat());
    return field.asString();
}

void DBEdit::writeToField(Field& field) { writeTypedText(field, text()); }

void DBEdit::showField()
{
    const Field* f = field();
    // Setting the length re-sets the text, so only when it changes.
    if (f && f->kind() == FieldKind::Text && f->size() > 0 && maxLength() != f->size()) setMaxLength(f->size());
    const QString shown = f ? textOfField(*f, hasFocus() && link_.canModify()) : QString();
    pending_ = false;
    // Re-setting the same text would move the cursor under the user's hands.
    if (shown != text()) setText(shown);
}

void DBEdit::onTextEdited()
{
    if (upperCase_) {
        const QString upper = text().toUpper();
        if (upper != text()) {
            // Upper case may lengthen a text (ß gives SS): the cursor stays after what was typed.
            const int fromEnd = int(text().size()) - cursorPosition();
            setText(upper);
            setCursorPosition(std::max(0, int(upper.size()) - fromEnd));
        }
    }
    // Text can also arrive without a key (the context menu's paste): the same rule applies.
    if (!link_.isEditing()) {
        bool allowed = false;
        const QString typed = text();
        guard([&] { allowed = link_.edit(); });
        if (!allowed) {
            QApplication::beep();
            showField();
            return;
        }
        if (text() != typed) setText(typed);
    }
    pending_ = true;
}

void DBEdit::updateRecord()
{
    if (!pending_) return;
    Field* f = field();
    if (!f) return;
    if (!link_.isEditing() && !link_.edit()) return;
    checkBeforeWrite();
    writeToField(*f);
    pending_ = false;
}

void DBEdit::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_F3:
        if (lookupHandler) {
            guard([this] { lookupHandler(*this); });
            event->accept();
            return;
        }
        break;
    case Qt::Key_Escape:
        if (pending_) {   // back to what the field holds
            pending_ = false;
            setText(QString());
            showField();
            selectAll();
            event->accept();
            return;
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (writesOnEnter_) guard([this] { updateRecord(); });
        break;   // the window still sees Enter (next field, default button)
    default:
        if (!isReadOnly() && changesText(*event) && !link_.editForKey()) {
            event->accept();
            return;
        }
        break;
    }
    QLineEdit::keyPressEvent(event);
}

void DBEdit::focusInEvent(QFocusEvent* event)
{
    if (!pending_) showField();   // the edit text while focused; a refused text stays as typed
    QLineEdit::focusInEvent(event);
}

void DBEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (FieldLink::leavesField(*event, *this)) leave();
}

void DBEdit::leave()
{
    if (leaving_) return;
    leaving_ = true;
    const bool left = guard([this] {
        updateRecord();
        if (exitHandler_) exitHandler_(*this);
    });
    leaving_ = false;
    if (!left) {
        setFocus(Qt::OtherFocusReason);
        selectAll();
    } else {
        showField();   // the display text again
    }
}

} // namespace kalvo::ui
