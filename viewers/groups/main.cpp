// groupe: the groups statistics viewer, started by the statistics manager.

#include "viewers/groups/fstatgrphvo.h"
#include "viewers/groups/groupsstart.h"

#include "statmanager/common/fdemar.h"

#include "viewers/common/viewerside.h"

#include "platform/pinnedfont.h"
#include "platform/platformstate.h"
#include "platform/screengrab.h"
#include "platform/windowsystem.h"

#include <QApplication>

#include <unistd.h>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    PlatformState platform;
    QApplication::setApplicationName(QStringLiteral("groupe"));
    PinnedFont::applyDialogFont();
    WindowSystem::followWindowManagerPlaces();
    // _exit ends the process at once, with no destructors and no return through the event loop.
    installScreenGrab([] { _exit(0); });

    // mid(1) drops the program's own name and passes only the given arguments.
    GroupsProgram program = StartGroupsViewer(app.arguments().mid(1));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The window lives until the close's handshake ends the program.
    FstatGrpHVO* window = nullptr;
    bool loaded = false;
    // The window is built and loaded inside the splash callback, and loaded carries the result of
    // Form_Load out of it.
    Fdemar::showSplash(SplashProgram{false}, program.texts, [&] {
        window = new FstatGrpHVO(program);
        loaded = window->Form_Load();
    });
    QApplication::restoreOverrideCursor();
    // A failed load deletes the window and returns 0 without entering the event loop.
    if (!loaded) {
        delete window;
        return 0;
    }
    window->showLoaded();
    ViewerSide::endWithManager(window, program.start.windowTag);
    return app.exec();
}
