// The desktop's about box: the version line from the program folder's INI
// files, the installation's side picture, the topmost state fixed when the
// box is created, one box at a time, the shaped outline, the texts; and the
// texts of the preferences window and the about box fitting their controls
// in both languages.

#include "agentdesk/session/desk.h"
#include "agentdesk/session/deskwindows.h"
#include "../deskfixture.h"
#include "recordinput.h"

#include "agentdesk/records/frmapropos.h"
#include "agentdesk/records/frmparametres.h"
#include "agentdesk/session/logonsequence.h"

#include "platform/helplauncher.h"
#include "platform/pinnedfont.h"
#include "textfit.h"

#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>

namespace {

// Every test has its own Desk, windows and AboutBox. SetUp ships both language files, loads
// language 0, and removes the INI files and side picture, so each case creates only the files it
// checks.
class AboutTest : public ::testing::Test {
protected:
    Desk desk;
    DeskWindows windows{desk};

protected:
    void SetUp() override
    {
        desk.session = SessionValues();
        TestEnv::shipToProgramDir(QStringLiteral("tav_lg00.txt"));
        TestEnv::shipToProgramDir(QStringLiteral("tav_lg01.txt"));
        desk.files.chargeLangue(0);
        // The application title comes from the language file under TitreAPP in TAV_8.
        // TheTextsComeFromTheLanguageFile compares both the title label and the window title
        // against it.
        desk.session.titreApp = desk.files.getTexte(QStringLiteral("TitreAPP"), QStringLiteral("TAV_8"));
        for (const char* f : {"config.ini", "tav.ini", "tav_l2.bmp"})
            QFile::remove(TestEnv::programDir() + QLatin1Char('/') + QLatin1String(f));
    }
    // Deletes whichever box is still open; when none is, current() is null and deleting it does
    // nothing.
    void TearDown() override { delete box.current(); }

    // The key the version is read under: the program's name and ".exe".
    static QString cle()
    {
        // For a test program at "/opt/tests/agentdesk_tests", this gives "agentdesk_tests.exe".
        // completeBaseName drops only the last suffix and the folder, and then ".exe" is appended.
        return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() + QStringLiteral(".exe");
    }
    static void ecrit(const char* file, const QString& text)
    {
        TestEnv::writeFile(TestEnv::programDir() + QLatin1Char('/') + QLatin1String(file), TestEnv::ansi(text));
    }
    frm_Apropos& ouvre()
    {
        // Opening always goes through AboutBox::show.
        // OneBoxAtATimeTopmostAsThePreferenceStoodAtItsCreation shows that a second show returns
        // the same widget while it exists.
        box.show();
        return *box.current();
    }
    static QLabel* label(frm_Apropos& b, const char* name) { return b.findChild<QLabel*>(QLatin1String(name)); }

