#pragma once
// The borderless main window's sizing by its edges and corners and its move
// by a strip along its top. The two routines are pure: from the window's
// state, the button, its inner size and the pointer's place (all in twips)
// they give the hit codes handed to the window system and the pointer shape.
// A small binding turns the codes into the window system's move or resize.
//
// Edge bands are 300 twips deep; the top strip is 150 < x < width - 150 and
// 0 < y < 225. Hit codes: left 10, right 11, top 12, top-left 13,
// top-right 14, bottom 15, bottom-left 16, bottom-right 17, caption 2, none 0.

#include <QList>
#include <QSize>

#include <optional>

class QWidget;

namespace modResize {

enum class WindowState { Normal, Minimised, Maximised };

inline constexpr int kCaption = 2;

// The codes a press hands the system, in order: the sizing code (0 when the
// pointer lies in no band), then the caption code when it lies in the top
// strip. Empty unless the window is normal and the button the left one.
QList<int> bordureRedim(WindowState state, Qt::MouseButton button, QSize inner, int x, int y);

// The pointer over (x, y); nothing (the pointer stays as it is) unless the
// window is normal. Qt::ArrowCursor when no band or strip applies.
std::optional<Qt::CursorShape> curseurRedim(WindowState state, QSize inner, int x, int y);

// The edges a sizing code moves; none for another code.
Qt::Edges edgesOf(int code);

// Hands the codes of a press to the window system: the caption code starts a
// move (the press in the top strip moves the window, the sizing code before
// it is not sent), a sizing code starts a resize of its edges, 0 nothing.
void appliquer(QWidget* window, const QList<int>& codes);

// The window's state as the routines see it.
WindowState etatFenetre(const QWidget* window);

} // namespace modResize
