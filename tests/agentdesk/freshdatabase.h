#pragma once
// The per-user files of a desktop with an empty customer table: "tav.ini"
// naming "tav.mdb", and "tav.mdb" a copy of the shipped seed (owner only).

#include "agentdesk/session/desk.h"
#include "agentdesk/session/mdlmain.h"

#include "testenv.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

// The desk's per-user folder with "tav.ini" named (not written) and "tav.mdb"
// a fresh copy of the shipped seed.
inline void seedFiles(Desk& desk)
{
    QDir().mkpath(desk.files.dossier());
    desk.files.cheminIni = desk.files.dossier() + QStringLiteral("tav.ini");
    desk.start.cheminBase = desk.files.dossier() + QStringLiteral("tav.mdb");
    QFile::remove(desk.start.cheminBase);
    ASSERT_TRUE(QFile::copy(TestEnv::builtProgramDir() + QStringLiteral("/tav.mdb"), desk.start.cheminBase));
    QFile::setPermissions(desk.start.cheminBase, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

inline void freshDatabase(Desk& desk)
{
    ASSERT_NO_FATAL_FAILURE(seedFiles(desk));
    TestEnv::writeFile(desk.files.cheminIni, TestEnv::ansi(QStringLiteral("[DATABASE]\nPATH_database=tav.mdb\n")));
}
