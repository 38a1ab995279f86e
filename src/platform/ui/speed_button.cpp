#include "ui/speed_button.h"
#include "ui/font_scale.h"
#include <QApplication>
#include <QFileInfo>
#include <QPainter>
#include <QStyleOptionToolButton>
#include <QStylePainter>

namespace kalvo::ui {

namespace {
constexpr int smallestCaptionPixels = 7;
constexpr int captionSideMargin = 2;
}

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
    setFixedSize(scaled(defaultSize));
    setCursor(Qt::PointingHandCursor);
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
    fitCaption();
    QPalette p = palette();
    p.setColor(QPalette::ButtonText, QColor(Qt::darkBlue));   // navy
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(Qt::gray));
    setPalette(p);
}

void SpeedButton::setCaption(const QString& caption)
{
    setText(caption);
    fitCaption();
}

void SpeedButton::fitCaption()
{
    // Wider, never narrower: a caption that another language or a larger font makes longer than
    // the button is not drawn smaller than the user's text.
    if (!pictureAboveCaption()) return;
    const int needed = QFontMetrics(font()).horizontalAdvance(QString(text()).remove(QLatin1Char('&')))
                       + 2 * captionSideMargin + 2;
    if (needed > width()) setFixedWidth(needed);
}

QSize SpeedButton::sizeHint() const
{
    return pictureAboveCaption() ? QSize(width(), scaled(defaultSize).height()) : QToolButton::sizeHint();
}

QSize SpeedButton::minimumSizeHint() const
{
    return pictureAboveCaption() ? QSize(width(), scaled(defaultSize).height()) : QToolButton::minimumSizeHint();
}

QFont SpeedButton::captionFont(const QSize& room) const
{
    QFont f = font();
    f.setBold(true);
    const QString shown = QString(text()).remove(QLatin1Char('&'));
    int pixels = QFontInfo(f).pixelSize();
    for (; pixels > smallestCaptionPixels; --pixels) {
        f.setPixelSize(pixels);
        const QFontMetrics metrics(f);
        if (metrics.height() <= room.height() && metrics.horizontalAdvance(shown) <= room.width()) break;
    }
    f.setPixelSize(pixels);
    return f;
}

void SpeedButton::paintEvent(QPaintEvent* event)
{
    // A taller button (the preview's 50 px toolbar) has room for the style's own layout.
    const int pictureHeight = scaled(SpeedButton::pictureHeight);
    if (!pictureAboveCaption() || height() > scaled(defaultSize).height()) {
        QToolButton::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    // The style draws only the flat panel (raised on hover, sunken when down); picture and caption
    // are laid out here so both fit the toolbar's 26 px.
    option.text.clear();
    option.icon = QIcon();
    painter.drawComplexControl(QStyle::CC_ToolButton, option);

    const bool down = isDown() || isChecked();
    const QPoint shift = down ? QPoint(1, 1) : QPoint();
    const QRect picture = QRect(0, 1, width(), pictureHeight - 1).translated(shift);
    const QIcon::Mode mode = !isEnabled() ? QIcon::Disabled : (underMouse() ? QIcon::Active : QIcon::Normal);
    if (!icon().isNull()) icon().paint(&painter, picture, Qt::AlignCenter, mode);

    const QRect caption = QRect(captionSideMargin, pictureHeight, width() - 2 * captionSideMargin,
                                height() - pictureHeight)
                              .translated(shift);
    painter.setFont(captionFont(caption.size()));
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    painter.drawText(caption, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextShowMnemonic | Qt::TextSingleLine,
                     text());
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
