// suvelo: the supervisor console.

#include "console/cellservices.h"
#include "console/frmapropos.h"
#include "console/frmjournal.h"
#include "console/frmmain.h"
#include "console/frmmodifagent.h"
#include "console/frmmodifgroupe.h"
#include "console/frmparametres.h"
#include "console/frmpopup.h"
#include "console/frmtoolgroupe.h"
#include "console/griddrawing.h"
#include "console/maingrid.h"
#include "console/suvelo.h"
#include "console/windowdialogs.h"

#include "agentdesk/common/commonwindows.h"

#include "platform/pinnedfont.h"
#include "platform/screengrab.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>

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
    // The windows the cells open besides the change dialogs: the list of a
    // group's agents, and the detail windows.
    frmToolGroupe toolGroupe(console);
    // The tray miniature outlives the main window, which holds its pictures.
    frmPopup popup(console);
    frmMain mainWindow(console);
    mainWindow.setDialogs(dialogs);
    mainWindow.setMiniature(popup);
    console.detailWindows.toujoursVisible = [&mainWindow] { return mainWindow.chkTjsVisible->isChecked(); };
    console.detailWindows.icone = [&mainWindow] { return mainWindow.windowIcon(); };
    dialogs.frmAPropos = [&console, &mainWindow] {
        auto* box = new frmAPropos(console, mainWindow.chkTjsVisible->isChecked());
        box->exec();
    };
    dialogs.frmJournal = [&console, &mainWindow] { afficheJournal(console, mainWindow); };
    // The grid area's layout, scrolling, cell windows and drops (owned by
    // the window), and the grid's redraw.
    auto* grid = new MainGrid(mainWindow, console, toolGroupe, console.detailWindows);
    MainWindowDrawingView drawingView(mainWindow, *grid);
    GridDrawing drawing(console, drawingView);
    mainWindow.dessinerGrille = [&drawing] { drawing.majGrille(); };
    SettingsDialogOpener parametres(console);
    parametres.brancher(mainWindow);
    dialogs.frmParametres = [&parametres] { parametres.afficher(); };
    console.setMainWindow(&mainWindow);
    console.setExitWindows(&mainWindow);
    // The change dialogs, topmost after the main window's box.
    dialogs.frmModifAgent = [&](qint32 n) { frmModifAgent::afficher(console, n, mainWindow.chkTjsVisible->isChecked()); };
    dialogs.frmModifGroupe = [&](qint32 n) { frmModifGroupe::afficher(console, n, mainWindow.chkTjsVisible->isChecked()); };
    // The list of a group's agents shows the main window's state pictures,
    // and goes with the exit.
    toolGroupe.picEtat = [&mainWindow](qint32 image) {
        const QLabel* picture = mainWindow.picEtat.value(image);
        return picture ? picture->pixmap() : QPixmap();
    };
    mainWindow.unloadMenuAndTool = [&toolGroupe] { toolGroupe.cacheF(); };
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
