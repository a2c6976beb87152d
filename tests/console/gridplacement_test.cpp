// The grid placement as tables: a grid written as text ("A4" an agent, "G2"
// a group, "." an empty cell; rows separated by "/"), the settings and the
// agents' groups in, the grid as text out.

#include "console/gridplacement.h"

#include "gridtext.h"

#include <QMap>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Answers each setting from the map, or with the default when the key is absent, fails the test on
// any section but SUVELO, and records the timer stop and refresh calls in order.
class RecordingHost : public PlacementHost {
public:
    QString lireConfig(const QString& key, const QString& defaut, const QString& section) override
    {
        EXPECT_EQ(section, QStringLiteral("SUVELO"));
        return settings.value(key, defaut);
    }
    void stopRefreshTimer() override { calls << QStringLiteral("stop"); }
    void refreshStep() override { calls << QStringLiteral("refresh"); }

    QMap<QString, QString> settings;
    QStringList calls;
};

// The connection always fails, traces are dropped and every text is empty, so the tables hold only
// what initTables and the tests put in them.
class NoTablesHost : public TablesHost {
public:
    bool ConnectACD(const QString&, S_ACD&) override { return false; }
    void traceLigne(const QString&) override {}
    QString getTexte(const QString&, const QString&) override { return {}; }
};

class Placement : public ::testing::Test {
protected:
    Placement() { tables.initTables(); }

    // agent id → its groups
    void setGroups(const QMap<qint32, QString>& groups)
    {
        for (auto it = groups.begin(); it != groups.end(); ++it)
            tables.agent(it.key()).lstGroupes = it.value();
    }

    NoTablesHost tablesHost;
    ConsoleState state;
    // Declared after state and tablesHost, which it is built from, since members are built in
    // declaration order.
    ConsoleTables tables{state, tablesHost};
    RecordingHost host;
};

TEST_F(Placement, FreePlacementFromTheSavedPositions)
{
    struct Row {
        const char* what;
        QMap<QString, QString> settings;
        QMap<qint32, QString> agentGroups;
        const char* grid;  // start
        const char* after; // expected
    };
    // Positions read "id-row-column;", and free cells fill in row order: in the listed-groups row,
    // group 2 gives agents 4 and 6 and group 3 gives 1 and 2 (4 is already placed), filling the
    // cells left after G1; agent 9's "9-2-3" leaves that cell empty.
    const std::vector<Row> rows = {
        {"first entry with row 0 passed over", {{"groupes", "5-0-3;5-2-3;"}}, {}, ". . . / . . .", ". . . / . . G5"},
        {"entry without its column ends the search", {{"groupes", "5-2;5-1-1;"}}, {}, ". . . / . . .", ". . . / . . ."},
        {"beyond the grid", {{"groupes", "2-5-1;3-1-4;4-1-1;"}}, {}, ". . . / . . .", "G4 . . / . . ."},
        {"two groups on one cell: the higher row", {{"groupes", "6-1-1;2-1-1;"}}, {}, ". . .", "G6 . ."},
        {"old contents are cleared", {{"groupes", "1-1-3;"}}, {}, "A4 G2 A1", ". . G1"},
        {"chosen agent over a group: the later write wins",
         {{"groupes", "1-1-1;2-1-2;"}, {"optAgents", "2"}, {"agents", "3-1-1;7-1-3;"}, {"agentsParGroupe", "1;"}},
         {{5, "1;"}},
         ". . .",
         "A3 G2 A7"},
        {"agents of listed groups: each once, group 2 before group 3",
         {{"groupes", "1-1-2;"}, {"optAgents", "1"}, {"agentsParGroupe", "2;3;"}, {"agents", "9-2-3;"}},
         {{1, "3;"}, {2, "3;"}, {4, "2;3;"}, {6, "2;"}, {9, "1;"}},
         ". . . / . . .",
         "A4 G1 A6 / A1 A2 ."},
        {"a group without agents and a word add nothing",
         {{"optAgents", "1"}, {"agentsParGroupe", "5;x;;2;"}},
         {{3, "2;"}},
         ". . .",
         "A3 . ."},
        {"agents beyond the free cells are left out",
         {{"groupes", "8-1-1;"}, {"agentsParGroupe", "1;"}},
         {{1, "1;"}, {2, "1;"}, {3, "1;"}},
         ". .",
         "G8 A1"},
        {"empty settings", {}, {{1, "1;"}}, ". . / . .", ". . / . ."},
    };
    for (const Row& row : rows) {
        // Reset for each row so that one row's agent groups don't carry into the next.
        tables.initTables();
        setGroups(row.agentGroups);
        host.settings = row.settings;
        host.calls.clear();
        Grille grille = parse(QString::fromLatin1(row.grid));
        GridPlacement(grille, tables, host).organiseGrille(0);
        EXPECT_EQ(render(grille), QString::fromLatin1(row.after)) << row.what;
        // Every run stops the refresh timer first and refreshes once afterwards.
        EXPECT_EQ(host.calls, QStringList({"stop", "refresh"})) << row.what;
    }
}

