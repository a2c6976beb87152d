/*
 * Window helpers built on two conversions: a percent becomes an alpha byte and then the fraction
 * setWindowOpacity takes, and the pointer test compares the cursor position with the window's
 * frame rectangle.
 */
#include "mdlmain.h"

#include "platform/cursorposition.h"
#include "platform/twips.h"

#include <QWidget>

int alphaOpacite(int percent)
{
    // 70 gives 178.5, rounded half to even to 178, so 70 % sets an opacity of 178/255.
    return static_cast<int>(Twips::roundHalfEven(percent * 255.0 / 100.0));
}

void opaciteFenetre(QWidget* window, int percent)
{
    // A null window is ignored.
    if (!window)
        return;
    window->setWindowOpacity(alphaOpacite(percent) / 255.0);
}

void fenetreOpaque(QWidget* window)
{
    opaciteFenetre(window, 100);
}

void fenetreTranslucide(QWidget* window)
{
    opaciteFenetre(window, 70);
}

bool pointSurRectangle(const QRect& place, const QPoint& cursor)
{
    // Uses left + width rather than QRect::right(), so one pixel past the frame still counts.
    return place.left() <= cursor.x() && cursor.x() <= place.left() + place.width() && place.top() <= cursor.y()
        && cursor.y() <= place.top() + place.height();
}

bool sourisSurFenetre(const QWidget* window)
{
    if (!window)
        return false;
    return pointSurRectangle(window->frameGeometry(), CursorPosition::pos());
}
