// The console's start-up: one console at a time, the connection under any
// locale, the switches, the grid, the settings file, the language, and the
// trace window.

#include "consolefixture.h"

#include "console/frmtrace.h"

#include "acdcontrol/sessionblock.h"
#include "platform/messageloop.h"
#include "platform/singleinstance.h"
#include "tools/acdsim/acdsimserver.h"

#include <QPlainTextEdit>
#include <QProcess>
#include <QProcessEnvironment>

namespace {

// The console program; with a locale, under that LANG and no other locale
// variable.
std::unique_ptr<QProcess> startConsole(const QStringList& arguments, const QString& lang = {})
{
    // The offscreen platform lets the console run with no display attached.
    auto p = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    if (!lang.isEmpty())
        TestEnv::useLocale(env, lang);
    p->setProcessEnvironment(env);
    p->start(TestEnv::builtProgramDir() + QStringLiteral("/suvelo"), arguments);
    return p;
}

} // namespace

using ConsoleStartup = ConsoleTest;

TEST_F(ConsoleStartup, ASecondConsoleEndsSilentlyAndTheFirstRunsOn)
{
    // The trace window keeps the first console running.
    auto first = startConsole({QStringLiteral("/TRACE:1")});
    ASSERT_TRUE(first->waitForStarted(10000));
    // The user settings file appearing shows that the first console got through start-up; the
    // event loop is pumped for up to 20 s.
    ASSERT_TRUE(MessageLoop::PumpUntil([] { return QFile::exists(userConfig()); }, 20000));
    // The first console gets half a second to exit on its own; it must still be running, and if it
    // is not, its stderr is printed.
    MessageLoop::PumpUntil([&] { return first->state() == QProcess::NotRunning; }, 500);
    ASSERT_EQ(first->state(), QProcess::Running) << first->readAllStandardError().constData();

    auto second = startConsole({QStringLiteral("/TRACE:1")});
    // The second console must end by itself within 20 s with code 0 and with no "[message]" on
    // stderr, which means no box was shown.
    ASSERT_TRUE(MessageLoop::PumpUntil([&] { return second->state() == QProcess::NotRunning; }, 20000));
    EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_FALSE(second->readAllStandardError().contains("[message]"));
    EXPECT_EQ(first->state(), QProcess::Running);
    first->kill();
    MessageLoop::PumpUntil([&] { return first->state() == QProcess::NotRunning; }, 10000);
}

// The console program connects by itself and keeps its grid refreshed
// whatever the host's way of writing dates: the server's date, a day after
// the twelfth, is read in the server's form.
TEST_F(ConsoleStartup, ConnectsAndRefreshesUnderAnyLocale)
{
    AcdSim::Server sim;
    ASSERT_TRUE(sim.start());
    // The day 15 cannot be a month, so a date read in the host's day/month order instead of the
    // server's would fail.
    sim.updateState([](AcdSim::State& s) { s.session.dateText = QStringLiteral("15/12/2026"); });
    for (const char* lang : {"C", "C.UTF-8", "en_US.UTF-8"}) {
        SCOPED_TRACE(lang);
        // Cleared on each pass so that the count of requests belongs to the current locale only.
        sim.clearSessionReceived();
        writeUserConfig(QStringLiteral("[CONFIG]\r\nlangue=1\r\n[NET]\r\nServer_name=127.0.0.1\r\nVS_session_port=%1\r\n"
                                       "[SUVELO]\r\nautoconnect=1\r\n")
                            .arg(sim.sessionPort()));
        auto console = startConsole({}, QString::fromLatin1(lang));
        ASSERT_TRUE(console->waitForStarted(10000));
        // The connection test, the main window's first refresh, then one a
        // second: a failed test would stop at the first.
        const auto pictures = [&] { return sim.sessionReceivedWithCode(SessionCode::GET_INFOS_ACD_T).size(); };
        // Waits for at least 4 requests: the connection test, the first refresh and at least two
        // refreshes a second apart. The wait also stops early if the process dies, and then its
        // stderr is printed.
        MessageLoop::PumpUntil([&] { return pictures() >= 4 || console->state() == QProcess::NotRunning; }, 60000);
        EXPECT_GE(pictures(), 4) << console->readAllStandardError().constData();
        EXPECT_EQ(userValue(QStringLiteral("SUVELO"), QStringLiteral("autoconnect")), QStringLiteral("1"));
        console->kill();
        MessageLoop::PumpUntil([&] { return console->state() == QProcess::NotRunning; }, 10000);
        // The settings file is removed so that the next locale starts from the settings written
        // above.
        QFile::remove(userConfig());
    }
}

