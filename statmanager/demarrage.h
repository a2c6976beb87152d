#pragma once
// Start-up of the statistics manager: the per-user settings file, the
// command line, the language and help files, the address dialog, the data
// source (a server over FTP or HTTP, or the local folder) with its access
// test, the parameter dump, then the wait splash and the main menu.

#include "statmanager/common/managersettings.h"

#include <QString>
#include <QStringList>

// The windows start-up opens, behind an interface so that tests and the
// windows still to come can stand in for them.
class StartupWindows {
public:
    virtual ~StartupWindows() = default;
    // frmSaisieIP, modal, its address box holding address. Leaves the
    // confirmed address in settings.enteredAddress (empty when cancelled);
    // may switch the language (language, languageFile, [CONFIG] "Langue").
    virtual void showAddressDialog(ManagerSettings& settings, const QString& address) = 0;
    // Fdemar, modal: it loads the main menu and closes itself.
    virtual void showSplash(ManagerSettings& settings) = 0;
    // FSupVis, not modal.
    virtual void showMainMenu(ManagerSettings& settings) = 0;
};

enum class StartupOutcome {
    MainMenuShown,         // the program runs on its windows
    EndedAtPasswordPrompt, // the password prompt was cancelled: the program ends
    EndedWithoutRuntime,   // the HTTP component's runtime is missing: the program ends
};

class Demarrage {
public:
    Demarrage(ManagerSettings& settings, StartupWindows& windows);

    // The start-up on the program's command-line text (its arguments joined
    // with blanks). Fills settings and its transfer's TransferSettings afresh
    // (the transfer keeps its server objects and cached listing).
    StartupOutcome Main(const QString& commandLine);

private:
    void chooseLanguage();
    void writeParameterDump(const QString& commandLine) const;

    ManagerSettings& m_settings;
    StartupWindows& m_windows;
};

// The 27 lines of the parameter dump "param.txt", without line ends.
// commandLine is the program's command-line text; the passwords never appear.
QStringList ParameterDumpLines(const ManagerSettings& settings, const QString& commandLine);
