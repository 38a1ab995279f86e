/*
 * Hangs one event filter on a window to set its tab order, mnemonics and control names. Showing
 * the window does all three at once; a language change queues a refresh of the mnemonics and names
 * only.
 */
#include "ui/keyboard_access.h"
#include "ui/accessible_grid.h"
#include "ui/accessible_names.h"
#include "ui/accessible_tab_bar.h"
#include "ui/mnemonics.h"
#include "ui/tab_order.h"
#include <QAccessible>
#include <QEvent>
#include <QWidget>

namespace kalvo::ui {

void KeyboardAccess::install(QWidget& window)
{
    // Qt's own interfaces announce hidden tabs and columns; ours, asked first, do not.
    static const bool factories = [] {
        QAccessible::installFactory(accessibleGrid);
        QAccessible::installFactory(accessibleTabBar);
        return true;
    }();
    Q_UNUSED(factories);
    // The object is a direct child of its window and dies with it; finding one makes a second call
    // harmless.
    if (window.findChild<KeyboardAccess*>(QString(), Qt::FindDirectChildrenOnly)) return;
    new KeyboardAccess(window);
}

KeyboardAccess::KeyboardAccess(QWidget& window) : QObject(&window), window_(window)
{
    window.installEventFilter(this);
}

void KeyboardAccess::refresh()
{
    // Cleared first, so that a later language change can queue again.
    refreshQueued_ = false;
    assignMnemonics(window_);
    nameControls(window_);
}

bool KeyboardAccess::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &window_) {
        if (event->type() == QEvent::Show) {
            orderTabsByLayout(window_);
            refresh();
        } else if (event->type() == QEvent::LanguageChange && !refreshQueued_) {
            // The window hears of the language before its pages and controls retranslate.
            refreshQueued_ = true;
            QMetaObject::invokeMethod(this, &KeyboardAccess::refresh, Qt::QueuedConnection);
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace kalvo::ui
