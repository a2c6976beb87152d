// The grid's redraw over real cell windows, with the tables filled from the
// simulated server's picture: what each cell shows, the position strings,
// the detail windows, the change-only passes and the failures.

#include "consolefixture.h"

#include "console/frmapropos.h"
#include "console/frmcellule.h"
#include "console/frminfo.h"
#include "console/griddrawing.h"

#include "platform/pinnedfont.h"
#include "platform/twips.h"

#include "textfit.h"

#include "tools/acdsim/acdsimserver.h"

#include <QApplication>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QPainter>

#include <memory>

namespace {

// A group's picture words.
enum Mot { Etat = 0, Servis = 1, Attente = 3, Satur = 12, NivAttente = 13, NivDissu = 14 };

// Three columns by two rows of cell windows, each in its place, and a
// miniature per place, all in one shown window.
class TestView : public GridDrawingView {
public:
    // n places of 113 x 113 px stand 120 px apart on one row, each holding a cell window. Their 17
    // x 17 miniatures stand 20 px apart at y = 200. The host is shown so everything paints.
    TestView(const ProgramFiles& files, int n)
    {
        host.resize(800, 400);
        for (int i = 1; i <= n; ++i) {
            auto* place = new QWidget(&host);
            place->setGeometry((i - 1) * 120, 0, 113, 113);
            places << place;
            cells << new frmCellule(files, place);
            auto* mini = new QLabel(&host);
            mini->setGeometry((i - 1) * 20, 200, 17, 17);
            minis << mini;
        }
        // The hidden pictures, each its own.
        auto picture = [this](int shade) {
            // Each hidden label holds its own 113 x 113 pixmap, so a cell's background can be
            // traced to one source picture by cacheKey.
            auto* holder = new QLabel(&host);
            QPixmap p(113, 113);
            p.fill(QColor(shade, 255 - shade, 128));
            holder->setPixmap(p);
            holder->hide();
            return holder;
        };
        // Slot 0 is null, so etats[n] and groupes[n] are indexed from 1, as picEtat and picGroupe
        // expect: they answer null outside 1–15 and 1–5.
        etats << nullptr;
        for (int n = 1; n <= 15; ++n)
            etats << picture(n * 10);
        groupes << nullptr;
        for (int n = 1; n <= 5; ++n)
            groupes << picture(200 + n * 10);
        // vide is the picture an empty place's miniature must show.
        vide = picture(0);
        host.show();
    }
    // Cells are numbered by rows over three columns, so (2, 3) gives (2 - 1) × 3 + 3 - 1 = 5, the
    // sixth. QList::value answers null out of range.
    frmCellule* cellule(qint32 ligne, qint32 colonne) override { return cells.value((ligne - 1) * 3 + colonne - 1); }
    QWidget* place(qint32 index) override { return places.value(index - 1); }
    QLabel* miniature(qint32 index) override { return minis.value(index - 1); }
    QString modeTri() override { return tri; }
    const QLabel* picEtat(int n) override { return n >= 1 && n <= 15 ? etats[n] : nullptr; }
    const QLabel* picGroupe(int n) override { return n >= 1 && n <= 5 ? groupes[n] : nullptr; }
    const QLabel* picPopupVide() override { return vide; }

    QWidget host;
    QList<QWidget*> places;
    QList<frmCellule*> cells;
    QList<QLabel*> minis;
    // tri is what modeTri() reports: "0" unless a test sets it.
    QString tri = QStringLiteral("0");
    QList<QLabel*> etats, groupes;
    QLabel* vide = nullptr;
};

// Counts what a pass changes on screen: paints, restyles, tooltips,
// pointers, moves, shows and hides, per widget.
class ChangeCounter : public QObject {
public:
    // The filter sees every event in the application. The destructor removes it, so counting stops
    // at the end of the counter's scope.
    explicit ChangeCounter(QWidget* root) : m_root(root) { qApp->installEventFilter(this); }
    ~ChangeCounter() override { qApp->removeEventFilter(this); }
    QHash<QWidget*, int> counts;
    int total() const
    {
        int n = 0;
        for (int c : counts)
            n += c;
        return n;
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::Paint:
        case QEvent::StyleChange:
        case QEvent::ToolTipChange:
        case QEvent::CursorChange:
        case QEvent::Move:
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
        case QEvent::PaletteChange:
            // isAncestorOf also counts m_root itself but stops at another top-level window. Detail
            // windows therefore need counters of their own.
            if (o->isWidgetType() && m_root->isAncestorOf(static_cast<QWidget*>(o)))
                ++counts[static_cast<QWidget*>(o)];
            break;
        default: break;
        }
        // Returning false passes every event on to its widget.
        return false;
    }

private:
    QWidget* m_root;
};

