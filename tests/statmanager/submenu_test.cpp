// The ACD submenu and the about window, opened from the main menu; and the
// texts of the three windows fitting their controls in both languages.

#include "menufixture.h"

#include "statmanager/fconfig.h"
#include "statmanager/fmenuhvo.h"
#include "statmanager/frmapropos.h"
#include "statmanager/managermenutargets.h"
#include "statmanager/menulook.h"

#include "platform/helplauncher.h"
#include "platform/twips.h"

#include "textfit.h"

#include <QTest>
#include <QTimer>

#include <memory>

using namespace StatTest;

namespace {

// What the about window showed when it opened.
struct AboutSeen {
    // The about dialog's window title.
    QString title;
    QStringList labels; // name, version, web, notice, copyright
    // The Picture1 label's pixmap, converted to an image for comparing.
    QImage picture;
    // The texts TextFit reports as not fitting their controls while the dialog was open.
    QStringList overflowing;
};

// Opens the about window from the main menu's entry and closes it with Escape.
AboutSeen openAbout(QWidget* menu)
{
    AboutSeen seen;
    // Queued before the click: the about dialog runs modally inside click(), so this fires inside
    // the dialog's loop and reads it while open.
    QTimer::singleShot(0, [&] {
        auto* about = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // With no modal dialog active, seen stays empty and the test's expectations fail on it.
        if (!about)
            return;
        seen.title = about->windowTitle();
        for (const char* name : {"lbl_NomApplication", "lbl_Version", "Lbl_email", "lbl_Avertissement", "lbl_Copyright"})
            seen.labels << about->findChild<QLabel*>(QLatin1String(name))->text();
        seen.picture = about->findChild<QLabel*>(QStringLiteral("Picture1"))->pixmap().toImage();
        seen.overflowing = TextFit::overflowingTexts(about);
        // Escape closes the dialog, which lets click() return with seen filled.
        QTest::keyClick(about->findChild<QPushButton*>(QStringLiteral("cmd_Ok")), Qt::Key_Escape);
    });
    menu->findChild<QPushButton*>(QStringLiteral("Boutons%1").arg(kAboutEntry))->click();
    return seen;
}

} // namespace

class Submenu : public MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        // A local tree with one day of Sta files, which the menus find through the data folder set
        // below.
        StatGen::Options tree;
        tree.layout = StatGen::Layout::Local;
        tree.root = data.path();
        tree.first = tree.last = QDate(2024, 1, 5);
        tree.kinds = {StatGen::FileKind::Sta};
        ASSERT_TRUE(StatGen::generate(tree));
        settings.dataFolder = data.path();
        // Removes the optional submenu background and about picture, so each test starts with
        // neither.
        for (const char* name : {"stat_f2.bmp", "stat_l3.bmp"})
            QFile::remove(programFile(QLatin1String(name)));
    }

    // Clicks the main menu's ACD entry, lets events run, and returns the visible FMenuHVO, or null
    // when none opened.
    FMenuHVO* openSubmenu(FSupVis* menu)
    {
        button(menu, kAcdEntry)->click();
        MessageLoop::DoEvents();
        return static_cast<FMenuHVO*>(visibleWindow("FMenuHVO"));
    }

    // Owns the local data folder for the whole test; it is removed when the fixture ends.
    QTemporaryDir data;
};

TEST_F(Submenu, ClosingFromTheTitleBarIsTheBackEntry)
{
    // Both ways of closing must give the same result: submenu gone, main menu back.
    for (const bool fromTitleBar : {false, true}) {
        SCOPED_TRACE(fromTitleBar);
        FSupVis* menu = openMainMenu();
        FMenuHVO* submenu = openSubmenu(menu);
        ASSERT_NE(submenu, nullptr);
        EXPECT_FALSE(menu->isVisible());
        // Marks the main menu's wait label so the test can see it emptied when the submenu closes.
        menu->findChild<QLabel*>(QStringLiteral("Label2"))->setText(QStringLiteral("wait"));
        // The guarded pointer turns null when the submenu is deleted, without a dangling pointer.
        QPointer<FMenuHVO> alive(submenu);

        if (fromTitleBar)
            submenu->close();
        else
            button(submenu, FMenuHVO::kBackEntry)->click();
        MessageLoop::DoEvents();

        EXPECT_TRUE(alive.isNull());
        EXPECT_TRUE(menu->isVisible());
        EXPECT_EQ(labelText(menu, "Label2"), QString());
        menu->close();
    }
}

