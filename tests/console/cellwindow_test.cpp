// The cell window used as the supervisor uses it, against the simulated
// server: the presses and double clicks on its state picture and title, its
// drag handle, its close mark, and the change dialog under the rule of one
// request at a time.

#include "consolefixture.h"

#include "console/celldrag.h"
#include "console/cellservices.h"
#include "console/celluleactions.h"
#include "console/frmcellule.h"

#include "acdcontrol/sessionblock.h"
#include "tools/acdsim/acdsimserver.h"

#include "platform/messageloop.h"

#include <QDragEnterEvent>
#include <QLabel>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <QtEndian>

#include <functional>
#include <memory>

namespace {

// The code is read little-endian at SessionBlockHead::CodeAt, so the block must hold at least four
// bytes from there.
qint32 codeOf(const QByteArray& block)
{
    return qFromLittleEndian<qint32>(block.constData() + SessionBlockHead::CodeAt);
}

// The server's session holds the names that the two cells' titles show: DURAND in agents[0], in
// state 1, and Ventes in groups[1].
AcdSim::SessionState picture()
{
    AcdSim::SessionState s;
    s.engineVersion = QStringLiteral("801.0");
    s.agents[0].name = QStringLiteral("DURAND");
    s.agents[0].state = 1;
    s.groups[1].label = QStringLiteral("Ventes");
    return s;
}

// A connected console against the simulator, with a grid of 4 x 6 holding
// agent 1 at (1, 1) and group 2 at (1, 2), each in its cell window, in free
// placement; the group tool window and the detail windows are stand-ins.
struct Scene {
    // The simulator's state is set before it starts. Whether it started is kept for
    // CellWindowTest::scene to check.
    explicit Scene(const QString& config)
    {
        console.files.cheminIni = config;
        // Language 1 is loaded here, which gives the English tooltips and heads checked below.
        console.chargerLangue(1);
        console.setClock(clock);
        sim.updateState([](AcdSim::State& state) { state.session = picture(); });
        started = sim.start();
        console.host.RadarUZA().setSessionPort(sim.sessionPort());
        console.host.RadarUZA().setTimeOut(1);
        console.state.serveurACD = QStringLiteral("127.0.0.1");
        console.state.boolConnecte = true;
        console.tables.initTables();
        console.tabGrille = Grille(4, 6);
        console.tabGrille(1, 1) = {.index = 1, .type = QStringLiteral("AGT"), .id = 1};
        console.tabGrille(1, 2) = {.index = 2, .type = QStringLiteral("GRP"), .id = 2};
        agent = cell(1, 1, QStringLiteral("DURAND"));
        groupe = cell(1, 2, QStringLiteral("Ventes"));
        // The grid is copied only after both cells exist, so effets reports just the changes that
        // a test's use makes.
        grilleAvant = console.tabGrille;
    }

    // A cell window drawn occupied at (ligne, colonne), in free placement.
    std::unique_ptr<frmCellule> cell(int ligne, int colonne, const QString& titre)
    {
        auto w = std::make_unique<frmCellule>(console.files);
        w->Ma_PosLigne = ligne;
        w->Ma_PosColonne = colonne;
        w->lblTitre->setText(titre);
        // The drag handle's tag uses the same "ligne;colonne" form that CellDrag reads.
        w->picDrag->setProperty("Tag", QStringLiteral("%1;%2").arg(ligne).arg(colonne));
        w->setActions(&actions);
        // The drag starter only records the tag, so a drag shows up in effets and no real drag
        // begins.
        w->beginDrag = [this](const QString& tag) { drags << tag; };
        // Showing the window is needed for the mouse events below to reach its controls.
        w->show();
        return w;
    }

    // The request codes the server received, in order.
    QList<qint32> codes() const
    {
        QList<qint32> c;
        // The handshake that opens a session aside.
        for (const AcdSim::SessionRequest& r : sim.sessionReceived())
            if (codeOf(r.bytes) != SessionCode::SESSION_HANDSHAKE_T)
                c << codeOf(r.bytes);
        return c;
    }

