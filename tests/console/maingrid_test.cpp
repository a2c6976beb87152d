// The main window's grid area on a loaded console (8 x 6 grid) against the
// simulated server: the layout on resize and minimise, the scroll arrows, and
// a cell dropped onto another grid position.

#include "consolefixture.h"

#include "console/celldrag.h"
#include "console/cellservices.h"
#include "console/frmcellule.h"
#include "console/frmmain.h"
#include "console/maingrid.h"

#include "acdcontrol/sessionblock.h"
#include "tools/acdsim/acdsimserver.h"

#include "platform/messageloop.h"
#include "platform/trayicon.h"
#include "platform/twips.h"

#include <QDragEnterEvent>
#include <QLabel>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

class MainGridTest : public ConsoleTest {
protected:
    // Builds the simulated server's state before it starts: one agent in state 1 who belongs to
    // the group at index 1. The ASSERT only leaves SetUp, so a server that fails to start still
    // lets the test body run.
    void SetUp() override
    {
        ConsoleTest::SetUp();
        shipLanguages();
        AcdSim::State state;
        state.session.engineVersion = QStringLiteral("801.0");
        state.session.agents[0].name = QStringLiteral("DURAND");
        state.session.agents[0].state = 1;
        state.session.agents[0].membership[1] = 1;
        state.session.groups[1].label = QStringLiteral("Ventes");
        sim.setState(state);
        ASSERT_TRUE(sim.start());
    }
    // Releases the objects in the reverse order of their making, so that no object outlives the
    // ones it was given by reference. The grid pointer is not deleted here. The loops below also
    // call TearDown and then SetUp between cases.
    void TearDown() override
    {
        main.reset();
        tool.reset();
        console.reset();
        sim.stop();
        ConsoleTest::TearDown();
    }

    // A connected console whose main window has loaded: group 2 saved at
    // (1, 1), its agent 1 placed in the next free cell (1, 2).
    void load(const QString& settings = QString(), const QString& commandLine = QString())
    {
        // The saved line "2-1-1" puts group 2 in cell (1, 1). Whatever the caller passes is
        // appended after it as further [SUVELO] lines.
        writeUserConfig(QStringLiteral("[SUVELO]\ngroupes=2-1-1;\nagentsParGroupe=2;\n") + settings);
        console = std::make_unique<Suvelo>();
        console->setClock(clock);
        // If Main does not return Started, the ASSERT leaves load early, and main and grid stay
        // unset for the rest of the test.
        ASSERT_EQ(console->Main(commandLine, kScreen), ConsoleOutcome::Started);
        // Points the console at the simulator's session port with a short timeout, and marks it
        // connected so the window loads online without a real connection.
        console->host.RadarUZA().setSessionPort(sim.sessionPort());
        console->host.RadarUZA().setTimeOut(2);
        console->state.serveurACD = QStringLiteral("127.0.0.1");
        console->state.boolConnecte = true;
        console->state.boolConnexionOK = true;
        console->tables.initTables();
        tool = std::make_unique<StandInToolGroupe>(console->state);
        main = std::make_unique<frmMain>(*console);
        grid = new MainGrid(*main, *console, *tool, details);
        console->setMainWindow(main.get());
        // Each drawing of the grid records a snapshot of the occupied cells, so a test can count
        // drawings and see the grid as each one drew it.
        main->dessinerGrille = [this] { dessins << occupied(); };
        main->afficher();
    }

    // Walks the 1-based grid row by row and lists every cell whose id is not 0 as "row,column type
    // id", e.g. "1,1 GRP 2". Because the order is row-major, a moved cell can change its place in
    // the list.
    QStringList occupied() const
    {
        QStringList cells;
        for (int l = 1; l <= console->tabGrille.nbLignes(); ++l)
            for (int c = 1; c <= console->tabGrille.nbColonnes(); ++c)
                if (const CelluleGrille& e = console->tabGrille(l, c); e.id != 0)
                    cells << QStringLiteral("%1,%2 %3 %4").arg(l).arg(c).arg(e.type).arg(e.id);
        return cells;
    }
    ConsoleTimer& tmrRefresh() { return console->refresh.timer(); }
    // Drop images are indexed (row - 1) * 8 + column for 8 columns, so (2, 3) is 11 and (6, 8) is
    // 48. Index 0 never comes out of this formula.
    QLabel* dropImage(int row, int column) const { return main->imgCellule[(row - 1) * 8 + column]; }

