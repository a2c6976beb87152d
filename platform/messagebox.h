#pragma once
// Stand-in for the message box. Every box of the suite goes through MsgBox,
// so that tests can answer and read them: with an answerer installed no
// window opens; on the offscreen platform without one, the default button
// answers at once so that nothing waits for a click that cannot come.

#include <QList>
#include <QString>

#include <functional>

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
} // namespace Msg

struct MsgBoxCall {
    QString prompt;
    int style = 0;
    QString title;
};

// Shows a box and returns the button pressed (Msg::Answer).
int MsgBox(const QString& prompt, int style = Msg::vbOKOnly, const QString& title = QString());

namespace Notifier {
using Answerer = std::function<int(const MsgBoxCall&)>;

// Installs an answerer (none: real boxes again). Every box is recorded.
void setAnswerer(Answerer answerer);
const QList<MsgBoxCall>& history();
void clearHistory();

// The button a box answers with when the user just presses Enter.
int defaultAnswer(int style);
} // namespace Notifier
