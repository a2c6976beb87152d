#pragma once
// Stand-in for asking the window system where the mouse pointer is. The
// programs read the pointer through here; tests install a source of their
// own, since the offscreen platform has no pointer to move.

#include <QPoint>

#include <functional>

namespace CursorPosition {

// The pointer's place on the screen, in pixels.
QPoint pos();

// Installs a source (none: the window system again).
using Source = std::function<QPoint()>;
void setSource(Source source);

// Installs a source while it lives.
class Override {
public:
    explicit Override(Source source) { setSource(std::move(source)); }
    ~Override() { setSource({}); }
    Override(const Override&) = delete;
    Override& operator=(const Override&) = delete;
};

} // namespace CursorPosition