    // A drag of the cell (1, 1) passing over a drop image.
    struct Drag {
        std::unique_ptr<QMimeData> data{CellDrag::mimeData(QStringLiteral("1;1"))};
        bool enter(QWidget* target)
        {
            QDragEnterEvent e(target->rect().center(), Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(target, &e);
            return e.isAccepted();
        }
        void leave(QWidget* target)
        {
            QDragLeaveEvent e;
            QApplication::sendEvent(target, &e);
        }
        bool drop(QWidget* target)
        {
            QDropEvent e(QPointF(target->rect().center()), Qt::MoveAction, data.get(), Qt::LeftButton,
                         Qt::NoModifier);
            QApplication::sendEvent(target, &e);
            return e.isAccepted();
        }
    };

    FakeTrayIcons trays;
    SteppedClock clock;
    AcdSim::Server sim;
    std::unique_ptr<Suvelo> console;
    std::unique_ptr<StandInToolGroupe> tool;
    StandInDetailWindows details;
    std::unique_ptr<frmMain> main;
    MainGrid* grid = nullptr;
    QList<QStringList> dessins;
};

// Checks the first cell, a middle cell and the far corner: each grid position's cell window is a
// child of the picture at the same index as its drop image.
TEST_F(MainGridTest, EveryGridPositionHoldsACellWindow)
{
    load();
    ASSERT_EQ(occupied(), (QStringList{"1,1 GRP 2", "1,2 AGT 1"}));
    for (const auto& [row, column] : {std::pair{1, 1}, {3, 4}, {6, 8}}) {
        frmCellule* cell = grid->cellule(row, column);
        ASSERT_TRUE(cell) << row << "," << column;
        EXPECT_EQ(cell->parentWidget(), main->picCellule[(row - 1) * 8 + column]);
        EXPECT_EQ(cell->lblSatur->text(), QStringLiteral("S")) << "the main window gives the lights' letters";
    }

    // A cell shown, as the drawing shows an occupied one, takes the mouse;
    // its drop image keeps the ring around it, and the whole of an empty
    // position.
    QLabel* pic = main->picCellule[1];
    // The pictures are hidden until a drawing shows them. Showing position (1, 1)'s picture stands
    // for a drawing of an occupied cell.
    pic->show();
    QWidget* auCentre = main->picGrille->childAt(pic->geometry().center());
    EXPECT_TRUE(auCentre == grid->cellule(1, 1) || grid->cellule(1, 1)->isAncestorOf(auCentre));
    // One pixel above and to the left of the shown picture still falls on the drop image, which is
    // the ring around the cell. Position (1, 2)'s picture is not shown here, so its centre hits
    // the drop image.
    EXPECT_EQ(main->picGrille->childAt(pic->geometry().topLeft() - QPoint(1, 1)), dropImage(1, 1));
    EXPECT_EQ(main->picGrille->childAt(main->picCellule[2]->geometry().center()), dropImage(1, 2));
}

TEST_F(MainGridTest, ResizeLaysOutAndTheArrowsScroll)
{
    load();
    // Marks the whole 6 x 8 grid as used, so that the small window below cannot hold it.
    console->state.derniereLigne = 6;
    console->state.derniereColonne = 8;
    main->resize(Twips::toPixels(9000), Twips::toPixels(4005));
    const MainLayout& l = grid->layout();
    EXPECT_TRUE(main->picDown->isVisible());
    EXPECT_TRUE(main->picDroite->isVisible());
    EXPECT_FALSE(main->picUp->isVisible());
    // The grid's top sits just below the menu, so the vertical origin is the menu height and not
    // 0.
    const int origine = l.menuHeight;
    EXPECT_EQ(main->picGrille->y(), Twips::toPixels(origine));
    EXPECT_TRUE(tmrRefresh().isActive());

    // Each click scrolls by one large change. That moves the grid up from the origin and left from
    // 0, and brings up the opposite arrows.
    QTest::mouseClick(main->picDown, Qt::LeftButton);
    QTest::mouseClick(main->picDroite, Qt::LeftButton);
    EXPECT_EQ(main->picGrille->y(), Twips::toPixels(origine - l.vscroll.largeChange));
    EXPECT_EQ(main->picGrille->x(), Twips::toPixels(-l.hscroll.largeChange));
    EXPECT_TRUE(main->picUp->isVisible());
    EXPECT_TRUE(main->picGauche->isVisible());

    // A resize puts the grid and both bars back at their origin.
    main->resize(Twips::toPixels(9600), Twips::toPixels(4500));
    EXPECT_EQ(main->picGrille->pos(), QPoint(Twips::toPixels(15), Twips::toPixels(origine)));
    EXPECT_EQ(main->VScroll->value(), origine);
    EXPECT_EQ(main->HScroll->value(), 0);
    EXPECT_FALSE(main->picUp->isVisible());
    EXPECT_FALSE(main->picGauche->isVisible());

    // Room for the whole grid: no arrows.
    main->resize(Twips::toPixels(15000), Twips::toPixels(12500));
    EXPECT_FALSE(main->picDown->isVisible() || main->picDroite->isVisible());
}

// The window hides only when a tray is available and the command line has no /PROJET:1. In every
// case the refresh timer keeps running while minimised.
TEST_F(MainGridTest, MinimisedHidesWhileTheRefreshRuns)
{
    struct Case {
        const char* name;
        QString commandLine;
        bool tray;
        bool hidden;
    };
    const Case cases[] = {
        {"in the tray", QString(), true, true},
        {"with /PROJET:1", QStringLiteral("/PROJET:1"), true, false},
        {"without a tray", QString(), false, false},
    };
    for (const Case& c : cases) {
        trays.setAvailable(c.tray);
        load(QString(), c.commandLine);
        ASSERT_TRUE(main->isVisible());
        main->setWindowState(Qt::WindowMinimized);
        EXPECT_EQ(!main->isVisible(), c.hidden) << c.name;
        EXPECT_TRUE(tmrRefresh().isActive()) << c.name;
        // Each case needs a fresh console. The tray's availability is set again before each load.
        TearDown();
        SetUp();
    }
}

TEST_F(MainGridTest, EnterAndLeavePictures)
{
    // With "grille=1" saved, the grid lines are on. The grid picture's tag then reads "1" and an
    // empty drop image shows the grid-line pixmap.
    for (const bool lignes : {false, true}) {
        load(lignes ? QStringLiteral("grille=1\n") : QString());
        ASSERT_EQ(frmMain::tag(main->imgGrille), lignes ? QStringLiteral("1") : QStringLiteral("0"));
        Drag drag;
        QLabel* target = dropImage(2, 3);
        frmCellule* source = grid->cellule(1, 1);

        // Entering a free position gives it the drop pixmap and turns the source cell's title
        // green, as (0, 128, 0).
        EXPECT_TRUE(drag.enter(target)) << "the drop icon";
        EXPECT_EQ(target->pixmap().cacheKey(), main->picCelluleV->pixmap().cacheKey());
        EXPECT_EQ(source->couleurTitre(), QColor(0, 128, 0));

        // Leaving restores what the position showed before: the pixmap of image 0 when lines are
        // on, or no pixmap. The title goes back to black, and the grid itself is unchanged.
        drag.leave(target);
        if (lignes)
            EXPECT_EQ(target->pixmap().cacheKey(), main->imgCellule[0]->pixmap().cacheKey());
        else
            EXPECT_TRUE(target->pixmap().isNull());
        EXPECT_EQ(source->couleurTitre(), QColor(Qt::black));
        EXPECT_EQ(occupied(), (QStringList{"1,1 GRP 2", "1,2 AGT 1"}));
        TearDown();
        SetUp();
    }
}

TEST_F(MainGridTest, DropMovesTheOccupantAndTheNextRefreshShowsIt)
{
    load();
    Drag drag;
    ASSERT_TRUE(drag.enter(dropImage(2, 3)));
    EXPECT_TRUE(drag.drop(dropImage(2, 3)));
    // The target cell keeps its own index, 11, and takes the group. The source keeps index 1 and
    // type "GRP" but its id becomes 0, so occupied() no longer lists it.
    EXPECT_EQ(console->tabGrille(2, 3), (CelluleGrille{.index = 11, .type = QStringLiteral("GRP"), .id = 2}));
    EXPECT_EQ(console->tabGrille(1, 1), (CelluleGrille{.index = 1, .type = QStringLiteral("GRP"), .id = 0}));
    EXPECT_EQ(grid->cellule(1, 1)->couleurTitre(), QColor(Qt::black));
    EXPECT_TRUE(tmrRefresh().isActive());

    dessins.clear();
    // One second on the stepped clock fires the refresh once. Its single drawing shows the agent
    // still at (1, 2) and the group now at (2, 3).
    clock.advance(1000);
    ASSERT_EQ(dessins.size(), 1);
    EXPECT_EQ(dessins[0], (QStringList{"1,2 AGT 1", "2,3 GRP 2"}));
}

TEST_F(MainGridTest, DropOntoItselfOrAnOccupiedPositionChangesNothing)
{
    load();
    const QStringList before = occupied();
    // The source's own cell and the agent's occupied cell both refuse the drag. Calling the drop
    // handler directly with the same index still moves nothing and leaves the timer running.
    for (const auto& [row, column] : {std::pair{1, 1}, {1, 2}}) {
        Drag drag;
        EXPECT_FALSE(drag.enter(dropImage(row, column))) << "the no-drop icon";
        EXPECT_TRUE(dropImage(row, column)->pixmap().isNull());
        EXPECT_EQ(grid->cellule(1, 1)->couleurTitre(), QColor(Qt::black));
        // Released there all the same.
        EXPECT_FALSE(grid->imgCellule_DragDrop((row - 1) * 8 + column, QStringLiteral("1;1")));
        EXPECT_EQ(occupied(), before);
        EXPECT_TRUE(tmrRefresh().isActive());
    }
    // Nor does a drag that is not a cell's.
    QMimeData texte;
    texte.setText(QStringLiteral("1;1"));
    QDragEnterEvent e(QPoint(5, 5), Qt::MoveAction, &texte, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(dropImage(2, 3), &e);
    EXPECT_FALSE(e.isAccepted());
    EXPECT_FALSE(grid->imgCellule_DragDrop(11, CellDrag::tagOf(&texte)));
    EXPECT_EQ(occupied(), before);
}

// A drop while the refresh waits for the server's picture: the drop leaves
// the timer off, the running refresh shows the move and arms the timer.
TEST_F(MainGridTest, DropWhileTheRefreshWaits)
{
    load();
    AcdSim::SessionScript held;
    held.hold = true;
    // Holding the answer to GET_INFOS_ACD_T keeps the refresh waiting on the server. The
    // zero-delay shot runs inside that wait and pumps until the simulator holds the answer.
    sim.scriptSessionAnswer(SessionCode::GET_INFOS_ACD_T, held);
    bool during = false;
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(MessageLoop::PumpUntil([&] { return sim.heldSessionAnswers() == 1; }, 3000));
        // The flag records that a refresh was under way when the drop came. The drop itself then
        // leaves the timer stopped, and releasing the answer lets the refresh finish.
        during = console->state.boolMajEnCours;
        Drag drag;
        EXPECT_TRUE(drag.enter(dropImage(2, 3)));
        EXPECT_TRUE(drag.drop(dropImage(2, 3)));
        EXPECT_FALSE(tmrRefresh().isActive());
        sim.releaseSessionAnswers();
    });
    dessins.clear();
    clock.advance(1000);
    EXPECT_TRUE(during);
    // The finished refresh draws once, including the moved group, and re-arms the timer. No
    // request was refused.
    ASSERT_EQ(dessins.size(), 1);
    EXPECT_EQ(dessins[0], (QStringList{"1,2 AGT 1", "2,3 GRP 2"}));
    EXPECT_TRUE(tmrRefresh().isActive());
    EXPECT_EQ(console->gate.refusedRequests(), 0);
}

} // namespace