class GridDrawingTest : public ConsoleTest {
protected:
    void SetUp() override
    {
        again();
        // The server starts once per test, and again() only replaces its state.
        ASSERT_TRUE(sim.start());
    }
    void TearDown() override
    {
        // Members are released drawing first, then view, then console, since the drawing was built
        // on references to both.
        drawing.reset();
        view.reset();
        console.reset();
        ConsoleTest::TearDown();
    }
    // Fresh folders and the simulator's first picture: four agents in state
    // 1, agent 1 in groups 1 and 4, agent 2 on the desktop, three groups.
    void again()
    {
        // again() drops the previous case's objects before ConsoleTest::SetUp rebuilds the
        // folders.
        drawing.reset();
        view.reset();
        console.reset();
        ConsoleTest::SetUp();
        shipLanguages();
        AcdSim::State s;
        // Agents 1–4 become AGENTn with extension 20n, state 1 and rate 10.
        for (int a = 0; a < 4; ++a) {
            s.session.agents[std::size_t(a)].name = QStringLiteral("AGENT%1").arg(a + 1);
            s.session.agents[std::size_t(a)].extension = QStringLiteral("20%1").arg(a + 1);
            s.session.agents[std::size_t(a)].state = 1;
            s.session.agents[std::size_t(a)].rate = 10;
        }
        // Membership slots 0 and 3 put agent 1 in groups 1 and 4, shown later as " : 1 4 ".
        s.session.agents[0].membership[0] = 1;
        s.session.agents[0].membership[3] = 1;
        s.session.agents[1].tav = 1;
        for (int g = 0; g < 3; ++g) {
            s.session.groups[std::size_t(g)].label = QStringLiteral("GROUPE%1").arg(g + 1);
            // All three groups start with state word 0.
            s.session.groups[std::size_t(g)].words[Etat] = 0;
        }
        sim.setState(s);
    }

    // Starts the console with those settings, its grid three columns by two rows.
    void start(const QString& settings = QString())
    {
        if (!settings.isEmpty())
            writeUserConfig(settings);
        console = std::make_unique<Suvelo>();
        // A 452 x 339 screen must give three columns by two rows, which the next asserts check.
        ASSERT_EQ(console->Main(QString(), ConsoleScreen{QSize(452, 339), QRect(0, 0, 452, 300)}),
                  ConsoleOutcome::Started);
        ASSERT_EQ(console->tabGrille.nbColonnes(), 3);
        ASSERT_EQ(console->tabGrille.nbLignes(), 2);
        console->host.RadarUZA().setSessionPort(sim.sessionPort());
        console->host.RadarUZA().setTimeOut(2);
        ConsoleState& st = console->state;
        st.serveurACD = QStringLiteral("127.0.0.1");
        // Version, server address and both connection flags are set directly, so the tables read
        // the server without the start-up's connection.
        st.tabVersion = QStringList{QStringLiteral("801"), QStringLiteral("2")};
        st.boolConnecte = true;
        st.boolConnexionOK = true;
        // QStringList(16) holds 16 empty strings. Slots 1–15 get "etat agent n" and slot 0 stays
        // empty, as with the 8 group texts.
        st.libEtatAgent = QStringList(16);
        for (int i = 1; i <= 15; ++i)
            st.libEtatAgent[i] = QStringLiteral("etat agent %1").arg(i);
        st.libEtatGroupe = QStringList(8);
        for (int i = 1; i <= 7; ++i)
            st.libEtatGroupe[i] = QStringLiteral("etat groupe %1").arg(i);
        console->tables.initTables();
        int i = 1;
        // Grid indexes 1–6 go by rows, matching TestView's place and miniature numbering.
        for (int r = 1; r <= 2; ++r)
            for (int c = 1; c <= 3; ++c)
                console->tabGrille(r, c).index = i++;
        view = std::make_unique<TestView>(console->files, 6);
        drawing = std::make_unique<GridDrawing>(*console, *view);
    }
    void put(int r, int c, const char* type, int id)
    {
        console->tabGrille(r, c).type = QLatin1String(type);
        console->tabGrille(r, c).id = id;
    }
    // One refresh step: the tables from the server, then the redraw.
    void pass()
    {
        // majGrpAgts fills the tables from the server. processEvents lets the pass's paints and
        // moves happen, so ChangeCounter can see them.
        ASSERT_TRUE(console->tables.majGrpAgts());
        drawing->majGrille();
        QApplication::processEvents();
    }
    frmCellule* cell(int r, int c) { return view->cellule(r, c); }
    QString setting(const char* key) { return userValue(QStringLiteral("SUVELO"), QLatin1String(key)); }
    frmInfo* openDetail(int r, int c)
    {
        const CelluleGrille& g = console->tabGrille(r, c);
        // The detail window opens for the cell's current type and id and is stored on the cell as
        // frmInfo.
        cell(r, c)->frmInfo = console->detailWindows.ouvrir(g.type, g.id);
        return fenetreOuverte(cell(r, c)->frmInfo);
    }
    // One character per light in the column: '-' hidden; G, O or R for green, orange or red; '.'
    // for kEteint; '?' for any other colour. "GO." is green and orange lit with the third off.
    static QString lights(const std::array<QLabel*, 3>& column)
    {
        QString s;
        for (QLabel* l : column) {
            if (l->isHidden())
                s += QLatin1Char('-');
            else {
                const QColor c = GridDrawing::couleurFeu(l);
                s += c == QColor(0, 192, 0) ? QLatin1Char('G') : c == QColor(255, 128, 0) ? QLatin1Char('O')
                    : c == QColor(255, 0, 0)   ? QLatin1Char('R') : c == GridDrawing::kEteint ? QLatin1Char('.')
                                               : QLatin1Char('?');
            }
        }
        return s;
    }

