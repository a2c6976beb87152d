// The viewer launchers of the manager's menus, against a stand-in viewer
// program installed under the four viewer names: the viewer command line and
// environment it receives, the closing handshake, and the failures.

#include "menufixture.h"

#include "statmanager/fmenuhvo.h"
#include "statmanager/managermenutargets.h"
#include "statmanager/viewerlaunch.h"

#include "platform/viewerhandshake.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <csignal>

using namespace StatTest;
using ViewerLaunch::Viewer;

namespace {

// TearDown removes the program file under each of these names, so a copy installed by one test
// never reaches the next, whichever names that test installed.
const char* const kStubNames[] = {"voie", "Appel", "agent", "groupe"};

} // namespace

// Every test gets its own temporary tree holding the data folder and the stub folder, and the stub
// folder's path reaches the launched program through QRN_STUB_DIR. The helpers below read and
// steer the stub only through files there: record.txt, which it appends to, and command, which it
// polls.
class ViewerLaunchTest : public MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        ASSERT_TRUE(data.isValid());
        // The space in the folder name means the data folder must reach the viewer whole, as the
        // single argument "/GTV:" plus the full path.
        dataFolder = data.path() + QStringLiteral("/stat data");
        for (const char* sub : {"trace/voie", "trace/appel", "trace/acd_stat"})
            ASSERT_TRUE(QDir().mkpath(dataFolder + QLatin1Char('/') + QLatin1String(sub)));
        stubDir = data.path() + QStringLiteral("/stub");
        ASSERT_TRUE(QDir().mkpath(stubDir));
        // Launched viewers inherit this variable, which is how the stub knows where to write its
        // record and where to look for commands.
        env.set("QRN_STUB_DIR", stubDir.toLocal8Bit());

        // Each value set here comes back verbatim in one argument of expectedArguments, except the
        // two passwords: those must arrive only through the environment, as the env-pass and
        // env-ppass lines, while /PPASS: and /PASS: stay empty.
        settings.dataFolder = dataFolder;
        settings.httpHost = QStringLiteral("stat.example");
        settings.httpPort = 8443;
        settings.proxyAddress = QStringLiteral("proxy.example");
        settings.proxyPort = 3128;
        settings.proxyUser = QStringLiteral("pu");
        settings.proxyPassword = QStringLiteral("proxy secret");
        // The transfer settings are strings passed through as written: "21" becomes "/FPORT:21",
        // "1" becomes "/FPASSIVE:1" and "0" becomes "/HTTP:0".
        settings.transfer->TransferSettings.ftpPort = QStringLiteral("21");
        settings.transfer->TransferSettings.passiveMode = QStringLiteral("1");
        settings.transfer->TransferSettings.httpSwitch = QStringLiteral("0");
        settings.transfer->TransferSettings.gatewayAddress = QStringLiteral("gw.example");
        settings.transfer->TransferSettings.gatewayPort = QStringLiteral("8021");
        settings.transfer->TransferSettings.httpUser = QStringLiteral("hu");
        settings.transfer->TransferSettings.httpPassword = QStringLiteral("http secret");
    }
    void TearDown() override
    {
        MenuTest::TearDown();
        for (const char* name : kStubNames)
            QFile::remove(programFile(QLatin1String(name)));
    }

    // The copy must be preceded by the removal because QFile::copy does not overwrite an existing
    // file. With executable false the owner may read and write the file but not run it, so a
    // launch of it cannot start.
    static void installStub(const char* name, bool executable = true)
    {
        const QString target = programFile(QLatin1String(name));
        QFile::remove(target);
        ASSERT_TRUE(QFile::copy(QStringLiteral(QRN_VIEWER_STUB), target));
        QFile::Permissions p = QFile::ReadOwner | QFile::WriteOwner;
        if (executable)
            p |= QFile::ExeOwner;
        ASSERT_TRUE(QFile::setPermissions(target, p));
    }

    QStringList record() const
    {
        // The file is reread from disk on each call, so polling loops see lines the stub appends
        // while it runs. SkipEmptyParts drops the empty piece after the final newline.
        return QString::fromUtf8(TestEnv::readFile(stubDir + QStringLiteral("/record.txt")))
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    QStringList recorded(const QString& prefix) const
    {
        // Gives what follows the prefix on each matching line, in file order: with prefix "arg:",
        // the line "arg:/LANG:1" gives "/LANG:1".
        QStringList out;
        for (const QString& line : record())
            if (line.startsWith(prefix))
                out << line.mid(prefix.size());
        return out;
    }

    // Runs launch; once the stub is ready, notes whether menu is visible and
    // gives the stub command ("close", "exit") or kills it ("kill").
    void runStub(const std::function<void()>& launch, const QString& command, QWidget* menu)
    {
        // Without this removal, a "ready" line left from an earlier launch would make the poll act
        // at once, before the new viewer is up.
        QFile::remove(stubDir + QStringLiteral("/record.txt"));
        // If the stub never becomes ready this stays true, so the tests' EXPECT_FALSE on it
        // reports the failure.
        menuVisibleWhileRunning = true;
        bool acted = false;
        QTimer poll;
        // The timer can only fire while launch() runs an event loop of its own. The acted flag
        // makes the visibility check and the command happen exactly once per run.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (acted || !record().contains(QStringLiteral("ready")))
                return;
            acted = true;
            menuVisibleWhileRunning = menu->isVisible();
            if (command == QLatin1String("kill"))
                ::kill(recorded(QStringLiteral("pid:")).value(0).toInt(), SIGKILL);
            else
                TestEnv::writeFile(stubDir + QStringLiteral("/command"), command.toUtf8());
        });
        poll.start(10);
        launch();
        poll.stop();
    }

    // The stub's arguments, "/PASS:" before "/USER:" at the end.
    QStringList expectedArguments(const QString& tag) const
    {
        // This list fixes the exact command line the viewer receives. /PPASS: and /PASS: are
        // empty, and /TITREF carries the tag given by the caller. /GTV and /FADDR are built from
        // the settings, so the server-mode test can change them.
        return {"/LANG:1", "/TITREF:" + tag, "/GTV:" + settings.dataFolder, "/FADDR:" + settings.transfer->TransferSettings.ftpHost,
                "/FPORT:21", "/FPASSIVE:1", "/HADDR:stat.example", "/HPORT:8443", "/PADDR:proxy.example",
                "/PPORT:3128", "/PLOGIN:pu", "/PPASS:", "/TEMP:" + settings.tempFolder, "/HTTP:0",
                "/HADDR_FTP:gw.example", "/HPORT_FTP:8021", "/PASS:", "/USER:hu"};
    }

    QTemporaryDir data;
    QString dataFolder;
    QString stubDir;
    EnvironmentOverride env;
    // Written by runStub's poll at the moment the stub reports ready.
    bool menuVisibleWhileRunning = true;
};