TEST_F(Submenu, EntriesOpenTheViewersAndTheAutomaticPrintingWindows)
{
    FSupVis* menu = openMainMenu();
    FMenuHVO* submenu = openSubmenu(menu);
    ASSERT_NE(submenu, nullptr);
    EXPECT_EQ(submenu->windowTitle(), QStringLiteral("ACD statistics (agents and groups)"));
    // Index, label name, and the text that both the label and the button's tooltip must show;
    // index order differs from the display order.
    const std::tuple<int, const char*, const char*> entries[] = {
        {1, "Label1", "Agent statistics"},
        {3, "Label3", "Automatic printing of agent statistics"},
        {0, "Label0", "Group statistics"},
        {2, "Label2", "Automatic printing of group statistics"},
        {FMenuHVO::kBackEntry, "lblRetour", "Back to the main menu"},
    };
    for (const auto& [index, label, text] : entries) {
        EXPECT_EQ(labelText(submenu, label), QString::fromUtf8(text));
        EXPECT_EQ(button(submenu, index)->toolTip(), QString::fromUtf8(text));
    }

    // Each entry hides the submenu while its window is open, and closing
    // that window shows the submenu again, not the main menu.
    for (int index : {0, 1, 2, 3}) {
        SCOPED_TRACE(index);
        button(submenu, index)->click();
        // The window opened by the fixture's menu targets for each entry.
        QWidget* opened = visibleWindow("StandIn");
        ASSERT_NE(opened, nullptr);
        EXPECT_FALSE(submenu->isVisible());
        EXPECT_FALSE(menu->isVisible());
        opened->close();
        MessageLoop::DoEvents();
        EXPECT_TRUE(submenu->isVisible());
        EXPECT_FALSE(menu->isVisible());
    }
    // Entries 0 to 3 asked the targets, in order, for groups, agents, automatic printing of
    // groups, then of agents.
    EXPECT_EQ(targets.requests, (QStringList{QStringLiteral("groups"), QStringLiteral("agents"),
                                             QStringLiteral("autoprint-groups"), QStringLiteral("autoprint-agents")}));
}

TEST_F(Submenu, InTheProgramTheAutomaticPrintingEntriesOpenTheirWindows)
{
    ManagerMenuTargets program;
    // Built with the real menu targets instead of the fixture's, so the actual automatic-printing
    // windows open.
    auto* menu = new FSupVis(settings, program, {});
    menu->show();
    FMenuHVO* submenu = openSubmenu(menu);
    ASSERT_NE(submenu, nullptr);
    // Entry 2 opens the group window and entry 3 the agent window.
    const std::pair<int, const char*> entries[] = {{2, "FImpAutoGrp"}, {3, "FImpAutoAgt"}};
    for (const auto& [index, name] : entries) {
        SCOPED_TRACE(name);
        button(submenu, index)->click();
        MessageLoop::DoEvents();
        QWidget* window = visibleWindow(name);
        ASSERT_NE(window, nullptr);
        EXPECT_FALSE(submenu->isVisible());
        EXPECT_FALSE(menu->isVisible());
        window->close();
        MessageLoop::DoEvents();
        EXPECT_TRUE(submenu->isVisible());
        EXPECT_FALSE(menu->isVisible());
    }
    submenu->close();
    menu->close();
}

