// The scheduler's window: its start-up from the settings, the tray icon and
// its "Show" entry, minimising and closing, the question at the end of the
// session, and the end of the program.

#include "schedulefixture.h"

#include "scheduler/fscheduler.h"
#include "scheduler/schedulerconfig.h"

#include "support/mdlgetrep.h"
#include "support/mdllangues.h"
#include "support/procedur.h"

#include "platform/singleinstance.h"

#include <QAction>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QLabel>

using namespace SchedulerTest;

namespace {

QString userConfigPath()
{
    // This is the user's configuration file, which writeConfig overwrites and Form_Load reads.
    return GetAppDataFolder() + QStringLiteral("Q.R.N/STAT/config.ini");
}

class SchedulerWindow : public ScheduleFixture {
protected:
    void SetUp() override
    {
        ScheduleFixture::SetUp();
        allow(Kind::Groups, true);
        // One group job at 10:00 with ref "daily" gives the list one line, and lets a tick check
        // it.
        putJob(Kind::Groups, 1, QStringLiteral("1000"), QStringLiteral("daily"));
        TestEnv::shipToProgramDir(QStringLiteral("ihm_lg00.txt"));
        TestEnv::shipToProgramDir(QStringLiteral("ihm_lg01.txt"));
        writeConfig(QString());
        setClock(QStringLiteral("09:00:00"));
        schedule = makeSchedule();
        // With true, a notification area is available, so the window starts in the tray. The end
        // callback only counts calls.
        window = std::make_unique<Fscheduler>(*schedule, true);
        window->setEnd([this] { ++ended; });
    }
    void TearDown() override
    {
        // The window is destroyed before the schedule it holds by reference.
        window.reset();
        schedule.reset();
        QFile::remove(TestEnv::programDir() + QStringLiteral("/ihm_lg00.txt"));
        QFile::remove(TestEnv::programDir() + QStringLiteral("/ihm_lg01.txt"));
        ScheduleFixture::TearDown();
    }
    // The user's "config.ini" with these lines.
    void writeConfig(const QString& lines)
    {
        TestEnv::writeFile(userConfigPath(), TestEnv::ansi(lines));
    }
    Fscheduler::Load load()
    {
        // After Form_Load the timer is stopped, so that ticks come only from the test.
        const Fscheduler::Load outcome = window->Form_Load(marker);
        schedule->timer1().stop();
        return outcome;
    }

