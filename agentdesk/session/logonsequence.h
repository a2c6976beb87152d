#pragma once
// The log-on sequence: what the log-on window's picture runs. It turns the
// window's choices into a working session: checks the extension, asks before
// moving an agent or taking an extension another agent holds, connects the
// agent link with the agent's extension, logs off whoever must go, reads the
// agent's profile, logs the agent on, loads the reference tables, saves the
// choices in "tav.ini", applies the language and the help file, writes the
// parameter record back, reads the engine version, opens the switch's
// web-services session and opens the main bar, or for the administrator
// entry the administrator window.

#include <QString>

#include <functional>

class frmConnexion;

// What the sequence opens at its end for an agent. The main bar fills it
// (frmMain loaded: shown, or kept in the tray); empty: nothing opens, and the
// log-on window closes all the same.
struct LogonHooks {
    std::function<void()> chargeFrmMain;
};
LogonHooks& logonHooks();

// The major version of an engine version text ("800.49" gives 800): its
// part before the first ".", as a whole number; 0 when that part is missing
// or is not a number.
int versionMajeure(const QString& versionMoteur);

class LogonSequence {
public:
    explicit LogonSequence(frmConnexion& window);

    // Runs the sequence to its end; the window may be closed when it returns.
    void run();

private:
    // The window stays (or becomes) visible and the next start shows it.
    void fallback();
    // An end that leaves the window as it is: shown when it was hidden (a
    // direct log-on), so that the program never stays without a window.
    void endOnWindow();
    void logonAgent();

    frmConnexion& f;
};
