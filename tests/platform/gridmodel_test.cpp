/*
 * Tests GridModel, a table model that holds cell texts, fixed header rows and columns, column
 * widths and row heights in twips, and column alignments. Each test builds its own grid, changes
 * it through setters, and reads the result back through getters or through a bound QTableView.
 * Together the tests cover resizing, appending rows in bulk, the current cell, out-of-range
 * access, conversion of sizes to pixels, and how alignments are chosen.
 */
#include "platform/gridmodel.h"

#include <QHeaderView>
#include <QTableView>

#include <gtest/gtest.h>

// A new grid has two rows and two columns, one of each fixed, and every size at its default.
TEST(GridModel, StartsAsTheControlDoes)
{
    GridModel grid;
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_EQ(grid.Cols(), 2);
    EXPECT_EQ(grid.FixedRows(), 1);
    EXPECT_EQ(grid.FixedCols(), 1);
    EXPECT_EQ(grid.ColWidth(0), GridModel::defaultColWidth);
    EXPECT_EQ(grid.RowHeight(1), GridModel::defaultRowHeight);
}

TEST(GridModel, ResizingKeepsTextsAndDropsWhatFallsOutside)
{
    GridModel grid;
    grid.setRows(3);
    grid.setCols(3);
    grid.setTextMatrix(2, 2, QStringLiteral("kept"));
    grid.setTextMatrix(1, 0, QStringLiteral("left"));
    grid.setColWidth(2, 1500);
    grid.setRows(5);
    grid.setCols(4);
    EXPECT_EQ(grid.TextMatrix(2, 2), QStringLiteral("kept"));
    EXPECT_EQ(grid.TextMatrix(4, 3), QString());
    EXPECT_EQ(grid.ColWidth(2), 1500);
    EXPECT_EQ(grid.ColWidth(3), GridModel::defaultColWidth);

    // Shrinking to two columns and then growing back to three shows that the texts and width of
    // column 2 are discarded: they return empty and at the default.
    grid.setCols(2);
    grid.setCols(3);
    EXPECT_EQ(grid.TextMatrix(2, 2), QString()); // dropped, not hidden
    EXPECT_EQ(grid.TextMatrix(1, 0), QStringLiteral("left"));
    EXPECT_EQ(grid.ColWidth(2), GridModel::defaultColWidth);

    // A row count below the two fixed rows is rejected, so the grid keeps its five rows.
    grid.setFixedRows(2);
    grid.setRows(1); // fewer rows than fixed ones: refused
    EXPECT_EQ(grid.Rows(), 5);
}

TEST(GridModel, AppendedRowsComeInOneInsertFittedToTheColumns)
{
    GridModel grid;
    grid.setCols(3);
    QTableView view;
    view.setModel(&grid);
    QList<std::pair<int, int>> inserts;
    QObject::connect(&grid, &QAbstractItemModel::rowsInserted, [&](const QModelIndex&, int first, int last) {
        inserts.append({first, last});
    });
    grid.appendRows({{"a", "b", "c", "beyond"}, {"d"}, {}});
    // The grid had rows 0 and 1, so the three appended lists become rows 2 to 4 in a single
    // insert. The empty list still adds a row, and "beyond", past the third column, is dropped.
    EXPECT_EQ(inserts, (QList<std::pair<int, int>>{{2, 4}}));
    EXPECT_EQ(grid.Rows(), 5);
    EXPECT_EQ(grid.TextMatrix(2, 2), QStringLiteral("c"));
    EXPECT_EQ(grid.TextMatrix(2, 3), QString());
    EXPECT_EQ(grid.TextMatrix(3, 0), QStringLiteral("d"));
    EXPECT_EQ(grid.TextMatrix(3, 1), QString());
    EXPECT_EQ(grid.RowHeight(4), GridModel::defaultRowHeight);
    EXPECT_EQ(view.model()->rowCount(), 5);
    grid.setTextMatrix(4, 2, QStringLiteral("later"));
    EXPECT_EQ(grid.TextMatrix(4, 2), QStringLiteral("later"));
    // Appending an empty list adds no rows and emits no insert.
    grid.appendRows({});
    EXPECT_EQ(inserts.size(), 1);
}

