#pragma once
// A click whose handler lets events run (an Apply fetching a day from the
// server), with something done from the event loop while the handler runs:
// what a user does in the window while the fetch waits.

#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>

namespace DuringFetch {

// Runs click, and during from the event loop inside it. Returns how many
// times during ran inside the click: 1, or 0 when the click let no event
// run (during is then not run at all).
inline int clickWith(QObject* context, const std::function<void()>& click, const std::function<void()>& during)
{
    const auto inside = std::make_shared<bool>(true);
    const auto ran = std::make_shared<int>(0);
    QTimer::singleShot(0, context, [inside, ran, during] {
        if (!*inside)
            return;
        ++*ran;
        during();
    });
    click();
    *inside = false;
    return *ran;
}

} // namespace DuringFetch
