// The live group graphs' rules without a window: the colours of a gauge,
// the rows of the agent's groups, the green dots of the answered calls, the
// redraw of what changed only, and where the graphs and the waiting-calls
// windows dock against the main bar.

#include "agentdesk/session/graphgauges.h"
#include "agentdesk/session/livedocking.h"

#include <QString>

#include <gtest/gtest.h>

#include <ostream>

namespace {

// What the gauges drew, in order.
struct Drawn {
    enum Kind { Dot, Box } kind;
    int x, y;
    quint32 colour;
    bool operator==(const Drawn&) const = default;
};

void PrintTo(const Drawn& d, std::ostream* os)
{
    *os << (d.kind == Drawn::Dot ? "dot(" : "box(") << d.x << ", " << d.y << ", " << std::hex << d.colour << std::dec
        << ')';
}

class RecordingCanvas : public GaugeCanvas {
public:
    void dot(int x, int y, quint32 colour) override { drawn.push_back({Drawn::Dot, x, y, colour}); }
    void box(int x1, int y1, int x2, int y2, quint32 colour) override
    {
        // Every box the gauges fill is a 9 x 9 square.
        EXPECT_EQ(x2 - x1, 8);
        EXPECT_EQ(y2 - y1, 8);
        drawn.push_back({Drawn::Box, x1, y1, colour});
    }
    std::vector<Drawn> drawn;
};

// A gauge as one character per place 1 to 20: "." nothing, "g" free place,
// "W" waiting, "O" beyond the first threshold, "R" beyond the second.
QString picture(const std::array<quint32, 21>& c)
{
    QString out;
    for (int i = 1; i <= 20; ++i) {
        const quint32 v = c[i];
        out += v == GraphGauges::couleurS2()       ? QLatin1Char('R')
             : v == GraphGauges::couleurS1()       ? QLatin1Char('O')
             : v == GraphGauges::couleurAttente()  ? QLatin1Char('W')
             : v == GraphGauges::couleurLibre()    ? QLatin1Char('g')
             : v == GraphGauges::couleurFond()     ? QLatin1Char('.')
                                                   : QLatin1Char('?');
    }
    return out;
}

SGroupsProfile profile(int g, qint32 answered, qint32 waiting, qint32 capacity, qint32 s1 = 0, qint32 s2 = 0,
                       qint32 groupWaiting = 0)
{
    SGroupsProfile p;
    SGroups& group = p.GroupsProfile[static_cast<std::size_t>(g - 1)];
    group.GroupId = g;
    group.AnsweredCallsNb = answered;
    group.WaitingCallsNb = waiting;
    group.GroupWaitingCallsNb = groupWaiting;
    group.S1WaitingCallsNb = s1;
    group.S2WaitingCallsNb = s2;
    group.QueueCapacity = capacity;
    return p;
}

// x of place i (1 to 20, or 20 + k for the k-th answered call).
constexpr int placeX(int i)
{
    return 150 + 16 * (i - 1);
}

} // namespace

