#include "ui/speed_button.h"
#include <QApplication>
#include <QFileInfo>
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
    if (!themed.isNull()) return themed;
    // Without a desktop theme (the host may set none), Debian's Adwaita symbolic pictures.
    const QString adwaita = QStringLiteral("/usr/share/icons/Adwaita/16x16/actions/%1-symbolic.symbolic.png").arg(themeName);
    if (QFileInfo::exists(adwaita)) return QIcon(adwaita);
    return QApplication::style()->standardIcon(fallback);
}

} // namespace kalvo::ui