TEST_F(Placement, SortedLayouts)
{
    struct Row {
        const char* what;
        qint32 sens;
        const char* grid;
        const char* after;
    };
    // Sens 1 puts agents first, sens 2 groups first, each in ascending id; where the kind changes
    // mid-row the next kind starts a new row, except on the last row, and items with no cell left
    // are dropped, as G4 is in the row where the gap pushes items out.
    const std::vector<Row> rows = {
        {"agents first", 1, "A9 A2 A5 / A1 A7 G3 / G1 . . / . . .", "A1 A2 A5 / A7 A9 . / G1 G3 . / . . ."},
        {"groups first", 2, "A9 A2 A5 / A1 A7 G3 / G1 . . / . . .", "G1 G3 . / A1 A2 A5 / A7 A9 . / . . ."},
        {"a switch before the last row starts a new row", 1, "G3 A4 G1 / A2 A3 A1 / G2 . .",
         "A1 A2 A3 / A4 . . / G1 G2 G3"},
        {"a switch on the last row leaves no gap", 1, "A5 A4 A3 A2 / A1 G3 G2 .", "A1 A2 A3 A4 / A5 G2 G3 ."},
        {"a switch on the last row leaves no gap", 2, "G1 G2 G3 G4 / G5 A2 A1 .", "G1 G2 G3 G4 / G5 A1 A2 ."},
        {"switch in column 1 keeps the cell", 2, "A2 G1 / A1 . / . .", "G1 . / A1 A2 / . ."},
        {"switch in column 1 after a full row", 1, "G1 A2 / A1 . / . .", "A1 A2 / G1 . / . ."},
        {"the gap pushes items out", 1, "A1 A2 A3 / A4 G1 G2 / G3 G4 .", "A1 A2 A3 / A4 . . / G1 G2 G3"},
        {"only groups", 1, ". G2 . / G1 . .", "G1 G2 . / . . ."},
        {"an empty grid stays empty", 1, ". . / . .", ". . / . ."},
        {"an empty grid stays empty", 2, ". . / . .", ". . / . ."},
    };
    for (const Row& row : rows) {
        host.calls.clear();
        Grille grille = parse(QString::fromLatin1(row.grid));
        GridPlacement(grille, tables, host).organiseGrille(row.sens);
        EXPECT_EQ(render(grille), QString::fromLatin1(row.after)) << row.what;
        EXPECT_EQ(host.calls, QStringList({"stop", "refresh"})) << row.what;
    }
}

TEST_F(Placement, SortKeepsEmptyCellsTypesOutOfTheLists)
{
    // An "AGT" cell with id 0 and an untyped cell with id 5 are left out of the sort; only G2
    // remains.
    Grille grille(1, 3);
    grille(1, 1) = {0, QStringLiteral("AGT"), 0};
    grille(1, 2) = {0, QString(), 5};
    grille(1, 3) = {0, QStringLiteral("GRP"), 2};
    GridPlacement(grille, tables, host).organiseGrille(1);
    EXPECT_EQ(render(grille), QStringLiteral("G2 . ."));
}

TEST_F(Placement, PositionOfAnIdInAPositionString)
{
    struct Row {
        const char* positions;
        qint32 id;
        PositionCellule cell;
    };
    // The first usable entry for the id wins; entries with row 0, no row, a row that isn't a
    // number, or a row or column outside the 4 by 3 grid are passed over, but an entry for the id
    // with no column ends the search, while one for another id does not.
    const std::vector<Row> rows = {
        {"", 7, {}},
        {"3-1-2;7-2-3;", 7, {2, 3}},
        {"3-1-2;7-2-3;", 3, {1, 2}},
        {"3-1-2;7-2-3;", 4, {}},
        {"5-0-3;5-2-3;", 5, {2, 3}},
        {"5-2;5-1-1;", 5, {}},
        {"5;5-1-1;", 5, {}},
        {"4-2;5-1-1;", 5, {1, 1}},
        {";;7-4-3", 7, {4, 3}},
        {"7-5-1;7-1-4;7--1;7-x-1;7-1-1;", 7, {1, 1}},
        {"07-1-2; 7-1-1;", 7, {1, 2}},
        {"x-1-1;7-2-1-9;", 7, {2, 1}},
        {"0-1-1;", 0, {1, 1}},
    };
    Grille grille(4, 3);
    const GridPlacement placement(grille, tables, host);
    for (const Row& row : rows) {
        EXPECT_EQ(placement.lirePosition(QString::fromLatin1(row.positions), row.id), row.cell)
            << row.positions << " id " << row.id;
    }
}

