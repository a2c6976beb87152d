// Start-up of the agent desktop: switches, per-user files, language, single
// instance, splash and the way to the log-on; and quitting.

#include "agentdesk/session/desk.h"
#include "agentdesk/session/deskwindows.h"
#include "agentdesk/session/frmsplash.h"
#include "agentdesk/session/localdatabase.h"
#include "agentdesk/session/mdlmain.h"
#include "agentdesk/program/startup.h"
#include "agentdesk/program/startupswitches.h"

#include "platform/singleinstance.h"
#include "testenv.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>

#include <gtest/gtest.h>

// Each row is a command line and what parse should give: unset switches read "0" except WS, which
// reads empty, and isMulti holds only for the exact text "1", so "01", "true" and "1 " with its
// trailing blank all fail it.
TEST(StartupSwitches, ParsedAsTheCommandLineWritesThem)
{
    const struct {
        const char* line;
        const char* projet;
        const char* multi;
        const char* ws;
        const char* debug;
        const char* debugWs;
        bool multiOn;
    } cases[] = {
        {"", "0", "0", "", "0", "0", false},
        {"/MULTI:1", "0", "1", "", "0", "0", true},
        {"/MULTI:01", "0", "01", "", "0", "0", false},
        {"/MULTI:true", "0", "true", "", "0", "0", false},
        {"/multi:1", "0", "0", "", "0", "0", false},       // keys are case-sensitive
        {"/WS:10 /DEBUG:1", "0", "0", "10", "1", "0", false},
        {"/WS:sw host /DEBUG:1", "0", "0", "sw host", "1", "0", false}, // a value with an inner blank
        {"/DEBUG_WS:1", "0", "0", "", "0", "1", false},    // neither DEBUG nor WS inside DEBUG_WS
        {"/DEBUG_WS:1 /WS:a /DEBUG:0", "0", "0", "a", "0", "1", false},
        {"/PROJET:1 /PROJET:0", "1", "0", "", "0", "0", false}, // the first occurrence wins
        {"/WS:a/b /MULTI:1", "0", "1", "a/b", "0", "0", true},  // a slash without a blank stays in the value
        {"/WS: /MULTI:1", "0", "1", "", "0", "0", true},        // an empty value
        {"/MULTI:1 ", "0", "1 ", "", "0", "0", false},          // a trailing blank is part of the value
    };
    for (const auto& c : cases) {
        const StartupSwitches s = StartupSwitches::parse(QLatin1String(c.line));
        EXPECT_EQ(s.projet, QLatin1String(c.projet)) << c.line;
        EXPECT_EQ(s.multi, QLatin1String(c.multi)) << c.line;
        EXPECT_EQ(s.ws, QLatin1String(c.ws)) << c.line;
        EXPECT_EQ(s.debug, QLatin1String(c.debug)) << c.line;
        EXPECT_EQ(s.debugWs, QLatin1String(c.debugWs)) << c.line;
        EXPECT_EQ(s.isMulti(), c.multiOn) << c.line;
    }
    // commandLineOf joins the arguments with single blanks, so a value split into "sw" and "host"
    // comes back as "/WS:sw host", and the next check shows parse reads that value back whole.
    EXPECT_EQ(StartupSwitches::commandLineOf({QStringLiteral("/WS:sw"), QStringLiteral("host"), QStringLiteral("/DEBUG:1")}),
              QStringLiteral("/WS:sw host /DEBUG:1"));
    EXPECT_EQ(StartupSwitches::parse(StartupSwitches::commandLineOf({QStringLiteral("/WS:sw host")})).ws,
              QStringLiteral("sw host"));
}

