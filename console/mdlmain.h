#pragma once
// Window routines the console's detail windows share: the whole window's
// opacity and whether the mouse pointer lies over a window.

#include <QPoint>
#include <QRect>

class QWidget;

// Alpha of a percent of opacity: percent x 255 / 100, halves to the even
// number (70 gives 178, 100 gives 255).
int alphaOpacite(int percent);

// The window's opacity as that percent.
void opaciteFenetre(QWidget* window, int percent);
void fenetreOpaque(QWidget* window);      // 100 %
void fenetreTranslucide(QWidget* window); // 70 %

// True when cursor lies in place, its right and bottom edges included
// (left <= x <= left + width, top <= y <= top + height), all in pixels.
bool pointSurRectangle(const QRect& place, const QPoint& cursor);
// True while the mouse pointer (CursorPosition) lies over the window's frame.
bool sourisSurFenetre(const QWidget* window);