TEST_F(ViewerLaunchTest, EachMenuEntryStartsItsViewerAndShowsItsMenuAgainAfterTheHandshake)
{
    ManagerMenuTargets program;
    // Two entries are reached from the main menu by their named entry, and two from the FMenuHVO
    // submenu by button index (1 for agent, 0 for groupe).
    const struct {
        bool fromSubmenu;
        int button;
        const char* program;
    } entries[] = {
        {false, kLinesEntry, "voie"},
        {false, kCallsEntry, "Appel"},
        {true, 1, "agent"},
        {true, 0, "groupe"},
    };
    for (const auto& e : entries) {
        SCOPED_TRACE(e.program);
        installStub(e.program);
        // Made on the heap because its close deletes it, as the end of the loop checks. program is
        // declared before the loop, so it outlives every menu that holds it.
        auto* mainMenu = new FSupVis(settings, program, {});
        mainMenu->show();
        QWidget* menu = mainMenu;
        if (e.fromSubmenu) {
            button(mainMenu, kAcdEntry)->click();
            // Lets the submenu show before visibleWindow searches for it.
            MessageLoop::DoEvents();
            menu = visibleWindow("FMenuHVO");
            ASSERT_NE(menu, nullptr);
        }
        MessageBoxScript boxes;
        // "close" makes the stub close through the viewers' close, which runs the full handshake
        // with the manager.
        runStub([&] { button(menu, e.button)->click(); }, QStringLiteral("close"), menu);
        EXPECT_TRUE(boxes.shown().isEmpty());

        // The menu was hidden while the viewer ran, and is back.
        EXPECT_FALSE(menuVisibleWhileRunning);
        EXPECT_TRUE(menu->isVisible());
        // From the submenu only the submenu is hidden and brought back; the main menu stays hidden
        // as long as its submenu is open.
        EXPECT_EQ(mainMenu->isVisible(), !e.fromSubmenu);

        EXPECT_EQ(recorded(QStringLiteral("program:")), QStringList{QLatin1String(e.program)});
        const QStringList args = recorded(QStringLiteral("arg:"));
        ASSERT_EQ(args.size(), 18);
        // The tag is drawn at random, so it is read back from the second argument and then used to
        // build the whole expected list.
        const QString tag = args[1].mid(QStringLiteral("/TITREF:").size());
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^AfficheSTAT[0-9]{6}$")).match(tag).hasMatch()) << qPrintable(tag);
        EXPECT_EQ(args, expectedArguments(tag));
        EXPECT_EQ(recorded(QStringLiteral("env-pass:")), QStringList{QStringLiteral("http secret")});
        EXPECT_EQ(recorded(QStringLiteral("env-ppass:")), QStringList{QStringLiteral("proxy secret")});

        // Saved, hidden under the tag, told "END" once, ended.
        ASSERT_TRUE(MessageLoop::PumpUntil([&] { return record().contains(QStringLiteral("ended")); }, 20000));
        // The caption sequence is "stub", then the tag, then "END". The window is retitled with
        // the tag during the close, and later with "END", which the test expects to happen once.
        EXPECT_EQ(recorded(QStringLiteral("caption:")), (QStringList{QStringLiteral("stub"), tag, QStringLiteral("END")}));
        // The viewer's save callback has to run before the window takes the tag caption.
        EXPECT_LT(record().indexOf(QStringLiteral("saved")), record().indexOf(QStringLiteral("caption:") + tag));

        // The submenu's close shows the main menu again; the main menu goes
        // before the targets it holds.
        if (e.fromSubmenu)
            menu->close();
        QPointer<FSupVis> alive(mainMenu);
        mainMenu->close(); // deletes itself
        // Runs the pending deleteLater now, so the QPointer can show whether the menu deleted
        // itself on close.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(alive.isNull());
    }
}

