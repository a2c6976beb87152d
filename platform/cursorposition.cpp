#include "cursorposition.h"

#include <QCursor>

namespace CursorPosition {

namespace {

Source& source()
{
    static Source s;
    return s;
}

} // namespace

QPoint pos()
{
    return source() ? source()() : QCursor::pos();
}

void setSource(Source s)
{
    source() = std::move(s);
}

} // namespace CursorPosition