TEST_F(Submenu, InTheProgramTheMainMenuOpensTheConfigurationAndExportWindows)
{
    ManagerMenuTargets program;
    // Turns on the main menu's configuration entry.
    settings.configButton = QStringLiteral("1");
    QString pleaseWait;
    FSupVis* menu = nullptr;
    // Runs when the configuration form opens: reads the menu's wait label while the form is up,
    // then cancels; menu is captured by reference and assigned before the click.
    auto driving = std::make_unique<FConfig::Driving>([&](FConfig& form) {
        pleaseWait = labelText(menu, "Label2");
        form.findChild<QPushButton*>(QStringLiteral("Bouton_1"))->click(); // Cancel
    });
    menu = new FSupVis(settings, program, {});
    menu->show();
    button(menu, kConfigEntry)->click();
    // Destroys the driving hook before the rest of the test.
    driving.reset();
    // The wait text, with its two spaces, is shown while the configuration form is open and
    // emptied after.
    EXPECT_EQ(pleaseWait, QStringLiteral("PLEASE  WAIT"));
    EXPECT_EQ(labelText(menu, "Label2"), QString());
    EXPECT_TRUE(menu->isVisible());
    menu->close();

    // The export entry, in server mode.
    StatGen::Options tree;
    // A server tree with CSV files on the FTP root, served over loopback, so the export entry
    // works in server mode.
    tree.layout = StatGen::Layout::Server;
    tree.root = root;
    tree.first = tree.last = QDate(2024, 1, 5);
    tree.kinds = {StatGen::FileKind::Csv};
    ASSERT_TRUE(StatGen::generate(tree));
    LoopbackFtpServer server;
    ASSERT_TRUE(server.start(root, TransferTest::kUser, TransferTest::kPassword));
    TransferTest::useFtp(*settings.transfer, server.port());
    menu = new FSupVis(settings, program, {});
    menu->show();
    button(menu, kExportEntry)->click();
    MessageLoop::DoEvents();
    QWidget* exportWindow = visibleWindow("frmExport");
    ASSERT_NE(exportWindow, nullptr);
    EXPECT_FALSE(menu->isVisible());
    exportWindow->close();
    MessageLoop::DoEvents();
    EXPECT_TRUE(menu->isVisible());
    menu->close();
}

TEST_F(Submenu, BothMenusKeepTheirOuterSizeWithinTheCap)
{
    FSupVis* menu = openMainMenu();
    // The caps are in twips, converted to pixels for comparing with frame sizes.
    const int maxWidth = Twips::toPixels(MenuLook::kMaxOuterWidth);
    const int maxHeight = Twips::toPixels(MenuLook::kMaxOuterHeight);
    // Asks for 80 and 60 pixels more than the cap; the frame must stay within it.
    menu->resize(maxWidth + 80, maxHeight + 60);
    MessageLoop::DoEvents();
    EXPECT_LE(menu->frameGeometry().width(), maxWidth);
    EXPECT_LE(menu->frameGeometry().height(), maxHeight);
    menu->resize(200, 150); // smaller sizes are kept
    MessageLoop::DoEvents();
    EXPECT_EQ(menu->size(), QSize(200, 150));

    // The submenu is capped the same way.
    FMenuHVO* submenu = openSubmenu(menu);
    ASSERT_NE(submenu, nullptr);
    submenu->resize(maxWidth + 80, maxHeight + 60);
    MessageLoop::DoEvents();
    EXPECT_LE(submenu->frameGeometry().width(), maxWidth);
    EXPECT_LE(submenu->frameGeometry().height(), maxHeight);
}

TEST_F(Submenu, F1OpensTheHelpOnEachMenusTopic)
{
    settings.helpFile = programFile(QStringLiteral("Sta_Hp01.chm"));
    // Help counts as available and the file exists, so F1 asks for a launch.
    settings.helpAvailable = 1;
    TestEnv::writeFile(settings.helpFile, "help");
    QList<HelpLauncher::Request> requests;
    // Records each help launch instead of starting a viewer.
    const HelpLauncher::Recording helpRecording([&](const HelpLauncher::Request& r) { requests << r; });
    FSupVis* menu = openMainMenu();
    QTest::keyClick(menu, Qt::Key_F1);
    FMenuHVO* submenu = openSubmenu(menu);
    ASSERT_NE(submenu, nullptr);
    QTest::keyClick(submenu, Qt::Key_F1);
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0].file, settings.helpFile);
    // Each menu asks for its own context: 200 from the main menu, 280 from the submenu.
    EXPECT_EQ(requests[0].context, 200);
    EXPECT_EQ(requests[1].context, 280);
}

