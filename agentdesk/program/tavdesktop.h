#pragma once
// The agent desktop's application object: one desk (its values, files,
// database and control), the windows it shares, the main bar, and the
// records windows in its slots, each created at its first use. The program
// makes one; a test may make several, each against its own server.

#include "agentdesk/session/desk.h"
#include "agentdesk/session/deskwindows.h"
#include "agentdesk/session/frmmain.h"
#include "agentdesk/program/startup.h"

#include <memory>

class AboutBox;
class frmAdmin;
class frmJournal;
class frmParametres;
class frmWS;

class TavDesktop {
public:
    // connectionName: the local database's connection; each desktop of one
    // process needs its own.
    explicit TavDesktop(const QString& connectionName = QStringLiteral("cnxBase"));
    ~TavDesktop();
    TavDesktop(const TavDesktop&) = delete;
    TavDesktop& operator=(const TavDesktop&) = delete;

    // The start-up sequence on the program's command-line text.
    StartupOutcome Main(const QString& commandLine);
    Startup& startup() { return m_startup; }

    Desk desk;
    DeskWindows windows;
    frmMain mainBar;

private:
    std::unique_ptr<frmAdmin> m_admin;
    std::unique_ptr<frmWS> m_ws;
    std::unique_ptr<frmJournal> m_journal;
    std::unique_ptr<frmParametres> m_preferences;
    std::unique_ptr<AboutBox> m_about;
    Startup m_startup;
};