namespace {

// What start-up did, in order.
struct Recorder {
    QStringList events;
    // Each hook only appends a label, so comparing the list shows which start-up steps ran and in
    // what order; the splash label carries its duration and the debug log label its path.
    StartupHooks hooks()
    {
        StartupHooks h;
        h.showWebServiceWindow = [this] { events << QStringLiteral("ws"); };
        h.setControlDebugLog = [this](const QString& path) { events << QStringLiteral("debuglog ") + path; };
        h.showSplash = [this](int ms) { events << QStringLiteral("splash %1").arg(ms); };
        h.showLogonWindow = [this] { events << QStringLiteral("logon window"); };
        h.logOnDirectly = [this] { events << QStringLiteral("direct logon"); };
        return h;
    }
};

class StartupTest : public ::testing::Test {
protected:
    Desk desk;
    DeskWindows windows{desk};

protected:
    // Each test starts as a user who never ran the desktop: no per-user
    // folder, whatever an earlier test left there.
    void SetUp() override
    {
        // Remove any per-user folder a previous test left, so the seeding below always starts from
        // nothing.
        QDir(TestEnv::root() + QStringLiteral("/appdata/Q.R.N")).removeRecursively();
        // The language file, the ini and the database go into the program folder as the seeds
        // start-up copies for a new user.
        TestEnv::shipToProgramDir(QStringLiteral("tav_lg00.txt"));
        TestEnv::shipToProgramDir(QStringLiteral("tav.ini"));
        TestEnv::shipToProgramDir(QStringLiteral("tav.mdb"));
    }
    static QString program(const QString& name) { return TestEnv::programDir() + QLatin1Char('/') + name; }
    // Per-user copies live under appdata/Q.R.N/TAV; the seeds under the program folder.
    static QString user(const QString& name) { return TestEnv::root() + QStringLiteral("/appdata/Q.R.N/TAV/") + name; }
    void setProgramIni(const QString& text) { TestEnv::writeFile(program(QStringLiteral("tav.ini")), TestEnv::ansi(text)); }

    // A fresh Startup runs on each call but the desk is the fixture's, so its state carries from
    // one call to the next within a test while the events show only this run.
    StartupOutcome start(const QString& line)
    {
        recorder.events.clear();
        Startup startup(desk, recorder.hooks());
        return startup.Main(line);
    }

    Recorder recorder;
};

} // namespace

// DEBUG_WS set to 1 wins over DEBUG: only the web-service window is shown, no per-user file is
// made and no box appears.
TEST_F(StartupTest, DebugWsShowsOnlyTheWebServiceWindow)
{
    MessageBoxScript boxes;
    EXPECT_EQ(start(QStringLiteral("/DEBUG_WS:1 /DEBUG:1")), StartupOutcome::WebServiceWindow);
    EXPECT_EQ(recorder.events, QStringList{QStringLiteral("ws")});
    EXPECT_FALSE(QFileInfo::exists(user(QStringLiteral("tav.ini"))));
    EXPECT_FALSE(QFileInfo::exists(user(QStringLiteral("tav.mdb"))));
    EXPECT_TRUE(boxes.shown().isEmpty());

    // Any other value is a normal start.
    EXPECT_EQ(start(QStringLiteral("/DEBUG_WS:01")), StartupOutcome::LogonWindow);
    // Unlike the DEBUG_WS run, the normal start did seed the per-user ini.
    EXPECT_TRUE(QFileInfo::exists(user(QStringLiteral("tav.ini"))));
}

TEST_F(StartupTest, SwitchesSetTheModuleState)
{
    EXPECT_EQ(start(QStringLiteral("/PROJET:1 /WS:sw host /DEBUG:1")), StartupOutcome::LogonWindow);
    EXPECT_TRUE(desk.start.boolProjet);
    EXPECT_FALSE(desk.start.boolMulti);
    EXPECT_TRUE(desk.start.boolDebug);
    EXPECT_EQ(desk.start.adresseWS, QStringLiteral("sw host"));
    // The control's log is the desktop's own, set before the splash.
    EXPECT_EQ(recorder.events, (QStringList{QStringLiteral("debuglog ") + user(QStringLiteral("debug.log")),
                                            QStringLiteral("splash 2000"), QStringLiteral("logon window")}));

    // A second start without switches on the same desk must clear what the first one set, and with
    // DEBUG off no debug log path is given to the control.
    EXPECT_EQ(start(QString()), StartupOutcome::LogonWindow);
    EXPECT_FALSE(desk.start.boolProjet);
    EXPECT_FALSE(desk.start.boolDebug);
    EXPECT_TRUE(desk.start.adresseWS.isEmpty());
    EXPECT_EQ(recorder.events, (QStringList{QStringLiteral("splash 2000"), QStringLiteral("logon window")}));
}

