// The settings dialog opened from the main window's settings button, against
// the simulated server: what it saves is what the main window rebuilds the
// grid from, confirmed or not.

#include "mainwindowfixture.h"

#include "console/cellservices.h"
#include "console/frmcellule.h"
#include "console/frmparametres.h"
#include "console/maingrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QTest>

namespace {

class SettingsFromTheMainWindow : public MainWindowTest {
protected:
    // Opens the settings from the button; work runs inside the dialog,
    // which then gets the key.
    void openSettings(const std::function<void(frmParametres&)>& work, Qt::Key key)
    {
        QTimer::singleShot(0, [work, key] {
            auto* dialog = qobject_cast<frmParametres*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            work(*dialog);
            QTest::keyClick(dialog, key);
        });
        main->imgParam_Click();
    }
    // The loaded main window with its cell windows, the dialog plugged in.
    void loadWithSettings()
    {
        start();
        tool = std::make_unique<StandInToolGroupe>(console->state);
        new MainGrid(*main, *console, *tool, details);
        main->afficher();
        opener = std::make_unique<SettingsDialogOpener>(*console);
        opener->brancher(*main);
        dialogs->frmParametres = [this] { opener->afficher(); };
    }
    std::unique_ptr<StandInToolGroupe> tool;
    StandInDetailWindows details;
    std::unique_ptr<SettingsDialogOpener> opener;
};

TEST_F(SettingsFromTheMainWindow, ConfirmedChoicesAreWhatTheGridIsRebuiltFrom)
{
    loadWithSettings();
    // Shown now: agent 1 (of group 2) packed into the first cell, group 2 in its own.
    ASSERT_EQ(console->tabGrille(1, 1).id, 1);
    ASSERT_EQ(console->tabGrille(2, 2).type, QStringLiteral("GRP"));

    // A detail window open on agent 1's cell, and one that has closed.
    auto* cell = dynamic_cast<frmCellule*>(main->frmCel(1, 1));
    ASSERT_NE(cell, nullptr);
    cell->frmInfo = details.ouvrir(QStringLiteral("AGT"), 1);
    dynamic_cast<frmCellule*>(main->frmCel(2, 2))->frmInfo = details.ouvrir(QStringLiteral("GRP"), 2);
    delete details.windows.last().data();
    ASSERT_EQ(details.ouvertes(), 1);

    bool modalInside = false;
    openSettings(
        [&](frmParametres& w) {
            modalInside = console->state.boolFenetreModale;
            w.lstSpecifique->item(4)->setCheckState(Qt::Checked);
            w.chkTjsVisible->setChecked(true);
        },
        Qt::Key_Return);

    EXPECT_TRUE(modalInside);
    EXPECT_FALSE(console->state.boolFenetreModale);
    EXPECT_EQ(userValue(QStringLiteral("SUVELO"), QStringLiteral("optAgents")), QStringLiteral("2"));
    EXPECT_EQ(userValue(QStringLiteral("SUVELO"), QStringLiteral("agents")), QStringLiteral("5-1-2;"));
    EXPECT_EQ(userValue(QStringLiteral("SUVELO"), QStringLiteral("groupes")), QStringLiteral("2-2-2;"));
    EXPECT_EQ(userValue(QStringLiteral("SUVELO"), QStringLiteral("ontop")), QStringLiteral("1"));
    // The main window's box, then its own topmost state and the rebuilt grid.
    EXPECT_TRUE(main->chkTjsVisible->isChecked());
    EXPECT_TRUE(main->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    ASSERT_TRUE(details.windows.first());
    EXPECT_TRUE(details.windows.first()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(details.windows.first()->isVisible());
    EXPECT_EQ(console->tabGrille(1, 1).id, 0);
    EXPECT_EQ(console->tabGrille(1, 2).id, 5);
    EXPECT_EQ(console->tabGrille(1, 2).type, QStringLiteral("AGT"));
    EXPECT_EQ(console->tabGrille(2, 2).id, 2);

    // The menu stays loaded for the next opening.
    const frmMenu* menu = opener->menu();
    ASSERT_NE(menu, nullptr);
    openSettings([](frmParametres&) {}, Qt::Key_Escape);
    EXPECT_EQ(opener->menu(), menu);
}

TEST_F(SettingsFromTheMainWindow, CancelWritesNothingAndTheGridIsStillRebuilt)
{
    loadWithSettings();
    const QByteArray before = TestEnv::readFile(userConfig());
    console->tabGrille(3, 3) = CelluleGrille{console->tabGrille(3, 3).index, QStringLiteral("AGT"), 9};
    openSettings(
        [](frmParametres& w) {
            w.lstSpecifique->item(4)->setCheckState(Qt::Checked);
            w.chkTjsVisible->setChecked(true);
        },
        Qt::Key_Escape);
    EXPECT_FALSE(console->state.boolFenetreModale);
    EXPECT_EQ(TestEnv::readFile(userConfig()), before);
    EXPECT_FALSE(main->chkTjsVisible->isChecked());
    EXPECT_EQ(console->tabGrille(3, 3).id, 0);
    EXPECT_EQ(console->tabGrille(1, 1).id, 1);
}

} // namespace
