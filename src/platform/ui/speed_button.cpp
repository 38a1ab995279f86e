#include "ui/speed_button.h"
#include <QApplication>
#include <QStyle>

namespace kalvo::ui {

SpeedButton::SpeedButton(const QString& objectName, const QString& caption, const QString& hint, QWidget* parent)
    : QToolButton(parent)
{
    setObjectName(objectName);
    setText(caption);
    setToolTip(hint);
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setIconSize(QSize(12, 12));
    setFixedSize(defaultSize);
    setCursor(Qt::PointingHandCursor);
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
    QPalette p = palette();
    p.setColor(QPalette::ButtonText, QColor(Qt::darkBlue));   // navy
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(Qt::gray));
    setPalette(p);
}

QIcon themedIcon(const QString& themeName, QStyle::StandardPixmap fallback)
{
    const QIcon themed = QIcon::fromTheme(themeName);
    return themed.isNull() ? QApplication::style()->standardIcon(fallback) : themed;
}

} // namespace kalvo::ui