    SingleInstance marker{QStringLiteral("SchedulerWindowTest")};
    std::unique_ptr<PrintSchedule> schedule;
    std::unique_ptr<Fscheduler> window;
    int ended = 0;
};

TEST_F(SchedulerWindow, StartsHiddenInTheTrayWithTheDaysJobsListed)
{
    ASSERT_EQ(load(), Fscheduler::Load::Running);
    EXPECT_TRUE(schedule->timer1().interval() == 10000);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(window->trayIcon().isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Scheduler"));
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(window->Label3->text(), QStringLiteral("Impression automatique des statistiques"));
    EXPECT_EQ(window->trayIcon().toolTip(), window->Label3->text());
    EXPECT_EQ(window->showAction().text(), QStringLiteral("Afficher"));
    EXPECT_EQ(window->configFile(), userConfigPath());

    // The line's text follows the display format, and it stays unchecked until the job starts. The
    // list is disabled, so the user cannot tick it.
    ASSERT_EQ(window->List4->count(), 1);
    EXPECT_EQ(window->List4->item(0)->text(), QStringLiteral("10:00  -  daily  (127.0.0.1)"));
    EXPECT_EQ(window->List4->item(0)->checkState(), Qt::Unchecked);
    EXPECT_FALSE(window->List4->isEnabled());
    // A tick at the job's minute checks the window's line, so the list follows the display list.
    tickAt(*schedule, QStringLiteral("10:00:00"));
    EXPECT_EQ(window->List4->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(launched.size(), 1);
}

TEST_F(SchedulerWindow, OnlyAKillOfExactlyOneShowsTheButton)
{
    const struct {
        const char* line;
        bool shown;
    } cases[] = {
        {"Kill=1", true}, {"Kill=\" 1\"", false}, {"Kill=true", false}, {"Kill=0", false}, {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        writeConfig(QStringLiteral("[HORLANE]\n") + QLatin1String(c.line) + QStringLiteral("\n"));
        // Each case loads its own window with its own instance marker, sharing the fixture's
        // schedule.
        Fscheduler w(*schedule, true);
        SingleInstance own(QStringLiteral("SchedulerKillTest"));
        ASSERT_EQ(w.Form_Load(own), Fscheduler::Load::Running);
        schedule->timer1().stop();
        EXPECT_EQ(!w.Bt_Kill->isHidden(), c.shown);
    }
    // The fixture's window, never loaded, calls the end callback once when its button is clicked.
    window->Bt_Kill->click();
    EXPECT_EQ(ended, 1);
}

TEST_F(SchedulerWindow, EndsAtOnceWhenNeitherKindMayPrintOrAnotherSchedulerRuns)
{
    allow(Kind::Groups, false);
    // With no kind allowed, loading ends before the tray icon or the timer starts.
    EXPECT_EQ(load(), Fscheduler::Load::PrintingNotAllowed);
    EXPECT_FALSE(window->trayIcon().isVisible());
    EXPECT_FALSE(schedule->timer1().isActive());

    allow(Kind::Groups, true);
    // A marker with the same name is taken first, so the second window's load sees another
    // scheduler and reports AlreadyRunning.
    SingleInstance other(Fscheduler::caption() + QStringLiteral("-held"));
    ASSERT_TRUE(other.tryTake());
    Fscheduler second(*schedule, true);
    SingleInstance mine(Fscheduler::caption() + QStringLiteral("-held"));
    EXPECT_EQ(second.Form_Load(mine), Fscheduler::Load::AlreadyRunning);
    EXPECT_FALSE(second.trayIcon().isVisible());
}

TEST_F(SchedulerWindow, TheLanguageFileFollowsLangueAndTheTipShowsAtMost63Characters)
{
    const QString longTitle(80, QLatin1Char('x'));
    // The third language file has an 80-character title and lacks the other texts.
    TestEnv::writeFile(TestEnv::programDir() + QStringLiteral("/ihm_lg03.txt"),
                       TestEnv::ansi(QStringLiteral("[LANGID]\n1=1033\n[Stat-A]\nF2=") + longTitle + QStringLiteral("\n")));
    writeConfig(QStringLiteral("[CONFIG]\nLangue=3\n"));
    ASSERT_EQ(load(), Fscheduler::Load::Running);
    EXPECT_EQ(window->Label3->text(), longTitle);
    // The title is shown in full, but the tooltip keeps only its first 63 characters.
    EXPECT_EQ(window->trayIcon().toolTip(), longTitle.left(63));
    // A text the file lacks reads "*".
    EXPECT_EQ(window->showAction().text(), QStringLiteral("*"));
    QFile::remove(TestEnv::programDir() + QStringLiteral("/ihm_lg03.txt"));
}

TEST_F(SchedulerWindow, LangueNamesTheLanguageFileOnTwoDigitsElseFile00)
{
    for (const char* name : {"ihm_lg03.txt", "ihm_lg12.txt"})
        TestEnv::writeFile(TestEnv::programDir() + QLatin1Char('/') + QLatin1String(name), "[LANGID]\r\n1=1033\r\n");
    const struct {
        const char* langue;
        const char* file;
    } cases[] = {{"3", "ihm_lg03.txt"}, {"03", "ihm_lg03.txt"}, {"12", "ihm_lg12.txt"}, {"1", "ihm_lg01.txt"},
                 {"7", "ihm_lg00.txt"}, {"abc", "ihm_lg00.txt"}, {"../ihm_lg03", "ihm_lg00.txt"}};
    // "3" and "03" both name file 03, and "1" names file 01. "7" has no file, and neither "abc"
    // nor a path is accepted, so all three fall back to 00.
    for (const auto& c : cases)
        EXPECT_EQ(languageFileOf(QLatin1String(c.langue)), TestEnv::programDir() + QLatin1Char('/') + QLatin1String(c.file))
            << c.langue;
    for (const char* name : {"ihm_lg03.txt", "ihm_lg12.txt"})
        QFile::remove(TestEnv::programDir() + QLatin1Char('/') + QLatin1String(name));
}

TEST_F(SchedulerWindow, TheTrayShowsTheWindowAndMinimisingOrClosingHidesItThere)
{
    ASSERT_EQ(load(), Fscheduler::Load::Running);
    const auto inTray = [this] { return !window->isVisible() && window->trayIcon().isVisible(); };
    const auto shown = [this] { return window->isVisible() && !window->trayIcon().isVisible(); };

    // A single click, a middle click and the menu's own opening do nothing.
    for (const auto reason : {QSystemTrayIcon::Trigger, QSystemTrayIcon::MiddleClick, QSystemTrayIcon::Context})
        emit window->trayIcon().activated(reason);
    EXPECT_TRUE(inTray());

    emit window->trayIcon().activated(QSystemTrayIcon::DoubleClick);
    EXPECT_TRUE(shown());
    // Minimising hides the window into the tray and clears the minimised state, so the next show
    // is not minimised.
    window->setWindowState(Qt::WindowMinimized);
    EXPECT_TRUE(inTray());
    EXPECT_FALSE(window->windowState() & Qt::WindowMinimized);

    window->showAction().trigger();
    EXPECT_TRUE(shown());
    // Close is refused and goes to the tray, and the end callback stays unused.
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(inTray());
    EXPECT_EQ(ended, 0);
}

TEST_F(SchedulerWindow, WithoutANotificationAreaTheWindowStaysShown)
{
    // Without a notification area, minimising and closing both leave the window visible.
    Fscheduler w(*schedule, false);
    SingleInstance own(QStringLiteral("SchedulerNoTrayTest"));
    ASSERT_EQ(w.Form_Load(own), Fscheduler::Load::Running);
    schedule->timer1().stop();
    EXPECT_TRUE(w.isVisible());
    w.setWindowState(Qt::WindowMinimized);
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
}

TEST_F(SchedulerWindow, WhenPrintingIsNoLongerAllowedTheIconGoesAndTheProgramEnds)
{
    ASSERT_EQ(load(), Fscheduler::Load::Running);
    emit window->trayIcon().activated(QSystemTrayIcon::DoubleClick);
    // With no kind allowed, the next tick removes the icon and ends the program once, even while
    // the window is shown.
    allow(Kind::Groups, false);
    tickAt(*schedule, QStringLiteral("09:00:10"));
    EXPECT_FALSE(window->trayIcon().isVisible());
    EXPECT_EQ(ended, 1);
}

TEST_F(SchedulerWindow, TheSessionsEndAsksWhileJobsAreLeft)
{
    ASSERT_EQ(load(), Fscheduler::Load::Running);
    emit window->trayIcon().activated(QSystemTrayIcon::DoubleClick);
    {
        // The script answers the first box No, so the session's end is refused and the window goes
        // back to the tray.
        MessageBoxScript boxes({Msg::vbNo});
        EXPECT_FALSE(window->sessionEnding());
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown().first().prompt,
                  QStringLiteral("L'impression automatique des statistiques n'est pas terminée.\r\n"
                                 "Voulez-vous quand même arrêter l'application ?"));
        EXPECT_EQ(boxes.shown().first().style, Msg::vbYesNo | Msg::vbInformation);
        EXPECT_EQ(boxes.shown().first().title, QStringLiteral("Scheduler"));
        EXPECT_FALSE(window->isVisible());
        EXPECT_TRUE(window->trayIcon().isVisible());
    }
    {
        // Yes lets the session end after the same single question.
        MessageBoxScript boxes({Msg::vbYes});
        EXPECT_TRUE(window->sessionEnding());
        EXPECT_EQ(boxes.shown().size(), 1);
    }
    // Once the day's last job has started, the session ends without a question.
    tickAt(*schedule, QStringLiteral("10:00:00"));
    MessageBoxScript boxes;
    EXPECT_TRUE(window->sessionEnding());
    EXPECT_TRUE(boxes.shown().isEmpty());
}

} // namespace