// With an empty data folder, /GTV: carries nothing and /FADDR names the FTP host. mid(2, 2) picks
// the third and fourth arguments.
TEST_F(ViewerLaunchTest, InServerModeTheDataFolderIsEmptyAndTheServerFollows)
{
    installStub("Appel");
    settings.dataFolder.clear();
    settings.transfer->TransferSettings.ftpHost = QStringLiteral("ftp.example");
    QWidget menu;
    menu.show();
    runStub([&] { ViewerLaunch::Launch(Viewer::Calls, settings, &menu); }, QStringLiteral("close"), &menu);
    const QStringList args = recorded(QStringLiteral("arg:"));
    ASSERT_EQ(args.size(), 18);
    EXPECT_EQ(args.mid(2, 2), (QStringList{QStringLiteral("/GTV:"), QStringLiteral("/FADDR:ftp.example")}));
    EXPECT_TRUE(menu.isVisible());
    ASSERT_TRUE(MessageLoop::PumpUntil([&] { return record().contains(QStringLiteral("ended")); }, 20000));
}

TEST_F(ViewerLaunchTest, AViewerEndingWithoutTheHandshakeBringsTheMenuBackAndNothingIsSent)
{
    // "kill" ends the viewer by signal, and "exit" ends it through _exit(3); neither runs the
    // handshake, and neither lets app.exec return.
    for (const char* command : {"kill", "exit"}) {
        SCOPED_TRACE(command);
        installStub("groupe");
        QWidget menu;
        menu.show();
        runStub([&] { ViewerLaunch::Launch(Viewer::Groups, settings, &menu); }, QLatin1String(command), &menu);
        EXPECT_FALSE(menuVisibleWhileRunning);
        EXPECT_TRUE(menu.isVisible());
        // Only the first caption was taken: the viewer never reached the tag or "END".
        EXPECT_EQ(recorded(QStringLiteral("caption:")), QStringList{QStringLiteral("stub")});
        EXPECT_FALSE(record().contains(QStringLiteral("ended")));
    }
}

TEST_F(ViewerLaunchTest, AProgramThatCannotStartShowsNothingAndTheMenuStays)
{
    // The file exists but cannot be run, so the start fails. The test expects no message box here,
    // unlike the case of an absent program.
    installStub("voie", false);
    QWidget menu;
    menu.show();
    MessageBoxScript boxes;
    ViewerLaunch::Launch(Viewer::Lines, settings, &menu);
    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_TRUE(menu.isVisible());
    // No record file shows that the program never ran at all.
    EXPECT_FALSE(QFileInfo::exists(stubDir + QStringLiteral("/record.txt")));
}