    AcdSim::Server sim;
    std::unique_ptr<Suvelo> console;
    std::unique_ptr<TestView> view;
    std::unique_ptr<GridDrawing> drawing;
};

} // namespace

TEST_F(GridDrawingTest, AnEmptyGridHidesEveryPlaceAndEmptiesTheStrings)
{
    const struct {
        const char* optAgents;
        const char* agentsAfter;
    } cases[] = {{"2", ""}, {"1", "3-1-2;"}, {"", "3-1-2;"}};
    for (const auto& c : cases) {
        again();
        // Groups and agents strings are saved but no cell is filled, so all six places are empty.
        start(QStringLiteral("[SUVELO]\noptAgents=%1\ngroupes=1-1-1;\nagents=3-1-2;\n").arg(QLatin1String(c.optAgents)));
        // The last row and column start at 2 and 3, so their reset to 0 by the pass can be seen.
        console->state.derniereLigne = 2;
        console->state.derniereColonne = 3;
        pass();
        for (int i = 1; i <= 6; ++i) {
            EXPECT_TRUE(view->places[i - 1]->isHidden()) << i;
            EXPECT_EQ(view->minis[i - 1]->pixmap().cacheKey(), view->vide->pixmap().cacheKey()) << i;
            EXPECT_TRUE(view->minis[i - 1]->toolTip().isEmpty());
        }
        EXPECT_EQ(console->state.derniereLigne, 0);
        EXPECT_EQ(console->state.derniereColonne, 0);
        EXPECT_EQ(setting("groupes"), QString()) << c.optAgents;
        EXPECT_EQ(setting("agents"), QLatin1String(c.agentsAfter)) << c.optAgents;
    }
}

TEST_F(GridDrawingTest, AnAgentsCloseMarkAndDragHandleFollowTheOptionAndTheLayout)
{
    const struct {
        const char* optAgents;
        const char* tri;
        bool close;
        bool drag;
        const char* agentsAfter; // "<absent>": never written
    } cases[] = {
        {"2", "0", true, true, "2-1-2;"},
        {"1", "0", false, false, "<absent>"},
        {"1", "1", false, false, "<absent>"},
        {"2", "1", true, false, "2-1-2;"},
        {"", "0", true, true, "<absent>"},
    };
    // Per the table, optAgents 2 shows the close mark and writes agents; optAgents 1 shows neither
    // mark nor handle. The drag handle also needs placement "0". An empty option behaves like 2 on
    // screen but writes nothing.
    for (const auto& c : cases) {
        again();
        start(QStringLiteral("[SUVELO]\noptAgents=%1\n").arg(QLatin1String(c.optAgents)));
        view->tri = QLatin1String(c.tri);
        put(1, 2, "AGT", 2);
        pass();
        frmCellule* W = cell(1, 2);
        const QString name = QStringLiteral("%1/%2").arg(QLatin1String(c.optAgents), QLatin1String(c.tri));
        EXPECT_EQ(!W->lblClose->isHidden(), c.close) << qPrintable(name);
        EXPECT_EQ(!W->picDrag->isHidden(), c.drag) << qPrintable(name);
        EXPECT_EQ(setting("agents"), QLatin1String(c.agentsAfter)) << qPrintable(name);
        EXPECT_EQ(W->lblTitre->text(), QStringLiteral("AGENT2"));
        EXPECT_EQ(W->lblPoste->text(), QStringLiteral("202"));
        EXPECT_EQ(W->lblNum->text(), QStringLiteral("2"));
        // The drag handle's Tag is "row;column" of its cell.
        EXPECT_EQ(W->picDrag->property("Tag").toString(), QStringLiteral("1;2"));
        EXPECT_EQ(W->Ma_PosLigne, 1);
        EXPECT_EQ(W->Ma_PosColonne, 2);
        // Agent 2 has tav set, so its desktop icon shows.
        EXPECT_FALSE(W->imgTav->isHidden()); // agent 2 uses the desktop
        EXPECT_FALSE(view->places[1]->isHidden());
        EXPECT_EQ(view->minis[1]->toolTip(), QStringLiteral("AGENT2"));
        // The miniature shows the very pixmap of the cell's background.
        EXPECT_EQ(view->minis[1]->pixmap().cacheKey(), W->fond().cacheKey());
        EXPECT_EQ(console->state.derniereLigne, 1);
        EXPECT_EQ(console->state.derniereColonne, 2);
    }
}