TEST_F(ConsoleStartup, InOneProcessTheSecondGivesWayWithoutAWordAndARunningDesktopStopsNothing)
{
    shipLanguages();
    MessageBoxScript boxes;
    // The test holds the "TAVLITE" single-instance name to stand for a running desktop; the
    // console must still start.
    SingleInstance desktop(QStringLiteral("TAVLITE"));
    ASSERT_TRUE(desktop.tryTake());

    int splashes = 0;
    Suvelo first(ConsoleHooks{.creerGrille = {}, .showSplash = [&] { ++splashes; }});
    EXPECT_EQ(first.Main(QString(), kScreen), ConsoleOutcome::Started);
    Suvelo second(ConsoleHooks{.creerGrille = {}, .showSplash = [&] { ++splashes; }});
    // The second console reports AlreadyRunning without showing a splash or any box, so the splash
    // count stays at 1.
    EXPECT_EQ(second.Main(QString(), kScreen), ConsoleOutcome::AlreadyRunning);
    EXPECT_EQ(splashes, 1);
    EXPECT_TRUE(boxes.shown().isEmpty());
    // The second one read nothing: its settings file is not even named.
    EXPECT_TRUE(second.fichierConfig().isEmpty());
    // The first console started with no langue setting, so its language number is 0.
    EXPECT_EQ(first.numLangue(), 0);
}

TEST_F(ConsoleStartup, SizesTheGridFromTheScreenAndKeepsTheTaskbarEdge)
{
    shipLanguages();
    QList<std::pair<int, int>> grids;
    // creerGrille records each grid size it is asked to build.
    Suvelo console(ConsoleHooks{.creerGrille = [&](int rows, int columns) { grids.append({rows, columns}); }, .showSplash = {}});
    // On a 1920 by 1080 screen with a 1040-pixel work area, one grid of 9 rows by 16 columns is
    // expected.
    ASSERT_EQ(console.Main(QString(), ConsoleScreen{QSize(1920, 1080), QRect(0, 0, 1920, 1040)}), ConsoleOutcome::Started);
    EXPECT_EQ(grids, (QList<std::pair<int, int>>{{9, 16}}));
    EXPECT_EQ(console.state.nbLignes, 9);
    EXPECT_EQ(console.state.nbColonnes, 16);
    // QRect::bottom is inclusive, so adding 1 gives the 1040 edge of the work area.
    EXPECT_EQ(console.state.hWndBarreTaches.bottom() + 1, 1040);
}

TEST_F(ConsoleStartup, SeedsTheSettingsFromTheProgramFolderOrWithOneBlankLine)
{
    shipLanguages();
    {
        // No seed: one blank and a line break.
        Suvelo console;
        ASSERT_EQ(console.Main(QString(), kScreen), ConsoleOutcome::Started);
        EXPECT_EQ(QFileInfo(console.fichierConfig()), QFileInfo(userConfig()));
        // With no seed in the program folder, the user file is created holding one blank and a
        // CRLF.
        EXPECT_EQ(TestEnv::readFile(userConfig()), QByteArray(" \r\n"));
    }
    QFile::remove(userConfig());
    // With a seed present, the user file is a byte-for-byte copy of it.
    TestEnv::shipToProgramDir(QStringLiteral("config.ini"));
    Suvelo console;
    ASSERT_EQ(console.Main(QString(), kScreen), ConsoleOutcome::Started);
    EXPECT_EQ(TestEnv::readFile(userConfig()), TestEnv::readFile(TestEnv::programDir() + QStringLiteral("/config.ini")));
    // The shipped seed names the console's defaults and its session port.
    EXPECT_EQ(console.lireConfig(QStringLiteral("VS_session_port"), QString(), QStringLiteral("NET")), QStringLiteral("32000"));
    EXPECT_EQ(console.lireConfig(QStringLiteral("boolModif"), QString(), QStringLiteral("SUVELO")), QStringLiteral("1"));
}

