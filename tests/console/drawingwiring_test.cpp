// The redraw, the detail windows and the tray miniature bound to the loaded
// main window, against the simulated server.

#include "consolefixture.h"

#include "console/cellservices.h"
#include "console/frmcellule.h"
#include "console/frminfo.h"
#include "console/frmmain.h"
#include "console/frmpopup.h"
#include "console/griddrawing.h"
#include "console/maingrid.h"

#include "platform/trayicon.h"
#include "platform/windowsystem.h"

#include "tools/acdsim/acdsimserver.h"

#include <QCheckBox>
#include <QLabel>

#include <memory>

namespace {

// Drives a fully wired console against the simulated server. The fixture seeds an agent named
// DURAND, in state 1 and member of group 1, and that group's label Ventes. It then starts the
// simulator and writes a saved layout that the load turns into a group cell at 1,1 and an agent
// cell at 2,2. Next it builds the main window, its grid, the drawing view and GridDrawing and
// links them through callbacks, so showing the main window draws the cells. The tests then read
// cells, miniatures, the tray popup, toolbar pictures and grabbed pixels. TearDown destroys in the
// reverse order of construction and stops the simulator last.
class DrawnMainWindow : public ConsoleTest {
protected:
    void SetUp() override
    {
        ConsoleTest::SetUp();
        shipLanguages();
        // The simulator's state is set before start, so the first answers already carry the seeded
        // agent and group.
        AcdSim::State state;
        state.session.agents[0].name = QStringLiteral("DURAND");
        state.session.agents[0].state = 1;
        state.session.agents[0].membership[1] = 1;
        state.session.groups[1].label = QStringLiteral("Ventes");
        sim.setState(state);
        ASSERT_TRUE(sim.start());

        // The user config is written before the console is built, so Main reads this layout.
        writeUserConfig(QStringLiteral("[SUVELO]\ngroupes=2-1-1;\nagents=1-2-2;\noptAgents=2\n"));
        console = std::make_unique<Suvelo>();
        console->setClock(clock);
        ASSERT_EQ(console->Main(QString(), kScreen), ConsoleOutcome::Started);
        // The session goes to the simulator's own port, and the state fields that follow mark the
        // console as connected and set its version, so the drawing runs as after a successful
        // connection.
        console->host.RadarUZA().setSessionPort(sim.sessionPort());
        console->host.RadarUZA().setTimeOut(2);
        console->state.serveurACD = QStringLiteral("127.0.0.1");
        console->state.tabVersion = QStringList{QStringLiteral("801"), QStringLiteral("0")};
        console->state.boolConnecte = true;
        console->state.boolConnexionOK = true;
        // Tables are built after the connection state is set, and before the windows that read
        // them.
        console->tables.initTables();
        tool = std::make_unique<StandInToolGroupe>(console->state);
        popup = std::make_unique<frmPopup>(*console);
        main = std::make_unique<frmMain>(*console);
        main->setMiniature(*popup);
        // The grid is held by a raw pointer and deleted by hand in TearDown, before the main
        // window.
        grid = new MainGrid(*main, *console, *tool, console->detailWindows);
        view = std::make_unique<MainWindowDrawingView>(*main, *grid);
        drawing = std::make_unique<GridDrawing>(*console, *view);
        // A redraw the main window asks for reaches GridDrawing through this callback.
        main->dessinerGrille = [this] { drawing->majGrille(); };
        // Each detail window opened afterwards reads the main window's check box, which the
        // double-click test relies on.
        console->detailWindows.toujoursVisible = [this] { return main->chkTjsVisible->isChecked(); };
        // The console learns of its main window before afficher runs the load that draws the saved
        // cells.
        console->setMainWindow(main.get());
        main->afficher();
    }
    void TearDown() override
    {
        // Drawing objects go first, since they refer to the grid and the main window.
        drawing.reset();
        view.reset();
        // The grid area goes first: its event filter must not see the
        // events of a main window already half destroyed.
        delete grid;
        grid = nullptr;
        main.reset();
        popup.reset();
        tool.reset();
        console.reset();
        // The simulator stops only after the console that talks to it is gone.
        sim.stop();
        ConsoleTest::TearDown();
    }

