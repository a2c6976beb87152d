// A cell's drag data and the rule of its drop.

#include "console/celldrag.h"

#include <QMimeData>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A tag "ligne;colonne" gives a position only when the line is in 1..4 and the column in 1..6 for
// this grid. An empty tag, a single field, a trailing separator or a non-number gives the empty
// position.
TEST(CellDragTag, ReadsOnlyPositionsInsideTheGrid)
{
    const Grille grille(4, 6);
    struct Case {
        QString tag;
        PositionCellule expected;
    };
    const Case cases[] = {
        {"1;1", {1, 1}}, {"4;6", {4, 6}}, {"2;3", {2, 3}},
        {"5;1", {}},     {"1;7", {}},     {"0;2", {}},   {"-1;2", {}},
        {"", {}},        {"2", {}},       {"2;3;", {}},  {"a;b", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CellDrag::lireTag(c.tag, grille), c.expected) << c.tag.toStdString();
}

TEST(CellDragTag, TravelsInTheDragData)
{
    // The tag from tag(2, 5) goes into the drag data and comes back unchanged.
    const std::unique_ptr<QMimeData> data(CellDrag::mimeData(CellDrag::tag(2, 5)));
    EXPECT_EQ(CellDrag::tagOf(data.get()), QStringLiteral("2;5"));

    QMimeData autre;
    autre.setText(QStringLiteral("2;5"));
    // Only a cell's own drag data carries a tag; plain text holding the same characters does not,
    // and a null pointer gives an empty tag.
    EXPECT_EQ(CellDrag::tagOf(&autre), QString()) << "a text drag is not a cell";
    EXPECT_EQ(CellDrag::tagOf(nullptr), QString());
}

// A move needs a source inside the grid that is occupied (id not 0) and a different target inside
// the grid that is empty. Any other case changes nothing.
TEST(CellDragDrop, MovesTheOccupantOnlyToAnotherEmptyPosition)
{
    struct Case {
        const char* name;
        PositionCellule source, target;
        bool moved;
    };
    const Case cases[] = {
        {"onto an empty position", {1, 1}, {2, 3}, true},
        {"onto itself", {1, 1}, {1, 1}, false},
        {"onto an occupied position", {1, 1}, {1, 2}, false},
        {"from an emptied position", {3, 3}, {2, 3}, false},
        {"from outside the grid", {}, {2, 3}, false},
        {"to outside the grid", {1, 1}, {}, false},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh grid. Cells (2, 3) and (3, 3) have id 0, which makes them
        // the empty positions.
        Grille grille(3, 4);
        grille(1, 1) = {.index = 1, .type = QStringLiteral("AGT"), .id = 7};
        grille(1, 2) = {.index = 2, .type = QStringLiteral("GRP"), .id = 3};
        grille(2, 3) = {.index = 7, .type = QStringLiteral("GRP"), .id = 0};
        grille(3, 3) = {.index = 11, .type = QStringLiteral("AGT"), .id = 0};
        // This copy lets a refused move be checked cell by cell for no change at all.
        const Grille before = grille;

        EXPECT_EQ(CellDrag::deplacer(grille, c.source, c.target), c.moved) << c.name;
        if (!c.moved) {
            for (int l = 1; l <= 3; ++l)
                for (int col = 1; col <= 4; ++col)
                    EXPECT_EQ(grille(l, col), before(l, col)) << c.name;
            continue;
        }
        // The target takes type and id, keeps its own index; the source keeps its type.
        EXPECT_EQ(grille(2, 3), (CelluleGrille{.index = 7, .type = QStringLiteral("AGT"), .id = 7}));
        // The source keeps its index and type; only its id drops to 0, which empties it.
        EXPECT_EQ(grille(1, 1), (CelluleGrille{.index = 1, .type = QStringLiteral("AGT"), .id = 0}));
    }
}

} // namespace
