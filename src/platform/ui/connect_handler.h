#pragma once
// The one way a signal reaches a handler: connectHandler() runs the handler through guard(), so a
// silent abort ends it quietly and any other error reaches the application's error handler
// instead of the event loop.
//
// The handler may be a callable or a member function of the context object, and may take fewer
// arguments than the signal sends: it gets the leading ones it accepts (a click handler without
// the "checked" flag, a row handler without the column).
//
//     connectHandler(B_Grava, &QToolButton::clicked, this, &TF_X::B_GravaClick);
//     connectHandler(grid, &DataGrid::titleClicked, this, [this](const Field& f) { CliqueTitulo(f); });
#include "ui/error_routing.h"
#include <QObject>
#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

namespace kalvo::ui {

namespace handler_detail {

template <typename F, typename Tuple, std::size_t N>
constexpr bool acceptsFirst()
{
    return []<std::size_t... I>(std::index_sequence<I...>) {
        return std::is_invocable_v<F&, std::tuple_element_t<I, Tuple>...>;
    }(std::make_index_sequence<N>{});
}

// How many of the signal's leading arguments the handler takes: as many as it accepts.
template <typename F, typename Tuple, std::size_t N = std::tuple_size_v<Tuple>>
constexpr std::size_t leadingArity()
{
    if constexpr (acceptsFirst<F, Tuple, N>()) {
        return N;
    } else {
        static_assert(N > 0, "the handler takes none of the signal's leading arguments");
        return leadingArity<F, Tuple, N - 1>();
    }
}

template <typename F, typename... Args>
void callWithLeading(F& handler, Args&&... args)
{
    using Tuple = std::tuple<Args&&...>;
    constexpr std::size_t n = leadingArity<F, Tuple>();
    Tuple all(std::forward<Args>(args)...);
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        std::invoke(handler, std::get<I>(std::move(all))...);
    }(std::make_index_sequence<n>{});
}

template <typename F>
auto runGuarded(F handler)
{
    return [handler = std::move(handler)](auto&&... args) mutable noexcept {
        guard([&] { callWithLeading(handler, std::forward<decltype(args)>(args)...); });
    };
}

} // namespace handler_detail

// A callable handler; context ends the connection when it is destroyed.
template <typename Sender, typename Signal, typename Handler>
    requires(!std::is_member_function_pointer_v<Handler>)
QMetaObject::Connection connectHandler(const Sender* sender, Signal signal, const QObject* context, Handler handler)
{
    return QObject::connect(sender, signal, context, handler_detail::runGuarded(std::move(handler)));
}

// A member function of the receiver (virtual ones dispatch to the receiver's own override).
template <typename Sender, typename Signal, typename Receiver, typename Class, typename R, typename... A>
    requires std::is_base_of_v<Class, Receiver>
QMetaObject::Connection connectHandler(const Sender* sender, Signal signal, Receiver* receiver, R (Class::*method)(A...))
{
    return QObject::connect(sender, signal, receiver, handler_detail::runGuarded([receiver, method](A... args) {
                                (receiver->*method)(std::forward<A>(args)...);
                            }));
}

} // namespace kalvo::ui