    // Declared first, these hooks are destroyed last, so they stay in place while every later
    // member is torn down.
    FakeTrayIcons trays;
    WindowSystem::Recording windowSystem;
    SteppedClock clock;
    AcdSim::Server sim;
    std::unique_ptr<Suvelo> console;
    std::unique_ptr<StandInToolGroupe> tool;
    std::unique_ptr<frmPopup> popup;
    std::unique_ptr<frmMain> main;
    MainGrid* grid = nullptr;
    std::unique_ptr<MainWindowDrawingView> view;
    std::unique_ptr<GridDrawing> drawing;
};

} // namespace

TEST_F(DrawnMainWindow, TheLoadDrawsTheSavedCellsAndTheirMiniatures)
{
    frmCellule* groupe = grid->cellule(1, 1);
    frmCellule* agent = grid->cellule(2, 2);
    ASSERT_TRUE(groupe && agent);
    EXPECT_EQ(groupe->lblTitre->text(), QStringLiteral("Ventes"));
    EXPECT_EQ(agent->lblTitre->text(), QStringLiteral("DURAND"));
    // Equal cache keys mean the cell's background is the state picture the main window holds at
    // the agent's strImage index.
    EXPECT_EQ(agent->fond().cacheKey(), main->picEtat[console->tables.agent(1).strImage.toInt()]->pixmap().cacheKey());
    const int indexAgent = console->tabGrille(2, 2).index;
    EXPECT_FALSE(main->picCellule[1]->isHidden());
    EXPECT_FALSE(main->picCellule[indexAgent]->isHidden());
    // Only the places used by the layout are shown; place 2 holds no cell.
    EXPECT_TRUE(main->picCellule[2]->isHidden());
    // Miniatures are indexed from zero while picCellule is indexed from one, hence the - 1.
    EXPECT_EQ(main->imgCelluleMiniature[indexAgent - 1]->toolTip(), QStringLiteral("DURAND"));
    // An unused place shows the empty popup picture in its miniature.
    EXPECT_EQ(main->imgCelluleMiniature[1]->pixmap().cacheKey(), main->picPopupVide->pixmap().cacheKey());
    EXPECT_EQ(console->state.derniereLigne, 2);
    EXPECT_EQ(console->state.derniereColonne, 2);
    // The load writes the layout back unchanged.
    EXPECT_EQ(userValue(QStringLiteral("SUVELO"), QStringLiteral("groupes")), QStringLiteral("2-1-1;"));
}

TEST_F(DrawnMainWindow, ADoubleClickedTitleOpensADetailWindowTheNextStepFills)
{
    // The box is checked before the double click, so the new window gets the stay-on-top flag.
    main->chkTjsVisible->setChecked(true);
    frmCellule* agent = grid->cellule(2, 2);
    // lblTitre_DblClick returns the cell's detail window, which is stored back on the cell as the
    // grid does.
    agent->frmInfo = grid->actions().lblTitre_DblClick({2, 2}, agent->frmInfo.data());
    frmInfo* d = fenetreOuverte(agent->frmInfo);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Mon_AgtGrp, QStringLiteral("AGT"));
    EXPECT_TRUE(d->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // Affiche asked for one step at once: the window shows the agent.
    EXPECT_EQ(d->lblTitre->text(), QStringLiteral("DURAND"));
}

TEST_F(DrawnMainWindow, TheTrayShowsTheMiniatureUnlessAModalWindowIsOpen)
{
    // With a modal window flagged, a tray click leaves the miniature hidden.
    console->state.boolFenetreModale = true;
    main->procIconeBarre(TrayIcon::Activation::Click);
    EXPECT_FALSE(popup->isVisible());
    console->state.boolFenetreModale = false;
    main->procIconeBarre(TrayIcon::Activation::Click);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->imgCelluleModele()->parentWidget(), popup.get());
    // The popup hides itself once kDelaiFermeture has passed on the clock.
    clock.advance(frmPopup::kDelaiFermeture);
    EXPECT_FALSE(popup->isVisible());
}

