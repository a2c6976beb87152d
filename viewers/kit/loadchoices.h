#pragma once
// The rule of a viewer's Apply and OK loads. A load's fetches and progress
// window let events run while the window stays usable, so a user can change
// a choice, or press Apply or OK again, before the load has read its days.
// A load therefore computes the choices made when it started, from a copy
// taken then: what is chosen meanwhile waits for the next Apply, and an Apply
// or OK that comes while a load runs is ignored.

#include <utility>

class QWidget;

namespace ViewerKit {

// Runs load(choices) through guard (the window's close-after-load guard:
// loading() and runLoad(window, body)), choices being what take() gives at
// the start; load may change its copy (the request's continuation flag, say)
// but reads nothing of the window's choices. Does nothing, and gives false,
// while another load runs.
template <class Guard, class Take, class Load>
bool loadAsChosen(Guard& guard, QWidget* window, Take&& take, Load&& load)
{
    if (guard.loading())
        return false;
    auto choices = std::forward<Take>(take)();
    guard.runLoad(window, [&] { load(choices); });
    return true;
}

} // namespace ViewerKit