TEST_F(ConsoleStartup, ChoosesTheLanguageOrEndsWithoutOne)
{
    // Each case gives the langue value, whether the English file is shipped, and the language
    // number expected. For example, " 1 " is trimmed to 1, while "3" with no ihm_lg03 file falls
    // back to 0.
    const struct {
        const char* langue;
        bool englishShipped;
        int expected;
    } cases[] = {
        {"1", true, 1},
        {"3", true, 0}, // "ihm_lg03.txt" is missing
        {"1", false, 0},
        {"x", true, 0}, // no whole number
        {"", true, 0},
        {" 1 ", true, 1},
    };
    for (const auto& c : cases) {
        // SetUp is run again so that each case starts from the fixture's initial state.
        SetUp();
        // The language 0 file is always shipped, so every fallback to 0 has a file to load.
        TestEnv::shipToProgramDir(QStringLiteral("ihm_lg00.txt"));
        if (c.englishShipped)
            TestEnv::shipToProgramDir(QStringLiteral("ihm_lg01.txt"));
        writeUserConfig(QStringLiteral("[CONFIG]\nlangue=%1\n").arg(QLatin1String(c.langue)));
        Suvelo console;
        ASSERT_EQ(console.Main(QString(), kScreen), ConsoleOutcome::Started) << c.langue;
        EXPECT_EQ(console.numLangue(), c.expected) << c.langue;
        // Language 1 gives the English title; every fallback to 0 gives the French one.
        EXPECT_EQ(console.files.getTexte(QStringLiteral("TitreAPP"), QStringLiteral("SUVELO_8")),
                  c.expected == 1 ? QStringLiteral("Supervisor") : QStringLiteral("Superviseur"))
            << c.langue;
    }
}

TEST_F(ConsoleStartup, WithoutAnyLanguageFileShowsTheBoxAndEnds)
{
    // No language file is shipped at all, so Main ends with UnknownLanguage after one critical
    // box, whose texts are fixed English strings, and before any splash.
    writeUserConfig(QStringLiteral("[CONFIG]\nlangue=1\n"));
    MessageBoxScript boxes;
    int splashes = 0;
    Suvelo console(ConsoleHooks{.creerGrille = {}, .showSplash = [&] { ++splashes; }});
    EXPECT_EQ(console.Main(QString(), kScreen), ConsoleOutcome::UnknownLanguage);
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().at(0).prompt, QStringLiteral("Unknow Language"));
    EXPECT_EQ(boxes.shown().at(0).title, QStringLiteral("Supervisor - Unknow Language"));
    EXPECT_EQ(boxes.shown().at(0).style & Msg::vbCritical, Msg::vbCritical);
    EXPECT_EQ(splashes, 0);
}

TEST_F(ConsoleStartup, ReadsItsFlagsAndItsSessionPortFromItsOwnSettings)
{
    // Only "1" turns graphiquefun on, "true" does not, and "01" turns boolModif off. The session
    // port comes only from [NET], so 32999 under [VOICE_SERVER] is ignored and the default stays
    // 32000.
    const struct {
        const char* settings;
        bool graphique, modif;
        qint32 sessionPort;
    } cases[] = {
        {"", false, true, 32000},
        // The desktop's section names no port of the console's.
        {"[SUVELO]\ngraphiquefun=1\nboolModif=0\n[NET]\nVS_session_port=32123\n[VOICE_SERVER]\nVS_session_port=32999\n",
         true, false, 32123},
        {"[SUVELO]\ngraphiquefun=true\nboolModif=01\n[VOICE_SERVER]\nVS_session_port=32999\n", false, false, 32000},
    };
    for (const auto& c : cases) {
        SetUp();
        shipLanguages();
        writeUserConfig(QLatin1String(c.settings));
        Suvelo console;
        ASSERT_EQ(console.Main(QString(), kScreen), ConsoleOutcome::Started) << c.settings;
        EXPECT_EQ(console.state.boolGraphique, c.graphique) << c.settings;
        EXPECT_EQ(console.state.boolModifAgtGrp, c.modif) << c.settings;
        EXPECT_EQ(console.host.RadarUZA().SessionPort(), c.sessionPort) << c.settings;
    }
}

TEST_F(ConsoleStartup, TheConsoleTextsAndSettingsAreItsOwn)
{
    shipLanguages();
    Suvelo console;
    ASSERT_EQ(console.Main(QString(), kScreen), ConsoleOutcome::Started);
    EXPECT_EQ(console.files.getTexte(QStringLiteral("L3"), QStringLiteral("Suvelo")), QStringLiteral("Connexion au serveur impossible."));
    // An absent key in the console's section reads as "*".
    EXPECT_EQ(console.files.getTexte(QStringLiteral("absent"), QStringLiteral("Suvelo")), QStringLiteral("*"));
    // The value is written to the user file, read back from that file directly, and read again
    // through lireConfig, whose default "0" is not used.
    console.files.ecritIni(QStringLiteral("autoconnect"), QStringLiteral("1"), QStringLiteral("SUVELO"));
    EXPECT_EQ(userValue(QStringLiteral("SUVELO"), QStringLiteral("autoconnect")), QStringLiteral("1"));
    EXPECT_EQ(console.lireConfig(QStringLiteral("autoconnect"), QStringLiteral("0"), QStringLiteral("SUVELO")), QStringLiteral("1"));
}

