/*
 * Gives each console test fresh folders: SetUp empties and recreates the program folder and
 * deletes the per-user folder, and TearDown repeats this after the test, so no file from one test
 * reaches the next. The static helpers ship the two language files, write the per-user config.ini
 * before start-up and read keys back from it, and kScreen is one shared screen size for the tests
 * that need one.
 */
#pragma once
// A console in the test's own folders: the program folder holds what the test
// ships there, the per-user settings start absent.

#include "console/suvelo.h"

#include "platform/privateprofile.h"

#include "testenv.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

class ConsoleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir(TestEnv::programDir()).removeRecursively();
        QDir().mkpath(TestEnv::programDir());
        QDir(userFolder()).removeRecursively();
    }
    void TearDown() override
    {
        QDir(userFolder()).removeRecursively();
        QDir(TestEnv::programDir()).removeRecursively();
        QDir().mkpath(TestEnv::programDir());
    }

    static QString userFolder() { return TestEnv::root() + QStringLiteral("/appdata/Q.R.N/suvelo"); }
    static QString userConfig() { return userFolder() + QStringLiteral("/config.ini"); }
    static void shipLanguages()
    {
        TestEnv::shipToProgramDir(QStringLiteral("ihm_lg00.txt"));
        TestEnv::shipToProgramDir(QStringLiteral("ihm_lg01.txt"));
    }
    // The per-user settings written before start-up.
    static void writeUserConfig(const QString& text) { TestEnv::writeFile(userConfig(), TestEnv::ansi(text)); }
    static QString userValue(const QString& section, const QString& key)
    {
        QString value;
        // The third argument is the default, so a key missing from the file reads as "<absent>"
        // and a test can tell it apart from an empty value.
        GetPrivateProfileString(section, key, QStringLiteral("<absent>"), value, 32000, userConfig());
        return value;
    }

    static const inline ConsoleScreen kScreen{QSize(1024, 768), QRect(0, 0, 1024, 728)};
};