// No program is installed here, so each launch shows exactly one exclamation box titled INFO,
// naming the program in parentheses.
TEST_F(ViewerLaunchTest, AMissingProgramIsNamedInTheMenusLanguage)
{
    const struct {
        Viewer viewer;
        const char* name;
    } viewers[] = {{Viewer::Lines, "(voie)"}, {Viewer::Calls, "(Appel)"}, {Viewer::Agents, "(agent)"},
                   {Viewer::Groups, "(groupe)"}};
    // The language as the switch or the settings file give it, and the
    // number it stands for.
    const struct {
        const char* given;
        int language;
    } languages[] = {{"0", 0}, {"00", 0}, {"1", 1}, {"01", 1}};
    // useLanguage sets the menus' language, and settings.language holds the string as given. The
    // leading zero in "00" and "01" must not change which language the message uses.
    for (const auto& [given, language] : languages) {
        useLanguage(language);
        settings.language = QLatin1String(given);
        for (const auto& v : viewers) {
            SCOPED_TRACE(std::string(v.name) + " language " + given);
            QWidget menu;
            menu.show();
            MessageBoxScript boxes;
            ViewerLaunch::Launch(v.viewer, settings, &menu);
            ASSERT_EQ(boxes.shown().size(), 1);
            const MsgBoxCall& box = boxes.shown().first();
            EXPECT_EQ(box.title, QStringLiteral("INFO"));
            EXPECT_EQ(box.style, int(Msg::vbExclamation));
            EXPECT_TRUE(box.prompt.contains(QLatin1String(v.name))) << qPrintable(box.prompt);
            EXPECT_TRUE(box.prompt.contains(language == 0 ? QStringLiteral("introuvable") : QStringLiteral("cannot be found")))
                << qPrintable(box.prompt);
            EXPECT_TRUE(menu.isVisible());
        }
    }
    // Not one of the sixteen launches ran a program.
    EXPECT_FALSE(QFileInfo::exists(stubDir + QStringLiteral("/record.txt")));
}

TEST_F(ViewerLaunchTest, EachLaunchDrawsANewTag)
{
    QSet<QString> tags;
    // The six digits are drawn at random, so the test asks for at least two distinct tags among
    // five, not five distinct ones.
    for (int i = 0; i < 5; ++i) {
        const QString tag = ViewerLaunch::MakeWindowTag();
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^AfficheSTAT[0-9]{6}$")).match(tag).hasMatch()) << qPrintable(tag);
        tags.insert(tag);
    }
    EXPECT_GT(tags.size(), 1);
}

TEST_F(ViewerLaunchTest, AClosingViewerWhoseManagerHasEndedEndsToo)
{
    installStub("voie");
    const QString tag = ViewerLaunch::MakeWindowTag();
    QFile::remove(stubDir + QStringLiteral("/record.txt"));
    // With QRN_STUB_RELAY set, the stub only starts a second copy of itself with the same
    // arguments and without that variable. That second copy is the viewer, and the first plays the
    // manager's part.
    QProcess relay; // stands for the manager
    QProcessEnvironment relayEnv = QProcessEnvironment::systemEnvironment();
    relayEnv.insert(QStringLiteral("QRN_STUB_RELAY"), QStringLiteral("1"));
    relay.setProcessEnvironment(relayEnv);
    // ViewerCommandLine builds the arguments for the given tag; the relay passes them on
    // unchanged.
    relay.start(programFile(QStringLiteral("voie")), ViewerLaunch::ViewerCommandLine(settings, tag));
    ASSERT_TRUE(relay.waitForStarted());
    ASSERT_TRUE(MessageLoop::PumpUntil([&] { return record().contains(QStringLiteral("ready")); }, 20000));

    TestEnv::writeFile(stubDir + QStringLiteral("/command"), "close");
    // The handshake socket for this tag appearing means the viewer has begun its close and is
    // waiting for the manager, which never answers.
    ASSERT_TRUE(MessageLoop::PumpUntil([&] { return QFileInfo::exists(ViewerHandshake::socketPath(tag)); }, 20000));
    // Within 20 ms the relay sees this file and calls _exit(0), so the manager side ends in the
    // middle of the handshake.
    TestEnv::writeFile(stubDir + QStringLiteral("/relay-exit"), "");
    ASSERT_TRUE(relay.waitForFinished(20000));

    const bool ended = MessageLoop::PumpUntil([&] { return record().contains(QStringLiteral("ended")); }, 20000);
    // The viewer is killed by its recorded pid if it has not ended, so no process outlives the
    // test.
    if (!ended) // no viewer left behind
        ::kill(recorded(QStringLiteral("pid:")).value(0).toInt(), SIGKILL);
    EXPECT_TRUE(ended);
    // The viewer took the tag caption but never "END", because no manager answered it.
    EXPECT_EQ(recorded(QStringLiteral("caption:")), (QStringList{QStringLiteral("stub"), tag}));
}
