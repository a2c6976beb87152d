// The console's exit on a stand-in main window.

#include "consolefixture.h"

using ConsoleExit = ConsoleTest;

TEST_F(ConsoleExit, WritesThePlaceUnlessMinimisedAndAlwaysTheState)
{
    const struct {
        const char* name;
        bool minimised;
        int state;
        const char* x;
        const char* ws;
    } cases[] = {
        {"normal", false, 0, "1500", "0"},
        {"maximised", false, 2, "1500", "2"},
        {"minimised", true, 1, "30", "1"},
    };
    for (const auto& c : cases) {
        SetUp();
        shipLanguages();
        // This saved place is what a minimised exit must leave as it is.
        writeUserConfig(QStringLiteral("[SUVELO]\nX=30\nY=45\nW=9000\nH=6000\n"));
        Suvelo console;
        ASSERT_EQ(console.Main(QString(), kScreen), ConsoleOutcome::Started);
        int ended = 0;
        console.endProcess = [&] { ++ended; };
        StandInExitWindows& main = console.standInExitWindows();
        main.minimised = c.minimised;
        main.state = c.state;
        // When not minimised, X, Y, W and H are written from this place as they stand, so X
        // becomes 1500 and W 12000.
        main.place = QRect(1500, 750, 12000, 8010);
        console.finProgramme();
        EXPECT_EQ(userValue(QStringLiteral("SUVELO"), QStringLiteral("X")), QLatin1String(c.x)) << c.name;
        EXPECT_EQ(userValue(QStringLiteral("SUVELO"), QStringLiteral("Y")), c.minimised ? QStringLiteral("45") : QStringLiteral("750")) << c.name;
        EXPECT_EQ(userValue(QStringLiteral("SUVELO"), QStringLiteral("W")), c.minimised ? QStringLiteral("9000") : QStringLiteral("12000")) << c.name;
        EXPECT_EQ(userValue(QStringLiteral("SUVELO"), QStringLiteral("H")), c.minimised ? QStringLiteral("6000") : QStringLiteral("8010")) << c.name;
        // The window state is written in every case, 0, 2 or 1.
        EXPECT_EQ(userValue(QStringLiteral("SUVELO"), QStringLiteral("WS")), QLatin1String(c.ws)) << c.name;
        EXPECT_EQ(ended, 1) << c.name;
    }
}

// Makes each of the nine exit steps fail in turn: the steps still all run in order, the place and
// state are still saved and endProcess still runs once.
TEST_F(ConsoleExit, RunsItsStepsInOrderAndAFailingOneStopsNone)
{
    const QStringList all = {QStringLiteral("stopRefreshTimer"), QStringLiteral("decrocheFenetre"),
                             QStringLiteral("removeTrayIcon"), QStringLiteral("unloadCell 1,1"),
                             QStringLiteral("unloadCell 1,2"), QStringLiteral("unloadCell 2,1"),
                             QStringLiteral("unloadCell 2,2"), QStringLiteral("unloadToolWindows"),
                             QStringLiteral("unloadMainWindow")};
    // The empty name added to the list is a case in which no step fails.
    for (const QString& failing : all + QStringList{QString()}) {
        SetUp();
        shipLanguages();
        Suvelo console;
        // A screen of two rows and two columns.
        ASSERT_EQ(console.Main(QString(), ConsoleScreen{QSize(350, 350), QRect(0, 0, 350, 310)}), ConsoleOutcome::Started);
        int ended = 0;
        console.endProcess = [&] { ++ended; };
        console.standInExitWindows().failAt = failing;
        console.standInExitWindows().place = QRect(15, 30, 4500, 3000);
        console.finProgramme();
        EXPECT_EQ(console.standInExitWindows().steps, all) << qPrintable(failing);
        EXPECT_EQ(userValue(QStringLiteral("SUVELO"), QStringLiteral("W")), QStringLiteral("4500")) << qPrintable(failing);
        EXPECT_EQ(userValue(QStringLiteral("SUVELO"), QStringLiteral("WS")), QStringLiteral("0")) << qPrintable(failing);
        EXPECT_EQ(ended, 1) << qPrintable(failing);
    }
}

// Started with /PROJET:1, the exit skips decrocheFenetre but still removes the tray icon.
TEST_F(ConsoleExit, WithProjetTheWindowProcedureIsLeftAlone)
{
    shipLanguages();
    Suvelo console;
    ASSERT_EQ(console.Main(QStringLiteral("/PROJET:1"), kScreen), ConsoleOutcome::Started);
    console.endProcess = [] {};
    console.finProgramme();
    EXPECT_FALSE(console.standInExitWindows().steps.contains(QStringLiteral("decrocheFenetre")));
    EXPECT_TRUE(console.standInExitWindows().steps.contains(QStringLiteral("removeTrayIcon")));
}
