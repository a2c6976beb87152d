// The calls viewer's start-up: what it makes of the settings file, the
// command line and the language and help files, and how it ends when the
// splash closes before the main window loaded.

#include "viewers/calls/appelwindows.h"
#include "viewers/calls/callsstartup.h"

#include "support/mdlftp.h"
#include "support/mdllangues.h"
#include "support/passerelle.h"
#include "support/procedur.h"

#include "platform/privateprofile.h"

#include "tools/statgen/daywriters.h"

#include "testenv.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Windows that load the main window at once, as the splash's timer does.
class LoadingWindows : public CallsStartupWindows {
public:
    // Each override appends its name in call order, so a test can check the order of splash, load
    // and show.
    QStringList calls;
    // Runs load at once in place of the splash's timer, so CallsMain goes on to load and show
    // without a real splash window.
    void showSplash(const std::function<void()>& load) override
    {
        calls << "splash";
        load();
    }
    void loadMainWindow(CallsProgram& program) override
    {
        calls << "load";
        // A loaded value of 1 is what the start-up reads as a load that worked; the test with the
        // real windows checks this same field.
        program.loaded = 1;
    }
    void showMainWindow() override { calls << "show"; }
    void unloadMainWindow() override { calls << "unload"; }
};

class CallsStartup : public ::testing::Test {
protected:
    // Both language files are shipped, and the help file of language 05 is removed, so each test
    // starts without it.
    void SetUp() override
    {
        TestEnv::shipToProgramDir("ihm_lg00.txt");
        TestEnv::shipToProgramDir("ihm_lg01.txt");
        QFile::remove(TestEnv::programDir() + "/Sta_Hp05.chm");
    }
    CallsProgram program;
    LoadingWindows windows;
};

} // namespace

TEST_F(CallsStartup, SwitchesGiveTheModeTheTagAndTheLanguage)
{
    // A /GTV: folder wins, leaving the FTP host empty and HTTP off even with /FADDR: and /HTTP:1.
    // HTTP turns on only for the value 1 joined to the upper-case key. In the last case the tag
    // stops before " /x", and that unknown switch still lets /LANG:1 be read.
    const struct {
        const char* what;
        QStringList arguments;
        int language;
        const char* tag;
        const char* dataFolder;
        const char* ftpHost;
        bool httpMode;
    } cases[] = {
        {"no switch", {}, 0, "", "", "", false},
        {"local folder wins", {"/GTV:/data/stat", "/FADDR:srv", "/HTTP:1"}, 0, "", "/data/stat", "", false},
        {"HTTP of 1", {"/FADDR:srv", "/HTTP:1"}, 0, "", "", "srv", true},
        {"HTTP with a blank", {"/FADDR:srv", "/HTTP:", "1"}, 0, "", "", "srv", false},
        {"key in lower case", {"/FADDR:srv", "/http:1"}, 0, "", "", "srv", false},
        {"a value cut at ' /'", {"/TITREF:AfficheSTAT1", "/x", "/LANG:1"}, 1, "AfficheSTAT1", "", "", false},
    };
    // One program and one windows object serve every case, so each CallsMain run must reset what
    // the previous case set: after "HTTP of 1", the later cases expect their own host and HTTP
    // values.
    for (const auto& c : cases) {
        EXPECT_EQ(CallsMain(c.arguments, program, windows), CallsStartupOutcome::WindowShown) << c.what;
        EXPECT_EQ(program.languageNumber, c.language) << c.what;
        EXPECT_EQ(program.start.windowTag, c.tag) << c.what;
        EXPECT_EQ(program.start.dataFolder, c.dataFolder) << c.what;
        EXPECT_EQ(program.transfer->TransferSettings.ftpHost, c.ftpHost) << c.what;
        EXPECT_EQ(program.transfer->TransferSettings.httpMode, c.httpMode) << c.what;
    }
    // Only the first run's calls are checked; each later run appends its own.
    EXPECT_EQ(windows.calls.mid(0, 3), QStringList({"splash", "load", "show"}));
}

