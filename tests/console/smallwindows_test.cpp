// The tray miniature and the about box.

#include "consolefixture.h"
#include "sentevents.h"

#include "console/frmapropos.h"
#include "console/frmpopup.h"

#include "platform/helplauncher.h"
#include "platform/twips.h"
#include "platform/windowsystem.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>

namespace {

// The fixture shared by the miniature and about-box tests: each test gets a console that has
// already started, with the languages shipped and a version entry in the program folder's
// config.ini.
class SmallWindowsTest : public ConsoleTest {
protected:
    void SetUp() override
    {
        ConsoleTest::SetUp();
        shipLanguages();
        // The version written here is what the popup title ("Superviseur 4.2.7") and the about
        // box's version label are expected to show.
        TestEnv::writeFile(TestEnv::programDir() + QStringLiteral("/config.ini"),
                           TestEnv::ansi(QStringLiteral("[Version]\nsuvelo.exe=4.2.7\n")));
        // The stepped clock must be set before Main so that the console's timers run on it; the
        // hide-delay test then moves time forward only through advance.
        console.setClock(clock);
        // A fatal failure here ends SetUp, and gtest then skips the test body, so no test runs
        // against a console that did not start.
        ASSERT_EQ(console.Main(QString(), kScreen), ConsoleOutcome::Started);
    }

    SteppedClock clock;
    Suvelo console;
};

} // namespace

using TrayMiniature = SmallWindowsTest;
using AboutBox = SmallWindowsTest;
using TrayMiniatureBeforeStart = ConsoleTest;

TEST_F(TrayMiniature, TitledWithTheVersionAndPlacedOnTheTaskbarAtTheRightEdge)
{
    frmPopup popup(console);
    EXPECT_EQ(popup.lblTitre->text(), QStringLiteral("Superviseur 4.2.7"));
    EXPECT_EQ(popup.windowTitle(), popup.lblTitre->text());
    EXPECT_FALSE(popup.isVisible());
    // 3000 by 1500 twips, turned into pixels, gives the popup a fixed size, so the edges checked
    // below depend only on where Affiche puts it.
    popup.resize(Twips::toPixels(3000), Twips::toPixels(1500));
    // The taskbar rectangle is 728 pixels tall from y 0, and the popup's bottom edge is expected
    // at exactly 728 while its right edge meets the primary screen's width.
    console.state.hWndBarreTaches = QRect(0, 0, 1024, 728);
    popup.Affiche();
    EXPECT_TRUE(popup.isVisible());
    const int screenWidth = QGuiApplication::primaryScreen()->geometry().width();
    EXPECT_EQ(popup.x() + popup.width(), screenWidth);
    EXPECT_EQ(popup.y() + popup.height(), 728);
}

// The program makes the miniature before the start loads the language: its
// title comes from the language loaded by the time it first shows.
TEST_F(TrayMiniatureBeforeStart, ShowsTheTitleOfTheLanguageLoadedSince)
{
    shipLanguages();
    TestEnv::writeFile(TestEnv::programDir() + QStringLiteral("/config.ini"),
                       TestEnv::ansi(QStringLiteral("[Version]\nsuvelo.exe=4.2.7\n")));
    SteppedClock clock;
    Suvelo console;
    console.setClock(clock);
    // The popup is built before Main loads any language, so a correct title after Affiche shows
    // that the title is read when the popup is shown, not when it is built.
    frmPopup popup(console);
    ASSERT_EQ(console.Main(QString(), kScreen), ConsoleOutcome::Started);
    popup.Affiche();
    EXPECT_EQ(popup.lblTitre->text(), QStringLiteral("Superviseur 4.2.7"));
    EXPECT_EQ(popup.windowTitle(), popup.lblTitre->text());
}

TEST_F(TrayMiniature, HidesTwoSecondsAfterTheLastMoveAndAtOnceWhenDisconnected)
{
    frmPopup popup(console);
    // The cell model image is 255 twips square, converted to pixels.
    EXPECT_EQ(popup.imgCelluleModele()->size(), QSize(Twips::toPixels(255), Twips::toPixels(255)));
    // A miniature as the main window adds it.
    auto* cellule = new QLabel(popup.fenetre());

    // While connected, a mouse move restarts the close delay instead of hiding the popup at once.
    console.state.boolConnecte = true;
    popup.Affiche();
    // Timeline: shown at 0, a move on a child label at 1500 and a move on the popup at 3000 each
    // restart the 2000 ms delay, so the popup is still visible at 4999 and hidden at 5000.
    clock.advance(1500);
    sendMouse(cellule, QEvent::MouseMove);
    clock.advance(1500);
    sendMouse(&popup, QEvent::MouseMove);
    clock.advance(1999);
    EXPECT_TRUE(popup.isVisible());
    clock.advance(1);
    EXPECT_FALSE(popup.isVisible());
    // Once the close delay has fired, tmrClose is no longer among the clock's running timers.
    EXPECT_FALSE(clock.running().contains(QStringLiteral("tmrClose")));

    // Shown again, then a move while disconnected.
    popup.Affiche();
    console.state.boolConnecte = false;
    // While disconnected, a move on the title label hides the popup at once, and tmrClose is not
    // started.
    sendMouse(popup.lblTitre, QEvent::MouseMove);
    EXPECT_FALSE(popup.isVisible());
    EXPECT_FALSE(clock.running().contains(QStringLiteral("tmrClose")));
}

