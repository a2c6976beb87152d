// The connection window and the start-up splash: the language list, the
// automatic connection setting, the connect button's steps against the
// simulated server, the cross, and the splash's timeline on a stepped clock.

#include "simconsolefixture.h"

#include "console/connexion.h"
#include "console/frmconnexion.h"
#include "console/frmsplash.h"

#include "acdcontrol/sessionblock.h"
#include "platform/windowsystem.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace {

void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class ConnexionTest : public SimConsoleTest {
protected:
    void TearDown() override
    {
        flushDeletes();
        SimConsoleTest::TearDown();
    }

    frmConnexion* ouvreConnexion() { return console.startWindows.afficheConnexion(); }
    // The connection window loaded with these settings.
    frmConnexion* ouvreConnexion(const QString& config)
    {
        writeUserConfig(config);
        return ouvreConnexion();
    }
};

} // namespace

TEST(ConnectionLanguages, NamedFilesWithTwoDigitsInNameOrder)
{
    // Each run starts from an empty folder, so files left by an earlier run cannot join the list.
    const QString folder = TestEnv::root() + QStringLiteral("/langues");
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    // Writes each file through TestEnv::ansi, so the text is stored in that encoding rather than
    // as plain UTF-8 from QString.
    const auto fichier = [&](const QString& nom, const QString& texte) {
        TestEnv::writeFile(folder + QLatin1Char('/') + nom, TestEnv::ansi(texte));
    };
    fichier(QStringLiteral("ihm_lg01.txt"), QStringLiteral("[LANGID]\n1=1033\n[LANG]\nLANG=English\n"));
    // The name key is written in lower case here, and the file still counts, since "Français"
    // heads the expected list.
    fichier(QStringLiteral("ihm_lg00.txt"), QStringLiteral("[LANGID]\n1=1036\n[LANG]\nlang=Français\n"));
    fichier(QStringLiteral("ihm_lg02.txt"), QStringLiteral("[LANGID]\n1=1031\n[LANG]\n"));            // no name
    fichier(QStringLiteral("ihm_lgxx.txt"), QStringLiteral("[LANGID]\n1=1033\n[LANG]\nLANG=Nowhere\n"));               // no number
    // This file has a number and a name, but the name comes after 420 filler characters, and the
    // expected list leaves it out.
    fichier(QStringLiteral("ihm_lg07.txt"),
            QStringLiteral("[LANGID]\n1=1033\n") + QString(420, QLatin1Char(';')) + QStringLiteral("\n[LANG]\nLANG=Late\n"));
    fichier(QStringLiteral("ihm_lg09.txt"), QStringLiteral("[LANGID]\n1=1040\n[LANG]\nLANG=Italiano\n"));
    fichier(QStringLiteral("tav_lg03.txt"), QStringLiteral("[LANGID]\n1=1033\n[LANG]\nLANG=Other program\n"));

    const QStringList noms{QStringLiteral("Français"), QStringLiteral("English"), QStringLiteral("Italiano")};
    const QStringList numeros{QStringLiteral("00"), QStringLiteral("01"), QStringLiteral("09")};
    // Selection is the position of the asked number in the listed numbers: 9 gives 2 because "09"
    // is third, while 2 and 7 match no listed file and give 0.
    const struct {
        int numLangue;
        int selection;
    } cases[] = {{0, 0}, {1, 1}, {9, 2}, {2, 0}, {7, 0}};
    for (const auto& c : cases) {
        const LanguageList list = listeLangues(folder, QStringLiteral("ihm_lg"), c.numLangue);
        EXPECT_EQ(list.noms, noms) << c.numLangue;
        EXPECT_EQ(list.numeros, numeros) << c.numLangue;
        EXPECT_EQ(list.selection, c.selection) << c.numLangue;
    }
    // A prefix that matches no file gives a LanguageList equal to a default one, with no names, no
    // numbers and its default selection.
    EXPECT_EQ(listeLangues(folder, QStringLiteral("none_lg"), 0), LanguageList{});
}

