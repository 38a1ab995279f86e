#pragma once
// The white tool strip along the top of the shared dialogs: flat 65 x 26 buttons with the glyph
// above a bold navy caption, a thin white strip above and a line along the bottom edge.
#include <QStyle>
#include <QString>

class QFrame;
class QToolButton;
class QWidget;

namespace kalvo::framework {

class DialogToolbar {
public:
    // Creates Panel_ToolBar (37 px) inside parent, holding a tool bar named toolBarName.
    DialogToolbar(QWidget* parent, const QString& toolBarName);

    QFrame* panel() const { return panel_; }
    QToolButton* addButton(const QString& objectName, QStyle::StandardPixmap glyph);

private:
    QFrame* panel_ = nullptr;
    QWidget* bar_ = nullptr;
};

} // namespace kalvo::framework