TEST_F(AboutBox, ShowsTheConsolesTextsAndMarksAModalWindowOpen)
{
    bool closed = false;
    {
        // Made on the heap with no parent because the box is expected to delete itself when
        // closed; the destroyed connection records that it did.
        auto* box = new frmAPropos(console, false);
        QObject::connect(box, &QObject::destroyed, [&] { closed = true; });
        // Building the box alone raises the modal flag, before it is shown.
        EXPECT_TRUE(console.state.boolFenetreModale);
        auto text = [&](const char* name) { return box->findChild<QLabel*>(QLatin1String(name))->text(); };
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Superviseur"));
        EXPECT_EQ(text("lblTitre"), QStringLiteral("Superviseur"));
        EXPECT_EQ(text("lbl_Version"), QStringLiteral("4.2.7"));
        EXPECT_EQ(text("lbl_Copyright"), console.files.getTexte(QStringLiteral("Copyright"), QStringLiteral("ABOUT")));
        EXPECT_EQ(text("lbl_Avertissement"), console.files.getTexte(QStringLiteral("lblAvertissement"), QStringLiteral("SUVELO_8")));
        EXPECT_EQ(text("Lbl_email"), console.files.getTexte(QStringLiteral("lblEmail"), QStringLiteral("SUVELO_8")));
        // getTexte gives "*" for a missing key, so these checks catch a text read from the wrong
        // section or key.
        for (const char* name : {"lbl_Copyright", "lbl_Avertissement", "Lbl_email"})
            EXPECT_NE(text(name), QStringLiteral("*")) << name;
        // 6600 by 4875 twips, converted to pixels.
        EXPECT_EQ(box->size(), QSize(Twips::toPixels(6600), Twips::toPixels(4875)));
        // With false as the second argument the box is not topmost; the side-picture test passes
        // true and expects the hint.
        EXPECT_FALSE(box->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        box->show();
        EXPECT_TRUE(console.state.boolFenetreModale);
        // The cross lights under the pointer and goes out over the
        // background; a click on it closes the box.
        auto* croix = box->findChild<QLabel*>(QStringLiteral("imgCroix"));
        sendMouse(croix, QEvent::MouseMove);
        // Over the cross the label holds a pixmap; over the background it is cleared.
        EXPECT_FALSE(croix->pixmap().isNull());
        sendMouse(box, QEvent::MouseMove);
        EXPECT_TRUE(croix->pixmap().isNull());
        sendMouse(croix, QEvent::MouseButtonPress, Qt::LeftButton);
        sendMouse(croix, QEvent::MouseButtonRelease, Qt::LeftButton);
        EXPECT_FALSE(box->isVisible());
        EXPECT_FALSE(console.state.boolFenetreModale);
        // Deferred deletes are flushed here so that destroyed fires before the scope ends.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(closed);
}

TEST_F(AboutBox, SidePictureFromTheProgramFolderWhenPresent)
{
    // Both branches run: without the file the side label still holds some pixmap, and with the
    // file its pixmap has the file's size.
    for (bool present : {false, true}) {
        const QString file = TestEnv::programDir() + QStringLiteral("/suvelo_l2.bmp");
        QFile::remove(file);
        if (present) {
            // The 37 by 53 size is what tells the file's picture apart from the one shown when the
            // file is absent.
            QImage picture(37, 53, QImage::Format_RGB32);
            picture.fill(Qt::darkGreen);
            ASSERT_TRUE(picture.save(file, "BMP"));
        }
        frmAPropos box(console, true);
        const QLabel* side = box.findChild<QLabel*>(QStringLiteral("Picture1"));
        ASSERT_FALSE(side->pixmap().isNull());
        EXPECT_EQ(side->pixmap().size() == QSize(37, 53), present);
        EXPECT_TRUE(box.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    }
}

TEST_F(AboutBox, HelpAtTopic100AndTheMoveByItsBackgroundTitleAndWarning)
{
    const QString help = TestEnv::programDir() + QStringLiteral("/Svl_Hp00.chm");
    TestEnv::writeFile(help, "help");
    QList<HelpLauncher::Request> asked;
    // While this Recording lives, each help request is collected into asked.
    const HelpLauncher::Recording helpRecording([&](const HelpLauncher::Request& r) { asked << r; });
    console.state.fichierAide = help;
    frmAPropos box(console, false);
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QCoreApplication::sendEvent(&box, &f1);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked.first().context, 100);

    // Of the three presses (background, version label, cross), exactly one leads to a
    // window-system call.
    WindowSystem::Recording recording;
    sendMouse(&box, QEvent::MouseButtonPress, Qt::LeftButton);
    sendMouse(box.findChild<QLabel*>(QStringLiteral("lbl_Version")), QEvent::MouseButtonPress, Qt::LeftButton);
    sendMouse(box.findChild<QLabel*>(QStringLiteral("imgCroix")), QEvent::MouseButtonPress, Qt::LeftButton);
    EXPECT_EQ(recording.calls().size(), 1);
}