TEST_F(GridDrawingTest, ASortedLayoutKeepsSavedCellsAndRecordsTheOthers)
{
    // Entries read id-row-column, so "1-2-3;" puts group 1 at row 2, column 3. In sorted mode "2"
    // that saved entry stays even though the group sits at (1,1), and the two other groups are
    // appended as "2-1-2;" and "3-2-1;".
    start(QStringLiteral("[SUVELO]\ngroupes=1-2-3;\n"));
    view->tri = QStringLiteral("2");
    put(1, 1, "GRP", 1);
    put(1, 2, "GRP", 2);
    put(2, 1, "GRP", 3);
    pass();
    EXPECT_EQ(setting("groupes"), QStringLiteral("1-2-3;2-1-2;3-2-1;"));
    // A sorted layout hides the drag handles.
    for (int c = 1; c <= 2; ++c)
        EXPECT_TRUE(cell(1, c)->picDrag->isHidden());
    EXPECT_EQ(console->state.derniereLigne, 2);
    EXPECT_EQ(console->state.derniereColonne, 2);
}

TEST_F(GridDrawingTest, AGroupsStateGivesItsPictureTooltipAndLights)
{
    // state and the three levels are written to the server. picture indexes view->groupes for the
    // expected background, and each lights string reads as in lights().
    const struct {
        const char* name;
        qint16 state;
        qint16 satur, attente, dissu;
        bool connexionOK; // at the first refresh: the state code is kept only then
        int picture;
        const char* tooltip;
        const char* saturLights;
        const char* attenteLights;
        const char* dissuLights;
    } cases[] = {
        {"code 2 with levels 1, 2, 0", 1, 1, 2, 0, true, 5, "etat groupe 2", "GO.", "GOR", "G.."},
        {"code 2, saturated", 1, 2, 0, 0, true, 4, "etat groupe 2", "GOR", "G..", "G.."},
        {"code 2, deterring", 1, 0, 0, 2, true, 5, "etat groupe 2", "G..", "G..", "GOR"},
        {"code 2, quiet", 1, 0, 0, 0, true, 2, "etat groupe 2", "G..", "G..", "G.."},
        {"code 2, a negative level", 1, -1, 0, 0, true, 2, "etat groupe 2", "...", "G..", "G.."},
        {"code 5", 2, 2, 2, 2, true, 1, "etat groupe 5", "---", "---", "---"},
        {"code 6", 3, 1, 0, 0, true, 5, "etat groupe 6", "GO.", "G..", "G.."},
        {"no code, picture 3", 0, 2, 2, 2, false, 3, "Suivant ses horaires", "---", "---", "---"},
    };
    // Each case sets group 2's words before start() and puts group 2 in (2,3), the sixth cell.
    for (const auto& c : cases) {
        again();
        sim.updateState([&](AcdSim::State& s) {
            auto& w = s.session.groups[1].words;
            w[Etat] = c.state;
            w[Satur] = c.satur;
            w[NivAttente] = c.attente;
            w[NivDissu] = c.dissu;
        });
        start();
        // start() sets boolConnexionOK true, so the case's value is applied after it and before
        // the pass.
        console->state.boolConnexionOK = c.connexionOK;
        put(2, 3, "GRP", 2);
        pass();
        frmCellule* W = cell(2, 3);
        EXPECT_EQ(W->fond().cacheKey(), view->groupes[c.picture]->pixmap().cacheKey()) << c.name;
        EXPECT_EQ(W->imgLibEtat->toolTip(), QString::fromUtf8(c.tooltip)) << c.name;
        EXPECT_EQ(lights(W->shpSatur), QLatin1String(c.saturLights)) << c.name;
        EXPECT_EQ(lights(W->shpAttente), QLatin1String(c.attenteLights)) << c.name;
        EXPECT_EQ(lights(W->shpDissu), QLatin1String(c.dissuLights)) << c.name;
        // A first saturation light of '-' means no lights are shown, and then the labels and icons
        // lblSatur, imgS, lblAttente and imgA must be hidden too.
        const bool lit = c.saturLights[0] != '-';
        for (QWidget* w : {static_cast<QWidget*>(W->lblSatur), static_cast<QWidget*>(W->imgS),
                           static_cast<QWidget*>(W->lblAttente), static_cast<QWidget*>(W->imgA)})
            EXPECT_EQ(!w->isHidden(), lit) << c.name;
        EXPECT_FALSE(W->lblClose->isHidden());
        EXPECT_TRUE(W->imgTav->isHidden());
        EXPECT_TRUE(W->lblTaux->text().isEmpty());
    }
}

