#pragma once
// Stand-in for the message box. Every box of the suite goes through MsgBox,
// so that tests can answer and read them: while an answerer is in place no
// window opens; on the offscreen platform without one, the default button
// answers at once so that nothing waits for a click that cannot come.

#include "apphook.h"
#include "messageboxstyle.h"

#include <QString>

#include <functional>

class QMessageBox;

// Shows a box and returns the button pressed (Msg::Answer).
int MsgBox(const QString& prompt, int style = Msg::vbOKOnly, const QString& title = QString());

namespace Notifier {
using Answerer = std::function<int(const MsgBoxCall&)>;

struct AnswererKind {
    using Value = Answerer;
};
// While one lives, every box goes to its answerer and no window opens.
using Answering = AppHook<AnswererKind>;

// The button a box answers with when the user just presses Enter.
int defaultAnswer(int style);

// Gives a box the icon that its style asks for (none when it asks for none).
void setIconOf(QMessageBox& box, int style);

// Makes box the one MsgBox shows for call: its text, title, icon, buttons
// (the toolkit's own, in the toolkit's language) and default button.
void fillBox(QMessageBox& box, const MsgBoxCall& call);
} // namespace Notifier
