// agent: the agents statistics viewer.

#include "viewers/agents/agentstart.h"
#include "viewers/agents/fstatagthvo.h"

#include "statmanager/common/fdemar.h"

#include "viewers/common/viewerside.h"

#include "platform/pinnedfont.h"
#include "platform/platformstate.h"
#include "platform/screengrab.h"
#include "platform/windowsystem.h"

#include <QApplication>

#include <unistd.h>

// Starts the agents viewer: sets up the Qt application, the platform state, the dialog font and
// window placement, and a screen-grab hook whose callback ends the process with _exit(0). It
// builds the program from the arguments after the program name, then creates and loads the window
// during the splash under a wait cursor. A failed load exits with 0; otherwise the window is
// shown, tied to the manager by its window tag, and the event loop runs.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    PlatformState platform;
    QApplication::setApplicationName(QStringLiteral("agent"));
    PinnedFont::applyDialogFont();
    WindowSystem::followWindowManagerPlaces();
    installScreenGrab([] { _exit(0); });

    AgentProgram program = StartAgentsViewer(app.arguments().mid(1));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    FstatAgtHVO* window = nullptr;
    Fdemar::showSplash(kAgentsSplash, program.texts, [&program, &window] {
        window = new FstatAgtHVO(program);
        if (!window->Form_Load()) {
            delete window;
            window = nullptr;
        }
    });
    QApplication::restoreOverrideCursor();
    if (!window)
        return 0;
    window->show();
    ViewerSide::endWithManager(window, program.start.windowTag);
    return app.exec();
}
