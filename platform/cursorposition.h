#pragma once
// Stand-in for asking the window system where the mouse pointer is. The
// programs read the pointer through here; tests install a source of their
// own, since the offscreen platform has no pointer to move.

#include "apphook.h"

#include <QPoint>

#include <functional>

namespace CursorPosition {

// The pointer's place on the screen, in pixels.
QPoint pos();

using Source = std::function<QPoint()>;
struct SourceKind {
    using Value = Source;
};
// Gives the pointer's place from its source while it lives.
using Override = AppHook<SourceKind>;

} // namespace CursorPosition
