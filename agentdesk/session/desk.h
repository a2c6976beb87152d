#pragma once
// The agent desktop's application object: the program's files, the start-up
// and session values, the reference tables, the look-up cache, the local
// database and the control's host window. The program makes one; every part
// of the desktop works on the one it is given.

#include "agentdesk/common/frmacd.h"
#include "agentdesk/common/programfiles.h"
#include "agentdesk/session/customerlookup.h"
#include "agentdesk/session/localdatabase.h"
#include "agentdesk/session/referencetables.h"
#include "agentdesk/session/sessionvalues.h"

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
};

Desk& desk();
