// suvelo: the supervisor console.

#include "console/cellservices.h"
#include "console/frmmain.h"
#include "console/frmparametres.h"
#include "console/maingrid.h"
#include "console/suvelo.h"
#include "console/windowdialogs.h"

#include "agentdesk/common/commonwindows.h"

#include "platform/pinnedfont.h"
#include "platform/screengrab.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("suvelo"));
    PinnedFont::applyDialogFont();

    Suvelo console;
    // The main window the connection opens and the exit closes, and the
    // modal windows its buttons and the cells open.
    WindowDialogs dialogs(console.state, console.standInDialogs);
    console.actions.setDialogs(dialogs);
    // The windows the cells open besides the change dialogs: stand-ins
    // until they exist.
    StandInToolGroupe toolGroupe(console.state);
    StandInDetailWindows details;
    frmMain mainWindow(console);
    mainWindow.setDialogs(dialogs);
    // The grid area's layout, scrolling, cell windows and drops (owned by
    // the window).
    new MainGrid(mainWindow, console, toolGroupe, details);
    SettingsDialogOpener parametres(console);
    parametres.brancher(mainWindow);
    dialogs.frmParametres = [&parametres] { parametres.afficher(); };
    console.setMainWindow(&mainWindow);
    console.setExitWindows(&mainWindow);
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
