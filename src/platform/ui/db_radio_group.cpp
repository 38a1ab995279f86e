#include "ui/db_radio_group.h"
#include "ui/button_picks.h"
#include "ui/error_routing.h"
#include <QApplication>
#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>
#include <QScopedValueRollback>

namespace kalvo::ui {

DBRadioGroup::DBRadioGroup(QWidget* parent)
    : QGroupBox(parent), link_(this), buttons_(new QButtonGroup(this)), grid_(new QGridLayout(this))
{
    // Selection is the field's business: with no matching value no item is selected, so the
    // group does not keep one checked. The buttons stay auto-exclusive, which is what makes a
    // screen reader announce them as radio buttons; a non-exclusive group overrides their
    // exclusivity.
    buttons_->setExclusive(false);
    grid_->setContentsMargins(8, 4, 8, 4);
    grid_->setVerticalSpacing(2);
    connect(&link_, &FieldLink::dataChanged, this, &DBRadioGroup::showField);
    onPicked(*buttons_, showingField_, [this](int id) { pick(id); });
}

void DBRadioGroup::setItems(const QStringList& captions, const QStringList& values)
{
    captions_ = captions;
    values_ = values;
    rebuild();
}

void DBRadioGroup::setItemCaptions(const QStringList& captions)
{
    for (int i = 0; i < captions.size() && i < captions_.size(); ++i) {
        captions_[i] = captions.at(i);
        if (QAbstractButton* b = buttons_->button(i)) b->setText(captions.at(i));
    }
}

QString DBRadioGroup::valueOf(int index) const
{
    return index < values_.size() ? values_.at(index) : captions_.value(index);
}

void DBRadioGroup::setColumns(int columns)
{
    columns_ = std::max(1, columns);
    rebuild();
}

void DBRadioGroup::rebuild()
{
    for (QAbstractButton* b : buttons_->buttons()) {
        buttons_->removeButton(b);
        delete b;   // owned by this group box; removed here because the items changed
    }
    const int rows = (static_cast<int>(captions_.size()) + columns_ - 1) / columns_;
    for (int i = 0; i < captions_.size(); ++i) {
        auto* button = new QRadioButton(captions_.at(i), this);
        button->setObjectName(QStringLiteral("%1_item%2").arg(objectName()).arg(i));
        buttons_->addButton(button, i);
        grid_->addWidget(button, i % std::max(rows, 1), i / std::max(rows, 1));   // filled column by column
    }
    showField();
}

int DBRadioGroup::itemIndex() const
{
    for (QAbstractButton* b : buttons_->buttons())
        if (b->isChecked()) return buttons_->id(b);
    return -1;
}

void DBRadioGroup::showField()
{
    const kalvo::data::Field* f = field();
    int selected = -1;
    if (f && !f->isNull()) {
        const QString text = f->asString();
        for (int i = 0; i < captions_.size() && selected < 0; ++i)
            if (valueOf(i) == text) selected = i;
    }
    const QScopedValueRollback fromField(showingField_, true);
    for (QAbstractButton* b : buttons_->buttons()) b->setChecked(buttons_->id(b) == selected);
}

void DBRadioGroup::pick(int index)
{
    bool written = false;
    guard([&] {
        if (!link_.edit()) {
            QApplication::beep();
            return;
        }
        field()->setAsString(valueOf(index));
        written = true;
    });
    showField();
    if (written && changeHandler) guard([this] { changeHandler(*this); });
}

CxDBRadioGroup::CxDBRadioGroup(QWidget* parent) : DBRadioGroup(parent)
{
    // The grid platform's editors: white, a thin single line around, no raised frame.
    setFlat(true);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setStyleSheet(QStringLiteral(
        "kalvo--ui--CxDBRadioGroup { border: 1px solid #a5acb5; margin-top: 1.1ex; background: white; padding-top: 4px; }"
        "kalvo--ui--CxDBRadioGroup::title { subcontrol-origin: margin; left: 6px; padding: 0 2px; }"));
}

} // namespace kalvo::ui