TEST(GridModel, CurrentCellAndOutOfRangeCells)
{
    GridModel grid;
    grid.setRows(4);
    grid.setCols(3);
    grid.setRow(3);
    grid.setCol(2);
    grid.setText(QStringLiteral("cell"));
    EXPECT_EQ(grid.TextMatrix(3, 2), QStringLiteral("cell"));
    EXPECT_EQ(grid.Text(), QStringLiteral("cell"));

    // Writes outside the grid are ignored. Reads outside it return an empty string or a size of 0.
    grid.setTextMatrix(9, 9, QStringLiteral("lost"));
    EXPECT_EQ(grid.TextMatrix(9, 9), QString());
    EXPECT_EQ(grid.ColWidth(9), 0);
    EXPECT_EQ(grid.RowHeight(-1), 0);

    grid.setRowHeight(1, 600);
    EXPECT_EQ(grid.RowHeight(1), 600);
    // A negative height restores the default height.
    grid.setRowHeight(1, -1); // back to the default
    EXPECT_EQ(grid.RowHeight(1), GridModel::defaultRowHeight);
}

TEST(GridModel, TableViewShowsTextsAndFollowsSizesInPixels)
{
    GridModel grid;
    grid.setRows(3);
    grid.setCols(3);
    grid.setTextMatrix(1, 1, QStringLiteral("42"));
    QTableView view;
    bindGridView(&view, &grid);
    EXPECT_FALSE(view.horizontalHeader()->isVisible());
    EXPECT_EQ(view.model()->data(view.model()->index(1, 1)).toString(), QStringLiteral("42"));
    // The expected sizes imply 15 twips per pixel: 960/15 = 64, 1500/15 = 100 and 450/15 = 30.
    EXPECT_EQ(view.columnWidth(0), 64); // 960 twips
    grid.setColWidth(1, 1500);
    EXPECT_EQ(view.columnWidth(1), 100);
    grid.setRows(4);
    grid.setRowHeight(3, 450);
    EXPECT_EQ(view.rowHeight(3), 30);
    grid.setCols(4);
    // The column added by setCols(4) takes the default width, which the view shows as 64 pixels.
    EXPECT_EQ(view.columnWidth(3), 64);
}

TEST(GridModel, AlignmentsSetForFixedRowsAndCellsOverrideTheTextRule)
{
    GridModel grid;
    grid.setRows(3);
    grid.setCols(3);
    grid.setTextMatrix(0, 1, QStringLiteral("Heading"));
    grid.setTextMatrix(1, 1, QStringLiteral("42"));
    grid.setTextMatrix(1, 2, QStringLiteral("text"));
    auto alignment = [&grid](int row, int col) {
        return grid.data(grid.index(row, col), Qt::TextAlignmentRole).value<Qt::Alignment>();
    };
    const Qt::Alignment right = Qt::AlignVCenter | Qt::AlignRight;
    const Qt::Alignment left = Qt::AlignVCenter | Qt::AlignLeft;
    // With no alignment set, numeric text is right-aligned and other text left-aligned, both
    // vertically centred.
    EXPECT_EQ(alignment(1, 1), right);
    EXPECT_EQ(alignment(1, 2), left);

    grid.setColAlignment(1, Qt::AlignCenter);
    grid.setFixedAlignment(2, Qt::AlignCenter);
    // setColAlignment applies only to non-fixed rows, and setFixedAlignment only to the fixed
    // rows.
    EXPECT_EQ(alignment(0, 1), left);              // fixed row: ColAlignment is not its alignment
    EXPECT_EQ(alignment(1, 1), Qt::AlignCenter);   // cell
    EXPECT_EQ(alignment(0, 2), Qt::AlignCenter);   // fixed row
    EXPECT_EQ(alignment(1, 2), left);              // cells of column 2 keep the rule
    grid.setColAlignment(5, Qt::AlignCenter);      // outside the grid: ignored
    EXPECT_EQ(grid.ColAlignment(5), Qt::Alignment());
}