TEST_F(CallsStartup, AMissingLanguageFileGivesLanguage00AndItsHelp)
{
    // A help file is written for language 05, but no language file exists for it, so /LANG:5 still
    // falls back to 00 and to help 00. The help file follows the language that is kept, not the
    // help files that are present.
    TestEnv::writeFile(TestEnv::programDir() + "/Sta_Hp05.chm", "help");
    TestEnv::writeFile(TestEnv::programDir() + "/Sta_Hp01.chm", "help");
    const struct {
        QStringList arguments;
        int language;
        const char* languageFile;
        const char* helpFile;
    } cases[] = {
        {{}, 0, "ihm_lg00.txt", "Sta_Hp00.chm"},
        {{"/LANG:5"}, 0, "ihm_lg00.txt", "Sta_Hp00.chm"},
        {{"/LANG:1"}, 1, "ihm_lg01.txt", "Sta_Hp01.chm"},
        {{"/LANG:xx"}, 0, "ihm_lg00.txt", "Sta_Hp00.chm"},
    };
    for (const auto& c : cases) {
        CallsMain(c.arguments, program, windows);
        EXPECT_EQ(program.languageNumber, c.language) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(program.languageFile, TestEnv::programDir() + "/" + c.languageFile);
        EXPECT_EQ(program.helpFile, TestEnv::programDir() + "/" + c.helpFile);
        // The texts loaded come from the chosen language file, and are never empty.
        EXPECT_EQ(program.texts.path, program.languageFile);
        EXPECT_FALSE(program.texts.text.isEmpty());
    }
}

TEST_F(CallsStartup, TheFtpAccountComesFromTheUsersSettingsFile)
{
    CallsMain({}, program, windows);
    // The settings file lies under the test root, and the transfer object is given that same path.
    EXPECT_TRUE(program.configFile.startsWith(TestEnv::root())) << program.configFile.toStdString();
    EXPECT_EQ(program.transfer->configFile, program.configFile);

    WritePrivateProfileString("NET", QString("Server_user"), QString("reports"), program.configFile);
    // With Server_pass empty, the password falls back to the gateway password read from the same
    // file, which is expected to be non-empty. A non-empty Server_pass is used as written.
    WritePrivateProfileString("NET", QString("Server_pass"), QString(""), program.configFile);
    CallsMain({}, program, windows);
    EXPECT_EQ(program.transfer->TransferSettings.ftpUser, "reports");
    EXPECT_EQ(program.transfer->TransferSettings.ftpPassword, GatewayPasswordSetting(program.configFile));
    EXPECT_FALSE(program.transfer->TransferSettings.ftpPassword.isEmpty());

    WritePrivateProfileString("NET", QString("Server_pass"), QString("given"), program.configFile);
    CallsMain({}, program, windows);
    EXPECT_EQ(program.transfer->TransferSettings.ftpPassword, "given");
}

TEST_F(CallsStartup, ASplashClosedBeforeItsTimerEndsTheProgramWithTheNoFileMessage)
{
    MessageBoxScript boxes;
    AppelWindows real(program);
    // The zero-delay timer fires once the splash's modal loop runs, and closes the splash before
    // the splash's own timer can load the main window.
    QTimer::singleShot(0, [] {
        if (QWidget* splash = QApplication::activeModalWidget())
            splash->close();
    });
    EXPECT_EQ(CallsMain({}, program, real), CallsStartupOutcome::Ended);
    EXPECT_EQ(program.loaded, 0);
    EXPECT_EQ(real.mainWindow(), nullptr);
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].prompt, GetUiText(program.texts, "Stat", "fichier"));
    EXPECT_EQ(boxes.shown()[0].title, GetUiText(program.texts, "FAppel", "F0"));
    // Only the bits in 0x30 are compared, so any other style flags shown with the box do not
    // change the result.
    EXPECT_EQ(boxes.shown()[0].style & 0x30, Msg::vbExclamation);
    // The override cursor set during start-up is also removed on this early end.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(CallsStartup, TheSplashsTimerLoadsAndTheWindowIsShown)
{
    // A local data folder with one day to load.
    TestEnv::shipToProgramDir("schema.ini");
    // The folder is passed with /GTV:, so the day is read locally and no transfer is made.
    QTemporaryDir data;
    DayWriters::CallRecord call;
    call.date = QDate(2025, 3, 5);
    call.time = QTime(9, 0);
    call.line = 1;
    call.seconds = 60;
    TestEnv::writeFile(data.path() + "/trace/appel/2025_03_05.lgn", DayWriters::lgnBytes({call}));
    AppelWindows real(program);
    EXPECT_EQ(CallsMain({"/GTV:" + data.path()}, program, real), CallsStartupOutcome::WindowShown);
    EXPECT_EQ(program.loaded, 1);
    ASSERT_NE(real.mainWindow(), nullptr);
    EXPECT_TRUE(real.mainWindow()->isVisible());
    EXPECT_EQ(real.mainWindow()->windowTitle(), GetUiText(program.texts, "FAppel", "F0"));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}