TEST(GraphGauge, FillsFromTheRightEndByThresholdThenFreePlacesUpToTheCapacity)
{
    const struct {
        qint32 waiting, s1, s2, capacity;
        const char* expected;
    } cases[] = {
        {2, 1, 0, 5, "...............gggWO"},  // one beyond S1, one other, 3 free
        {3, 0, 0, 0, "...................."},  // no capacity: no gauge at all
        {0, 0, 0, 0, "...................."},
        {0, 0, 0, 4, "................gggg"},  // nothing waiting: the free places
        {4, 2, 1, 20, "ggggggggggggggggWWOR"}, // beyond S2 first, then S1, then the others
        {25, 0, 0, 10, "WWWWWWWWWWWWWWWWWWWW"}, // more calls than places
        {3, 0, 0, 2, ".................WWW"},  // more calls than the capacity
        {0, 0, 0, 25, "gggggggggggggggggggg"},  // a capacity beyond 20 places
        // Counters that do not add up (more beyond S1 than waiting): no
        // runaway white places.
        {1, 3, 0, 6, "..............gggOOO"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(picture(GraphGauges::couleursJauge(c.waiting, c.s1, c.s2, c.capacity)),
                  QLatin1String(c.expected))
            << c.waiting << " waiting, " << c.s1 << " beyond S1, " << c.s2 << " beyond S2, capacity " << c.capacity;
}

TEST(GraphGauge, RowsAreTheAgentsGroupsWithNumberAndName)
{
    const auto name = [](qint32 g) { return g == 1 ? QStringLiteral("ACCUEIL") : g == 3 ? QStringLiteral("SUPPORT") : QString(); };
    const QList<GraphGauges::Ligne> rows = GraphGauges::lignes(QStringLiteral("1,3"), 8, name);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].groupe, 1);
    EXPECT_EQ(rows[0].libelle, QStringLiteral("1. ACCUEIL"));
    EXPECT_EQ(rows[1].groupe, 3);
    EXPECT_EQ(rows[1].libelle, QStringLiteral("3. SUPPORT"));
    EXPECT_EQ(GraphGauges::hauteurTwips(2), 60 + 2 * 225);

    // Only group numbers the reference table knows; none for no group.
    EXPECT_EQ(GraphGauges::lignes(QStringLiteral("2,9"), 8, name).size(), 1);
    EXPECT_TRUE(GraphGauges::lignes(QString(), 8, name).isEmpty());
    EXPECT_TRUE(GraphGauges::lignes(QStringLiteral("1,3"), 0, name).isEmpty());
    EXPECT_EQ(GraphGauges::hauteurTwips(0), 60);
}

TEST(GraphGauge, ARowSetsOutItsTwentyPlacesAndDrawsThemEmpty)
{
    GraphGauges gauges;
    RecordingCanvas canvas;
    EXPECT_EQ(gauges.ajouteLigne(1, canvas), 4);
    gauges.ligneSuivante();
    EXPECT_EQ(gauges.ajouteLigne(3, canvas), 19);
    gauges.ligneSuivante();

    ASSERT_EQ(gauges.nbGraph(), 2);
    const typGraph& second = gauges.tabGraph()[1];
    EXPECT_EQ(second.idGroupe, 3);
    EXPECT_EQ(second.nbServis, 0);
    EXPECT_EQ(second.x[1], 150);
    EXPECT_EQ(second.x[20], 150 + 16 * 19);
    EXPECT_EQ(second.y[1], 21);
    EXPECT_EQ(second.y[20], 21);
    ASSERT_EQ(canvas.drawn.size(), 40u);
    for (const Drawn& d : canvas.drawn)
        EXPECT_EQ(d.colour, GraphGauges::couleurFond());

    gauges.vide();
    EXPECT_EQ(gauges.nbGraph(), 0);
    EXPECT_EQ(gauges.yLigne(), 4);
}

TEST(GraphGauge, AProfileRedrawsOnlyTheDotsWhoseColourChanged)
{
    GraphGauges gauges;
    RecordingCanvas canvas;
    gauges.ajouteLigne(2, canvas);
    canvas.drawn.clear();

    // Capacity 3, one call waiting: place 20 white, 18 and 19 grey.
    gauges.dessine(profile(2, 0, 1, 3), canvas);
    const std::vector<Drawn> first{{Drawn::Dot, placeX(20), 6, GraphGauges::couleurAttente()},
                                   {Drawn::Dot, placeX(19), 6, GraphGauges::couleurLibre()},
                                   {Drawn::Dot, placeX(18), 6, GraphGauges::couleurLibre()}};
    EXPECT_EQ(canvas.drawn, first);

    // The same profile again draws nothing.
    canvas.drawn.clear();
    gauges.dessine(profile(2, 0, 1, 3), canvas);
    EXPECT_TRUE(canvas.drawn.empty());

    // A second call waiting, counted for the group as a whole: only place 19.
    gauges.dessine(profile(2, 0, 1, 3, 0, 0, 1), canvas);
    const std::vector<Drawn> second{{Drawn::Dot, placeX(19), 6, GraphGauges::couleurAttente()}};
    EXPECT_EQ(canvas.drawn, second);
}

