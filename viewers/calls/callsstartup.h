#pragma once
// The calls viewer's start-up (Main of Démarrage): the per-user settings
// file, the FTP account, the viewer command line, the language and help
// files, then the wait splash, inside whose timer the main window loads, and
// last the main window shown, or the program ended when the window never
// loaded.

#include "viewers/common/viewerside.h"

#include "support/mdlftp.h"
#include "support/mdllangues.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

// What start-up leaves for the rest of the program, alive until it ends.
struct CallsProgram {
    QString configFile;          // the per-user "config.ini"
    ViewerSide::StartValues start; // window tag, local data folder, temporary folder, LANG as given
    int languageNumber = 0;      // the language in use, 0 when LANG names no file
    QString languageFile;
    LanguageFile texts;          // the loaded language file
    QString helpFile;
    // The program's transfer: its connection values and, in server mode,
    // its cached listing and server objects.
    std::shared_ptr<StatTransfer> transfer = std::make_shared<StatTransfer>();
    int loaded = 0;              // the main window's load sets it to 1 as its last step
};

// The windows start-up opens; tests stand in for them.
class CallsStartupWindows {
public:
    virtual ~CallsStartupWindows() = default;
    // The wait splash, modal; its timer runs loadMainWindow unless the splash
    // was closed before.
    virtual void showSplash(const std::function<void()>& loadMainWindow) = 0;
    // FstatApl loaded: its load ends by setting program.loaded.
    virtual void loadMainWindow(CallsProgram& program) = 0;
    virtual void showMainWindow() = 0;
    virtual void unloadMainWindow() = 0;
};

enum class CallsStartupOutcome {
    WindowShown, // the program runs on the main window's events
    Ended,       // the main window never loaded: the program ends
};

// Start-up on the program's arguments (without the program name): fills
// program afresh, its transfer's settings included.
CallsStartupOutcome CallsMain(const QStringList& arguments, CallsProgram& program, CallsStartupWindows& windows);
