// The wait splash: its look, its texts from the language file and the
// version file, and its timer that loads the main window while it shows;
// then the manager's start-up with its own windows from the dialog to the
// main menu.

#include "languagefixture.h"

#include "statmanager/common/fdemar.h"
#include "statmanager/common/frmicon32.h"
#include "statmanager/menutargets.h"
#include "statmanager/startupwindows.h"

#include "platform/twips.h"

#include "textfit.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

using namespace StatTest;

namespace {

// The splash as its timer's load found it.
struct SplashSeen {
    // Stays false when the load callback finds no visible splash.
    bool shown = false;
    QString waitText;
    QString version;
    // Texts that TextFit reports as not fitting their widgets; empty when everything fits.
    QStringList overflowing;
};

// First visible top-level window named "Fdemar"; null once the splash has closed.
QWidget* splashWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("Fdemar") && w->isVisible())
            return w;
    return nullptr;
}

// The callback runs as the splash's timed load while it is shown, and records what it finds.
// showSplash returns only after the splash has closed, so capturing seen by reference is sound.
SplashSeen showSplash(const LanguageFile& language)
{
    SplashSeen seen;
    Fdemar::showSplash(kManagerSplash, language, [&seen] {
        QWidget* splash = splashWindow();
        if (!splash)
            return;
        seen.shown = true;
        seen.waitText = splash->findChild<QLabel*>(QStringLiteral("Label1"))->text();
        seen.version = splash->findChild<QLabel*>(QStringLiteral("lbl_Version"))->text();
        seen.overflowing = TextFit::overflowingTexts(splash);
    });
    return seen;
}

// The key of this program's version: its file name with ".exe".
QString versionKey()
{
    // completeBaseName drops only the last suffix, so a binary named name.exe gives "name.exe" and
    // one named name also gives "name.exe".
    return QFileInfo(QApplication::applicationFilePath()).completeBaseName() + QStringLiteral(".exe");
}

} // namespace

// Removes the version files the cases write beside the program, so they do not reach other tests,
// before the base teardown.
class Splash : public LanguageTest {
protected:
    void TearDown() override
    {
        QFile::remove(programFile(QStringLiteral("tav.ini")));
        QFile::remove(programFile(QStringLiteral("config.ini")));
        LanguageTest::TearDown();
    }
};

