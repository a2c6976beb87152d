/*
 * Builds the agent desktop: the desk, its shared windows and the main bar are made in that order.
 * The constructor then wires the main bar into the host, the live windows and the log-on, and
 * installs slots that create the records windows. Main hands the command line to Startup.
 */
#include "tavdesktop.h"

#include "agentdesk/records/frmadmin.h"
#include "agentdesk/records/frmapropos.h"
#include "agentdesk/records/frmclients.h"
#include "agentdesk/records/frmjournal.h"
#include "agentdesk/records/frmparametres.h"
#include "agentdesk/records/frmws.h"
#include "agentdesk/session/frmconnexion.h"
#include "agentdesk/session/frmmenus.h"
#include "agentdesk/session/livewindowbinding.h"

namespace {

StartupHooks startupHooks(Desk& desk)
{
    // Only three hooks are filled; the debug-log and splash hooks stay empty, so Startup uses the
    // control's log setter and its own splash.
    StartupHooks hooks;
    hooks.showWebServiceWindow = [&desk] { desk.records.frmWS().show(); };
    hooks.showLogonWindow = [&desk] { afficheConnexion(desk); };
    hooks.logOnDirectly = [&desk] { connexionDirecte(desk); };
    return hooks;
}

} // namespace

// m_startup is declared after desk, windows and mainBar, so the desk its hooks capture by
// reference already exists.
TavDesktop::TavDesktop(const QString& connectionName)
    : desk(connectionName)
    , windows(desk)
    , mainBar(windows)
    , m_startup(desk, startupHooks(desk))
{
    // The host window's events, the quit sequence and the tray reach the
    // main bar; it opens at the end of an agent's log-on.
    windows.mainBar = &mainBar;
    installMainBar(mainBar);
    LiveWindowBinding live;
    live.mainBar = &mainBar;
    live.finAttente = [this] { mainBar.heartbeat().boolAttenteEnCours = false; };
    installLiveWindows(windows, live);
    windows.menus().placeMainBar = [this](const QPoint& at) { mainBar.move(at); };
    desk.logonHooks.chargeFrmMain = [this] { mainBar.Form_Load(); };

    RecordsWindows::Provider records;
    records.frmAdmin = [this]() -> AdminWindow& {
        // Each slot makes its window on the first call and returns the same one afterwards; the
        // pointers are members, so these windows last as long as the desktop.
        if (!m_admin)
            m_admin = std::make_unique<frmAdmin>(desk);
        return *m_admin;
    };
    records.frmWS = [this]() -> WebServiceClient& {
        if (!m_ws)
            m_ws = std::make_unique<frmWS>(desk.files);
        return *m_ws;
    };
    records.frmJournal = [this]() -> JournalWindow& {
        if (!m_journal) // created on first use, then only hidden
            m_journal = std::make_unique<frmJournal>(windows);
        return *m_journal;
    };
    records.frmParametres = [this]() -> PreferencesWindow& {
        if (!m_preferences)
            m_preferences = std::make_unique<frmParametres>(desk, &mainBar, mainBarDesk(mainBar));
        return *m_preferences;
    };
    records.frm_Apropos = [this]() -> AboutWindow& {
        if (!m_about)
            m_about = std::make_unique<AboutBox>(desk);
        return *m_about;
    };
    // A customer window belongs to the window system: it goes when closed.
    records.newFrmClients = [this]() -> CustomerWindow* { return new frmClients(windows); };
    desk.records.install(records);
}

TavDesktop::~TavDesktop()
{
    // The body runs before any member is destroyed, so desk, windows and the records windows all
    // still exist here.
    desk.records.reset();
    desk.host.stopForwarding();
}

StartupOutcome TavDesktop::Main(const QString& commandLine)
{
    return m_startup.Main(commandLine);
}
