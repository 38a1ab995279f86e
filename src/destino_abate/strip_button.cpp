#include "strip_button.h"
#include "ui/speed_button.h"

namespace kalvo::destino_abate {

kalvo::ui::SpeedButton* stripButton(QWidget* strip, const char* name, const QString& picture,
                                    QStyle::StandardPixmap fallback)
{
    auto* button = new kalvo::ui::SpeedButton(QString::fromLatin1(name), {}, {}, strip);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setIconSize(QSize(16, 16));
    button->setFixedSize(26, 26);
    button->setIcon(kalvo::ui::themedIcon(picture, fallback));
    return button;
}

} // namespace kalvo::destino_abate
