/*
 * Binds a combo box to the text of a dataset field. Picking an item writes through picked() at
 * once, while typed text only sets pending_ and waits for updateRecord(), on Enter or on leaving.
 * showField() brings the field's text back into the box and clears pending_. While showing_ is set
 * the box is being filled by code, and picked() writes nothing.
 */
#include "ui/db_combo_box.h"
#include "ui/error_routing.h"
#include "ui/typed_number.h"
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace kalvo::ui {

DBComboBox::DBComboBox(QWidget* parent) : QComboBox(parent), link_(this)
{
    useEditColours(*this);
    connect(&link_, &FieldLink::dataChanged, this, &DBComboBox::showField);
    connect(this, &QComboBox::activated, this, &DBComboBox::picked);
}

void DBComboBox::setComboStyle(Style style)
{
    setEditable(style == Style::DropDown);
    if (lineEdit()) {
        connect(lineEdit(), &QLineEdit::textEdited, this, [this] { pending_ = true; });
        // Picking an item of the list fills the text; that is not typing.
        setInsertPolicy(QComboBox::NoInsert);
    }
    showField();
}

void DBComboBox::setItems(const QStringList& items)
{
    // The given order is kept here and only a copy is sorted, so turning sorting off brings it
    // back.
    items_ = items;
    QStringList shown = items;
    if (sorted_) shown.sort(Qt::CaseInsensitive);
    showing_ = true;
    clear();
    addItems(shown);
    showing_ = false;
    showField();
}

void DBComboBox::setSorted(bool sorted)
{
    sorted_ = sorted;
    setItems(items_);
}

void DBComboBox::showField()
{
    const kalvo::data::Field* f = field();
    const QString text = f ? f->asString() : QString();
    showing_ = true;
    // The whole text must match, case included: "abc" does not select an item "ABC".
    const int index = findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (isEditable()) {
        if (lineEdit()->text() != text) {
            // The index goes first because setting it replaces the edit's text. With -1 that text
            // is cleared, and the next line then shows a value that is not in the list.
            setCurrentIndex(index);
            lineEdit()->setText(text);
        }
    } else {
        setCurrentIndex(text.isEmpty() ? -1 : index);
    }
    showing_ = false;
    pending_ = false;
}

void DBComboBox::picked(int index)
{
    if (showing_) return;
    // Set only after the field took the text, so a refused or failed pick puts the old value back
    // without calling changeHandler.
    bool written = false;
    guard([&] {
        if (!link_.edit()) {
            QApplication::beep();
            return;
        }
        field()->setAsString(itemText(index));
        written = true;
    });
    showField();
    if (written) changed();
}

void DBComboBox::changed()
{
    if (changeHandler) guard([this] { changeHandler(*this); });
}

void DBComboBox::updateRecord()
{
    if (!pending_ || !isEditable()) return;
    kalvo::data::Field* f = field();
    if (!f || (!link_.isEditing() && !link_.edit())) return;
    // If the field refuses the text this throws, pending_ stays set and the typed text can be
    // tried again.
    writeTypedText(*f, lineEdit()->text());
    pending_ = false;
    changed();
}

void DBComboBox::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        guard([this] { updateRecord(); });
        event->ignore();   // the window still sees Enter
        return;
    }
    // Typing, or stepping through the items of a closed list, changes the value.
    const bool stepping = !isEditable()
        && (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Home || key == Qt::Key_End
            || key == Qt::Key_PageUp || key == Qt::Key_PageDown || !event->text().trimmed().isEmpty());
    // editForKey() is asked only for keys that would change the value, so others pass without it.
    // A refused key stops here and never reaches QComboBox, which would move the item or alter the
    // text.
    if ((stepping || (isEditable() && changesText(*event))) && !link_.editForKey()) {
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void DBComboBox::focusOutEvent(QFocusEvent* event)
{
    QComboBox::focusOutEvent(event);
    // Only a focus loss that leavesField() counts as leaving writes the pending text.
    if (FieldLink::leavesField(*event, *this)) FieldLink::writeOnLeave(*this, [this] { updateRecord(); });
}

void DBComboBox::wheelEvent(QWheelEvent* event)
{
    // A wheel turned over the form must not change a record's value behind the user's back.
    if (!hasFocus()) return;
    QComboBox::wheelEvent(event);
}

} // namespace kalvo::ui
