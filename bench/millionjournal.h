#pragma once
// A year of a busy site in the desktop's "tav.mdb": 1,000,000 journal rows
// (32 agents, 50,000 callers "06" + eight digits, 5,000 customer codes
// "C" + five digits), written by the sqlite3 command into a copy of the
// seed database under dir's APPDATA, then opened by the desktop (its upgrade
// adds the indexes). The language is loaded.

#include "agentdesk/session/desk.h"
#include "agentdesk/session/localdatabase.h"
#include "agentdesk/session/mdlmain.h"

#include "platform/platformstate.h"
#include "platform/windowspath.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

inline bool sqlite3Statement(const QString& file, const QString& statement, int* lines = nullptr)
{
    QProcess p;
    p.start(QStringLiteral("sqlite3"), {file, statement});
    if (!p.waitForFinished(600000) || p.exitCode() != 0)
        return false;
    if (lines)
        *lines = int(p.readAllStandardOutput().count('\n'));
    return true;
}

inline bool setUpMillionJournal(Desk& desk, const QTemporaryDir& dir)
{
    static const char* const kRows =
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 999999) "
        "INSERT INTO trc_acd_appel (bdate, heure, heure_tri, agt, conversation, appele, appelant, info1, qualif, grpd, "
        "grpa) "
        "SELECT date('2025-01-01', '+' || (i / 2740) || ' days'), t, t, 1 + i % 32, (i * 37) % 900, '3900', "
        "printf('06%08d', (i * 7919) % 50000), printf('C%05d', i % 5000), 3 + (i % 2) * 4, 1 + i % 3, 1 + i % 3 "
        "FROM (SELECT i, time((i * 31) % 86400, 'unixepoch') AS t FROM n);";
    qputenv("APPDATA", dir.path().toLocal8Bit());
    PlatformState::required("the journal bench").setProgramFolder(QStringLiteral(QRN_PROGRAM_DIR));
    desk.files.chargeLangue(0);
    desk.files.cheminIni = dir.filePath(QStringLiteral("tav.ini"));
    desk.start.cheminBase = desk.files.dossier() + QStringLiteral("tav.mdb");
    QDir().mkpath(desk.files.dossier());
    if (!QFile::copy(QStringLiteral(QRN_PROGRAM_DIR "/tav.mdb"), desk.start.cheminBase)) {
        std::fprintf(stderr, "no seed database in %s\n", QRN_PROGRAM_DIR);
        return false;
    }
    QFile::setPermissions(desk.start.cheminBase, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (!sqlite3Statement(desk.start.cheminBase, QLatin1String(kRows))) {
        std::fprintf(stderr, "the sqlite3 command could not write the rows\n");
        return false;
    }
    if (!desk.base.connecteBase()) {
        std::fprintf(stderr, "the database did not open\n");
        return false;
    }
    return true;
}