TEST(GraphGauge, AnsweredCallsAddAndEraseOnlyTheDifference)
{
    GraphGauges gauges;
    RecordingCanvas canvas;
    gauges.ajouteLigne(1, canvas);
    gauges.dessine(profile(1, 3, 0, 0), canvas);
    EXPECT_EQ(gauges.tabGraph()[0].nbServis, 3);

    // 3 to 5: two green dots at places 24 and 25.
    canvas.drawn.clear();
    gauges.dessine(profile(1, 5, 0, 0), canvas);
    const std::vector<Drawn> added{{Drawn::Dot, placeX(24), 6, GraphGauges::couleurServi()},
                                   {Drawn::Dot, placeX(25), 6, GraphGauges::couleurServi()}};
    EXPECT_EQ(canvas.drawn, added);

    // Back to 2: places 25, 24 and 23 erased, in that order.
    canvas.drawn.clear();
    gauges.dessine(profile(1, 2, 0, 0), canvas);
    const std::vector<Drawn> erased{{Drawn::Box, placeX(25), 6, GraphGauges::couleurFond()},
                                    {Drawn::Box, placeX(24), 6, GraphGauges::couleurFond()},
                                    {Drawn::Box, placeX(23), 6, GraphGauges::couleurFond()}};
    EXPECT_EQ(canvas.drawn, erased);
    EXPECT_EQ(gauges.tabGraph()[0].nbServis, 2);
}

TEST(GraphGauge, ARowOfAGroupOutsideOneToEightIsSkipped)
{
    GraphGauges gauges;
    RecordingCanvas canvas;
    for (qint32 g : {0, 9, 8, -1}) {
        gauges.ajouteLigne(g, canvas);
        gauges.ligneSuivante();
    }
    canvas.drawn.clear();

    gauges.dessine(profile(8, 1, 1, 2), canvas);
    // Only group 8's row (the third, y 36) drew: its two gauge places and
    // one answered call.
    ASSERT_EQ(canvas.drawn.size(), 3u);
    for (const Drawn& d : canvas.drawn)
        EXPECT_EQ(d.y, 4 + 2 * 15 + 2);
    EXPECT_EQ(gauges.tabGraph()[0].nbServis, 0);
    EXPECT_EQ(gauges.tabGraph()[1].nbServis, 0);
}

TEST(LiveWindowDocking, GraphsSitUnderTheBarOrOverItAtTheFootOfTheScreen)
{
    // The bar at (1500, 3000), 13410 x 2160; the screen 11520 twips high.
    const QRect bar(1500, 3000, 13410, 2160);
    EXPECT_EQ(LiveDocking::graphs(bar, 510, 11520), (LiveDocking::Place{1670, 5160, 13130}));
    // Near the foot of the screen: above the bar, overlapping it by 30.
    const QRect low(1500, 9000, 13410, 2160);
    EXPECT_EQ(LiveDocking::graphs(low, 510, 11520), (LiveDocking::Place{1670, 9000 - 510 + 30, 13130}));
    // Just fitting stays under.
    EXPECT_EQ(LiveDocking::graphs(bar, 11520 - 5160, 11520).top, 5160);
}

TEST(LiveWindowDocking, WaitingCallsGoUnderTheGraphsOrAboveTheBar)
{
    const QRect bar(1500, 3000, 13410, 2160);
    const int screen = 11520;
    const struct {
        const char* what;
        std::optional<QRect> graphs;
        int height;
        int screenHeight;
        int top;
    } cases[] = {
        {"no graphs: under the bar", std::nullopt, 2000, screen, 5160},
        {"no graphs, no room: over the bar", std::nullopt, 7000, screen, 3000 - 7000 + 30},
        {"graphs under the bar: under the graphs", QRect(1670, 5160, 13130, 510), 2000, screen, 5670},
        {"graphs under the bar, no room below: over the bar", QRect(1670, 5160, 13130, 510), 6000, screen,
         3000 - 6000 + 30},
        {"graphs over the bar: over the graphs", QRect(1670, 2520, 13130, 510), 2000, screen, 2520 - 2000},
    };
    for (const auto& c : cases) {
        const LiveDocking::Place p = LiveDocking::queue(bar, c.height, c.screenHeight, c.graphs);
        EXPECT_EQ(p.top, c.top) << c.what;
        EXPECT_EQ(p.left, 1670) << c.what;
        EXPECT_EQ(p.width, 13130) << c.what;
    }
}
