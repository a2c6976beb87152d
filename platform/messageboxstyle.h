#pragma once
// The message box's buttons, icons and answers, and the button a box answers
// with when the user just presses Enter. Needs no window: code that only asks
// questions (through a hook its windows fill) works with these alone.

#include <QList>
#include <QString>

namespace Msg {
// Buttons, icon and default button, added together as the caller wants them.
enum Style : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton1 = 0,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
    vbSystemModal = 4096,
};
// The button pressed.
enum Answer : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

// The buttons a style offers, in their order on the box.
QList<int> buttonsOf(int style);
// The button a box answers with when the user just presses Enter.
int defaultAnswer(int style);
} // namespace Msg

struct MsgBoxCall {
    QString prompt;
    int style = 0;
    QString title;
};
