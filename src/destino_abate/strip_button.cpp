#include "strip_button.h"
#include "ui/speed_button.h"
#include <QHBoxLayout>

namespace kalvo::destino_abate {

kalvo::ui::SpeedButton* stripButton(QWidget* strip, const char* name, const QString& picture,
                                    QStyle::StandardPixmap fallback)
{
    auto* button = new kalvo::ui::SpeedButton(QString::fromLatin1(name), {}, {}, strip);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setIconSize(QSize(16, 16));
    button->setFixedSize(26, 26);
    button->setIcon(kalvo::ui::themedIcon(picture, fallback));
    // Without a caption there is no Alt+letter: Tab reaches it (a click still leaves the focus be).
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

QWidget* buttonStrip(QWidget* page, const char* name)
{
    auto* strip = new QWidget(page);
    strip->setObjectName(QString::fromLatin1(name));
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 2, 0);
    row->setSpacing(1);
    row->addStretch(1);
    return strip;
}

} // namespace kalvo::destino_abate