TEST_F(GridDrawingTest, DetailWindowsShowTheirOccupantInLongForm)
{
    // Group 1: state 1, no call served or waiting, saturation level 1.
    sim.updateState([](AcdSim::State& s) {
        s.session.groups[0].words[Etat] = 1;
        s.session.groups[0].words[Servis] = 0;
        s.session.groups[0].words[Attente] = 0;
        s.session.groups[0].words[Satur] = 1;
    });
    start();
    put(1, 1, "AGT", 1);
    put(1, 2, "GRP", 1);
    pass();
    // Detail windows open after a first pass, and a second pass fills them.
    frmInfo* agent = openDetail(1, 1);
    frmInfo* groupe = openDetail(1, 2);
    ASSERT_TRUE(agent && groupe);
    pass();
    // txt reads a label from section SUVELO_8 of the console's texts.
    auto txt = [&](const char* key) { return console->files.getTexte(QLatin1String(key), QStringLiteral("SUVELO_8")); };
    EXPECT_EQ(agent->windowTitle(), QStringLiteral("AGENT1"));
    EXPECT_EQ(agent->lblTitre->text(), QStringLiteral("AGENT1"));
    EXPECT_EQ(agent->lblInfo(0)->text(), txt("lblNom") + QStringLiteral(" : AGENT1"));
    EXPECT_EQ(agent->lblInfo(1)->text(), txt("lblPoste") + QStringLiteral(" : 201"));
    EXPECT_EQ(agent->lblInfo(2)->text(), txt("lblEtat") + QStringLiteral(" : ") + cell(1, 1)->imgLibEtat->toolTip());
    // Agent 1's groups are listed with a space after each: " : 1 4 ".
    EXPECT_EQ(agent->lblInfo(3)->text(), txt("lblGroupes") + QStringLiteral(" : 1 4 "));
    // Rate 10 reads "10 %".
    EXPECT_EQ(agent->lblInfo(4)->text(), QStringLiteral("10 %"));
    EXPECT_EQ(agent->picEtat->pixmap().cacheKey(), cell(1, 1)->fond().cacheKey());
    EXPECT_FALSE(agent->picEtat->isHidden());

    // The group: no served calls gives an empty line in the cell; zero
    // counters grey, the lights as in the cell.
    EXPECT_TRUE(cell(1, 2)->lblPoste->text().isEmpty());
    EXPECT_EQ(groupe->lblInfo(2)->text(), txt("lblNbAppels") + QStringLiteral(" : 0"));
    EXPECT_EQ(groupe->lblInfo(8)->text(), txt("lbl_appelAtt") + QStringLiteral(" : 0"));
    // A zero waiting count is drawn grey.
    EXPECT_EQ(groupe->lblInfo(8)->palette().color(QPalette::WindowText), GridDrawing::kGris);
    EXPECT_EQ(lights(cell(1, 2)->shpSatur), QStringLiteral("GO."));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(GridDrawing::couleurFeu(groupe->shpSatur(i)), GridDrawing::couleurFeu(cell(1, 2)->shpSatur[std::size_t(i)]));
        EXPECT_FALSE(groupe->shpSatur(i)->isHidden());
    }
    EXPECT_EQ(groupe->lblSatur->text(), cell(1, 2)->lblSatur->text());

    // The queue fills and calls are served: black at the next pass; a count
    // of 10 does not end in " 0".
    sim.updateState([](AcdSim::State& s) {
        // Ten waiting calls and three served ones.
        s.session.groups[0].words[Attente] = 10;
        s.session.groups[0].words[Servis] = 3;
    });
    pass();
    EXPECT_EQ(groupe->lblInfo(8)->text(), txt("lbl_appelAtt") + QStringLiteral(" : 10"));
    // The nonzero count turns black.
    EXPECT_EQ(groupe->lblInfo(8)->palette().color(QPalette::WindowText), GridDrawing::kNoir);
    EXPECT_EQ(cell(1, 2)->lblPoste->text(), txt("lblNbAppels") + QStringLiteral(" : 3"));

    // Counters keep what they show while the connection test has failed.
    console->state.boolConnexionOK = false;
    sim.updateState([](AcdSim::State& s) { s.session.groups[0].words[Attente] = 0; });
    pass();
    // The waiting count shows 10 although the server now sends 0.
    EXPECT_EQ(groupe->lblInfo(8)->text(), txt("lbl_appelAtt") + QStringLiteral(" : 10"));
}

