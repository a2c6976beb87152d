/*
 * Tests ShellFolders and RegistryStringValue. appData comes from APPDATA without its trailing
 * slash, or else from XDG_DATA_HOME, whose folder is made when missing. The registry lookup
 * answers the user's shell folder value with the same path and gives empty text for keys it does
 * not have. The program folder is the tests' own.
 */
#include "platform/shellfolders.h"

#include "testenv.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

TEST(ShellFolders, AppDataIsTheEnvironmentValueElseTheXdgDataHome)
{
    const QByteArray saved = qgetenv("APPDATA");
    qputenv("APPDATA", (TestEnv::root() + QStringLiteral("/appdata/")).toLocal8Bit());
    // The variable's trailing slash is dropped.
    EXPECT_EQ(ShellFolders::appData(), TestEnv::root() + QStringLiteral("/appdata"));

    qunsetenv("APPDATA");
    // With APPDATA unset, the test environment's XDG_DATA_HOME decides.
    EXPECT_EQ(ShellFolders::appData(), TestEnv::root() + QStringLiteral("/xdg-data"));

    // A data home that does not exist yet is made, as the system's folder always exists.
    const QByteArray savedXdg = qgetenv("XDG_DATA_HOME");
    const QString fresh = TestEnv::root() + QStringLiteral("/fresh/share");
    qputenv("XDG_DATA_HOME", fresh.toLocal8Bit());
    EXPECT_EQ(ShellFolders::appData(), fresh);
    EXPECT_TRUE(QFileInfo(fresh).isDir());
    // The folder is used as given, not placed under the current folder.
    EXPECT_FALSE(ShellFolders::appData().startsWith(QDir::currentPath() + QStringLiteral("/fresh")));

    // Both variables get their earlier values back.
    qputenv("XDG_DATA_HOME", savedXdg);
    qputenv("APPDATA", saved);
}

TEST(ShellFolders, RegistryKeepsOnlyTheValuesThisSystemHas)
{
    // The user's shell folder value, asked for with a lower-case name, is the same path appData
    // gives.
    EXPECT_EQ(RegistryStringValue(RegistryHive::CurrentUser,
                                  QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders"),
                                  QStringLiteral("appdata")),
              ShellFolders::appData());
    EXPECT_FALSE(RegistryStringValue(RegistryHive::LocalMachine, QStringLiteral("SOFTWARE\\Microsoft\\.NETFramework"),
                                     QStringLiteral("InstallRoot"))
                     .isEmpty());
    // A key the system lacks gives empty text.
    EXPECT_TRUE(RegistryStringValue(RegistryHive::CurrentUser, QStringLiteral("SOFTWARE\\Other"), QStringLiteral("X")).isEmpty());
    // The same shell folder key under the machine hive has no value.
    EXPECT_TRUE(RegistryStringValue(RegistryHive::LocalMachine,
                                    QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders"),
                                    QStringLiteral("AppData"))
                    .isEmpty());
}

TEST(ShellFolders, ProgramFolderIsTheTestsOwn)
{
    EXPECT_EQ(ShellFolders::programFolder(), TestEnv::programDir());
}
