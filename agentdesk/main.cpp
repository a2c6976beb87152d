// Tav: the agent desktop.

#include "agentdesk/common/commonwindows.h"
#include "agentdesk/program/tavdesktop.h"
#include "agentdesk/program/startupswitches.h"

#include "platform/pinnedfont.h"
#include "platform/platformstate.h"
#include "platform/screengrab.h"
#include "platform/windowsystem.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    PlatformState platform;
    QApplication::setApplicationName(QStringLiteral("Tav"));
    PinnedFont::applyDialogFont();
    WindowSystem::followWindowManagerPlaces();

    TavDesktop tav;

    // The picture was all such a run was for: the program ends as its quit
    // sequence ends it.
    installScreenGrab([&tav] { tav.desk.endProcess(0); });

    const StartupOutcome outcome = tav.Main(StartupSwitches::commandLineOf(app.arguments().mid(1)));
    // Without a language file the desktop cannot run: a failure. A second
    // desktop that gives way to the running one has done what it should.
    if (outcome == StartupOutcome::UnknownLanguage)
        return 1;
    if (outcome == StartupOutcome::AlreadyRunning)
        return 0;

    // The process lives on its windows; when start-up left none open there
    // is nothing to run.
    if (!fenetreAffichee())
        return 0;
    return app.exec();
}
