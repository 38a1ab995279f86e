#pragma once
// Errors never cross the event loop. Every handler the event loop calls runs through guard():
// the silent abort is swallowed, anything else goes to the application error handler (the error
// window once the library is attached; a plain error box before). Signals reach handlers through
// connectHandler() (ui/connect_handler.h), which runs them through guard() too.
#include <exception>
#include <functional>

namespace kalvo::ui {

using ErrorHandler = std::function<void(const std::exception&)>;

void setApplicationErrorHandler(ErrorHandler handler);   // empty: back to the plain error box
void handleCurrentException() noexcept;                  // call from inside a catch block

// Runs work; true when it ran to its end, false when it threw (the error is handled by then).
template <typename F>
bool guard(F&& work) noexcept
{
    try {
        work();
        return true;
    } catch (...) {
        handleCurrentException();
        return false;
    }
}

} // namespace kalvo::ui