    // Everything the cell's use caused, in a readable list.
    QStringList effets() const
    {
        // Effects are listed in a fixed order: dialogs, tool calls, detail calls, drags, changed
        // cells line by line, then the number of requests. Each expected list follows that order.
        QStringList e;
        for (const QString& d : console.standInDialogs.opened)
            e << QStringLiteral("dialog ") + d;
        for (const QString& t : tool.calls)
            e << QStringLiteral("tool ") + t;
        for (const QString& d : details.calls)
            e << QStringLiteral("detail ") + d;
        for (const QString& d : drags)
            e << QStringLiteral("drag ") + d;
        for (int l = 1; l <= 4; ++l)
            for (int c = 1; c <= 6; ++c)
                if (!(console.tabGrille(l, c) == grilleAvant(l, c)))
                    e << QStringLiteral("cell %1,%2 %3 %4").arg(l).arg(c).arg(console.tabGrille(l, c).type).arg(
                        console.tabGrille(l, c).id);
        if (!codes().isEmpty())
            e << QStringLiteral("requests %1").arg(codes().size());
        return e;
    }

    SteppedClock clock;
    AcdSim::Server sim;
    bool started = false;
    Suvelo console;
    StandInToolGroupe tool{console.state};
    StandInDetailWindows details;
    CelluleActions actions{console, tool, details};
    std::unique_ptr<frmCellule> agent;
    std::unique_ptr<frmCellule> groupe;
    Grille grilleAvant;
    QStringList drags;
};

// Press at the centre, move 30 pixels to the right with the button held, then release there. The
// move event is built by hand so that it carries the held button.
void pressAndMove(QWidget* w, Qt::MouseButton button = Qt::LeftButton)
{
    const QPoint from = w->rect().center();
    const QPoint to = from + QPoint(30, 0);
    QTest::mousePress(w, button, {}, from);
    // The held button goes in the buttons argument and the event's own button is NoButton, as a
    // real move reports it.
    QMouseEvent move(QEvent::MouseMove, QPointF(to), w->mapToGlobal(QPointF(to)), Qt::NoButton, button,
                     Qt::NoModifier);
    QApplication::sendEvent(w, &move);
    QTest::mouseRelease(w, button, {}, to);
}

// A plain move over the widget's centre with no button held, as when the pointer passes over it.
void moveOver(QWidget* w)
{
    const QPointF at(w->rect().center());
    QMouseEvent move(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
}

class CellWindowTest : public ConsoleTest {
protected:
    // The languages and the user folder must exist before a Scene loads its language and reads the
    // user configuration.
    void SetUp() override
    {
        ConsoleTest::SetUp();
        shipLanguages();
        QDir().mkpath(userFolder());
    }
    // This uses EXPECT, not ASSERT, because gtest's fatal assertions only work in functions that
    // return void.
    std::unique_ptr<Scene> scene()
    {
        auto s = std::make_unique<Scene>(userConfig());
        EXPECT_TRUE(s->started);
        return s;
    }
};

// Each of the three light columns has three shapes, and each column carries the same three tags in
// that order.
TEST_F(CellWindowTest, LoadSetsTheTooltipsAndTheLightTags)
{
    const auto s = scene();
    const frmCellule& agent = *s->agent;
    EXPECT_EQ(agent.lblTitre->toolTip(), QStringLiteral("Double-click for the details"));
    EXPECT_EQ(agent.picDrag->toolTip(), QStringLiteral("Drag to move the cell"));
    EXPECT_EQ(agent.size(), QSize(113, 113));
    for (const auto& colonne : {agent.shpAttente, agent.shpSatur, agent.shpDissu})
        EXPECT_EQ((QStringList{colonne[0]->property("Tag").toString(), colonne[1]->property("Tag").toString(),
                               colonne[2]->property("Tag").toString()}),
                  (QStringList{"49152", "33023", "255"}));
    // The drag handle lies under every other control.
    EXPECT_EQ(agent.childAt(agent.imgLibEtat->geometry().center()), agent.imgLibEtat);
    // This point is covered by no other control, so the drag handle gets it.
    EXPECT_EQ(agent.childAt(QPoint(90, 90)), agent.picDrag);
}

// Each case gets a fresh scene and is judged by the whole list of effects its use caused.
TEST_F(CellWindowTest, WhatEachUseDoes)
{
    struct Case {
        const char* name;
        std::function<void(Scene&)> use;
        QStringList expected;
    };
    const Case cases[] = {
        {"double click on an agent's state picture",
         [](Scene& s) { QTest::mouseDClick(s.agent->imgLibEtat, Qt::LeftButton); },
         {"dialog modifAgent 1", "requests 1"}},
        {"double click on a group's state picture",
         [](Scene& s) { QTest::mouseDClick(s.groupe->imgLibEtat, Qt::LeftButton); },
         {"dialog modifGroupe 2", "requests 1"}},
        {"double click on a group's state picture while its list shows: the list goes first",
         [](Scene& s) {
             // If the group list were still shown while the dialog is open, this would add a tool
             // call. The expected effects hold only "tool cacheF", so the list is hidden before
             // the dialog opens.
             s.console.standInDialogs.whileOpen = [&s](const QString&) {
                 if (s.console.state.boolToolGroupe)
                     s.tool.calls << QStringLiteral("list still shown in the dialog");
             };
             s.console.state.boolToolGroupe = true;
             QTest::mouseDClick(s.groupe->imgLibEtat, Qt::LeftButton);
         },
         {"dialog modifGroupe 2", "tool cacheF", "requests 1"}},
        {"double click without the hand pointer: no dialog and no refresh",
         [](Scene& s) {
             // Without the hand pointer, a double click on the state picture does nothing.
             s.agent->setPointeurModif(false);
             QTest::mouseDClick(s.agent->imgLibEtat, Qt::LeftButton);
         },
         {}},
        {"right press on an agent", [](Scene& s) { QTest::mouseClick(s.agent->imgLibEtat, Qt::RightButton); }, {}},
        {"right press on a group", [](Scene& s) { QTest::mouseClick(s.groupe->imgLibEtat, Qt::RightButton); },
         {"tool afficheAgtsForGrp 2 Ventes"}},
        {"right press on a group while the list shows",
         [](Scene& s) {
             // A right press while the list is shown opens no other list.
             s.console.state.boolToolGroupe = true;
             QTest::mouseClick(s.groupe->imgLibEtat, Qt::RightButton);
         },
         {}},
        {"the list hidden by a move over the title, then shown again",
         [](Scene& s) {
             s.console.state.boolToolGroupe = true;
             // Moving over the title hides the list, so the right press that follows shows the
             // group's agents again.
             moveOver(s.groupe->lblTitre);
             QTest::mouseClick(s.groupe->imgLibEtat, Qt::RightButton);
         },
         {"tool cacheF", "tool afficheAgtsForGrp 2 Ventes"}},
        {"left press and move on the state picture in free placement",
         [](Scene& s) { pressAndMove(s.agent->imgLibEtat); }, {"drag 1;1"}},
        {"left press and move on the drag handle", [](Scene& s) { pressAndMove(s.groupe->picDrag); }, {"drag 1;2"}},
        {"left press and move in a sorted grid: no drag",
         [](Scene& s) {
             // A hidden drag handle is what stands for a sorted grid in this case, and there a
             // press and move starts no drag.
             s.agent->picDrag->hide();
             pressAndMove(s.agent->imgLibEtat);
         },
         {}},
        {"a press without a move is no drag",
         [](Scene& s) { QTest::mouseClick(s.agent->imgLibEtat, Qt::LeftButton); }, {}},
        {"two double clicks on the title and the extension",
         [](Scene& s) {
             // The title and the extension both open the same agent's detail.
             QTest::mouseDClick(s.agent->lblTitre, Qt::LeftButton);
             QTest::mouseDClick(s.agent->lblPoste, Qt::LeftButton);
         },
         {"detail ouvrir AGT 1", "detail ouvrir AGT 1"}},
        {"the close mark", [](Scene& s) { QTest::mouseClick(s.agent->lblClose, Qt::LeftButton); },
         {"cell 1,1 AGT 0", "requests 1"}},
        {"disconnected, only the close mark acts",
         [](Scene& s) {
             // Every use is tried while disconnected; only the group's close mark empties its cell
             // and sends a request.
             s.console.state.boolConnecte = false;
             QTest::mouseDClick(s.agent->imgLibEtat, Qt::LeftButton);
             QTest::mouseClick(s.groupe->imgLibEtat, Qt::RightButton);
             pressAndMove(s.agent->imgLibEtat);
             QTest::mouseDClick(s.groupe->lblTitre, Qt::LeftButton);
             QTest::mouseClick(s.groupe->lblClose, Qt::LeftButton);
         },
         {"cell 1,2 GRP 0", "requests 1"}},
    };
    for (const Case& c : cases) {
        const auto s = scene();
        c.use(*s);
        // The message lists every effect seen, so a failure shows what happened.
        EXPECT_EQ(s->effets(), c.expected) << c.name << ": " << s->effets().join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(s->console.gate.refusedRequests(), 0) << c.name;
    }
}

// A second double click on the title replaces the first detail window, so at most one is open.
TEST_F(CellWindowTest, TwoDoubleClicksOnATitleLeaveOneDetailWindow)
{
    const auto s = scene();
    frmCellule& agent = *s->agent;
    QTest::mouseDClick(agent.lblTitre, Qt::LeftButton);
    // QPointer becomes null once the window is deleted, which the pump below waits for.
    QPointer<QWidget> premier = agent.frmInfo;
    ASSERT_TRUE(premier);
    QTest::mouseDClick(agent.lblTitre, Qt::LeftButton);
    EXPECT_TRUE(MessageLoop::PumpUntil([&] { return premier.isNull(); }, 1000));
    EXPECT_EQ(s->details.ouvertes(), 1);
    // The cell points at the window most recently made.
    EXPECT_EQ(agent.frmInfo.data(), s->details.windows.constLast().data());

    // A detail window that closed itself counts as none; the next double
    // click opens a fresh one.
    agent.frmInfo->close();
    // Closing the window deletes it, so the cell's pointer to it becomes null.
    EXPECT_TRUE(MessageLoop::PumpUntil([&] { return agent.frmInfo.isNull(); }, 1000));
    QTest::mouseDClick(agent.lblTitre, Qt::LeftButton);
    // A fresh double click opens a new window, and still only one is open.
    EXPECT_TRUE(agent.frmInfo);
    EXPECT_EQ(s->details.ouvertes(), 1);
}

// In a sorted grid, closing a cell packs the cells of each kind again with no gap. The wait for a
// refresh follows.
TEST_F(CellWindowTest, ClosingACellInASortedGridSortsAgainWithoutAGap)
{
    const auto agt = [](int index, int id) { return CelluleGrille{.index = index, .type = QStringLiteral("AGT"), .id = id}; };
    struct Case {
        const char* config;
        QStringList occupied;
    };
    // A change of kind starts a new row.
    const Case cases[] = {
        {"[SUVELO]\ntriAgtGrp=1\n", {"1,1 AGT 3", "1,2 AGT 9", "2,1 GRP 4"}},
        {"[SUVELO]\ntriGrpAgt=1\n", {"1,1 GRP 4", "2,1 AGT 3", "2,2 AGT 9"}},
    };
    for (const Case& c : cases) {
        writeUserConfig(QString::fromLatin1(c.config));
        const auto s = scene();
        Grille& grille = s->console.tabGrille;
        // The scene's grid is replaced by a 2 x 4 one. Row 1 holds agents 3, 5 and 9 and group 4;
        // row 2 is empty with indices 5 to 8.
        grille = Grille(2, 4);
        const QList<CelluleGrille> avant{agt(1, 3), agt(2, 5), agt(3, 9),
                                         {.index = 4, .type = QStringLiteral("GRP"), .id = 4}};
        for (int col = 1; col <= 4; ++col) {
            grille(1, col) = avant[col - 1];
            grille(2, col).index = 4 + col;
        }
        // The closed cell is (1, 2), which holds agent 5, in the middle of the agents.
        const auto milieu = s->cell(1, 2, QStringLiteral("agent 5"));
        QTest::mouseClick(milieu->lblClose, Qt::LeftButton);
        QStringList occupied;
        // Only cells with a non-zero id count as occupied.
        for (int l = 1; l <= 2; ++l)
            for (int col = 1; col <= 4; ++col)
                if (grille(l, col).id != 0)
                    occupied << QStringLiteral("%1,%2 %3 %4").arg(l).arg(col).arg(grille(l, col).type).arg(grille(l, col).id);
        EXPECT_EQ(occupied, c.occupied) << c.config;
        EXPECT_TRUE(s->console.refresh.timer().isActive()) << "the sort ends with a refresh step";
    }
}

// The rule of one request at a time: a double click while a refresh step
// waits for the server opens the dialog once the step has ended, while still
// connected.
TEST_F(CellWindowTest, DoubleClickDuringARefreshOpensTheDialogAfterIt)
{
    struct Case {
        const char* name;
        // When this is set, the server stops while its answer is held, so the step ends
        // disconnected.
        bool serverGoes;
        QStringList dialogs;
        QList<qint32> codes;
    };
    const Case cases[] = {
        {"the step ends connected", false, {"modifAgent 1"},
         {SessionCode::GET_INFOS_ACD_T, SessionCode::SET_ETAT_T, SessionCode::GET_INFOS_ACD_T}},
        {"the step ends disconnected", true, {}, {SessionCode::GET_INFOS_ACD_T}},
    };
    for (const Case& c : cases) {
        const auto s = scene();
        Suvelo& console = s->console;
        // The dialog changes the agent, with the refresh timer stopped.
        bool timerInDialog = true;
        // While open, the dialog records whether the refresh timer runs and sends a change of
        // agent 1's state. That is the SET_ETAT_T request expected in the connected case.
        console.standInDialogs.whileOpen = [&console, &timerInDialog](const QString&) {
            timerInDialog = console.refresh.timer().isActive();
            console.refresh.changerEtatAgent(1, 1, QStringLiteral("2;"), QStringLiteral("1;"));
        };
        // A first step opens the session; the next one waits for its picture.
        console.tmrRefresh_Timer();
        ASSERT_TRUE(console.state.boolConnecte);
        s->sim.clearSessionReceived();
        AcdSim::SessionScript held;
        held.hold = true;
        // The next GET_INFOS_ACD_T answer is held, so the refresh step waits on it.
        s->sim.scriptSessionAnswer(SessionCode::GET_INFOS_ACD_T, held);

        // Starting from "<not run>" makes the check below fail if the callback never ran.
        QStringList openedWhileHeld{"<not run>"};
        // This runs once events are served, which happens while the refresh step waits for the
        // held answer.
        QTimer::singleShot(0, [&] {
            // The wait ends when the server holds exactly one answer. The double click then falls
            // during the step, and 50 ms of events show that no dialog opens meanwhile.
            EXPECT_TRUE(MessageLoop::PumpUntil([&] { return s->sim.heldSessionAnswers() == 1; }, 3000));
            QTest::mouseDClick(s->agent->imgLibEtat, Qt::LeftButton);
            MessageLoop::PumpFor(50);
            openedWhileHeld = console.standInDialogs.opened;
            if (c.serverGoes)
                s->sim.stop();
            else
                s->sim.releaseSessionAnswers();
        });
        // Advancing the stepped clock starts the refresh step, which then waits for the held
        // answer.
        s->clock.advance(1000);

        EXPECT_EQ(openedWhileHeld, QStringList()) << c.name;
        EXPECT_EQ(console.standInDialogs.opened, c.dialogs) << c.name;
        // When connected, the held refresh comes first, then the dialog's change, then one more
        // refresh. When disconnected, only the held refresh was sent.
        EXPECT_EQ(s->codes(), c.codes) << c.name;
        EXPECT_EQ(console.gate.refusedRequests(), 0) << c.name;
        // No action stays kept once the step ends, whichever way it ends.
        EXPECT_EQ(console.gate.keptActions(), 0) << c.name;
        if (!c.dialogs.isEmpty()) {
            EXPECT_FALSE(timerInDialog) << c.name;
        }
        // The refresh timer runs again after the dialog in both cases.
        EXPECT_TRUE(console.refresh.timer().isActive()) << c.name;
    }
}

// A drag passing over another cell's window: the no-drop icon (the window
// refuses it) and a release there changes nothing.
TEST_F(CellWindowTest, ACellWindowRefusesEveryDrop)
{
    const auto s = scene();
    QWidget* over = s->groupe.get();
    const std::unique_ptr<QMimeData> data(CellDrag::mimeData(QStringLiteral("1;1")));
    const QPoint p = over->rect().center();
    QDragEnterEvent enter(p, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(over, &enter);
    // The window refuses the drag on entering, which gives the no-drop icon.
    EXPECT_FALSE(enter.isAccepted());
    // The window's own handlers, as if the drag manager still offered them.
    QDragMoveEvent move(p, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    // The move and drop events are sent straight to event(), since after a refused enter they
    // would not otherwise reach the window.
    static_cast<QObject*>(over)->event(&move);
    EXPECT_FALSE(move.isAccepted());
    QDropEvent drop(QPointF(p), Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    static_cast<QObject*>(over)->event(&drop);
    EXPECT_FALSE(drop.isAccepted());
    // No effect at all: no drag, no cell change and no request.
    EXPECT_EQ(s->effets(), QStringList());
}

} // namespace
