#pragma once
// The hooks of the desk that its windows fill: the message boxes, what the
// log-on opens at its end, and what quitting does besides setting boolQuitte.
// An empty hook does nothing (or, for endProcess, the real end; for a message
// box, the default button's answer).

#include "platform/messageboxstyle.h"

#include <QString>

#include <functional>

// The message boxes of the logic. The windows fill show with the real box
// (MsgBox, which tests answer); on a desk without windows no box shows and
// each is answered with its default button.
struct MessageBoxes {
    std::function<int(const QString& prompt, int style, const QString& title)> show;

    // Shows a box and returns the button pressed (Msg::Answer).
    int MsgBox(const QString& prompt, int style = Msg::vbOKOnly, const QString& title = QString()) const
    {
        return show ? show(prompt, style, title) : Msg::defaultAnswer(style);
    }
};

// What the sequence opens at its end for an agent. The main bar fills it
// (frmMain loaded: shown, or kept in the tray); empty: nothing opens, and the
// log-on window closes all the same.
struct LogonHooks {
    std::function<void()> chargeFrmMain;
};

// What quitting does besides setting boolQuitte.
struct QuitHooks {
    // Closes the main bar; its unload handler runs.
    std::function<void()> closeMainBar;
    // Ends the process at once; empty: the real end (runs the cleanups, then exits).
    std::function<void(int code)> endProcess;
};
