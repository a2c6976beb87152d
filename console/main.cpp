// suvelo: the supervisor console.

#include "console/consoleprogram.h"
#include "console/suvelo.h"

#include "agentdesk/common/commonwindows.h"

#include "platform/pinnedfont.h"
#include "platform/platformstate.h"
#include "platform/screengrab.h"
#include "platform/windowsystem.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    PlatformState platform;
    QApplication::setApplicationName(QStringLiteral("suvelo"));
    PinnedFont::applyDialogFont();
    WindowSystem::followWindowManagerPlaces();

    Suvelo console;
    // Its windows: the main window, the modal windows, the cells, the list
    // of a group's agents, the detail windows and the tray miniature.
    ConsoleProgram windows(console);
    // The picture was all such a run was for.
    installScreenGrab([&console] { console.endProcess(); });

    const ConsoleOutcome outcome = console.Main(app.arguments().mid(1).join(QLatin1Char(' ')));
    if (outcome == ConsoleOutcome::UnknownLanguage)
        return 1;
    if (outcome == ConsoleOutcome::AlreadyRunning)
        return 0;

    // The process lives on its windows; when start-up left none open there
    // is nothing to run.
    if (!fenetreAffichee())
        return 0;
    return app.exec();
}