// Inside the load, the splash must have the size converted from its twips constants and be centred
// on the primary screen's free area. It must also be frameless, not a tool window, modal, with a
// 50 ms timer and the wait pointer. After it returns, the splash is closed and no override pointer
// is left.
TEST_F(Splash, LoadsTheMainWindowWhileShownThenCloses)
{
    putLanguageFile(kFrench);
    runningIn(QStringLiteral("0"));
    struct {
        QRect geometry;
        Qt::WindowFlags flags;
        bool modal = false;
        int interval = 0;
        int pointer = -1;
    } seen;
    Fdemar::showSplash(kManagerSplash, settings.texts, [&seen] {
        QWidget* splash = splashWindow();
        ASSERT_NE(splash, nullptr);
        seen.geometry = splash->geometry();
        seen.flags = splash->windowFlags();
        seen.modal = QApplication::activeModalWidget() == splash;
        seen.interval = splash->findChild<QTimer*>(QStringLiteral("Timer1"))->interval();
        seen.pointer = QApplication::overrideCursor() ? int(QApplication::overrideCursor()->shape()) : -1;
    });
    EXPECT_EQ(seen.geometry.size(), QSize(Twips::toPixels(Fdemar::kWidth), Twips::toPixels(Fdemar::kHeight)));
    const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
    // Up to 2 pixels of Manhattan distance are allowed for rounding when a size is odd.
    EXPECT_LE((seen.geometry.center() - centre).manhattanLength(), 2);
    EXPECT_TRUE(seen.flags.testFlag(Qt::FramelessWindowHint));
    EXPECT_FALSE(seen.flags.testFlag(Qt::Tool)); // its own task-bar entry
    EXPECT_TRUE(seen.modal);
    EXPECT_EQ(seen.interval, 50);
    EXPECT_EQ(seen.pointer, int(Qt::WaitCursor));
    // Closed, and the pointer as it was before.
    EXPECT_EQ(splashWindow(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// A red 32×32 ICO is written as stat16.ico. Only the agents' splash takes it, both for its own
// icon and for frmIcon32's, as checked by the centre pixel of the 16-pixel image.
TEST_F(Splash, TheAgentsSplashTakesTheProgramIconWhenItLoads)
{
    putLanguageFile(kFrench);
    runningIn(QStringLiteral("0"));
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(programFile(QStringLiteral("stat16.ico")), "ICO"));
    frmIcon32()->setWindowIcon(QIcon());
    const struct {
        const SplashProgram* program;
        bool iconTaken;
    } cases[] = {{&kManagerSplash, false}, {&kAgentsSplash, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.iconTaken);
        // Cleared before each case so the icon set by an earlier case cannot pass a later one.
        frmIcon32()->setWindowIcon(QIcon());
        bool splashIcon = false;
        Fdemar::showSplash(*c.program, settings.texts, [&splashIcon] {
            if (QWidget* splash = splashWindow())
                splashIcon = !splash->windowIcon().pixmap(16).toImage().isNull()
                             && splash->windowIcon().pixmap(16).toImage().pixelColor(8, 8) == Qt::red;
        });
        EXPECT_EQ(splashIcon, c.iconTaken);
        EXPECT_EQ(!frmIcon32()->windowIcon().isNull(), c.iconTaken);
    }
    QFile::remove(programFile(QStringLiteral("stat16.ico")));
}

// The wait text comes from the language file and is "*" when [Mess] M2 is missing. The version is
// read from config.ini and, when that file is missing, from tav.ini. When config.ini lacks this
// program's key, or neither file exists, the version is empty.
TEST_F(Splash, WaitTextFromTheLanguageFileAndVersionFromTheProgramFolder)
{
    const struct {
        const char* what;
        int languageFile;
        QByteArray configIni; // empty: none
        QByteArray tavIni;
        QString waitText;
        QString version;
    } cases[] = {
        {"French, version from config.ini", kFrench, "[Version]\r\n@=2.4.1\r\n", "[Version]\r\n@=9.9\r\n",
         "VEUILLEZ  PATIENTER", "2.4.1"},
        {"English, version from tav.ini when config.ini is missing", kEnglish, {}, "[Version]\r\n@=3.0\r\n",
         "PLEASE  WAIT", "3.0"},
        {"no [Mess] M2, no config.ini or tav.ini", kGerman, {}, {}, "*", ""},
        {"config.ini without this program's key", kFrench, "[Version]\r\nstat.exe=1.0.0\r\n", {},
         "VEUILLEZ  PATIENTER", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clearProgramFolder();
        putLanguageFile(c.languageFile);
        runningIn(QString::number(c.languageFile));
        // In each template "@" becomes versionKey(), so the key names this test binary; an empty
        // template means the file is absent.
        for (const auto& [name, bytes] : {std::pair{"config.ini", c.configIni}, std::pair{"tav.ini", c.tavIni}}) {
            QFile::remove(programFile(QLatin1String(name)));
            if (!bytes.isEmpty())
                TestEnv::writeFile(programFile(QLatin1String(name)), QByteArray(bytes).replace("@", versionKey().toLatin1()));
        }

        const SplashSeen seen = showSplash(settings.texts);

        EXPECT_TRUE(seen.shown);
        EXPECT_EQ(seen.waitText, c.waitText);
        EXPECT_EQ(seen.version, c.version);
    }
}

TEST_F(Splash, TextsFitInBothLanguages)
{
    // A long four-part version makes sure the version label also fits its width.
    TestEnv::writeFile(programFile(QStringLiteral("config.ini")),
                       "[Version]\r\n" + versionKey().toLatin1() + "=10.12.2026.1234\r\n");
    for (const int language : {kFrench, kEnglish}) {
        SCOPED_TRACE(language);
        putLanguageFile(language);
        runningIn(QString::number(language));
        const SplashSeen seen = showSplash(settings.texts);
        EXPECT_TRUE(seen.shown);
        EXPECT_EQ(seen.overflowing, QStringList());
    }
}

// The manager's own windows, from the address dialog through the splash to
// the main menu the splash loaded.
TEST_F(Splash, StartUpShowsTheMainMenuTheSplashLoaded)
{
    putLanguageFile(kFrench);
    // Both files are placed so the dialog's language list can offer a second entry; choosing index
    // 1 must save language "1".
    putLanguageFile(kEnglish);
    StandInMenuTargets targets;
    ManagerStartupWindows managerWindows(targets, {});
    // Runs once the dialog's modal loop has started: it picks language 1, enters the loopback
    // address and presses OK.
    QTimer::singleShot(0, [] {
        auto* form = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->objectName(), QStringLiteral("frmSaisieIP"));
        form->findChild<QComboBox*>(QStringLiteral("cmbLangue"))->setCurrentIndex(1);
        form->findChild<QLineEdit*>(QStringLiteral("txtIP"))->setText(QStringLiteral("127.0.0.1"));
        form->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
    });
    Demarrage startup(settings, managerWindows);

    // Port 1 on loopback refuses at once: the main menu warns and works locally.
    MessageBoxScript boxes;
    // Main returns once the main menu that the splash loaded is shown, even though the server
    // refused the connection.
    EXPECT_EQ(startup.Main(QStringLiteral("/HTTP:0 /FPORT:1")), StartupOutcome::MainMenuShown);

    EXPECT_EQ(settings.transfer->TransferSettings.ftpHost, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(readLangue(), QStringLiteral("1"));
    ASSERT_NE(managerWindows.mainMenu(), nullptr);
    EXPECT_EQ(managerWindows.mainMenu()->objectName(), QStringLiteral("FSupVis"));
    EXPECT_TRUE(managerWindows.mainMenu()->isVisible());
    EXPECT_EQ(splashWindow(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // Closed here so the menu, which holds this test's settings and targets, does not outlive
    // them.
    managerWindows.mainMenu()->close();
}
