#pragma once
// The hourglass for the length of one scope, also when the scope ends by an error: for work the
// user waits for, such as a sort of a long list or a loop that commits row after row.
#include <QGuiApplication>

namespace kalvo::ui {

class WaitCursor {
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace kalvo::ui