// Only text that reads as the whole number one switches it on, after spaces are trimmed: "01" and
// " 1 " do, but "1.0", "-1" and "" do not.
TEST(ConnectionSettings, AutomaticConnectionOnlyForTheWholeNumberOne)
{
    const struct {
        const char* value;
        bool on;
    } cases[] = {{"1", true}, {"01", true}, {" 1 ", true}, {"0", false}, {"2", false},
                 {"x", false}, {"", false}, {"1.0", false}, {"-1", false}};
    for (const auto& c : cases)
        EXPECT_EQ(autoConnectActif(QString::fromLatin1(c.value)), c.on) << c.value;
}

// Checks that the tick follows the autoconnect value through the same rule as autoConnectActif,
// and that a missing file leaves it unticked.
TEST_F(ConnexionTest, LoadShowsTheSettingsAndTheLoadedLanguage)
{
    const struct {
        QString config;
        bool ticked;
    } cases[] = {
        {QStringLiteral("[SUVELO]\r\nautoconnect=1\r\n[NET]\r\nServer_name=10.0.0.7\r\n"), true},
        {QStringLiteral("[SUVELO]\r\nautoconnect=01\r\n"), true},
        {QStringLiteral("[SUVELO]\r\nautoconnect=0\r\n"), false},
        {QStringLiteral("[SUVELO]\r\nautoconnect=2\r\n"), false},
        {QStringLiteral("[SUVELO]\r\nautoconnect=x\r\n"), false},
        {QString(), false},
    };
    for (const auto& c : cases) {
        frmConnexion* f = ouvreConnexion(c.config);
        EXPECT_EQ(f->chkAutoConnect->isChecked(), c.ticked) << c.config.toStdString();
        // The window is unloaded and the deferred delete is run, so the next ouvreConnexion builds
        // a fresh window from the next settings.
        f->imgCroix_Click(); // unloads it (the end of the process is the test's)
        flushDeletes();
    }

    // Reloads the first settings to check the fields that come from the file and from the loaded
    // language.
    frmConnexion* f = ouvreConnexion(cases[0].config);
    EXPECT_EQ(f->txtServeur->text(), QStringLiteral("10.0.0.7"));
    EXPECT_EQ(f->lblServeur->text(), QStringLiteral("Server address :"));
    EXPECT_EQ(f->windowTitle(), kTitre);
    // Two entries are expected, "00" and "01", with English selected, because the fixture's loaded
    // language is number 01.
    EXPECT_EQ(f->cboLangues->count(), 2);
    EXPECT_EQ(f->cboLangues->currentText(), QStringLiteral("English"));
    EXPECT_EQ(f->lstNumLangues, (QStringList{QStringLiteral("00"), QStringLiteral("01")}));
    EXPECT_EQ(f->size(), QSize(345, 190));
}

// The background and the title move the window; a press on one of its
// buttons does not, or the window system would still be moving the window
// when the button's release runs, and would take the next click for the end
// of that move.
TEST_F(ConnexionTest, OnlyTheBackgroundAndTheTitleMoveTheWindow)
{
    frmConnexion* f = ouvreConnexion();
    // Sends a left-button press only, with no release, giving both the local point and its global
    // position.
    const auto appuie = [](QWidget* w, QPointF at) {
        QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(w, &press);
    };
    // Records the window system calls made while it exists, so only the presses below are counted.
    const WindowSystem::Recording moves;
    // Each of the four labels is pressed near its top-left corner, and no move may be recorded for
    // any of them.
    for (QLabel* bouton : {f->imgCroix, f->imgValider, f->lblValider, f->lblServeur}) {
        SCOPED_TRACE(bouton->objectName().toStdString());
        ASSERT_TRUE(bouton->isVisible());
        appuie(bouton, QPointF(3, 3));
    }
    EXPECT_TRUE(moves.calls().isEmpty());
    // Presses the background at bottom centre, away from the labels, and then the title, and
    // expects one Move on "frmConnexion" for each.
    appuie(f, QPointF(f->width() / 2, f->height() - 3));
    appuie(f->lblTitre, QPointF(3, 3));
    const WindowSystem::Call move{QStringLiteral("frmConnexion"), WindowSystem::Action::Move, {}};
    EXPECT_EQ(moves.calls(), (QList<WindowSystem::Call>{move, move}));
    f->imgCroix_Click();
}