TEST_F(Submenu, TheBackgroundPictureIsOptional)
{
    MessageBoxScript boxes;
    FSupVis* menu = openMainMenu();
    FMenuHVO* plain = openSubmenu(menu);
    ASSERT_NE(plain, nullptr);
    // Without stat_f2.bmp the background is not filled, and the submenu takes the main menu's
    // icon.
    EXPECT_FALSE(plain->autoFillBackground());
    EXPECT_EQ(plain->windowIcon().cacheKey(), menu->windowIcon().cacheKey());
    plain->close();

    // A 40 by 40 dark cyan bitmap written as stat_f2.bmp becomes the submenu's background.
    QImage picture(40, 40, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    ASSERT_TRUE(picture.save(programFile(QStringLiteral("stat_f2.bmp")), "BMP"));
    FMenuHVO* pictured = openSubmenu(menu);
    ASSERT_NE(pictured, nullptr);
    EXPECT_TRUE(pictured->autoFillBackground());
    // The window brush's texture is the saved bitmap, checked by its top-left pixel.
    EXPECT_EQ(pictured->palette().brush(QPalette::Window).texture().toImage().pixelColor(0, 0), QColor(Qt::darkCyan));
    // Neither opening raised a message box.
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(Submenu, TheAboutWindowShowsTheLanguageTextsAndThePicture)
{
    FSupVis* menu = openMainMenu();
    const AboutSeen seen = openAbout(menu);
    EXPECT_EQ(seen.title, QStringLiteral("Q.R.N Statistics"));
    ASSERT_EQ(seen.labels.size(), 5);
    EXPECT_EQ(seen.labels[0], QStringLiteral("Q.R.N Statistics"));
    // The version label holds the same text ReadIniVersion gives for an empty argument.
    EXPECT_EQ(seen.labels[1], ReadIniVersion(QString()));
    EXPECT_EQ(seen.labels[2], GetUiText(settings.texts, QStringLiteral("ABOUT"), QStringLiteral("Web")));
    // SetUp removed stat_l3.bmp, so the built-in picture is shown.
    EXPECT_EQ(seen.picture, frm_Apropos::builtInPicture().toImage());
    // Escape closed the about window, and the main menu stayed visible.
    EXPECT_EQ(visibleWindow("frm_Apropos"), nullptr);
    EXPECT_TRUE(menu->isVisible());
}

TEST_F(Submenu, TheAboutWindowCopesWithMissingKeysAndAnUnreadablePicture)
{
    // A language file without [ABOUT], and a picture file that is no picture.
    TestEnv::writeFile(programFile(QStringLiteral("ihm_lg09.txt")),
                       TestEnv::ansi(QStringLiteral("[LANGID]\n1=1033\n[LANG]\nLANG=Bare\n[Bouton]\nOK=OK\n")));
    // A language file with no [ABOUT] section, so every about key is missing.
    settings.texts = LoadLanguageFile(programFile(QStringLiteral("ihm_lg09.txt")));
    // Begins with "BM" but is not a valid bitmap, so it cannot be read as one.
    TestEnv::writeFile(programFile(QStringLiteral("stat_l3.bmp")), "BM not a picture");
    FSupVis* menu = openMainMenu();

    const AboutSeen seen = openAbout(menu);

    QFile::remove(programFile(QStringLiteral("ihm_lg09.txt")));
    // A missing key shows as "*", in the title as in the labels; only the version keeps its value.
    EXPECT_EQ(seen.title, QStringLiteral("*"));
    const QString star = QStringLiteral("*");
    EXPECT_EQ(seen.labels, (QStringList{star, ReadIniVersion(QString()), star, star, star}));
    // The unreadable file falls back to the built-in picture.
    EXPECT_EQ(seen.picture, frm_Apropos::builtInPicture().toImage());

    // A readable one replaces the built-in picture.
    QImage own(60, 120, QImage::Format_RGB32);
    own.fill(Qt::darkRed);
    ASSERT_TRUE(own.save(programFile(QStringLiteral("stat_l3.bmp")), "BMP"));
    // Opened again from the same menu, the new readable bitmap replaces the built-in one.
    EXPECT_EQ(openAbout(menu).picture.pixelColor(0, 0), QColor(Qt::darkRed));
}

TEST_F(Submenu, EveryTextFitsItsControlInBothLanguages)
{
    for (const int language : {0, 1}) {
        SCOPED_TRACE(language);
        // Loads that language's texts before the windows are built.
        useLanguage(language);
        settings.transfer->TransferSettings.ftpHost.clear();
        FSupVis* menu = openMainMenu();
        // No text of the main menu, the submenu or the about window overflows its control.
        EXPECT_EQ(TextFit::overflowingTexts(menu), QStringList());
        FMenuHVO* submenu = openSubmenu(menu);
        ASSERT_NE(submenu, nullptr);
        EXPECT_EQ(TextFit::overflowingTexts(submenu), QStringList());
        submenu->close();
        EXPECT_EQ(openAbout(menu).overflowing, QStringList());
        menu->close();
    }
}
