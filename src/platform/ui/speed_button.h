#pragma once
// The framework's flat toolbar button: a small picture above a bold navy caption, the hint as
// tooltip, never taking the focus (a click must not make the focused edit lose it).
// Buttons are 65 × 26 (the toolbar strip), grown with the font (ui/font_scale.h) and widened for a
// caption that needs more; a window with a taller toolbar gives them its own fixed size.
#include <QIcon>
#include <QStyle>
#include <QToolButton>

namespace kalvo::ui {

class SpeedButton : public QToolButton {
    Q_OBJECT
public:
    static constexpr QSize defaultSize{65, 26};
    static constexpr int pictureHeight = 13;   // the caption gets the rest of the height

    SpeedButton(const QString& objectName, const QString& caption, const QString& hint, QWidget* parent);

    void setCaption(const QString& caption);
    void setHint(const QString& hint) { setToolTip(hint); }

    // With the picture above the caption the button keeps the toolbar's size: the caption font is
    // made to fit the strip under the picture rather than the button growing.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The largest bold font, at most the button's own, whose caption fits width × height.
    QFont captionFont(const QSize& room) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool pictureAboveCaption() const { return toolButtonStyle() == Qt::ToolButtonTextUnderIcon; }
    void fitCaption();
};

// A picture from the installed icon theme, or the style's own when the theme has none.
QIcon themedIcon(const QString& themeName, QStyle::StandardPixmap fallback);

} // namespace kalvo::ui
