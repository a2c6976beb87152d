#pragma once
// The hooks of the desk that its windows fill: what the log-on opens at its
// end, and what quitting does besides setting boolQuitte. An empty hook does
// nothing (or, for endProcess, the real end).

#include <functional>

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
