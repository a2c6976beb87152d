// stat: the statistics manager.

#include "statmanager/demarrage.h"
#include "statmanager/common/managerswitches.h"
#include "statmanager/managermenutargets.h"
#include "statmanager/startupwindows.h"

#include "platform/pinnedfont.h"
#include "platform/platformstate.h"
#include "platform/screengrab.h"
#include "platform/windowplaces.h"
#include "platform/windowsystem.h"

#include <QApplication>

#include <unistd.h>

int main(int argc, char** argv)
{
    // The application object is made before any state object or window.
    QApplication app(argc, argv);
    PlatformState platform;
    QApplication::setApplicationName(QStringLiteral("stat"));
    PinnedFont::applyDialogFont();
    WindowSystem::followWindowManagerPlaces();
    // The screen-grab callback ends the process with _exit(0), which skips destructors and exit
    // handlers.
    installScreenGrab([] { _exit(0); });
    WindowPlaces::install();

    ManagerSettings settings;
    ManagerMenuTargets targets;
    ManagerStartupWindows windows(targets, [] { QApplication::quit(); });
    Demarrage startup(settings, windows);
    // Startup gets the arguments without the program name, and any outcome other than
    // MainMenuShown returns 0 without entering the event loop.
    if (startup.Main(ManagerSwitches::commandLineOf(app.arguments().mid(1))) != StartupOutcome::MainMenuShown)
        return 0;
    return app.exec();
}
