#include "radio_group.h"
#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>
#include <algorithm>

namespace kalvo::destino_abate {

RadioGroup::RadioGroup(const QString& objectName, int columns, QWidget* parent)
    : QGroupBox(parent), buttons_(new QButtonGroup(this)), columns_(std::max(columns, 1))
{
    setObjectName(objectName);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 2, 6, 2);
    grid->setVerticalSpacing(0);
    connect(buttons_, &QButtonGroup::idClicked, this, &RadioGroup::clicked);
}

void RadioGroup::setItems(const QStringList& captions)
{
    const int keep = itemIndex();
    auto* grid = static_cast<QGridLayout*>(layout());
    for (int i = 0; i < captions.size(); ++i) {
        QAbstractButton* b = buttons_->button(i);
        if (!b) {
            b = new QRadioButton(this);
            buttons_->addButton(b, i);
            grid->addWidget(b, i / columns_, i % columns_);
        }
        b->setText(captions[i]);
    }
    setItemIndex(keep < 0 ? 0 : keep);
}

int RadioGroup::itemIndex() const
{
    return buttons_->checkedId();
}

void RadioGroup::setItemIndex(int index)
{
    if (QAbstractButton* b = buttons_->button(index)) b->setChecked(true);
}

QAbstractButton* RadioGroup::button(int index) const
{
    return buttons_->button(index);
}

} // namespace kalvo::destino_abate