TEST_F(GridDrawingTest, ADetailWindowClosesWhenItsCellChangesKindOrEmpties)
{
    start();
    put(1, 1, "AGT", 1);
    put(1, 2, "AGT", 2);
    pass();
    QPointer<frmInfo> changing = openDetail(1, 1);
    QPointer<frmInfo> leaving = openDetail(1, 2);
    pass();
    // Cell (1,1) changes from agent to group, and (1,2) gets id 0: both detail windows must close.
    put(1, 1, "GRP", 2);
    put(1, 2, "AGT", 0);
    pass();
    // isNull covers a deleted window and fermee() one that was closed but kept.
    EXPECT_TRUE(changing.isNull() || changing->fermee());
    EXPECT_TRUE(leaving.isNull() || leaving->fermee());
    EXPECT_TRUE(cell(1, 1)->frmInfo.isNull());
    EXPECT_TRUE(cell(1, 2)->frmInfo.isNull());
    EXPECT_TRUE(console->detailWindows.ouvertes().isEmpty());
    // Another agent sorted into the cell: its window shows that agent.
    put(2, 1, "AGT", 3);
    // Agent 3 in (2,1), then agent 4 in the same cell with the window open.
    pass();
    frmInfo* d = openDetail(2, 1);
    put(2, 1, "AGT", 4);
    pass();
    EXPECT_EQ(d->lblTitre->text(), QStringLiteral("AGENT4"));
    // Closed by its mark: the drawing leaves it alone for good.
    d->lblClose_Click();
    // After its own close mark, a change of the occupant's name must not reopen or reuse the
    // window.
    sim.updateState([](AcdSim::State& s) { s.session.agents[3].name = QStringLiteral("AUTRE"); });
    pass();
    EXPECT_TRUE(cell(2, 1)->frmInfo.isNull() || cell(2, 1)->frmInfo != d);
    EXPECT_TRUE(console->detailWindows.ouvertes().isEmpty());
}

TEST_F(GridDrawingTest, TheTitleMovesToItsTopOnce)
{
    start();
    put(1, 1, "AGT", 1);
    // The title is pushed to y = 9 px. A pass must put it at 30 twips, 2 px.
    cell(1, 1)->lblTitre->move(0, 9);
    pass();
    EXPECT_EQ(cell(1, 1)->lblTitre->y(), Twips::toPixels(30));
    // The second pass, counted, must leave the title untouched.
    ChangeCounter counter(&view->host);
    pass();
    EXPECT_EQ(counter.counts.value(cell(1, 1)->lblTitre), 0);
}

TEST_F(GridDrawingTest, APassOverAnUnchangedPictureChangesNothing)
{
    // Group 3 gets state 1. optAgents=2 writes the agents string, so an unchanged pass could be
    // seen rewriting it.
    sim.updateState([](AcdSim::State& s) { s.session.groups[2].words[Etat] = 1; });
    start(QStringLiteral("[SUVELO]\noptAgents=2\n"));
    put(1, 1, "AGT", 1);
    put(1, 2, "AGT", 2);
    put(1, 3, "GRP", 3);
    put(2, 1, "GRP", 1);
    pass();
    QPointer<frmInfo> a = openDetail(1, 1);
    QPointer<frmInfo> g = openDetail(1, 3);
    pass();
    // The config file's bytes are read before the counted pass and compared after it.
    const QByteArray before = TestEnv::readFile(userConfig());
    {
        // Detail windows are top-level windows outside host and get counters of their own.
        ChangeCounter counter(&view->host);
        ChangeCounter details(a.data());
        ChangeCounter detailsG(g.data());
        pass();
        EXPECT_EQ(counter.total(), 0);
        EXPECT_EQ(details.total(), 0);
        EXPECT_EQ(detailsG.total(), 0);
    }
    EXPECT_EQ(TestEnv::readFile(userConfig()), before);

    // One agent changes: only its own cell (its place, its window, its
    // miniature) repaints.
    sim.updateState([](AcdSim::State& s) { s.session.agents[1].state = 20; });
    // Agent 2's state is set to 20, and the pass is counted.
    ChangeCounter counter(&view->host);
    pass();
    EXPECT_GT(counter.counts.value(cell(1, 2)), 0);
    EXPECT_GT(counter.counts.value(view->minis[1]), 0);
    // (The window under the place repaints that place's area.)
    for (QWidget* w : counter.counts.keys())
        EXPECT_TRUE(w == &view->host || w == view->places[1] || view->places[1]->isAncestorOf(w) || w == view->minis[1])
            << qPrintable(w->objectName());
}