// Tags of the grid and sort buttons decide each picture index; for example tag tri "2" leaves the
// sort button at 1 and sets the group sort button to 2, while the four buttons after them always
// go back to 1.
TEST_F(DrawnMainWindow, ToolBarPicturesGoBackToRestingOrActiveAfterAMouseOver)
{
    const struct {
        const char* grille;
        const char* tri;
        int grillePicture, triPicture, agentPicture, groupePicture;
    } cases[] = {
        {"0", "0", 1, 2, 1, 1},
        {"1", "1", 2, 1, 2, 1},
        {"0", "2", 1, 1, 1, 2},
    };
    for (const auto& c : cases) {
        frmMain::setTag(main->imgGrille, QLatin1String(c.grille));
        frmMain::setTag(main->imgTri, QLatin1String(c.tri));
        // Every button under the pointer once.
        const std::pair<QLabel*, const QList<QLabel*>*> buttons[] = {
            {main->imgGrille, &main->picGrilleOver},   {main->imgTri, &main->picTriOver},
            {main->imgTriAgent, &main->picTriAgentOver}, {main->imgTriGroupe, &main->picTriGroupeOver},
            {main->imgParam, &main->picParamOver},     {main->imgJournal, &main->picJournalOver},
            {main->imgApropos, &main->picAproposOver}, {main->imgHelp, &main->picHelpOver},
        };
        // Index 0, which no expected value uses, is put on every button first, so a button
        // refreshIcones leaves alone fails the check.
        for (const auto& [button, set] : buttons)
            button->setPixmap(set->at(0)->pixmap());
        main->refreshIcones();
        const int expected[] = {c.grillePicture, c.triPicture, c.agentPicture, c.groupePicture, 1, 1, 1, 1};
        for (std::size_t i = 0; i < std::size(buttons); ++i)
            EXPECT_EQ(buttons[i].first->pixmap().cacheKey(), buttons[i].second->at(expected[i])->pixmap().cacheKey())
                << c.grille << c.tri << ' ' << qPrintable(buttons[i].first->objectName());
    }
}

// Samples every third pixel of the cell's state picture, counts those darker than lightness 230,
// and needs more than half of them dark at the same point of the grabbed place.
TEST_F(DrawnMainWindow, TheStatePictureShowsThroughTheCellsPlace)
{
    // The white behind a cell's place must not reach the cell window's own
    // labels, which lie over the whole picture.
    frmCellule* agent = grid->cellule(2, 2);
    QLabel* place = main->picCellule[console->tabGrille(2, 2).index];
    ASSERT_FALSE(agent->fond().isNull());
    // The picture is scaled to the cell's size so each picture pixel lines up with a cell pixel.
    const QImage picture = agent->fond().scaled(agent->size()).toImage();
    // The grab is scaled to the place's logical size, so a high-density grab compares pixel for
    // pixel.
    const QImage shown = place->grab().toImage().scaled(place->size());
    // offset is the cell's origin in the place's coordinates, added to each sampled point.
    const QPoint offset = agent->mapTo(place, QPoint(0, 0));
    int coloured = 0, showing = 0;
    for (int y = 0; y < picture.height(); y += 3) {
        for (int x = 0; x < picture.width(); x += 3) {
            if (QColor(picture.pixel(x, y)).lightness() > 230)
                continue;
            ++coloured;
            const QPoint p = offset + QPoint(x, y);
            if (shown.rect().contains(p) && QColor(shown.pixel(p)).lightness() <= 230)
                ++showing;
        }
    }
    ASSERT_GT(coloured, 0);
    EXPECT_GT(showing * 2, coloured);
}