TEST_F(ConsoleStartup, TheTraceWindowShowsTheNewestLineFirstOnlyWithItsSwitch)
{
    shipLanguages();
    {
        Suvelo console;
        // /PROJET:1 sets boolProjet but opens no trace window, and a trace line sent without
        // /TRACE is not kept.
        ASSERT_EQ(console.Main(QStringLiteral("/PROJET:1"), kScreen), ConsoleOutcome::Started);
        EXPECT_TRUE(console.state.boolProjet);
        EXPECT_EQ(console.traceWindow(), nullptr);
        console.traceLigne(QStringLiteral("frmACD.ConnectACD - OK"));
        EXPECT_TRUE(console.trace.lines().isEmpty());
    }
    Suvelo console;
    ASSERT_EQ(console.Main(QStringLiteral("/TRACE:1"), kScreen), ConsoleOutcome::Started);
    ASSERT_NE(console.traceWindow(), nullptr);
    EXPECT_TRUE(console.traceWindow()->isVisible());
    EXPECT_EQ(console.traceWindow()->windowTitle(), QStringLiteral("TRACE"));
    console.traceLigne(QStringLiteral("frmACD.ConnectACD - 10.1.2.3"));
    console.traceLigne(QStringLiteral("frmACD.ConnectACD - OK"));
    // The newest line comes first, and each line ends with " > " followed by the traced text.
    const QStringList shown = console.traceWindow()->txtTrace()->toPlainText().split(QLatin1Char('\n'));
    ASSERT_GE(shown.size(), 2);
    EXPECT_TRUE(shown.at(0).endsWith(QStringLiteral(" > frmACD.ConnectACD - OK"))) << qPrintable(shown.at(0));
    EXPECT_TRUE(shown.at(1).endsWith(QStringLiteral(" > frmACD.ConnectACD - 10.1.2.3"))) << qPrintable(shown.at(1));
}

TEST_F(ConsoleStartup, LireConfigCutsALongValueAndGivesTheDefaultWhenAbsent)
{
    Suvelo console;
    console.files.cheminIni = TestEnv::root() + QStringLiteral("/lireconfig.ini");
    EXPECT_EQ(console.lireConfig(QStringLiteral("k"), QStringLiteral("d"), QStringLiteral("S")), QStringLiteral("d"));
    // The value is 40000 characters long, and lireConfig is expected to return its first 31999.
    const QString longValue = QString(39'999, QLatin1Char('a')) + QLatin1Char('b');
    TestEnv::writeFile(console.files.cheminIni, TestEnv::ansi(QStringLiteral("[S]\nk=") + longValue + QStringLiteral("\nn=\n")));
    const QString read = console.lireConfig(QStringLiteral("k"), QStringLiteral("d"), QStringLiteral("S"));
    EXPECT_EQ(read, longValue.left(31'999));
    // A missing key or a missing section gives the default, but a key present with an empty value
    // gives an empty string.
    EXPECT_EQ(console.lireConfig(QStringLiteral("other"), QStringLiteral("d"), QStringLiteral("S")), QStringLiteral("d"));
    EXPECT_EQ(console.lireConfig(QStringLiteral("k"), QStringLiteral("d"), QStringLiteral("T")), QStringLiteral("d"));
    EXPECT_EQ(console.lireConfig(QStringLiteral("n"), QStringLiteral("d"), QStringLiteral("S")), QString());
    QFile::remove(console.files.cheminIni);
}

TEST_F(ConsoleStartup, TheControlsEventsReachTheConsoleAndChangeNothing)
{
    Suvelo console;
    int forwarded = 0;
    // Each of the three control signals is forwarded once, and none of them connects the console
    // or queues an action.
    QObject::connect(&console.host, &frmACD::eventForwarded, [&] { ++forwarded; });
    emit console.host.RadarUZA().CustomTicket(QStringLiteral("ticket"));
    emit console.host.RadarUZA().ESelectAgentStatut(ErrACD::NO_ERROR);
    emit console.host.RadarUZA().LogoffAccepted();
    EXPECT_EQ(forwarded, 3);
    EXPECT_FALSE(console.state.boolConnecte);
    EXPECT_EQ(console.gate.keptActions(), 0);
}