TEST_F(GridDrawingTest, ACellThatFailsIsSkippedSilently)
{
    MessageBoxScript boxes;
    start();
    put(1, 1, "AGT", 1);
    put(1, 2, "GRP", 2);
    put(2, 2, "AGT", 3);
    // avantEtape runs before each named step. Throwing on "cellule 1,2" fails that cell alone.
    drawing->avantEtape = [](const QString& etape) {
        if (etape == QLatin1String("cellule 1,2"))
            throw std::runtime_error("drawing");
    };
    pass();
    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_EQ(cell(1, 1)->lblTitre->text(), QStringLiteral("AGENT1"));
    EXPECT_EQ(cell(2, 2)->lblTitre->text(), QStringLiteral("AGENT3"));
    // The failing cell keeps an empty title.
    EXPECT_TRUE(cell(1, 2)->lblTitre->text().isEmpty());
    // Its position is still recorded.
    EXPECT_EQ(console->state.derniereColonne, 2);
    // Group 2 at row 1, column 2 is recorded as "2-1-2;".
    EXPECT_EQ(setting("groupes"), QStringLiteral("2-1-2;"));
}

TEST_F(GridDrawingTest, AFailingStepOfThePassShowsOneBoxIsRetriedOnceThenSkipped)
{
    MessageBoxScript boxes;
    start();
    put(1, 1, "GRP", 1);
    bool failing = true;
    int tries = 0;
    // While failing is true, each run of "ecriture groupes" throws.
    drawing->avantEtape = [&](const QString& etape) {
        if (etape == QLatin1String("ecriture groupes")) {
            ++tries;
            if (failing)
                throw std::runtime_error("write");
        }
    };
    pass();
    // The step ran, failed, ran again and failed: two tries and one "Erreur" box, with groupes
    // never written.
    EXPECT_EQ(tries, 2);
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().first().prompt, QStringLiteral("Erreur"));
    EXPECT_EQ(setting("groupes"), QStringLiteral("<absent>"));
    // Later steps ran: the cell is drawn.
    EXPECT_EQ(cell(1, 1)->lblTitre->text(), QStringLiteral("GROUPE1"));

    // The failure persists: no further box.
    pass();
    pass();
    EXPECT_EQ(boxes.shown().size(), 1);
    // Each pass tries twice, so three passes make 6, still with one box.
    EXPECT_EQ(tries, 6);

    // A pass without failure, then a new failure: one box again.
    failing = false;
    pass();
    // The first pass without failure writes "1-1-1;".
    EXPECT_EQ(setting("groupes"), QStringLiteral("1-1-1;"));
    failing = true;
    put(1, 1, "GRP", 2);
    pass();
    // After a clean pass, a new failure shows a second box.
    EXPECT_EQ(boxes.shown().size(), 2);
    // The previous pass failed, so a step that fails once and then succeeds
    // shows no box either.
    failing = false;
    int once = 0;
    // "lecture" throws on its first call only. once ends at 2: the failure, then a retry that
    // succeeded.
    drawing->avantEtape = [&](const QString& etape) {
        if (etape == QLatin1String("lecture") && once++ == 0)
            throw std::runtime_error("read");
    };
    pass();
    EXPECT_EQ(once, 2);
    EXPECT_EQ(boxes.shown().size(), 2);
    // Group 2 in (1,1) is then recorded as "2-1-1;".
    EXPECT_EQ(setting("groupes"), QStringLiteral("2-1-1;"));
}

TEST_F(GridDrawingTest, DetailAndAboutTextsFitInEveryLanguage)
{
    // Widths are measured in the pinned font, so its family is checked first.
    ASSERT_EQ(QFontInfo(QApplication::font()).family(), PinnedFont::family());
    // Long values: twelve W, a six-digit extension, rate 100, a sixteen-W label, and words 1–11 at
    // 32000.
    sim.updateState([](AcdSim::State& s) {
        s.session.agents[0].name = QStringLiteral("WWWWWWWWWWWW");
        s.session.agents[0].extension = QStringLiteral("999999");
        s.session.agents[0].rate = 100;
        s.session.groups[0].label = QStringLiteral("WWWWWWWWWWWWWWWW");
        s.session.groups[0].words[Etat] = 1;
        for (int w = 1; w <= 11; ++w)
            s.session.groups[0].words[std::size_t(w)] = 32000;
    });
    start();
    put(1, 1, "AGT", 1);
    put(1, 2, "GRP", 1);
    for (const int langue : {0, 1}) {
        SCOPED_TRACE(langue);
        console->chargerLangue(langue);
        // The state texts of both tables are reloaded in the new language, from keys Etat<n> and
        // EtatGrpVisu<n>.
        for (QStringList* table : {&console->state.libEtatAgent, &console->state.libEtatGroupe})
            for (int i = 1; i < table->size(); ++i)
                (*table)[i] = console->files.getTexte(
                    (table == &console->state.libEtatAgent ? QStringLiteral("Etat%1") : QStringLiteral("EtatGrpVisu%1")).arg(i),
                    QStringLiteral("SUVELO_8"));
        pass();
        frmInfo* agent = openDetail(1, 1);
        frmInfo* groupe = openDetail(1, 2);
        // Each agent state and then each group state is drawn in its own pass, and any text that
        // overflows its window is listed.
        for (int etat : {1, 2, 3, 20, 17}) {
            sim.updateState([&](AcdSim::State& s) { s.session.agents[0].state = qint16(etat); });
            pass();
            EXPECT_EQ(TextFit::overflowingTexts(agent), QStringList()) << "agent, state " << etat;
        }
        for (int etat : {0, 1, 2, 3}) {
            sim.updateState([&](AcdSim::State& s) { s.session.groups[0].words[Etat] = qint16(etat); });
            pass();
            EXPECT_EQ(TextFit::overflowingTexts(groupe), QStringList()) << "group, state " << etat;
        }
        // The about window is built and shown in the same language and checked the same way.
        frmAPropos about(*console, false);
        about.show();
        EXPECT_EQ(TextFit::overflowingTexts(&about), QStringList()) << "about";
    }
}

