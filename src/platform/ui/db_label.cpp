/*
 * Shows a dataset field's display text in a label, refreshed on each dataChanged signal and empty
 * without a field.
 */
#include "ui/db_label.h"

namespace kalvo::ui {

DBLabel::DBLabel(QWidget* parent) : QLabel(parent), link_(this)
{
    setTextFormat(Qt::PlainText);   // database text is never markup
    connect(&link_, &FieldLink::dataChanged, this, &DBLabel::showField);
}

void DBLabel::showField()
{
    const kalvo::data::Field* f = field();
    setText(f ? f->displayText() : QString());
}

} // namespace kalvo::ui