    // The box is declared after desk, so it is built from a Desk that already exists and is
    // destroyed before it.
    AboutBox box{desk};
};

TEST_F(AboutTest, TheVersionLineIsTheValueRecordedForTheProgramsOwnName)
{
    // Cases covered: config.ini is read first; tav.ini is read only when config.ini is absent; a
    // key of another name, an empty value or no file at all leave the version label empty.
    struct Case {
        const char* name;
        const char* file;    // nullptr: no INI file
        QString contents;
        QString version;
    };
    const Case cases[] = {
        {"config.ini holds it", "config.ini", QStringLiteral("[Version]\n%1=5.2.14\n").arg(cle()), QStringLiteral("5.2.14")},
        {"recorded empty", "config.ini", QStringLiteral("[Version]\n%1=\n").arg(cle()), QString()},
        {"missing key", "config.ini", QStringLiteral("[Version]\nTav.exe=9.9\n"), QString()},
        {"tav.ini when there is no config.ini", "tav.ini", QStringLiteral("[Version]\n%1=5.3\n").arg(cle()),
         QStringLiteral("5.3")},
        {"no INI file", nullptr, QString(), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.file)
            ecrit(c.file, c.contents);
        frm_Apropos& b = ouvre();
        EXPECT_EQ(label(b, "lbl_Version")->text(), c.version);
        // The box and both INI files are removed after every case, so the next case opens a new
        // box that reads only its own file.
        delete box.current();
        for (const char* f : {"config.ini", "tav.ini"})
            QFile::remove(TestEnv::programDir() + QLatin1Char('/') + QLatin1String(f));
    }
}

TEST_F(AboutTest, TheTextsComeFromTheLanguageFile)
{
    frm_Apropos& b = ouvre();
    EXPECT_EQ(label(b, "lblTitre")->text(), desk.session.titreApp);
    EXPECT_EQ(b.windowTitle(), desk.session.titreApp);
    EXPECT_EQ(label(b, "lbl_Avertissement")->text(), desk.files.getTexte(QStringLiteral("1091"), QStringLiteral("TAV")));
    EXPECT_EQ(label(b, "lbl_Copyright")->text(), desk.files.getTexte(QStringLiteral("1050"), QStringLiteral("TAV")));
    EXPECT_EQ(label(b, "Lbl_email")->text(), desk.files.getTexte(QStringLiteral("1287"), QStringLiteral("TAV")));
    EXPECT_NE(label(b, "lbl_Avertissement")->text(), QStringLiteral("*"));
    // The numbers come from dividing twips by 15 (1440 twips per inch at 96 pixels per inch): 6600
    // / 15 = 440 and 4875 / 15 = 325.
    EXPECT_EQ(b.size(), QSize(440, 325)); // 6600 x 4875 twips

    // F1: topic 200 of the desktop's help file.
    desk.session.fichierAide = TestEnv::programDir() + QStringLiteral("/Tav_Hp00.chm");
    // The help file is written to the path first, so it exists when F1 is sent.
    TestEnv::writeFile(desk.session.fichierAide, "help");
    QList<HelpLauncher::Request> requests;
    // While helpRecording exists, each help request is passed to the lambda, so the test can read
    // the topic and file that F1 asked for.
    const HelpLauncher::Recording helpRecording([&](const HelpLauncher::Request& r) { requests << r; });
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QCoreApplication::sendEvent(&b, &f1);
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests.first().context, 200);
    EXPECT_EQ(requests.first().file, desk.session.fichierAide);
}

TEST_F(AboutTest, TheInstallationsSidePictureReplacesTheDesignedOne)
{
    // The designed picture's size is taken first, so the later EXPECT_NE can show that the new
    // 30×70 size really comes from the installation's file.
    const QSize dessin = label(ouvre(), "Picture1")->pixmap().size();
    delete box.current();

    // The dark green fill makes the pixel check at (5, 5) prove that the label shows this file's
    // pixels, not just a picture of the same size.
    QImage propre(30, 70, QImage::Format_RGB32);
    propre.fill(Qt::darkGreen);
    ASSERT_TRUE(propre.save(TestEnv::programDir() + QStringLiteral("/tav_l2.bmp"), "BMP"));
    QLabel* picture = label(ouvre(), "Picture1");
    EXPECT_EQ(picture->pixmap().size(), QSize(30, 70));
    EXPECT_EQ(picture->size(), QSize(30, 70)); // sized to its picture
    EXPECT_NE(dessin, QSize(30, 70));
    EXPECT_EQ(picture->pixmap().toImage().pixelColor(5, 5), QColor(Qt::darkGreen));
}

