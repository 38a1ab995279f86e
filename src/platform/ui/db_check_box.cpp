/*
 * Keeps a check box and a dataset field in step. A field change reaches showField() through link_,
 * while a click writes to the field first and then redraws the box from it. Either way a changed
 * state runs the click rule.
 */
#include "ui/db_check_box.h"
#include "ui/error_routing.h"
#include <QApplication>

namespace kalvo::ui {

namespace {

// Whole entries are compared without regard to case: "1;S" accepts "s" but not "1;S" itself.
bool matches(const QString& values, const QString& text)
{
    const QStringList accepted = values.split(u';');
    for (const QString& v : accepted)
        if (v.compare(text, Qt::CaseInsensitive) == 0) return true;
    return false;
}

QString firstOf(const QString& values) { return values.section(u';', 0, 0); }

} // namespace

DBCheckBox::DBCheckBox(QWidget* parent) : DBCheckBox(QString(), parent) {}

DBCheckBox::DBCheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent), link_(this)
{
    connect(&link_, &FieldLink::dataChanged, this, &DBCheckBox::showField);
    connect(this, &QCheckBox::stateChanged, this, &DBCheckBox::runRule);
}

void DBCheckBox::runRule()
{
    if (clickRule) guard([this] { clickRule(*this); });
}

void DBCheckBox::showField()
{
    const kalvo::data::Field* f = field();
    Qt::CheckState state = Qt::Unchecked;
    if (f) {
        const QString text = f->asString();
        // The checked list is tried first, so a spelling found in both lists counts as checked. A
        // null matches neither list.
        if (!f->isNull() && matches(valueChecked, text)) state = Qt::Checked;
        else if (!f->isNull() && matches(valueUnchecked, text)) state = Qt::Unchecked;
        else state = Qt::PartiallyChecked;
    }
    if (state != checkState()) setCheckState(state);   // the rule runs through stateChanged
}

void DBCheckBox::nextCheckState()
{
    // The click goes through the field: the box shows what the field then holds.
    guard([this] {
        if (!link_.edit()) {
            QApplication::beep();
            return;
        }
        // A greyed box is not Qt::Checked, so clicking it writes the checked value.
        field()->setAsString(checkState() == Qt::Checked ? firstOf(valueUnchecked) : firstOf(valueChecked));
    });
    // Also runs after a refused or failed edit, so the box returns to what the field holds.
    showField();
}

} // namespace kalvo::ui
