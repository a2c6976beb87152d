// Tav: the agent desktop.

#include "agentdesk/records/frmadmin.h"
#include "agentdesk/records/frmclients.h"
#include "agentdesk/records/frmapropos.h"
#include "agentdesk/records/frmjournal.h"
#include "agentdesk/records/frmparametres.h"
#include "agentdesk/records/frmws.h"
#include "agentdesk/records/recordswindows.h"
#include "agentdesk/session/frmconnexion.h"
#include "agentdesk/session/frmmain.h"
#include "agentdesk/session/livewindowbinding.h"
#include "agentdesk/session/logonsequence.h"
#include "agentdesk/session/startup.h"
#include "agentdesk/session/startupswitches.h"

#include "platform/pinnedfont.h"
#include "platform/screengrab.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tav"));
    PinnedFont::applyDialogFont();

    // The host window's events, the quit sequence and the tray reach the
    // main bar from now on; it opens at the end of an agent's log-on.
    installMainBar();
    installLiveWindows();
    logonHooks().chargeFrmMain = [] { openMainBar(); };

    RecordsWindows::Provider records;
    records.frmAdmin = []() -> AdminWindow& {
        static auto* admin = new frmAdmin; // lives until the process ends
        return *admin;
    };
    records.frmWS = []() -> WebServiceClient& {
        static auto* ws = new frmWS; // lives until the process ends
        return *ws;
    };
    records.frmJournal = []() -> JournalWindow& {
        static auto* journal = new frmJournal; // created on first use, then only hidden
        return *journal;
    };
    records.frmParametres = []() -> PreferencesWindow& {
        static auto* preferences = new frmParametres(&frmMain::instance(), mainBarDesk()); // lives until the process ends
        return *preferences;
    };
    records.frm_Apropos = []() -> AboutWindow& {
        static auto* about = new AboutBox; // lives until the process ends
        return *about;
    };
    records.newFrmClients = []() -> CustomerWindow* { return new frmClients; };
    RecordsWindows::install(records);

    // The picture was all such a run was for: the program ends as its quit
    // sequence ends it.
    installScreenGrab([] { endProcess(0); });

    StartupHooks hooks;
    hooks.showWebServiceWindow = [] { RecordsWindows::frmWS().show(); };
    hooks.showLogonWindow = [] { afficheConnexion(); };
    hooks.logOnDirectly = [] { connexionDirecte(); };

    Startup startup(hooks);
    const StartupOutcome outcome = startup.Main(StartupSwitches::commandLineOf(app.arguments().mid(1)));
    // Without a language file the desktop cannot run: a failure. A second
    // desktop that gives way to the running one has done what it should.
    if (outcome == StartupOutcome::UnknownLanguage)
        return 1;
    if (outcome == StartupOutcome::AlreadyRunning)
        return 0;

    // The process lives on its windows; when start-up left none open there
    // is nothing to run.
    bool windowShown = false;
    for (const QWidget* w : QApplication::topLevelWidgets())
        windowShown = windowShown || w->isVisible();
    if (!windowShown)
        return 0;
    return app.exec();
}
