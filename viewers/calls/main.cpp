// Appel, the calls statistics viewer: started by the statistics manager, it
// lives as long as its window FstatApl.

#include "viewers/calls/appelwindows.h"
#include "viewers/calls/callsstartup.h"

#include "viewers/common/viewerside.h"

#include "platform/pinnedfont.h"
#include "platform/platformstate.h"
#include "platform/screengrab.h"
#include "platform/windowsystem.h"

#include <QApplication>

#include <unistd.h>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    PlatformState platform;
    PinnedFont::applyDialogFont();
    WindowSystem::followWindowManagerPlaces();
    installScreenGrab([] { _exit(0); });
    CallsProgram program;
    AppelWindows windows(program);
    if (CallsMain(app.arguments().mid(1), program, windows) != CallsStartupOutcome::WindowShown)
        return 0;
    ViewerSide::endWithManager(windows.mainWindow(), program.start.windowTag);
    return app.exec();
}
