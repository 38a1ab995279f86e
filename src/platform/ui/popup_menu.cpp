/*
 * Builds a context menu whose items are registered with the owner widget as well as the menu;
 * owner_ is dereferenced throughout, so it must not be null.
 */
#include "ui/popup_menu.h"
#include "ui/connect_handler.h"

namespace kalvo::ui {

PopupMenu::PopupMenu(const QString& objectName, QWidget* owner) : QMenu(owner), owner_(owner)
{
    setObjectName(objectName);
    owner_->setContextMenuPolicy(Qt::CustomContextMenu);
    // Emitted only under the policy set above; the position is in the owner's coordinates, while
    // popup() wants global ones.
    connect(owner_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { popup(owner_->mapToGlobal(at)); });
}

QAction* PopupMenu::addItem(const QString& objectName, const QString& caption, const QKeySequence& shortcut,
                            std::function<void()> handler)
{
    QAction* action = addAction(caption);
    action->setObjectName(objectName);
    action->setShortcut(shortcut);
    // A shortcut of the owner only: the window's Esc must not close another window.
    action->setShortcutContext(owner_->isWindow() ? Qt::WindowShortcut : Qt::WidgetWithChildrenShortcut);
    // The shortcut context is judged by the widgets holding the action, so the owner needs it too.
    owner_->addAction(action);
    if (handler) connectHandler(action, &QAction::triggered, this, std::move(handler));
    return action;
}

QAction* PopupMenu::addSeparatorItem(const QString& objectName)
{
    QAction* separator = addSeparator();
    separator->setObjectName(objectName);
    return separator;
}

} // namespace kalvo::ui