TEST_F(StartupTest, SeedsAFreshUserOnceAndLeavesTheCopiesAlone)
{
    EXPECT_EQ(start(QString()), StartupOutcome::LogonWindow);
    EXPECT_EQ(desk.files.cheminIni, user(QStringLiteral("tav.ini")));
    EXPECT_EQ(desk.start.cheminBase, user(QStringLiteral("tav.mdb")));
    // The per-user copies are the seeds byte for byte.
    EXPECT_EQ(TestEnv::readFile(desk.files.cheminIni), TestEnv::readFile(program(QStringLiteral("tav.ini"))));
    EXPECT_EQ(TestEnv::readFile(desk.start.cheminBase), TestEnv::readFile(program(QStringLiteral("tav.mdb"))));

    // Both copies are overwritten and a second start must keep them, so seeding happens only when
    // a copy is missing.
    TestEnv::writeFile(desk.files.cheminIni, TestEnv::ansi(QStringLiteral("[AGENT]\nPoste=2001\n")));
    TestEnv::writeFile(desk.start.cheminBase, "mine");
    EXPECT_EQ(start(QString()), StartupOutcome::LogonWindow);
    EXPECT_EQ(TestEnv::readFile(desk.files.cheminIni), TestEnv::ansi(QStringLiteral("[AGENT]\nPoste=2001\n")));
    EXPECT_EQ(TestEnv::readFile(desk.start.cheminBase), QByteArray("mine"));
}

