#pragma once
// A window's popup menu whose items keep working as keyboard shortcuts while the menu is closed
// (Esc for Sair1, Enter for Fechar1): each item is also an action of the widget that owns the
// menu. The menu opens on a right click on that widget.
#include <QMenu>
#include <functional>

namespace kalvo::ui {

class PopupMenu : public QMenu {
    Q_OBJECT
public:
    // owner: the window (or control) the menu belongs to; it also owns the menu.
    PopupMenu(const QString& objectName, QWidget* owner);

    QAction* addItem(const QString& objectName, const QString& caption, const QKeySequence& shortcut,
                     std::function<void()> handler);
    QAction* addSeparatorItem(const QString& objectName);

private:
    QWidget* owner_;
};

} // namespace kalvo::ui
