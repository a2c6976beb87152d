#pragma once
// How a simulator's interface, callable from any thread, reaches the objects
// that live on the simulator's own thread: the function runs there, and the
// caller waits for it and takes its result.

#include <QMetaObject>
#include <QObject>

#include <type_traits>
#include <utility>

namespace ServerThread {

template <typename F>
auto call(QObject* onItsThread, F&& f)
{
    using R = decltype(f());
    if constexpr (std::is_void_v<R>) {
        QMetaObject::invokeMethod(onItsThread, std::forward<F>(f), Qt::BlockingQueuedConnection);
    } else {
        R result{};
        QMetaObject::invokeMethod(onItsThread, [&] { result = f(); }, Qt::BlockingQueuedConnection);
        return result;
    }
}

} // namespace ServerThread
