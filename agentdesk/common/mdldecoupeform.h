#pragma once
// Window shaping and colours: a borderless window cut to the outline of its
// background picture, and colour texts turned into colour values.
//
// Colour values are 0x00BBGGRR (couleurs.h).

#include "agentdesk/common/couleurs.h"

#include <QString>

class QImage;
class QMouseEvent;
class QRegion;
class QWidget;

// The transparent colour of the desktop's windows and its tolerance.
inline constexpr const char* kTransparentColour = "#FF00D8";
inline constexpr int kTransparentTolerance = 110;

// The region of the pixels of image that differ from the transparent colour
// by more than tolerance in one component, gathered in runs along each row.
// The last pixel column is never part of it. Empty when no pixel is opaque.
QRegion opaqueRegion(const QImage& image, quint32 transparent, int tolerance);

// Cuts window to the opaque part of its background (what it paints itself,
// not its child controls). When no pixel is opaque the window stays whole.
void ShapeFormRegion(QWidget* window, quint32 transparent, int tolerance);

// The drag of a borderless window by its background or title: the size-all
// pointer while the system moves the window as if its caption were dragged.
void deplaceFenetre(QWidget* window);

// Whether a press that reached window's own press handler fell on its
// background. A control that leaves its presses alone (a picture button, a
// label) passes them up to the window: such a press must not start a move,
// or the window system would still be moving the window when the button's
// release runs, and would take the next click for the end of that move.
bool surLeFond(const QWidget* window, const QMouseEvent* event);
