#pragma once
// The agent desktop's application object, its logic half: the program's
// files, the start-up and session values, the reference tables, the look-up
// cache, the local database, the control's host window, the script control,
// the records windows' slots and the hooks the windows fill. The program makes
// one (with its windows, deskwindows.h); every part of the desktop works on
// the one it is given, so that two desks can live in one process.

#include "agentdesk/common/frmacd.h"
#include "agentdesk/common/programfiles.h"
#include "agentdesk/records/recordswindows.h"
#include "agentdesk/session/customercache.h"
#include "agentdesk/session/deskhooks.h"
#include "agentdesk/session/livewindows.h"
#include "agentdesk/session/localdatabase.h"
#include "agentdesk/session/popupscript.h"
#include "agentdesk/session/referencetables.h"
#include "agentdesk/session/sessionvalues.h"

#include <functional>
#include <vector>

class Desk {
public:
    // connectionName: the local database's connection ("cnxBase"); each
    // desk of one process needs its own.
    explicit Desk(const QString& connectionName = QStringLiteral("cnxBase"));
    ~Desk();
    Desk(const Desk&) = delete;
    Desk& operator=(const Desk&) = delete;

    // The desktop's own files: "tav.ini", "tav_lgNN.txt", "Q.R.N\TAV\".
    static ProgramFiles tavFiles();

    ProgramFiles files;
    StartValues start;
    SessionValues session;
    ReferenceTables tables;
    CacheClients cacheClients;
    LocalDatabase base;
    frmACD host;
    // The message boxes, which the script control shows too.
    MessageBoxes boxes;
    ScriptControl script;
    RecordsWindows records;
    // The other hooks the windows fill: the live windows, the tray, what the
    // log-on opens at its end, and the way out.
    LiveWindows live;
    TrayWindows tray;
    LogonHooks logonHooks;
    QuitHooks quitHooks;

    // Work that must run when the process ends at once (releasing the
    // marker, closing the database).
    void atProcessEnd(std::function<void()> cleanup);
    // Ends the process at once with code (through quitHooks.endProcess when set).
    void endProcess(int code);
    // Sets boolQuitte, closes the main bar and ends the process.
    void quitteApplication();

private:
    std::vector<std::function<void()>> m_cleanups;
};

// Fill tabQualif with the named qualification codes of the server, and
// tabGroupes with the 8 group slots of the logged-on agent's (numAgent)
// group profile, from the control on the host window (or the one given).
// A failed request leaves the table empty.
void getAllQualif(Desk& desk);
void getAllQualif(Desk& desk, RadarUZA& control);
void getAllGroupes(Desk& desk);
void getAllGroupes(Desk& desk, RadarUZA& control);
