/*
 * Builds the white toolbar strip as a column of top strip, button row and bevel line, and fills
 * the row from left to right. The constructor leaves a spacer and a stretch in the row. Buttons
 * and dividers both go in through addWidget, which relies on that stretch staying the last item.
 */
#include "ui/tool_bar.h"
#include "ui/font_scale.h"
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace kalvo::ui {

namespace {

// A plain child widget does not paint its own background unless auto-fill is on, so the colour
// alone would not be enough.
void paintWhite(QWidget& w)
{
    w.setAutoFillBackground(true);
    QPalette p = w.palette();
    p.setColor(QPalette::Window, Qt::white);
    w.setPalette(p);
}

} // namespace

// The row layout is built on toolBar_, so toolBar_ must stay declared before row_ in the class:
// members are initialised in that order.
ToolBarPanel::ToolBarPanel(QWidget* parent)
    : QWidget(parent), topStrip_(new QWidget(this)), toolBar_(new QWidget(this)), row_(new QHBoxLayout(toolBar_)),
      bevel_(new QFrame(this))
{
    setObjectName(QStringLiteral("Panel_ToolBar"));
    // The strip and its buttons grow with the font, as the windows do.
    setFixedHeight(scaled(height));
    paintWhite(*this);

    topStrip_->setObjectName(QStringLiteral("Panel_TopToolBar"));
    topStrip_->setFixedHeight(scaled(5));
    paintWhite(*topStrip_);

    toolBar_->setObjectName(QStringLiteral("ToolBar1"));
    toolBar_->setFixedHeight(scaled(30));
    paintWhite(*toolBar_);
    row_->setContentsMargins(0, 0, 0, 0);
    row_->setSpacing(0);
    auto* spacer = new QWidget(toolBar_);
    spacer->setObjectName(QStringLiteral("Panel_Separator_1"));
    spacer->setFixedSize(1, scaled(26));
    row_->addWidget(spacer, 0, Qt::AlignTop);
    row_->addStretch(1);

    bevel_->setObjectName(QStringLiteral("Bevel_Panel"));
    bevel_->setFrameShape(QFrame::HLine);
    bevel_->setFrameShadow(QFrame::Sunken);
    bevel_->setFixedHeight(2);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(topStrip_);
    column->addWidget(toolBar_);
    // At the base size 5 + 30 + 2 fill the 37 px. The bevel keeps its 2 px when the rest grows,
    // and this stretch takes what is left over, holding the bevel at the bottom.
    column->addStretch(1);
    column->addWidget(bevel_);
}

void ToolBarPanel::addWidget(QWidget* widget)
{
    widget->setParent(toolBar_);
    // The count includes the spacer and the stretch: the first widget finds 2 items and goes in at
    // index 1, the second at index 2.
    row_->insertWidget(row_->count() - 1, widget, 0, Qt::AlignTop);   // before the stretch
}

SpeedButton* ToolBarPanel::addButton(const QString& objectName, const QString& caption, const QString& hint,
                                     const QIcon& icon)
{
    auto* button = new SpeedButton(objectName, caption, hint, toolBar_);
    if (!icon.isNull()) button->setIcon(icon);
    addWidget(button);
    return button;
}

// The width is given in unscaled pixels, as it is scaled here.
QWidget* ToolBarPanel::addDivider(const QString& objectName, int width)
{
    auto* divider = new QFrame(toolBar_);
    divider->setObjectName(objectName);
    divider->setFrameShape(QFrame::VLine);
    divider->setFrameShadow(QFrame::Sunken);
    divider->setFixedSize(scaled(width), scaled(26));
    addWidget(divider);
    return divider;
}

} // namespace kalvo::ui
