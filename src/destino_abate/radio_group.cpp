/*
 * Builds radio buttons whose ids in the button group equal their item index, and reports the
 * user's picks. A flag shared with the pick handler is held true while code changes the selection.
 */
#include "radio_group.h"
#include "ui/button_picks.h"
#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <algorithm>

namespace kalvo::destino_abate {

RadioGroup::RadioGroup(const QString& objectName, int columns, QWidget* parent)
    : QGroupBox(parent), buttons_(new QButtonGroup(this)), columns_(std::max(columns, 1))
{
    setObjectName(objectName);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 2, 6, 2);
    grid->setVerticalSpacing(0);
    kalvo::ui::onPicked(*buttons_, settingFromCode_, [this](int id) { Q_EMIT clicked(id); });
}

void RadioGroup::setItems(const QStringList& captions)
{
    // setItemIndex sets the same flag again below; each guard restores the value it found, so it
    // stays true until this one ends.
    const QScopedValueRollback fromCode(settingFromCode_, true);
    const int keep = itemIndex();
    auto* grid = static_cast<QGridLayout*>(layout());
    for (int i = 0; i < captions.size(); ++i) {
        QAbstractButton* b = buttons_->button(i);
        if (!b) {
            b = new QRadioButton(this);
            buttons_->addButton(b, i);
            // Fills row by row: with 2 columns, index 3 lands in row 1, column 1.
            grid->addWidget(b, i / columns_, i % columns_);
        }
        b->setText(captions[i]);
    }
    // With nothing checked yet the index is -1, so the first call selects item 0.
    setItemIndex(keep < 0 ? 0 : keep);
}

int RadioGroup::itemIndex() const
{
    return buttons_->checkedId();
}

void RadioGroup::setItemIndex(int index)
{
    const QScopedValueRollback fromCode(settingFromCode_, true);
    if (QAbstractButton* b = buttons_->button(index)) b->setChecked(true);
}

QAbstractButton* RadioGroup::button(int index) const
{
    return buttons_->button(index);
}

} // namespace kalvo::destino_abate
