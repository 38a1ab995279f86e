#pragma once
// The framework's flat toolbar button: a small picture above a bold navy caption, the hint as
// tooltip, never taking the focus (a click must not make the focused edit lose it).
#include <QIcon>
#include <QStyle>
#include <QToolButton>

namespace kalvo::ui {

class SpeedButton : public QToolButton {
    Q_OBJECT
public:
    static constexpr QSize defaultSize{65, 26};

    SpeedButton(const QString& objectName, const QString& caption, const QString& hint, QWidget* parent);

    void setCaption(const QString& caption) { setText(caption); }
    void setHint(const QString& hint) { setToolTip(hint); }
};

// A picture from the installed icon theme, or the style's own when the theme has none.
QIcon themedIcon(const QString& themeName, QStyle::StandardPixmap fallback);

} // namespace kalvo::ui
