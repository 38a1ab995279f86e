#pragma once
// What a screen reader hears of a tab bar: its shown tabs only. Qt 6.4 announces a hidden tab
// (QTabBar::setTabVisible(false)) like any other, and pressing it through AT-SPI opens its page.
// Each tab is a page tab with its Alt+letter, selected when current, pressed to show its page.
//
// Rules for callers: a factory for QAccessible::installFactory (KeyboardAccess installs it); it
// answers for every QTabBar of the process. GUI thread only.
#include <QString>

class QAccessibleInterface;
class QObject;

namespace kalvo::ui {

QAccessibleInterface* accessibleTabBar(const QString& className, QObject* object);

} // namespace kalvo::ui
