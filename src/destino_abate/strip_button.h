#pragma once
// The flat picture buttons at the right end of a tab's top strip (select all, clear all, invert).
#include <QStyle>

class QWidget;

namespace kalvo::ui {
class SpeedButton;
}

namespace kalvo::destino_abate {

// A picture-only button owned by `strip`; its hint says what it does. `picture` is the theme's
// icon name, `fallback` the style's picture where the theme has none.
kalvo::ui::SpeedButton* stripButton(QWidget* strip, const char* name, const QString& picture,
                                    QStyle::StandardPixmap fallback);

// The strip itself: a row on `page` whose buttons, added to its layout, sit at its right end.
QWidget* buttonStrip(QWidget* page, const char* name);

} // namespace kalvo::destino_abate
