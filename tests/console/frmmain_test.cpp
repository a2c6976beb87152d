// The console's main window: its load on an 8 x 6 grid, the placement it
// restores, its tool bar, the tray icon and the exit.

#include "mainwindowfixture.h"

#include "platform/twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QIcon>
#include <QMouseEvent>
#include <QPointer>
#include <QLabel>

namespace {

// A place in twips as the window system gets it.
QRect pixels(const QRect& twips)
{
    // Each coordinate is converted on its own. The table's pixel rectangles match twips divided by
    // 15 and rounded: 100 gives 6.67, so 7; 1695 gives 113; 5485 gives 365.67, so 366.
    return {Twips::toPixels(twips.x()), Twips::toPixels(twips.y()), Twips::toPixels(twips.width()),
            Twips::toPixels(twips.height())};
}

} // namespace

using MainWindowLoad = MainWindowTest;

TEST_F(MainWindowLoad, PutsEveryGridPositionWithItsCellMiniatureAndDropImage)
{
    load();
    // picCellule and imgCellule have a slot 0 ahead of the 48 grid positions of the 8 x 6 grid,
    // which are indexed from 1. The miniatures have no such slot, so they are read with index - 1
    // below.
    ASSERT_EQ(main->picCellule.size(), 1 + 48);
    ASSERT_EQ(main->imgCellule.size(), 1 + 48);
    ASSERT_EQ(main->imgCelluleMiniature.size(), 48);
    // Cells step by 1795 twips from 100. Column 4 is at 100 + 3 × 1795 = 5485 and row 3 at 100 + 2
    // × 1795 = 3690. Miniatures step by 285 from (30, 250), so column 4 gives 30 + 3 × 285 = 885.
    // Each drop image is its cell grown by 15 twips on every side: 100 - 15 = 85 and 1695 + 30 =
    // 1725.
    const struct {
        int row, column, index;
        QRect cell, miniature, drop; // twips
        // cellPixels checks the same cell against fixed pixel numbers, so a change in the
        // conversion itself fails here even when pixels() agrees with it.
        QRect cellPixels;
    } cases[] = {
        {1, 1, 1, {100, 100, 1695, 1695}, {30, 250, 255, 255}, {85, 85, 1725, 1725}, {7, 7, 113, 113}},
        {3, 4, 20, {5485, 3690, 1695, 1695}, {885, 820, 255, 255}, {5470, 3675, 1725, 1725}, {366, 246, 113, 113}},
        {6, 8, 48, {12665, 9075, 1695, 1695}, {2025, 1675, 255, 255}, {12650, 9060, 1725, 1725}, {844, 605, 113, 113}},
    };
    for (const auto& c : cases) {
        // The tag is "row;column", e.g. "3;4", and the picture box, its miniature and its drop
        // image must all carry it.
        const QString tag = QStringLiteral("%1;%2").arg(c.row).arg(c.column);
        QLabel* pic = main->picCellule[c.index];
        EXPECT_EQ(pic->geometry(), pixels(c.cell)) << qPrintable(tag);
        EXPECT_EQ(pic->geometry(), c.cellPixels) << qPrintable(tag);
        EXPECT_EQ(frmMain::tag(pic), tag);
        // Grid indexes run by rows over 8 columns: (3 - 1) × 8 + 4 = 20 and (6 - 1) × 8 + 8 = 48.
        EXPECT_EQ(console->tabGrille(c.row, c.column).index, c.index);
        QLabel* mini = main->imgCelluleMiniature[c.index - 1];
        EXPECT_EQ(mini->geometry(), pixels(c.miniature)) << qPrintable(tag);
        EXPECT_EQ(frmMain::tag(mini), tag);
        QLabel* drop = main->imgCellule[c.index];
        EXPECT_EQ(drop->geometry(), pixels(c.drop)) << qPrintable(tag);
        EXPECT_EQ(frmMain::tag(drop), tag);
        // The cell window is the picture box's child and fills it, with its
        // group lights' texts.
        QWidget* cel = main->frmCel(c.row, c.column);
        // ASSERT ends the test on a missing cell window, because the checks below dereference it.
        ASSERT_NE(cel, nullptr);
        EXPECT_EQ(cel->parentWidget(), pic);
        EXPECT_EQ(cel->geometry(), QRect(QPoint(0, 0), pic->size()));
        auto* dissu = cel->findChild<QLabel*>(QStringLiteral("lblDissu"));
        ASSERT_NE(dissu, nullptr);
        EXPECT_EQ(dissu->text(), QStringLiteral("D"));
        EXPECT_EQ(dissu->toolTip(), QStringLiteral("Dissuasion"));
        EXPECT_EQ(cel->findChild<QLabel*>(QStringLiteral("imgD"))->toolTip(), QStringLiteral("Dissuasion"));
    }
    // The miniature window ends one pixel past its last picture.
    EXPECT_EQ(main->miniature().fenetre()->size(), QSize(Twips::toPixels(2025 + 255 + 15), Twips::toPixels(1675 + 255 + 15)));
}

