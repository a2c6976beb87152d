/*
 * Hit testing for the borderless window: zones marks which 300-twip edge bands hold the point,
 * bordureRedim and curseurRedim turn those marks into a sizing code and a pointer shape, and
 * appliquer hands the codes to the window system as a move or a resize. The routines take a state
 * and twips, so only appliquer and etatFenetre touch a window.
 */
#include "modresize.h"

#include "platform/windowsystem.h"

#include <QWidget>

namespace modResize {

namespace {

constexpr int kBand = 300;
constexpr int kStripSide = 150;
constexpr int kStripDepth = 225;

struct Zones {
    bool left, top, right, bottom;
};

Zones zones(QSize inner, int x, int y)
{
    // Flags are independent, so a corner sets two; with inner 6000 x 4000, the point (100, 100)
    // sets left and top.
    return {x < kBand, y < kBand, x > inner.width() - kBand, y > inner.height() - kBand};
}

bool inTopStrip(QSize inner, int x, int y)
{
    // Bounds are strict: y = 0 or x = 150 lies outside the strip.
    return x > kStripSide && y > 0 && x < inner.width() - kStripSide && y < kStripDepth;
}

} // namespace

QList<int> bordureRedim(WindowState state, Qt::MouseButton button, QSize inner, int x, int y)
{
    if (state != WindowState::Normal || button != Qt::LeftButton)
        return {};
    const Zones z = zones(inner, x, y);
    // Stays 0 when the point lies in no band.
    int code = 0;
    // A later match replaces an earlier one.
    if (z.left && !z.top && !z.bottom)
        code = 10;
    if (z.top && !z.left && !z.right)
        code = 12;
    if (z.right && !z.top && !z.bottom)
        code = 11;
    if (z.bottom && !z.left && !z.right)
        code = 15;
    // Corner tests come after the single edges, so a corner always ends with its own code.
    if (z.top && z.left)
        code = 13;
    if (z.bottom && z.left)
        code = 16;
    if (z.top && z.right)
        code = 14;
    if (z.bottom && z.right)
        code = 17;
    // The sizing code comes first even when 0, so a normal left press never gives an empty list;
    // (3000, 100) in a 6000-wide window gives {12, 2}.
    QList<int> codes{code};
    if (inTopStrip(inner, x, y))
        codes << kCaption;
    return codes;
}

std::optional<Qt::CursorShape> curseurRedim(WindowState state, QSize inner, int x, int y)
{
    if (state != WindowState::Normal)
        return std::nullopt;
    const Zones z = zones(inner, x, y);
    std::optional<Qt::CursorShape> shape;
    if ((z.left || z.right) && !z.top && !z.bottom)
        shape = Qt::SizeHorCursor;
    if ((z.top || z.bottom) && !z.left && !z.right)
        shape = Qt::SizeVerCursor;
    // The diagonals come after the straight shapes and the strip last, so (3000, 100) ends as
    // SizeAllCursor.
    if ((z.bottom && z.right) || (z.top && z.left))
        shape = Qt::SizeFDiagCursor;
    if ((z.top && z.right) || (z.bottom && z.left))
        shape = Qt::SizeBDiagCursor;
    if (inTopStrip(inner, x, y))
        shape = Qt::SizeAllCursor;
    // Only a window that is not normal gives no shape; a point in no band gives the arrow.
    return shape.value_or(Qt::ArrowCursor);
}

Qt::Edges edgesOf(int code)
{
    switch (code) {
    case 10: return Qt::LeftEdge;
    case 11: return Qt::RightEdge;
    case 12: return Qt::TopEdge;
    case 13: return Qt::TopEdge | Qt::LeftEdge;
    case 14: return Qt::TopEdge | Qt::RightEdge;
    case 15: return Qt::BottomEdge;
    case 16: return Qt::BottomEdge | Qt::LeftEdge;
    case 17: return Qt::BottomEdge | Qt::RightEdge;
    default: return {};
    }
}

void appliquer(QWidget* window, const QList<int>& codes)
{
    if (!window || codes.isEmpty())
        return;
    // The caption code outranks the sizing code: {12, 2} moves the window.
    if (codes.contains(kCaption)) {
        WindowSystem::startSystemMove(window);
        return;
    }
    const Qt::Edges edges = edgesOf(codes.first());
    // Code 0 maps to no edges, so nothing is started.
    if (edges)
        WindowSystem::startSystemResize(window, edges);
}

WindowState etatFenetre(const QWidget* window)
{
    // Minimised is tested before maximised.
    if (window->isMinimized())
        return WindowState::Minimised;
    if (window->isMaximized())
        return WindowState::Maximised;
    return WindowState::Normal;
}

} // namespace modResize
