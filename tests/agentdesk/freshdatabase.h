#pragma once
// The per-user files of a desktop with an empty customer table: "tav.ini"
// naming "tav.mdb", and "tav.mdb" a copy of the shipped seed (owner only).

#include "agentdesk/session/mdlmain.h"

#include "testenv.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

inline void freshDatabase()
{
    QDir().mkpath(dossierTav());
    cheminIni = dossierTav() + QStringLiteral("tav.ini");
    cheminBase = dossierTav() + QStringLiteral("tav.mdb");
    TestEnv::writeFile(cheminIni, TestEnv::ansi(QStringLiteral("[DATABASE]\nPATH_database=tav.mdb\n")));
    QFile::remove(cheminBase);
    ASSERT_TRUE(QFile::copy(TestEnv::builtProgramDir() + QStringLiteral("/tav.mdb"), cheminBase));
    QFile::setPermissions(cheminBase, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}
