#pragma once
// Where the group tool window lays out its rows and where it opens, in
// twips: the agents in columns of six rows, at most ten columns, the window
// growing with the first column and with each new one; the window opened
// beside the mouse pointer and kept inside the screen.

#include <QList>
#include <QPoint>
#include <QSize>

namespace ToolLayout {

inline constexpr int kWidth = 4000; // the window before any agent
inline constexpr int kHeight = 1200;
inline constexpr int kPicture = 495; // a state picture's side
inline constexpr int kFirstLeft = 120;
inline constexpr int kFirstTop = 600;
inline constexpr int kRowsPerColumn = 6;
inline constexpr int kMaxColumns = 10;

// A listed agent's three controls: its state picture, name and box.
struct Row {
    QPoint picture;
    QPoint name;
    QPoint box;
    bool operator==(const Row&) const = default;
};

struct Layout {
    QSize window;
    QList<Row> rows; // one per agent listed, in order
};

// The layout for that many agents (those past ten full columns are not listed).
Layout layout(int agents);

// The window's top-left corner for a pointer at pointer (pixels) on a
// screen of screen pixels: 100 twips right of and below the pointer, flush
// with the screen's right or bottom edge where it would pass it.
QPoint position(QPoint pointer, QSize window, QSize screen);

} // namespace ToolLayout
