/*
 * Maps a style's low four bits to the buttons a box offers, and picks the default button among
 * them.
 */
#include "messageboxstyle.h"

namespace Msg {

QList<int> buttonsOf(int style)
{
    switch (style & 0xF) {
    case vbOKCancel: return {vbOK, vbCancel};
    case vbAbortRetryIgnore: return {vbAbort, vbRetry, vbIgnore};
    case vbYesNoCancel: return {vbYes, vbNo, vbCancel};
    case vbYesNo: return {vbYes, vbNo};
    case vbRetryCancel: return {vbRetry, vbCancel};
    default: return {vbOK};
    }
}

int defaultAnswer(int style)
{
    const QList<int> offered = buttonsOf(style);
    // vbDefaultButton3 is tested first; an index past the buttons offered, such as button 3 of
    // vbYesNo, falls back to the first button.
    const int index = (style & vbDefaultButton3) ? 2 : (style & vbDefaultButton2) ? 1 : 0;
    return offered.value(index, offered.constFirst());
}

} // namespace Msg