TEST_F(MainWindowLoad, RestoresTheSavedPlacement)
{
    // design is the window's size in pixels when no size is saved, and it is expected in every
    // case that keeps the default size.
    const QSize design(Twips::toPixels(frmMain::kLargeur), Twips::toPixels(frmMain::kHauteur));
    // settings holds the saved user values, one key=value per line. place is the expected geometry
    // in pixels once the load is done.
    const struct {
        const char* name;
        const char* settings;
        const char* commandLine;
        bool tray;
        QRect place; // pixels
        bool visible, minimised;
    } cases[] = {
        {"nothing saved", "", "", true, {{7, 7}, design}, true, false},
        {"all saved", "X=1500\nY=750\nW=12000\nH=8010\n", "", true, {100, 50, 800, 534}, true, false},
        {"negative X", "X=-300\nY=300\n", "", true, {{7, 20}, design}, true, false},
        {"X not a number", "X=abc\nW=abc\n", "", true, {{7, 7}, design}, true, false},
        {"Y far below the screen", "X=1500\nY=99999999\n", "", true, {{100, 7}, design}, true, false},
        {"minimised with a tray: hidden", "WS=1\n", "", true, {{7, 7}, design}, false, true},
        {"minimised, /PROJET:1: on the taskbar", "WS=1\n", "/PROJET:1", true, {{7, 7}, design}, true, true},
        {"minimised without a tray: on the taskbar", "WS=1\n", "", false, {{7, 7}, design}, true, true},
    };
    // Worked values: X=1500, Y=750, W=12000 and H=8010 give 100, 50, 800 and 534 pixels. A
    // negative X falls back to 7 while Y=300 still gives 20. A non-numeric X and W fall back to
    // the defaults. A Y far below the screen falls back to 7 while X keeps its 100.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        again();
        // Tray availability is set before load() so the load sees each case's value.
        trays.setAvailable(c.tray);
        load(QString::fromLatin1(c.settings), QString::fromLatin1(c.commandLine));
        EXPECT_EQ(main->geometry(), c.place);
        EXPECT_EQ(main->isVisible(), c.visible);
        EXPECT_EQ(main->isMinimized(), c.minimised);
        // The tray icon is shown in every case, even without a tray or with the window hidden.
        // Only visibility and the minimised state vary.
        ASSERT_NE(trays.last(), nullptr);
        EXPECT_TRUE(trays.last()->visible);
    }
}