namespace {

// The first row of zone in which two pictures differ; -1 when none does.
int premiereDifference(const QImage& a, const QImage& b, const QRect& zone)
{
    // The image is scanned row by row, so the first difference found is on the topmost differing
    // row.
    for (int y = zone.top(); y <= zone.bottom(); ++y)
        for (int x = zone.left(); x <= zone.right(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return y;
    return -1;
}

// Where a title's ink starts: the top row of its capitals and that of its
// accents, each found as the first row that the text changes (the capitals
// against no text, the accented text against the same without accents).
struct HautsEncre {
    int capitales = -1;
    int accents = -1;
    // Positive when accents start above the capitals: capitals from row 30 and accents from row 26
    // give 4.
    int depassement() const { return capitales - accents; }
};

// The same, drawn freely in a font: nothing clips it.
HautsEncre hautsLibres(const QFont& font, const QString& accentue, const QString& simple)
{
    const auto dessin = [&](const QString& t) {
        // A 300 x 80 white image with the baseline at y = 50 and x = 10 leaves room above and
        // around the text, so nothing is clipped.
        QImage image(300, 80, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawText(10, 50, t);
        p.end();
        return image;
    };
    const QImage vide = dessin(QString()), plain = dessin(simple), accent = dessin(accentue);
    // Capitals: the first row where plain text differs from no text. Accents: the first row where
    // accented text differs from plain.
    return {premiereDifference(vide, plain, vide.rect()), premiereDifference(plain, accent, vide.rect())};
}

} // namespace

// Capitals with an accent keep it whole in the cells' titles: on screen the
// accents reach above the capitals by as much as the font draws them.
TEST_F(GridDrawingTest, AccentedCapitalsOfTheTitlesAreWhole)
{
    const struct {
        const char* type;
        QString accentue;
        QString simple;
    } cases[] = {
        {"AGT", QStringLiteral("LEF\u00c8VRE"), QStringLiteral("LEFEVRE")},
        {"AGT", QStringLiteral("ANDR\u00c9"), QStringLiteral("ANDRE")},
        {"AGT", QStringLiteral("\u00c5SA \u00d6ST"), QStringLiteral("ASA OST")},
        {"GRP", QStringLiteral("R\u00c9CLAMATION"), QStringLiteral("RECLAMATION")},
    };
    start();
    put(1, 1, "AGT", 1);
    put(1, 2, "GRP", 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.accentue.toStdString());
        const bool agent = QLatin1String(c.type) == QLatin1String("AGT");
        frmCellule* W = cell(1, agent ? 1 : 2);
        // dessin names agent 1 or group 1, runs a pass, checks the title and grabs the whole cell
        // as an image.
        const auto dessin = [&](const QString& nom) {
            sim.updateState([&](AcdSim::State& s) {
                if (agent)
                    s.session.agents[0].name = nom;
                else
                    s.session.groups[0].label = nom;
            });
            pass();
            EXPECT_EQ(W->lblTitre->text(), nom);
            return W->grab().toImage();
        };
        // An empty name gives the cell without any title ink, as the reference for the capitals.
        const QImage vide = dessin(QString()), simple = dessin(c.simple), accent = dessin(c.accentue);
        // The title's band of the cell, above the extension's line.
        const QRect bande(0, 0, W->width(), W->lblPoste->y());
        const HautsEncre ecran{premiereDifference(vide, simple, bande), premiereDifference(simple, accent, bande)};
        const HautsEncre libre = hautsLibres(W->lblTitre->font(), c.accentue, c.simple);
        // The font must draw the accents above the capitals at all, or the check says nothing.
        ASSERT_GT(libre.depassement(), 0);
        ASSERT_GE(ecran.capitales, 0);
        // Equal overshoot on screen and drawn freely means no top row of the accents is cut off.
        EXPECT_EQ(ecran.depassement(), libre.depassement())
            << "capitals from row " << ecran.capitales << ", accents from row " << ecran.accents;
        // Nothing of the title reaches the extension's line.
        EXPECT_EQ(premiereDifference(vide, accent, QRect(0, W->lblPoste->y(), W->width(), W->lblPoste->height())), -1);
    }
}