TEST_F(Placement, FindingCells)
{
    Grille grille = parse(QStringLiteral("A3 G3 . / . A3 G2"));
    // A cell with an agent type and id 0 is no longer free, so the first free cell is (1, 3).
    grille(2, 1).type = QStringLiteral("AGT"); // emptied agent cell
    const GridPlacement placement(grille, tables, host);
    EXPECT_EQ(placement.celluleLibre(), (PositionCellule{1, 3}));
    EXPECT_EQ(placement.chercherCellule(3, QStringLiteral("AGT")), (PositionCellule{1, 1}));
    EXPECT_EQ(placement.chercherCellule(3, QStringLiteral("GRP")), (PositionCellule{1, 2}));
    // The type must match exactly, case included, so "grp" finds no group 2.
    EXPECT_EQ(placement.chercherCellule(2, QStringLiteral("grp")), PositionCellule());
    EXPECT_EQ(placement.chercherCellule(0, QStringLiteral("AGT")), (PositionCellule{2, 1}));
    EXPECT_EQ(placement.chercherCellule(9, QStringLiteral("AGT")), PositionCellule());

    Grille pleine = parse(QStringLiteral("A1 A2"));
    // A full grid and a grid with no cells both give the default position.
    EXPECT_EQ(GridPlacement(pleine, tables, host).celluleLibre(), PositionCellule());
    Grille vide;
    EXPECT_EQ(GridPlacement(vide, tables, host).celluleLibre(), PositionCellule());
}

TEST_F(Placement, PlacingWritesOverTheCellOrNothing)
{
    Grille grille = parse(QStringLiteral("G1 ."));
    GridPlacement placement(grille, tables, host);
    // Agent 4 replaces G1 at (1, 1); id 5 has no entry, and the id 0 entry leaves (1, 2) empty.
    placement.placerDansGrille(QStringLiteral("4-1-1;"), 4, QStringLiteral("AGT"));
    placement.placerDansGrille(QStringLiteral("4-1-1;"), 5, QStringLiteral("AGT"));
    placement.placerDansGrille(QStringLiteral("0-1-2;"), 0, QStringLiteral("AGT"));
    EXPECT_EQ(render(grille), QStringLiteral("A4 ."));
}

TEST_F(Placement, AgentsOfAGroupInTableOrder)
{
    setGroups({{9, "2;3;"}, {2, "3;"}, {31, " 3;"}, {4, "13;"}});
    Grille grille;
    const GridPlacement placement(grille, tables, host);
    // Ids come out in table order, " 3;" counts as group 3 while "13;" does not, and group 5 with
    // no agents gives the single entry 0.
    EXPECT_EQ(placement.agentsDuGroupe(3), QList<qint32>({2, 9, 31}));
    EXPECT_EQ(placement.agentsDuGroupe(2), QList<qint32>({9}));
    EXPECT_EQ(placement.agentsDuGroupe(5), QList<qint32>({0}));
}

TEST(IdLists, AnIdIsInTheListWhenOnePieceIsThatNumber)
{
    struct Row {
        const char* liste;
        qint32 id;
        bool present;
    };
    // Pieces between semicolons are compared as numbers: spaces and leading zeros are read past,
    // "14" is not 4, a last piece without a semicolon counts, and an empty piece never matches 0.
    const std::vector<Row> rows = {
        {"", 0, false},   {"1;4;", 4, true},   {"1;4;", 5, false}, {"14;", 4, false}, {" 4;", 4, true},
        {"04;", 4, true}, {"x;;4", 4, true},   {";;", 0, false},   {"4", 4, true},    {"-2;", -2, true},
        {"4.4;", 4, true}, {"4a;", 4, false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(idDansListe(QString::fromLatin1(row.liste), row.id), row.present) << row.liste << " " << row.id;
}

TEST(IdLists, BubbleSortAscending)
{
    const std::vector<std::pair<QList<qint32>, QList<qint32>>> rows = {
        {{}, {}},
        {{7}, {7}},
        {{9, 2, 5, 1, 7}, {1, 2, 5, 7, 9}},
        {{2, 2, 1}, {1, 2, 2}},
        {{0, -5, 3}, {-5, 0, 3}},
    };
    // The pair is copied, so valeurs can be sorted in place and compared with triees.
    for (auto [valeurs, triees] : rows) {
        triBulles(valeurs);
        EXPECT_EQ(valeurs, triees);
    }
}

} // namespace
