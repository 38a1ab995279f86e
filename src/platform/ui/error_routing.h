#pragma once
// Errors never cross the event loop. Every handler the event loop calls runs through guard():
// the silent abort is swallowed, anything else goes to the application error handler (the error
// window once the library is attached; a plain error box before).
#include <exception>
#include <functional>

namespace kalvo::ui {

using ErrorHandler = std::function<void(const std::exception&)>;

void setApplicationErrorHandler(ErrorHandler handler);   // empty: back to the plain error box
void handleCurrentException() noexcept;                  // call from inside a catch block

template <typename F>
void guard(F&& work) noexcept
{
    try {
        work();
    } catch (...) {
        handleCurrentException();
    }
}

// Wraps a callable so that it runs guarded; for connecting signals to handlers.
template <typename F>
auto guarded(F work)
{
    return [work = std::move(work)](auto&&... args) mutable noexcept {
        guard([&] { work(std::forward<decltype(args)>(args)...); });
    };
}

} // namespace kalvo::ui
