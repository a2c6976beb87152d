// suvelo: the supervisor console.

#include "console/frmmain.h"
#include "console/frmparametres.h"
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
    frmMain mainWindow(console);
    mainWindow.setDialogs(dialogs);
    SettingsDialogOpener parametres(console);
    parametres.windows.chkTjsVisible = [&mainWindow] { return mainWindow.chkTjsVisible; };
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