// A server that cannot be reached, and one that answers with a picture the
// control cannot read: each told as what it is.
TEST_F(ConnexionTest, FailedConnectionWarnsAndClearsTheAutomaticConnection)
{
    const struct {
        const char* name;
        QString serveur;
        QString dateText; // empty: the server's own date
        qint32 length;    // 0: the picture's own
        QString prompt;
    } cases[] = {
        {"no server", QString(), QString(), 0, QStringLiteral("The server cannot be reached.")},
        {"a date not of the server's form", QStringLiteral("127.0.0.1"), QStringLiteral("12/15/2026"), 0,
         QStringLiteral("The server answered, but its picture could not be read.")},
        {"a Length short of the picture", QStringLiteral("127.0.0.1"), QString(), 2000,
         QStringLiteral("The server answered, but its picture could not be read.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Dropping the link before each case makes every attempt open its own session with the
        // simulated server.
        console.host.RadarUZA().Disconnect();
        sim.updateState([&](AcdSim::State& s) {
            // An empty case text leaves the server to send its own date, while a text replaces it
            // with a date the control cannot read.
            s.session.dateText = c.dateText.isEmpty() ? std::nullopt : std::optional<QString>(c.dateText);
        });
        // Scripts the GET_INFOS_ACD_T answer with a Length of 2000, which is shorter than the
        // picture it carries.
        if (c.length != 0) {
            AcdSim::SessionScript court;
            court.length = c.length;
            sim.scriptSessionAnswer(SessionCode::GET_INFOS_ACD_T, court);
        }
        // Collects the message boxes shown while it exists, so that exactly one warning can be
        // checked.
        MessageBoxScript boxes;
        frmConnexion* f = ouvreConnexion(QStringLiteral("[SUVELO]\r\nautoconnect=1\r\n"));
        f->txtServeur->setText(c.serveur);
        EXPECT_FALSE(f->cmdConnexion_Click());

        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown().at(0).prompt, c.prompt);
        EXPECT_EQ(boxes.shown().at(0).style & Msg::vbCritical, Msg::vbCritical);
        // A failure writes autoconnect as "0", even though it was 1, and leaves Server_name
        // unwritten, so the failed address is not saved.
        EXPECT_EQ(userValue(QStringLiteral("SUVELO"), QStringLiteral("autoconnect")), QStringLiteral("0"));
        EXPECT_EQ(userValue(QStringLiteral("NET"), QStringLiteral("Server_name")), QStringLiteral("<absent>"));
        EXPECT_FALSE(console.state.boolConnecte);
        EXPECT_TRUE(main().calls.isEmpty());
        flushDeletes();
        // After the deferred deletes, the same window is still open and enabled for another try.
        ASSERT_EQ(console.startWindows.connexion(), f);
        EXPECT_TRUE(f->isEnabled());
        EXPECT_TRUE(f->cmdConnexion->isEnabled());
        f->imgCroix_Click();
        flushDeletes();
    }
}

// A good server: the settings written (the language only when it changed),
// the tables made, the main window opened, the connection window gone.
TEST_F(ConnexionTest, GoodServerOpensTheMainWindow)
{
    const struct {
        const char* name;
        int language; // the entry chosen
        bool tick;
        QString langue;   // written, or "<absent>"
        int numLangue;
        bool byEnter;
    } cases[] = {
        {"the loaded language, ticked", 1, true, QStringLiteral("<absent>"), 1, false},
        {"another language, not ticked, by Enter", 0, false, QStringLiteral("0"), 0, true},
    };
    for (const auto& c : cases) {
        // Reloads language 1 before each case, so choosing entry 1 counts as unchanged and leaves
        // CONFIG langue absent, while entry 0 writes "0".
        console.chargerLangue(1);
        frmConnexion* f = ouvreConnexion(QStringLiteral("[SUVELO]\r\nautoconnect=0\r\n"));
        // The spaces around the address are trimmed before it is stored in both serveurACD and
        // Server_name.
        f->txtServeur->setText(QStringLiteral("  127.0.0.1 "));
        f->cboLangues->setCurrentIndex(c.language);
        f->chkAutoConnect->setChecked(c.tick);
        // Cleared here, so the one expected "afficher" call can only come from this connection.
        main().calls.clear();
        // Return pressed in the server field must take the same path as the button.
        if (c.byEnter) {
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QCoreApplication::sendEvent(f->txtServeur, &enter);
        } else {
            EXPECT_TRUE(f->cmdConnexion_Click()) << c.name;
        }

        EXPECT_TRUE(console.state.boolConnecte) << c.name;
        EXPECT_EQ(console.state.serveurACD, QStringLiteral("127.0.0.1")) << c.name;
        EXPECT_EQ(userValue(QStringLiteral("NET"), QStringLiteral("Server_name")), QStringLiteral("127.0.0.1")) << c.name;
        EXPECT_EQ(userValue(QStringLiteral("CONFIG"), QStringLiteral("langue")), c.langue) << c.name;
        EXPECT_EQ(userValue(QStringLiteral("SUVELO"), QStringLiteral("autoconnect")),
                  c.tick ? QStringLiteral("1") : QStringLiteral("0")) << c.name;
        EXPECT_EQ(console.numLangue(), c.numLangue) << c.name;
        // The help file is Svl_Hp00 in both cases, even where language 1 stays loaded.
        EXPECT_TRUE(console.state.fichierAide.endsWith(QStringLiteral("/Svl_Hp00.chm"))) << c.name;
        // Opening the connection fills the agent table with 32 entries.
        EXPECT_EQ(console.tables.tabAgt.size(), 32) << c.name;
        EXPECT_EQ(main().calls, QStringList{QStringLiteral("afficher")}) << c.name;
        EXPECT_FALSE(f->isVisible()) << c.name;
        flushDeletes();
        // Once the deferred deletes have run, no connection window is left.
        EXPECT_EQ(console.startWindows.connexion(), nullptr) << c.name;

        // Resets the link, the connected flag and the user settings, so the next case starts
        // unconnected and with no saved values.
        console.host.RadarUZA().Disconnect();
        console.state.boolConnecte = false;
        QFile::remove(userConfig());
    }
}

// fichierAide returns the language's own file when it exists, otherwise the path for 00. For
// number 2, no Svl_Hp02.chm exists, so the path ends in Svl_Hp00.chm even though that file was
// never written.
TEST(ConnectionHelp, TheLanguagesFileElseTheFirst)
{
    const QString folder = TestEnv::root() + QStringLiteral("/aide");
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    TestEnv::writeFile(folder + QStringLiteral("/Svl_Hp01.chm"), "help");
    EXPECT_EQ(fichierAide(folder, 1), folder + QStringLiteral("/Svl_Hp01.chm"));
    EXPECT_EQ(fichierAide(folder, 2), folder + QStringLiteral("/Svl_Hp00.chm"));
}

TEST_F(ConnexionTest, TheCrossEndsTheProgramWithoutTheExit)
{
    int ends = 0;
    // Replaces the end of the process with a counter, so the test run goes on and the number of
    // ends can be checked.
    console.endProcess = [&] { ++ends; };
    frmConnexion* f = ouvreConnexion();
    f->imgCroix_Click();
    EXPECT_EQ(ends, 1);
    // No steps of the exit sequence are taken: the cross goes straight to endProcess.
    EXPECT_TRUE(console.standInExitWindows().steps.isEmpty());
    flushDeletes();
    EXPECT_EQ(console.startWindows.connexion(), nullptr);

    // Its own close does the same.
    f = ouvreConnexion();
    // Closing the window by its own close ends the process a second time, again with no exit
    // steps.
    f->close();
    EXPECT_EQ(ends, 2);
    EXPECT_TRUE(console.standInExitWindows().steps.isEmpty());
}

// The splash as a timeline: what it shows and which window follows, by the
// automatic connection setting and the server's presence.
TEST_F(ConnexionTest, SplashTimeline)
{
    enum Server { Up, Down, Unreadable };
    const struct {
        const char* name;
        QString autoconnect; // empty: absent
        Server server;
        QString at3000;      // lblConnect just after tmrGoConnect
        bool connected;
        bool windowShownAt3000;
    } cases[] = {
        {"absent", QString(), Up, QStringLiteral("Loading..."), false, true},
        {"on, server up", QStringLiteral("1"), Up, QString(), true, false},
        {"on, server down", QStringLiteral("1"), Down, QStringLiteral("The server cannot be reached."), false, false},
        {"on, picture unreadable", QStringLiteral("1"), Unreadable,
         QStringLiteral("The server answered, but its picture could not be read."), false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(userConfig());
        QString config = QStringLiteral("[NET]\r\nServer_name=127.0.0.1\r\n");
        // A null value leaves the SUVELO section out entirely, so the setting is absent rather
        // than empty.
        if (!c.autoconnect.isNull())
            config += QStringLiteral("[SUVELO]\r\nautoconnect=") + c.autoconnect + QStringLiteral("\r\n");
        writeUserConfig(config);
        // Down stops the simulated server, and the end of the case restarts it.
        if (c.server == Down)
            sim.stop();
        sim.updateState([&](AcdSim::State& s) {
            s.session.dateText =
                c.server == Unreadable ? std::optional<QString>(QStringLiteral("not a date")) : std::nullopt;
        });
        main().calls.clear();
        console.state.boolConnecte = false;
        // Clears the record of fired timers, so each case checks only its own timeline.
        clock.clearFired();

        console.startWindows.afficheSplash();
        SplashSequence* splash = console.startWindows.splash();
        ASSERT_TRUE(splash);
        EXPECT_EQ(splash->lblConnect, QStringLiteral("Loading..."));
        EXPECT_FALSE(splash->imgConnect1Visible);
        EXPECT_FALSE(splash->imgConnect2Visible);
        EXPECT_EQ(console.startWindows.splashWindow()->lblConnect->text(), QStringLiteral("Loading..."));
        // Advancing 2999 and then 1 pins the splash's connection step to exactly 3000 ms: one
        // millisecond earlier, no window exists yet.
        clock.advance(2999);
        EXPECT_EQ(console.startWindows.connexion(), nullptr);
        clock.advance(1);

        EXPECT_EQ(console.state.boolConnecte, c.connected);
        QPointer<frmConnexion> f = console.startWindows.connexion();
        // With the server up, the splash and both windows are gone and the main window has been
        // shown once.
        if (c.connected) {
            EXPECT_EQ(console.startWindows.splash(), nullptr);
            EXPECT_EQ(main().calls, QStringList{QStringLiteral("afficher")});
            flushDeletes();
            EXPECT_EQ(console.startWindows.connexion(), nullptr);
            EXPECT_EQ(console.startWindows.splashWindow(), nullptr);
        } else if (c.windowShownAt3000) {
            EXPECT_EQ(console.startWindows.splash(), nullptr);
            ASSERT_TRUE(f);
            EXPECT_TRUE(f->isVisible());
        } else {
            // The failure picture and its text; the connection window 2000 ms later.
            ASSERT_TRUE(splash == console.startWindows.splash());
            EXPECT_EQ(splash->lblConnect, c.at3000);
            EXPECT_EQ(splash->imageConnect1, 2);
            EXPECT_TRUE(splash->imgConnect1Visible);
            EXPECT_FALSE(splash->imgConnect2Visible);
            EXPECT_FALSE(clock.timer(QStringLiteral("tmrAnim"))->isActive());
            EXPECT_EQ(userValue(QStringLiteral("SUVELO"), QStringLiteral("autoconnect")), QStringLiteral("0"));
            ASSERT_TRUE(f);
            EXPECT_FALSE(f->isVisible());
            clock.advance(1999);
            EXPECT_FALSE(f->isVisible());
            clock.advance(1);
            EXPECT_TRUE(f->isVisible());
            EXPECT_TRUE(f->isEnabled());
            EXPECT_EQ(console.startWindows.splash(), nullptr);
        }
        // In every case, no timer is left running once the timeline ends.
        EXPECT_TRUE(clock.running().isEmpty()) << clock.running().join(QLatin1Char(' ')).toStdString();

        if (f)
            f->imgCroix_Click();
        flushDeletes();
        // Restarts the stopped server on the fixture's port, so the next case can reach it.
        if (c.server == Down) {
            ASSERT_TRUE(sim.start(0, QHostAddress(QHostAddress::LocalHost), port));
        }
        console.host.RadarUZA().Disconnect();
    }
}

// While the automatic connection waits for the server, the two pictures
// alternate every 200 ms.
TEST_F(ConnexionTest, SplashAnimatesWhileConnecting)
{
    writeUserConfig(QStringLiteral("[NET]\r\nServer_name=127.0.0.1\r\n[SUVELO]\r\nautoconnect=1\r\n"));
    // Holding the answer keeps the connection waiting inside the picture request, which is where
    // the animation is seen.
    AcdSim::SessionScript held;
    held.hold = true;
    sim.scriptSessionAnswer(SessionCode::GET_INFOS_ACD_T, held);

    console.startWindows.afficheSplash();
    SplashSequence* splash = console.startWindows.splash();
    QStringList frames;
    // Runs inside the wait for the held picture (the start's own message
    // pump and the session's opening come first).
    std::function<void()> duringWait = [&] {
        // Retries every millisecond until the gate is waiting on a request and exactly one session
        // answer is held.
        if (!console.gate.requestWaiting() || sim.heldSessionAnswers() != 1) {
            QTimer::singleShot(1, duringWait);
            return;
        }
        EXPECT_EQ(splash->lblConnect, QStringLiteral("Connecting..."));
        // Steps from 3000 to 3800 in 200 ms steps, and the two pictures swap on each step: 01, 10,
        // 01, 10.
        for (int i = 0; i < 4; ++i) {
            clock.advance(200);
            frames << QStringLiteral("%1%2").arg(int(splash->imgConnect1Visible)).arg(int(splash->imgConnect2Visible));
        }
        // The splash widget agrees with the last frame: its second picture is hidden.
        frames << QString::number(console.startWindows.splashWindow()->imgConnect2->isVisibleTo(console.startWindows.splashWindow()));
        // Releasing the held answer lets the connection finish once this wait returns.
        sim.releaseSessionAnswers();
    };
    QTimer::singleShot(0, duringWait);
    // Advancing 3000 fires the connection step, and the wait for the held answer runs inside it.
    clock.advance(3000);

    EXPECT_EQ(frames, (QStringList{QStringLiteral("01"), QStringLiteral("10"), QStringLiteral("01"),
                                   QStringLiteral("10"), QStringLiteral("0")}));
    EXPECT_TRUE(console.state.boolConnecte);
    EXPECT_EQ(console.startWindows.splash(), nullptr);
    // Exactly one tick of tmrAnim is recorded at 3200, the first 200 ms after the connection step
    // began.
    EXPECT_EQ(clock.fired().count(QStringLiteral("3200 tmrAnim")), 1);
}
