/*
 * Builds a strip of fixed height from plain widgets and adds buttons to it from left to right. The
 * constructor stacks the upper strip, the bar and the bottom line, and addButton() relies on the
 * bar's layout ending in a stretch. The widgets belong to their Qt parents; this class only keeps
 * pointers to them.
 */
#include "dialog_toolbar.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace kalvo::framework {

DialogToolbar::DialogToolbar(QWidget* parent, const QString& toolBarName)
{
    panel_ = new QFrame(parent);
    panel_->setObjectName(QStringLiteral("Panel_ToolBar"));
    // The sum of the parts below, 5 + 30 + 2, stacked without margins or spacing; a change to one
    // height has to be made here too.
    panel_->setFixedHeight(37);
    panel_->setAutoFillBackground(true);
    QPalette white = panel_->palette();
    white.setColor(QPalette::Window, Qt::white);
    panel_->setPalette(white);

    auto* column = new QVBoxLayout(panel_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* top = new QWidget(panel_);
    top->setObjectName(QStringLiteral("Panel_TopToolBar"));
    top->setFixedHeight(5);
    column->addWidget(top);
    bar_ = new QWidget(panel_);
    bar_->setObjectName(toolBarName);
    bar_->setFixedHeight(30);
    auto* row = new QHBoxLayout(bar_);
    row->setContentsMargins(4, 0, 4, 0);
    row->setSpacing(0);
    // Stays the last item and takes the free width, which keeps the buttons at the left.
    row->addStretch();
    column->addWidget(bar_);
    auto* bevel = new QFrame(panel_);
    bevel->setObjectName(QStringLiteral("Bevel_Panel"));
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    bevel->setFixedHeight(2);
    column->addWidget(bevel);
}

QToolButton* DialogToolbar::addButton(const QString& objectName, QStyle::StandardPixmap glyph)
{
    auto* button = new QToolButton(bar_);
    button->setObjectName(objectName);
    button->setAutoRaise(true);
    button->setFixedSize(65, 26);
    button->setIconSize(QSize(12, 12));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setIcon(button->style()->standardIcon(glyph));
    QFont bold = button->font();
    bold.setBold(true);
    // One point smaller, but not below 7: 9 becomes 8 and 7 stays 7. A font sized in pixels
    // reports -1 and also gets 7.
    bold.setPointSize(std::max(7, bold.pointSize() - 1));
    button->setFont(bold);
    QPalette navy = button->palette();
    navy.setColor(QPalette::ButtonText, QColor(0, 0, 128));
    button->setPalette(navy);
    auto* row = static_cast<QHBoxLayout*>(bar_->layout());
    // With two buttons count() is 3, so the third goes to index 2, just before the stretch.
    row->insertWidget(row->count() - 1, button);
    return button;
}

} // namespace kalvo::framework