// The stays-on-top hint follows paramAgent.boolTjsVisible as it stood when the box was created.
// Changing the preference later has no effect on a box that is already open.
TEST_F(AboutTest, OneBoxAtATimeTopmostAsThePreferenceStoodAtItsCreation)
{
    desk.session.paramAgent.boolTjsVisible = true;
    frm_Apropos* first = &ouvre();
    EXPECT_TRUE(first->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(first->isVisible());

    // The preference changes: the open box keeps its state; a second
    // opening shows the same box.
    desk.session.paramAgent.boolTjsVisible = false;
    // The box is hidden rather than deleted, so reopening returns the same widget with its old
    // hint, even though the preference is now false.
    first->hide();
    EXPECT_EQ(&ouvre(), first);
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(first->windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    // The cross unloads it; the next opening creates it with the preference
    // of now.
    QLabel* croix = label(*first, "imgCroix");
    // The cross reacts to the button release. The box is gone only after events are pumped, so the
    // unloading finishes through the event loop.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(croix, &release);
    ASSERT_TRUE(MessageLoop::PumpUntil([&] { return box.current() == nullptr; }, 2000));
    // After the unload, a new box is created, and it picks up the preference's current value of
    // false.
    EXPECT_FALSE(ouvre().windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

// The desktop runs on its main bar, which ends the program through its own
// quit sequence: the box's cross closes the box and nothing else.
TEST_F(AboutTest, ItsCrossLeavesTheDesktopRunning)
{
    QLabel* croix = label(ouvre(), "imgCroix");
    // fermetureTermineLeProgramme runs the release and reports whether the program would end. Here
    // it reports false, and the box is unloaded all the same.
    EXPECT_FALSE(fermetureTermineLeProgramme([croix] { relache(croix); }));
    EXPECT_EQ(box.current(), nullptr);
}

TEST_F(AboutTest, TheOutlineIsCutFromTheBackgroundAndTheCrossLightsUnderThePointer)
{
    frm_Apropos& b = ouvre();
    const QRegion mask = b.mask();
    ASSERT_FALSE(mask.isEmpty());
    // The corner pixel at (0, 0) lies outside the shaped mask, while the centre lies inside it.
    EXPECT_FALSE(mask.contains(QPoint(0, 0)));                       // the rounded corner
    EXPECT_TRUE(mask.contains(QPoint(b.width() / 2, b.height() / 2))); // the box

    QLabel* croix = label(b, "imgCroix");
    // At rest the cross has no picture. Entering the cross gives it one, and a move over the box
    // at (50, 200), away from the cross, clears it again, so the box's own move events turn the
    // highlight off.
    EXPECT_TRUE(croix->pixmap().isNull());
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(croix, &enter);
    EXPECT_FALSE(croix->pixmap().isNull());
    QMouseEvent move(QEvent::MouseMove, QPointF(50, 200), QPointF(50, 200), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(&b, &move);
    EXPECT_TRUE(croix->pixmap().isNull());

    // A press of any button anywhere, labels included, moves the box.
    int moves = 0;
    // The hook counts only calls made for the box itself, so the two presses, one per button, must
    // give exactly 2.
    b.startMove = [&](QWidget* w) { moves += w == &b; };
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(200, 100), QPointF(200, 100), button, button,
                          Qt::NoModifier);
        QApplication::sendEvent(&b, &press);
    }
    EXPECT_EQ(moves, 2);
    // The labels let mouse events pass through, which is why a press on a label reaches the box
    // and moves it.
    EXPECT_TRUE(label(b, "lbl_Copyright")->testAttribute(Qt::WA_TransparentForMouseEvents));
}

// ---------------------------------------------------------------------------
// Texts that fit

class RecordsTextFit : public DeskFixture {};

TEST_F(RecordsTextFit, ThePreferencesAndAboutTextsFitInEveryLanguage)
{
    // The pinned font keeps the overflow measurements the same on every machine.
    ASSERT_EQ(QFontInfo(QApplication::font()).family(), PinnedFont::family());
    TestEnv::shipToProgramDir(QStringLiteral("tav_lg01.txt"));
    desk.session.boolVersion800 = true;
    for (const int langue : {0, 1}) {
        SCOPED_TRACE(langue);
        desk.files.chargeLangue(langue);
        desk.session.titreApp = desk.files.getTexte(QStringLiteral("TitreAPP"), QStringLiteral("TAV_8"));
        desk.session.adresseServeur = QStringLiteral("192.168.100.200");
        // A frameless 894×45 widget serves as the parent handed to the preferences window.
        QWidget bar(nullptr, Qt::FramelessWindowHint);
        bar.setGeometry(10, 10, 894, 45);
        PreferencesDesk hooks;
        hooks.control = [this]() -> RadarUZA& { return control(); };
        frmParametres preferences(desk, &bar, hooks);
        // The preferences are read before the window is shown, so the controls hold their read
        // values when they are measured.
        preferences.getParametres();
        preferences.show();
        frm_Apropos about(desk);
        about.show();
        // Pumping for 30 ms lets the layout and show events settle before the texts are measured.
        MessageLoop::PumpFor(30);
        EXPECT_EQ(TextFit::overflowingTexts(&preferences), QStringList()) << "preferences";
        EXPECT_EQ(TextFit::overflowingTexts(&about), QStringList()) << "about";
    }
}

} // namespace