// When the per-user copy cannot be made, the desktop runs without a
// database: the program folder's seed is never opened, so no user's calls
// reach the files every new user starts from.
TEST_F(StartupTest, AnUnusablePerUserFolderNeverMakesTheSeedsWritable)
{
    const QString seedBase = program(QStringLiteral("tav.mdb"));
    const QString seedIni = program(QStringLiteral("tav.ini"));
    const QByteArray seedBaseBytes = TestEnv::readFile(seedBase);
    const QByteArray seedIniBytes = TestEnv::readFile(seedIni);
    const QString qrn = TestEnv::root() + QStringLiteral("/appdata/Q.R.N");
    const struct {
        const char* why;
        QString blocker; // a path taken by something else
        bool asFolder;
    } cases[] = {
        {"a folder named tav.mdb", user(QStringLiteral("tav.mdb")), true},
        {"a file named TAV", qrn + QStringLiteral("/TAV"), false},
        {"a file named Q.R.N", qrn, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Both a folder and a plain file may stand at Q.R.N from the last case, so both kinds are
        // removed.
        QDir(qrn).removeRecursively();
        QFile::remove(qrn);
        if (c.asFolder)
            ASSERT_TRUE(QDir().mkpath(c.blocker));
        else
            TestEnv::writeFile(c.blocker, "x");

        EXPECT_EQ(start(QString()), StartupOutcome::LogonWindow);
        // Start-up must not fall back to the seed database when its per-user copy cannot be made.
        EXPECT_NE(QFileInfo(desk.start.cheminBase), QFileInfo(seedBase));
        EXPECT_FALSE(desk.base.connecteBase());
        // Writing a setting after the failed seeding must not reach the program folder's ini
        // either.
        desk.files.ecritIni(QStringLiteral("Poste"), QStringLiteral("2001"), QStringLiteral("AGENT"));
        EXPECT_EQ(TestEnv::readFile(seedBase), seedBaseBytes);
        EXPECT_EQ(TestEnv::readFile(seedIni), seedIniBytes);
        // Removes a file blocker at Q.R.N; a folder blocker is cleared by the next case's
        // removeRecursively.
        QFile::remove(qrn);
    }
}

// Customer names, numbers and the journal are the agent's alone: new folders
// 0700, seeded files 0600, and what the agent set is left as it is.
TEST_F(StartupTest, PerUserFilesAreTheUsersAlone)
{
    // Owner, group and others (the "user" bits say what this process may do).
    const auto mode = [](const QString& path) { return static_cast<int>(QFileInfo(path).permissions() & 0x7077); };
    constexpr int kFolder = int(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    constexpr int kFile = int(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // The seed database is made readable by everyone, so the copy's owner-only mode checked below
    // cannot have come from the seed.
    QFile::setPermissions(program(QStringLiteral("tav.mdb")), QFileDevice::ReadOwner | QFileDevice::ReadUser
                                                                  | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    // With DEBUG on and one line written, debug.log exists and its mode can be checked next to the
    // two copies.
    EXPECT_EQ(start(QStringLiteral("/DEBUG:1")), StartupOutcome::LogonWindow);
    desk.files.ecritDebug(QStringLiteral("a line"));
    EXPECT_EQ(mode(TestEnv::root() + QStringLiteral("/appdata/Q.R.N")), kFolder);
    EXPECT_EQ(mode(user(QString())), kFolder);
    for (const char* name : {"tav.ini", "tav.mdb", "debug.log"})
        EXPECT_EQ(mode(user(QLatin1String(name))), kFile) << name;

    // Permissions the agent chose survive the next start, narrower or not.
    const int chosen = int(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
    // One copy is widened to the group and the other narrowed to read-only; the next start must
    // keep both as they are.
    QFile::setPermissions(user(QStringLiteral("tav.ini")), QFileDevice::Permissions(chosen));
    QFile::setPermissions(user(QStringLiteral("tav.mdb")), QFileDevice::ReadOwner);
    EXPECT_EQ(start(QString()), StartupOutcome::LogonWindow);
    EXPECT_EQ(mode(user(QStringLiteral("tav.ini"))), chosen);
    EXPECT_EQ(mode(user(QStringLiteral("tav.mdb"))), int(QFileDevice::ReadOwner));
}

TEST_F(StartupTest, WithoutSeedsThePlaceholdersAreWritten)
{
    QFile::remove(program(QStringLiteral("tav.ini")));
    QFile::remove(program(QStringLiteral("tav.mdb")));
    EXPECT_EQ(start(QString()), StartupOutcome::LogonWindow);
    // With no seed to copy, each per-user file is written with the three-byte placeholder shown.
    EXPECT_EQ(TestEnv::readFile(user(QStringLiteral("tav.ini"))), QByteArray(" \r\n"));
    EXPECT_EQ(TestEnv::readFile(user(QStringLiteral("tav.mdb"))), QByteArray(" \r\n"));
}

TEST_F(StartupTest, LanguageFallsBackToLanguage00)
{
    TestEnv::writeFile(program(QStringLiteral("tav_lg01.txt")),
                       TestEnv::ansi(QStringLiteral("[LANGID]\n1=1033\n[LANG]\n1=English\n[TAV]\n1094=Running\n")));
    const struct {
        const char* langue;
        int loaded;
    } cases[] = {{"7", 0}, {"1", 1}, {"01", 1}, {"", 0}, {"x", 0}, {"0", 0}};
    for (const auto& c : cases) {
        // A fresh user for each case, since an existing per-user ini is never overwritten and
        // would hide the new program ini.
        QDir(TestEnv::root() + QStringLiteral("/appdata/Q.R.N")).removeRecursively();
        setProgramIni(QStringLiteral("[AGENT]\nlangue=") + QLatin1String(c.langue) + QStringLiteral("\n"));
        EXPECT_EQ(start(QString()), StartupOutcome::LogonWindow) << c.langue;
        EXPECT_EQ(desk.files.langue.langueCourante, c.loaded) << c.langue;
        EXPECT_TRUE(desk.files.langue.fichier.path.endsWith(QStringLiteral("/tav_lg0%1.txt").arg(c.loaded))) << c.langue;
    }
}

TEST_F(StartupTest, NoLanguageFileShowsTheMessageAndEnds)
{
    // With no language file at all, even the fallback fails, and start-up stops after a single
    // critical box.
    for (const char* name : {"tav_lg00.txt", "tav_lg01.txt"})
        QFile::remove(program(QLatin1String(name)));
    setProgramIni(QStringLiteral("[AGENT]\nlangue=1\n"));
    MessageBoxScript boxes;
    EXPECT_EQ(start(QString()), StartupOutcome::UnknownLanguage);
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].prompt, QStringLiteral("Unknow Language"));
    EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("Tav - Unknow Language"));
    EXPECT_EQ(boxes.shown()[0].style, int(Msg::vbCritical));
    EXPECT_TRUE(recorder.events.isEmpty()); // no splash, no log-on
}

TEST_F(StartupTest, ASecondDesktopIsRefusedUnlessMultiIsExactly1)
{
    // Taking the marker here acts as a desktop already running, so each start below meets it.
    SingleInstance running(Startup::kMarkerCaption);
    ASSERT_TRUE(running.tryTake());

    const struct {
        const char* line;
        StartupOutcome outcome;
    } cases[] = {
        {"", StartupOutcome::AlreadyRunning},
        {"/MULTI:01", StartupOutcome::AlreadyRunning},
        {"/MULTI:true", StartupOutcome::AlreadyRunning},
        {"/multi:1", StartupOutcome::AlreadyRunning},
        {"/MULTI:0", StartupOutcome::AlreadyRunning},
        {"/MULTI:1", StartupOutcome::LogonWindow},
    };
    for (const auto& c : cases) {
        MessageBoxScript boxes;
        EXPECT_EQ(start(QLatin1String(c.line)), c.outcome) << c.line;
        if (c.outcome == StartupOutcome::AlreadyRunning) {
            ASSERT_EQ(boxes.shown().size(), 1) << c.line;
            EXPECT_EQ(boxes.shown()[0].prompt, QStringLiteral("Le poste agent est déjà lancé."));
            EXPECT_EQ(boxes.shown()[0].style, int(Msg::vbOKOnly));
            EXPECT_TRUE(recorder.events.isEmpty()) << c.line;
        } else {
            EXPECT_TRUE(boxes.shown().isEmpty()) << c.line;
        }
    }
}

// The first desktop keeps the marker while it lives; once the block ends, a new start finds it
// free and reaches the log-on window.
TEST_F(StartupTest, TheRunningDesktopHoldsTheMarkerUntilItEnds)
{
    MessageBoxScript boxes;
    {
        Startup first(desk, recorder.hooks());
        ASSERT_EQ(first.Main(QString()), StartupOutcome::LogonWindow);
        EXPECT_TRUE(first.holdsMarker());
        EXPECT_EQ(start(QString()), StartupOutcome::AlreadyRunning);

        // A desktop started with MULTI 1 beside it runs without the marker.
        Startup multi(desk, recorder.hooks());
        EXPECT_EQ(multi.Main(QStringLiteral("/MULTI:1")), StartupOutcome::LogonWindow);
        EXPECT_FALSE(multi.holdsMarker());
    }
    EXPECT_EQ(start(QString()), StartupOutcome::LogonWindow);
}

// Only SaisiePoste=0 skips the log-on window; "no", like a missing entry, counts as asking for the
// extension, and the splash comes first either way.
TEST_F(StartupTest, SaisiePoste0LogsOnDirectlyAfterTheSplash)
{
    const struct {
        const char* ini;
        const char* last;
        StartupOutcome outcome;
    } cases[] = {
        {"[VOICE_SERVER]\nSaisiePoste=0\n", "direct logon", StartupOutcome::DirectLogon},
        {"[VOICE_SERVER]\nSaisiePoste=1\n", "logon window", StartupOutcome::LogonWindow},
        {"[VOICE_SERVER]\nSaisiePoste=no\n", "logon window", StartupOutcome::LogonWindow},
        {"[AGENT]\nlangue=0\n", "logon window", StartupOutcome::LogonWindow},
    };
    for (const auto& c : cases) {
        // A fresh user per case, so each row's program ini is the one copied and read.
        QDir(TestEnv::root() + QStringLiteral("/appdata/Q.R.N")).removeRecursively();
        setProgramIni(QLatin1String(c.ini));
        EXPECT_EQ(start(QString()), c.outcome) << c.ini;
        EXPECT_EQ(recorder.events, (QStringList{QStringLiteral("splash 2000"), QLatin1String(c.last)})) << c.ini;
    }
}

TEST(FrmSplash, ShowsTheProgramsVersion)
{
    // The running program's own entry of [Version]: here the test program's.
    const QString exe = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() + QStringLiteral(".exe");
    TestEnv::writeFile(TestEnv::programDir() + QStringLiteral("/tav.ini"),
                       TestEnv::ansi(QStringLiteral("[Version]\n") + exe + QStringLiteral("=4.2.1\n")));
    frmSplash splash;
    EXPECT_EQ(splash.size(), QSize(400, 240));
    EXPECT_EQ(splash.lbl_Version()->text(), QStringLiteral("4.2.1"));
    EXPECT_EQ(splash.lbl_Version()->geometry(), QRect(8, 8, 381, 13));

    // The real splash opens and closes without waiting for anything.
    showSplashWindow(0);
}

// boolQuitte must already be set when the main bar closes, and the process ends with code 0 only
// after that.
TEST(QuitteApplication, MarksQuittingClosesTheMainBarThenEnds)
{
    Desk desk;
    DeskWindows windows{desk};
    QStringList events;
    desk.quitHooks.closeMainBar = [&] { events << (desk.start.boolQuitte ? QStringLiteral("close, quitting") : QStringLiteral("close")); };
    desk.quitHooks.endProcess = [&](int code) { events << QStringLiteral("end %1").arg(code); };
    desk.start.boolQuitte = false;
    desk.quitteApplication();
    EXPECT_TRUE(desk.start.boolQuitte);
    EXPECT_EQ(events, (QStringList{QStringLiteral("close, quitting"), QStringLiteral("end 0")}));
    // The hooks hold references to this test's locals, so they are cleared before the desk goes
    // away.
    desk.quitHooks = {};
}