TEST_F(MainWindowLoad, AppliesTheSavedDisplayChoices)
{
    // With ontop, grille and triGrpAgt on and triAgtGrp off, the load must check topmost, turn the
    // grid on and sort groups first.
    load(QStringLiteral("ontop=1\ngrille=1\ntriGrpAgt=1\ntriAgtGrp=0\n"));
    EXPECT_TRUE(main->chkTjsVisible->isChecked());
    EXPECT_TRUE(main->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(frmMain::tag(main->imgGrille), QStringLiteral("1"));
    // The load writes the grid choice back to the SUVELO section.
    EXPECT_EQ(userValue(QStringLiteral("SUVELO"), QStringLiteral("grille")), QStringLiteral("1"));
    // Once the grid is on, imgCellule[48], the last drop image, holds a picture.
    EXPECT_FALSE(main->imgCellule[48]->pixmap().isNull());
    // Sort tag "2" stands with triGrpAgt=1, and cell (1,1) then holds a group.
    EXPECT_EQ(frmMain::tag(main->imgTri), QStringLiteral("2"));
    EXPECT_EQ(userValue(QStringLiteral("SUVELO"), QStringLiteral("triGrpAgt")), QStringLiteral("1"));
    EXPECT_EQ(console->tabGrille(1, 1).type, QStringLiteral("GRP"));
}

TEST_F(MainWindowLoad, TextsTrayAndButtonsOfTheLoad)
{
    load();
    const ConsoleState& s = console->state;
    // The agent state texts have 16 slots, and slot 15 repeats slot 3's text.
    ASSERT_EQ(s.libEtatAgent.size(), 16);
    EXPECT_EQ(s.libEtatAgent[15], s.libEtatAgent[3]);
    EXPECT_EQ(s.libEtatAgent[3], QStringLiteral("Travail complémentaire"));
    EXPECT_EQ(s.libEtatAgent[2], QStringLiteral("Absence momentanée"));
    ASSERT_EQ(s.libEtatGroupe.size(), 8);
    EXPECT_EQ(s.libEtatGroupe[7], QStringLiteral("Inconnu"));
    EXPECT_EQ(main->windowTitle(), QStringLiteral("Superviseur"));
    EXPECT_EQ(main->lblTitre->text(), QStringLiteral("Superviseur"));
    EXPECT_TRUE(trays.last()->tip.startsWith(QStringLiteral("Superviseur ")));
    // The tray tip starts with the title and a space and keeps within 63 characters.
    EXPECT_LE(trays.last()->tip.size(), 63);
    // "&" dropped from the two menu texts.
    EXPECT_EQ(main->imgParam->toolTip(), QStringLiteral("Paramètres"));
    EXPECT_EQ(main->imgApropos->toolTip(), QStringLiteral("A propos"));
    EXPECT_EQ(main->imgHelp->toolTip(), QStringLiteral("Aide"));
    // After the load the help context is frmMain::kHelpContext. The help click below moves it to
    // 200.
    EXPECT_EQ(main->helpContext(), frmMain::kHelpContext);
}

// The icon that the start-up gives the console shows on its main window, on
// its task-bar entry (the application's icon) and in the tray.
TEST_F(MainWindowLoad, TheMainWindowTaskbarAndTrayShowTheConsolesIcon)
{
    // The application icon is cleared first, so the check against it below can only pass if the
    // load sets it again.
    QApplication::setWindowIcon(QIcon());
    load();
    // QIcon has no equality operator, so each icon is rendered at 32 x 32 and the images are
    // compared.
    const QImage icone = main->windowIcon().pixmap(32, 32).toImage();
    ASSERT_FALSE(icone.isNull());
    EXPECT_EQ(QApplication::windowIcon().pixmap(32, 32).toImage(), icone);
    ASSERT_TRUE(trays.last());
    EXPECT_EQ(trays.last()->icon.pixmap(32, 32).toImage(), icone);
}

TEST_F(MainWindowLoad, HelpOpensAtTheButtonsContext)
{
    // The help file must exist on disk before the click.
    TestEnv::writeFile(TestEnv::programDir() + QStringLiteral("/Svl_Hp00.chm"), "help");
    load();
    // fichierAide is assigned after load(), so whatever the load stored there is replaced by this
    // file.
    console->state.fichierAide = TestEnv::programDir() + QStringLiteral("/Svl_Hp00.chm");
    main->imgHelp_Click();
    ASSERT_EQ(help.size(), 1);
    // One help request is recorded, at context 200 in that file, and the window's help context
    // becomes 200.
    EXPECT_EQ(help[0].context, 200);
    EXPECT_TRUE(help[0].file.endsWith(QStringLiteral("Svl_Hp00.chm")));
    EXPECT_EQ(main->helpContext(), 200);
}

TEST_F(MainWindowLoad, CallLogNeedsAnEngineOf700)
{
    // boolJournal is cleared and afficher() runs again, so the call log button's state is derived
    // from it: disabled.
    start();
    console->state.boolJournal = false;
    main->afficher();
    EXPECT_FALSE(main->imgJournal->isEnabled());
    // refresh is cleared so any stop or step that the click triggers would show.
    refresh.clear();
    main->imgJournal_Click();
    EXPECT_TRUE(standIns.opened.isEmpty());
    EXPECT_TRUE(refresh.isEmpty());
}

using MainWindowToolBar = MainWindowTest;

TEST_F(MainWindowToolBar, SortAndGridButtonsKeepTagAndKeysTogether)
{
    using Click = void (frmMain::*)();
    // Each case gives the optAgents setting, the button to press, the expected imgTri tag, the
    // triAgtGrp and triGrpAgt values written, and the type in cell (1,1). An empty type means the
    // cell must have id 0.
    const struct {
        const char* name;
        const char* optAgents;
        Click click;
        const char *tag, *agtGrp, *grpAgt, *firstCell;
    } cases[] = {
        {"agents first", "", &frmMain::imgTriAgent_Click, "1", "1", "0", "AGT"},
        {"groups first", "", &frmMain::imgTriGroupe_Click, "2", "0", "1", "GRP"},
        {"manual placement", "2", &frmMain::imgTri_Click, "0", "0", "0", ""},
        {"manual placement of agents by group", "1", &frmMain::imgTri_Click, "1", "1", "0", "AGT"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        again();
        // An empty optAgents still writes the key, as "optAgents=\n".
        load(QStringLiteral("optAgents=%1\n").arg(QLatin1String(c.optAgents)));
        (main.get()->*c.click)();
        EXPECT_EQ(frmMain::tag(main->imgTri), QLatin1String(c.tag));
        EXPECT_EQ(userValue(QStringLiteral("SUVELO"), QStringLiteral("triAgtGrp")), QLatin1String(c.agtGrp));
        EXPECT_EQ(userValue(QStringLiteral("SUVELO"), QStringLiteral("triGrpAgt")), QLatin1String(c.grpAgt));
        if (*c.firstCell)
            EXPECT_EQ(console->tabGrille(1, 1).type, QLatin1String(c.firstCell));
        else
            EXPECT_EQ(console->tabGrille(1, 1).id, 0);
    }

    // The grid button toggles. The first press gives tag "1", writes grille=1 and puts a picture
    // on drop image 1.
    main->imgGrille_Click();
    EXPECT_EQ(frmMain::tag(main->imgGrille), QStringLiteral("1"));
    EXPECT_EQ(userValue(QStringLiteral("SUVELO"), QStringLiteral("grille")), QStringLiteral("1"));
    EXPECT_FALSE(main->imgCellule[1]->pixmap().isNull());
    // The second press turns the grid off again: tag "0", grille=0 and no picture.
    main->imgGrille_Click();
    EXPECT_EQ(frmMain::tag(main->imgGrille), QStringLiteral("0"));
    EXPECT_EQ(userValue(QStringLiteral("SUVELO"), QStringLiteral("grille")), QStringLiteral("0"));
    EXPECT_TRUE(main->imgCellule[1]->pixmap().isNull());
}

TEST_F(MainWindowToolBar, ModalWindowsStopTheRefreshAndWhatFollowsTheirClose)
{
    using Click = void (frmMain::*)();
    // afterClose is the refresh log after its first "stop". The settings give stop, step, stop,
    // step, step; the call log gives one step; about adds nothing.
    const struct {
        const char* name;
        Click click;
        const char* dialog;
        QStringList afterClose;
    } cases[] = {
        {"settings", &frmMain::imgParam_Click, "parametres",
         {QStringLiteral("stop"), QStringLiteral("step"), QStringLiteral("stop"), QStringLiteral("step"), QStringLiteral("step")}},
        {"call log", &frmMain::imgJournal_Click, "journal", {QStringLiteral("step")}},
        {"about", &frmMain::imgApropos_Click, "aPropos", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        again();
        load();
        refresh.clear();
        // The whileOpen callback runs while the dialog is open. It captures the refresh log, the
        // modal flag and whether the refresh runs at that moment.
        QStringList whileOpen;
        bool modal = false;
        // runningWhileOpen starts true, so a callback that never ran fails the check below.
        bool runningWhileOpen = true;
        standIns.whileOpen = [&](const QString&) {
            whileOpen = refresh;
            modal = console->state.boolFenetreModale;
            runningWhileOpen = refreshRunning();
        };
        // The refresh must be running before the click, or its stop could not be seen.
        ASSERT_TRUE(refreshRunning());
        (main.get()->*c.click)();
        EXPECT_FALSE(runningWhileOpen);
        EXPECT_TRUE(refreshRunning());
        EXPECT_EQ(standIns.opened, QStringList{QLatin1String(c.dialog)});
        EXPECT_EQ(whileOpen, QStringList{QStringLiteral("stop")});
        EXPECT_TRUE(modal);
        EXPECT_FALSE(console->state.boolFenetreModale);
        // mid(1) skips the "stop" that was already checked as whileOpen.
        EXPECT_EQ(refresh.mid(1), c.afterClose);
    }
}

TEST_F(MainWindowToolBar, ClosingTheSettingsAppliesTopmostAndTheSortMode)
{
    // Topmost starts off. The groups-first sort comes from the saved triGrpAgt and must still hold
    // after the settings close.
    load(QStringLiteral("triGrpAgt=1\n"));
    EXPECT_FALSE(main->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // Checking chkTjsVisible inside the settings window turns topmost on only when the window
    // closes.
    standIns.whileOpen = [&](const QString&) { main->chkTjsVisible->setChecked(true); };
    main->imgParam_Click();
    EXPECT_TRUE(main->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(frmMain::tag(main->imgTri), QStringLiteral("2"));
    EXPECT_EQ(console->tabGrille(1, 1).type, QStringLiteral("GRP"));

    // Unchecking it in a second settings window clears the flag again on close.
    standIns.whileOpen = [&](const QString&) { main->chkTjsVisible->setChecked(false); };
    main->imgParam_Click();
    EXPECT_FALSE(main->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST_F(MainWindowToolBar, SettingsAndCallLogWaitForTheConnection)
{
    load();
    // With boolConnecte cleared, settings and call log open nothing.
    console->state.boolConnecte = false;
    main->imgParam_Click();
    main->imgJournal_Click();
    EXPECT_TRUE(standIns.opened.isEmpty());
    // About opens even without a connection.
    main->imgApropos_Click();
    EXPECT_EQ(standIns.opened, QStringList{QStringLiteral("aPropos")});
}

using MainWindowTray = MainWindowTest;

TEST_F(MainWindowTray, ClickShowsTheMiniatureUnlessAModalWindowIsOpen)
{
    load();
    // The miniature counts its displays in affichages.
    StandInMiniature miniature;
    main->setMiniature(miniature);
    trays.last()->activate(TrayIcon::Activation::Click);
    EXPECT_EQ(miniature.affichages, 1);
    // With boolFenetreModale set, a tray click shows nothing, so the count stays at 1.
    console->state.boolFenetreModale = true;
    trays.last()->activate(TrayIcon::Activation::Click);
    EXPECT_EQ(miniature.affichages, 1);
}

TEST_F(MainWindowTray, DoubleClickRestoresTheLastState)
{
    for (const bool maximised : {false, true}) {
        SCOPED_TRACE(maximised);
        again();
        load();
        // With a tray available, minimising hides the window.
        main->imgMin_Click();
        EXPECT_FALSE(main->isVisible());
        // boolMaximise is set while the window is hidden, and the double click restores maximised
        // or normal from it.
        console->state.boolMaximise = maximised;
        trays.last()->activate(TrayIcon::Activation::DoubleClick);
        EXPECT_TRUE(main->isVisible());
        EXPECT_FALSE(main->isMinimized());
        EXPECT_EQ(main->isMaximized(), maximised);
    }
}

TEST_F(MainWindowTray, DoubleClickWhileTheSettingsAreOpenDoesNothing)
{
    load();
    main->imgMin_Click();
    // visibleInside starts true, so a callback that never ran fails the check.
    bool visibleInside = true;
    standIns.whileOpen = [&](const QString&) {
        trays.last()->activate(TrayIcon::Activation::DoubleClick);
        visibleInside = main->isVisible();
    };
    main->imgParam_Click();
    // The double click made while settings were open left the window hidden. The same double click
    // after closing shows it.
    EXPECT_FALSE(visibleInside);
    trays.last()->activate(TrayIcon::Activation::DoubleClick);
    EXPECT_TRUE(main->isVisible());
}

TEST_F(MainWindowTray, ProjectSwitchOrNoTrayKeepsTheWindowOnTheTaskbar)
{
    const struct {
        const char* name;
        const char* commandLine;
        bool tray;
    } cases[] = {{"/PROJET:1", "/PROJET:1", true}, {"no tray", "", false}};
    // With /PROJET:1 or without a tray, minimising keeps the window visible and minimised on the
    // taskbar.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        again();
        trays.setAvailable(c.tray);
        load(QString(), QString::fromLatin1(c.commandLine));
        StandInMiniature miniature;
        main->setMiniature(miniature);
        main->imgMin_Click();
        EXPECT_TRUE(main->isVisible());
        EXPECT_TRUE(main->isMinimized());
        // Only where a tray exists can its icon be activated. Neither a click nor a double click
        // shows the miniature or restores the window.
        if (c.tray) {
            // The icon is there but reacts to nothing.
            EXPECT_TRUE(trays.last()->visible);
            trays.last()->activate(TrayIcon::Activation::Click);
            trays.last()->activate(TrayIcon::Activation::DoubleClick);
            EXPECT_EQ(miniature.affichages, 0);
            EXPECT_TRUE(main->isMinimized());
        }
    }
}

using MainWindowTitleBar = MainWindowTest;

// The move starts once the pressed mouse moves: a window system that runs a
// move from the press keeps the pointer to itself, and the second click of
// a double click would never reach the title bar.
TEST_F(MainWindowTitleBar, PressAndDragMovesTheNormalWindowAndDoubleClickToggles)
{
    load();
    // mouse() sends one event to the title label. Its button is always the left one, held gives
    // the buttons down, and the global position is mapped from the label.
    const auto mouse = [&](QEvent::Type type, QPointF at, Qt::MouseButtons held = Qt::LeftButton) {
        QMouseEvent event(type, at, main->lblTitre->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(main->lblTitre, &event);
    };
    const QPointF start(5, 5);
    // loin is exactly startDragDistance to the right of start. The test expects a 1-pixel shift to
    // stay a click.
    const QPointF loin = start + QPointF(QApplication::startDragDistance(), 0);
    using WindowSystem::Action;
    // A drag must produce exactly this: one Move call for frmMain, with no edge.
    const QList<WindowSystem::Call> move = {{QStringLiteral("frmMain"), Action::Move, {}}};

    mouse(QEvent::MouseButtonPress, start);
    mouse(QEvent::MouseMove, start + QPointF(1, 0));
    EXPECT_TRUE(windowSystem.calls().isEmpty()) << "a press and a small shake stay a click";
    mouse(QEvent::MouseButtonRelease, start, Qt::NoButton);
    // A double click on the title maximises the window without any window-system call.
    mouse(QEvent::MouseButtonDblClick, start);
    EXPECT_TRUE(windowSystem.calls().isEmpty());
    EXPECT_TRUE(main->isMaximized());
    mouse(QEvent::MouseButtonRelease, start, Qt::NoButton);

    // Maximised, a drag moves nothing; a double click restores.
    mouse(QEvent::MouseButtonPress, start);
    // A drag past the distance while maximised calls nothing.
    mouse(QEvent::MouseMove, loin);
    EXPECT_TRUE(windowSystem.calls().isEmpty());
    mouse(QEvent::MouseButtonRelease, loin, Qt::NoButton);
    mouse(QEvent::MouseButtonDblClick, start);
    EXPECT_FALSE(main->isMaximized());
    mouse(QEvent::MouseButtonRelease, start, Qt::NoButton);

    // A move without the button held starts nothing; a drag starts one move.
    mouse(QEvent::MouseMove, loin, Qt::NoButton);
    EXPECT_TRUE(windowSystem.calls().isEmpty());
    // Two moves past the distance after one press still give a single Move, so the move starts
    // once per press.
    mouse(QEvent::MouseButtonPress, start);
    mouse(QEvent::MouseMove, loin);
    mouse(QEvent::MouseMove, loin + QPointF(10, 0));
    EXPECT_EQ(windowSystem.calls(), move);
}

TEST_F(MainWindowTitleBar, PressesOnTheBackgroundAndTheGridSizeOrMoveTheWindow)
{
    load();
    using WindowSystem::Action;
    // Coordinates are in twips. (1000, 100) near the top moves the window, and (100, 3000) near
    // the left resizes it. The right button calls nothing, so four presses give three calls.
    main->Form_MouseDown(Qt::LeftButton, 1000, 100);
    main->Form_MouseDown(Qt::LeftButton, 100, 3000);
    main->Form_MouseDown(Qt::RightButton, 100, 3000);
    // Over the grid, its own place is added: 60 twips under its top is the
    // window's left band, not its top.
    main->picGrille_MouseDown(Qt::LeftButton, 100, 60);
    const QList<WindowSystem::Call> expected = {
        {QStringLiteral("frmMain"), Action::Move, {}},
        {QStringLiteral("frmMain"), Action::Resize, Qt::LeftEdge},
        {QStringLiteral("frmMain"), Action::Resize, Qt::LeftEdge},
    };
    EXPECT_EQ(windowSystem.calls(), expected);

    // 100 twips inside the right edge the cursor is a horizontal size arrow. At (4000, 4000), well
    // inside, it returns to the plain arrow.
    main->Form_MouseMove(Qt::NoButton, Twips::fromPixels(main->width()) - 100, 4000);
    EXPECT_EQ(main->cursor().shape(), Qt::SizeHorCursor);
    main->Form_MouseMove(Qt::NoButton, 4000, 4000);
    EXPECT_EQ(main->cursor().shape(), Qt::ArrowCursor);
}

using MainWindowExit = MainWindowTest;

TEST_F(MainWindowExit, WritesThePlaceAndStateAndUnloadsEveryWindow)
{
    // x and ws are the X and WS values written at the exit. A normal window writes its new place,
    // 100 px = 1500 twips. A minimised one keeps the loaded 30.
    const struct {
        const char* name;
        bool minimise;
        const char *x, *ws;
    } cases[] = {{"normal", false, "1500", "0"}, {"minimised", true, "30", "1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        again();
        load(QStringLiteral("X=30\nY=45\nW=9000\nH=6000\n"));
        // 100, 50, 800 x 534 pixels is 1500, 750, 12000 x 8010 twips.
        main->setGeometry(100, 50, 800, 534);
        if (c.minimise)
            main->imgMin_Click();
        // QPointer turns null when the cell window is deleted, which shows that the exit unloaded
        // it.
        QPointer<QWidget> cell = main->frmCel(3, 4);
        ASSERT_TRUE(cell);
        main->imgClose_Click();
        EXPECT_EQ(ended, 1);
        EXPECT_EQ(userValue(QStringLiteral("SUVELO"), QStringLiteral("X")), QLatin1String(c.x));
        // H is 534 × 15 = 8010 for the normal window, and the loaded 6000 for the minimised one.
        EXPECT_EQ(userValue(QStringLiteral("SUVELO"), QStringLiteral("H")), c.minimise ? QStringLiteral("6000") : QStringLiteral("8010"));
        EXPECT_EQ(userValue(QStringLiteral("SUVELO"), QStringLiteral("WS")), QLatin1String(c.ws));
        // trays.last() is null after the exit, so the tray icon was removed.
        EXPECT_EQ(trays.last(), nullptr);
        EXPECT_FALSE(cell);
        EXPECT_FALSE(main->isVisible());
        EXPECT_FALSE(main->miniature().fenetre()->isVisible());
        EXPECT_FALSE(refreshRunning());
    }
}

TEST_F(MainWindowExit, AClosingFromTheSystemEndsTheProgram)
{
    load();
    // A close from outside the close button ends the program once and writes WS as 0.
    main->close();
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(userValue(QStringLiteral("SUVELO"), QStringLiteral("WS")), QStringLiteral("0"));
}

using MainWindowRule = MainWindowTest;

// A click on settings, call log or about while the refresh step waits for a
// held picture: the window opens once the answer came and the step ended.
TEST_F(MainWindowRule, ModalWindowsOpenOnlyAfterTheWaitingPicture)
{
    using Click = void (frmMain::*)();
    const struct {
        const char* name;
        Click click;
        const char* dialog;
    } cases[] = {
        {"settings", &frmMain::imgParam_Click, "parametres"},
        {"call log", &frmMain::imgJournal_Click, "journal"},
        {"about", &frmMain::imgApropos_Click, "aPropos"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        again();
        load();
        // Received session requests are cleared, so codesReceived() later holds only what this
        // refresh step asked for.
        sim.clearSessionReceived();
        AcdSim::SessionScript held;
        held.hold = true;
        // The answer to request 303 is held, and the refresh step waits on it until it is
        // released.
        sim.scriptSessionAnswer(303, held);

        QList<qint32> codesWhenOpened;
        int heldWhenOpened = -1;
        bool waitingWhenOpened = true;
        standIns.whileOpen = [&](const QString&) {
            codesWhenOpened = codesReceived();
            heldWhenOpened = sim.heldSessionAnswers();
            waitingWhenOpened = console->gate.requestWaiting();
        };
        bool clicked = false;
        bool openedInsideTheWait = false;
        // The timer fires every 5 ms, and only while tmrRefresh_Timer handles events during its
        // wait. It clicks once, when exactly one answer is held, notes whether a dialog opened at
        // once, then releases the answer.
        QTimer user;
        user.setInterval(5);
        QObject::connect(&user, &QTimer::timeout, [&] {
            if (clicked || sim.heldSessionAnswers() != 1)
                return;
            clicked = true;
            (main.get()->*c.click)();
            openedInsideTheWait = !standIns.opened.isEmpty();
            sim.releaseSessionAnswers();
        });
        user.start();
        // One refresh step runs to its end here, with the click happening inside its wait.
        console->tmrRefresh_Timer();
        user.stop();

        ASSERT_TRUE(clicked);
        EXPECT_FALSE(openedInsideTheWait);
        EXPECT_EQ(standIns.opened, QStringList{QLatin1String(c.dialog)});
        // When the dialog opened, request 303 had been received, nothing was held and the gate no
        // longer waited.
        EXPECT_EQ(codesWhenOpened, QList<qint32>{303});
        EXPECT_EQ(heldWhenOpened, 0);
        EXPECT_FALSE(waitingWhenOpened);
        // No request was refused, no failure was counted, and the connection stayed up.
        EXPECT_EQ(console->gate.refusedRequests(), 0);
        EXPECT_EQ(console->refresh.nbEchecs, 0);
        EXPECT_TRUE(console->state.boolConnecte);
    }
}

TEST_F(MainWindowToolBar, ButtonsShowTheirMouseOverPictureUntilTheNextMoveElsewhere)
{
    load();
    // Free placement after the load: its button shows the active picture.
    EXPECT_EQ(main->imgTri->pixmap().cacheKey(), main->picTriOver[2]->pixmap().cacheKey());
    // Pictures are compared by cacheKey, which matches only when the label shows the same pixmap
    // as the named source. Index 1 is the idle picture and index 2 the active one.
    EXPECT_EQ(main->imgTriGroupe->pixmap().cacheKey(), main->picTriGroupeOver[1]->pixmap().cacheKey());

    // A move over imgParam with no button held switches it to its over picture, index 0.
    QMouseEvent over(QEvent::MouseMove, QPointF(3, 3), main->imgParam->mapToGlobal(QPointF(3, 3)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(main->imgParam, &over);
    EXPECT_EQ(main->imgParam->pixmap().cacheKey(), main->picParamOver[0]->pixmap().cacheKey());

    main->imgTriGroupe_Click();
    // After sorting by groups, a move at (4000, 4000) twips over the background returns imgParam
    // to index 1. The two sort buttons swap active and idle pictures.
    main->Form_MouseMove(Qt::NoButton, 4000, 4000);
    EXPECT_EQ(main->imgParam->pixmap().cacheKey(), main->picParamOver[1]->pixmap().cacheKey());
    EXPECT_EQ(main->imgTriGroupe->pixmap().cacheKey(), main->picTriGroupeOver[2]->pixmap().cacheKey());
    EXPECT_EQ(main->imgTri->pixmap().cacheKey(), main->picTriOver[1]->pixmap().cacheKey());
}
