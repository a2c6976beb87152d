#pragma once
// The designed pictures of the about boxes of the agent desktop and the
// supervisor console: the background on the transparent colour with its
// title band, the close cross at rest and under the pointer, the side
// picture an installation may replace, and the corner picture.

#include <QPixmap>
#include <QRect>
#include <QSize>

namespace AboutPictures {

// The background of a box of that size, the cross at rest drawn in croix.
QPixmap fond(const QSize& size, const QRect& croix);
// The cross under the pointer (picCroixOver).
QPixmap croixOver(const QSize& size);
// The side picture (coin false) or the corner picture (coin true).
QPixmap image(const QSize& size, bool coin);

} // namespace AboutPictures
