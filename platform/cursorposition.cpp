/*
 * Gives the position from the override in place, else the real pointer's.
 */
#include "cursorposition.h"

#include <QCursor>

namespace CursorPosition {

QPoint pos()
{
    const Source* source = Override::current();
    return source ? (*source)() : QCursor::pos();
}

} // namespace CursorPosition
