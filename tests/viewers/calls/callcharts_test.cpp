// The bar and pie charts of the synthesis grid, read through the chart
// unit's model: the axis maximum from the total row, durations in seconds,
// one row, no row.

#include "callsfixture.h"

#include "viewers/calls/callcharts.h"

#include "platform/graphlib.h"

using namespace CallsTest;

namespace {

// A synthesis grid with the corner "Ligne", the total row and data rows.
void fillGrid(GridModel& grid, const QStringList& total, const QList<QStringList>& rows)
{
    // One header row and one total row come before the data, so two data rows make a four-row
    // grid.
    grid.setRows(2 + int(rows.size()));
    grid.setTextMatrix(0, 0, QStringLiteral("Ligne"));
    // Total cells are shifted one column to the right, so total[0] fills column 1 and the total
    // row's column 0 stays unset.
    for (int c = 0; c < total.size(); ++c)
        grid.setTextMatrix(1, c + 1, total[c]);
    // Data rows start at row 2, and each row's first entry is its line label in column 0.
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            grid.setTextMatrix(2 + r, c, rows[r][c]);
}

} // namespace

using CallChartsTest = CallsFixture;

TEST_F(CallChartsTest, TheAxisGoesToTheTenAboveTheTotal)
{
    const struct {
        int column;
        const char* total; // the total row's cell of the column
        // The expected axis maximum is the next multiple of ten strictly above the total, so 57
        // gives 60, 60 gives 70 and 0 gives 10. "1:02:05" is 3725 seconds, which gives 3730.
        // Columns 5 to 7 expect 0.
        double maximum;
    } cases[] = {
        {1, "57", 60}, {1, "60", 70}, {2, "5", 10}, {3, "0", 10}, {4, "1:02:05", 3730},
        {5, "0:00:10", 0}, {6, "0:00:10", 0}, {7, "0:00:10", 0},
    };
    for (const auto& c : cases) {
        // The list holds seven empty cells, and only the tested column is filled. Column c sits at
        // index c - 1 because fillGrid shifts the total row right.
        QStringList total(7);
        total[c.column - 1] = QLatin1String(c.total);
        fillGrid(grille, total, {{"01", "3", "1", "1", "0:10:00", "0:03:20", "0:05:00", "0:01:00"},
                                 {"02", "4", "0", "2", "1:00:00", "0:15:00", "0:20:00", "0:10:00"}});
        GraphModel graph;
        // The data rows are the same in every case; only the charted column and its total cell
        // differ.
        FillGraphFromGrid(grille, c.column, graph, texts.lblTitre);
        EXPECT_EQ(graph.drawnState().verticalMaximum, c.maximum) << "column " << c.column << " " << c.total;
    }
}

TEST_F(CallChartsTest, BarsOfDurationsAreInSeconds)
{
    // Row "03" has zero calls and empty durations.
    fillGrid(grille, {"7", "1", "3", "1:10:00", "0:10:00", "", ""},
             {{"01", "3", "1", "1", "0:10:00", "0:03:20", "0:05:00", "0:01:00"},
              {"02", "4", "0", "2", "1:00:00", "0:15:00", "0:20:00", "0:10:00"},
              {"03", "0", "0", "0", "", "", "", ""}});
    GraphModel graph;
    FillGraphFromGrid(grille, 4, graph, texts.lblTitre);
    const GraphState& s = graph.drawnState();
    EXPECT_EQ(s.title, QStringLiteral("Ligne"));
    EXPECT_EQ(s.bottomTitle, QStringLiteral("Durée totale (Secondes)"));
    // Drawing also writes the bottom title back into texts.lblTitre.
    EXPECT_EQ(texts.lblTitre, s.bottomTitle);
    EXPECT_EQ(s.style, Graph::StackedBars);
    EXPECT_EQ(s.points, 3);
    // Series 1, point 1 is row "01", where "0:10:00" becomes 600 seconds; "1:00:00" in row "02"
    // becomes 3600.
    EXPECT_EQ(s.value(1, 1), 600);
    EXPECT_EQ(s.value(1, 2), 3600);
    EXPECT_EQ(s.value(1, 3), 0); // a row without calls
    EXPECT_EQ(s.label(2), QStringLiteral("02"));

    // Column 1 counts calls, so the bottom title switches and row "02" plots its plain count of 4.
    FillGraphFromGrid(grille, 1, graph, texts.lblTitre);
    EXPECT_EQ(graph.drawnState().bottomTitle, QStringLiteral("Appels / Ligne"));
    EXPECT_EQ(graph.drawnState().value(1, 2), 4);
}

TEST_F(CallChartsTest, OneRowGivesOneBarAndAFullPie)
{
    fillGrid(grille, {"3", "1", "1", "0:10:00", "0:03:20", "", ""},
             {{"01", "3", "1", "1", "0:10:00", "0:03:20", "0:05:00", "0:01:00"},
              {"02", "4", "0", "2", "1:00:00", "0:15:00", "0:20:00", "0:10:00"}});
    GraphModel graph;
    // The pie is drawn over both rows first, so the later one-row pie must replace two slices.
    FillPercentGraph(grille, 1, graph, texts.lblTitre); // two slices first, then one
    // Three rows keep only the header, the total and row "01", dropping row "02".
    grille.setRows(3);

    FillGraphFromGrid(grille, 1, graph, texts.lblTitre);
    // One data row still gives two points, and the second has neither a value nor a label.
    EXPECT_EQ(graph.drawnState().points, 2);
    EXPECT_EQ(graph.drawnState().value(1, 1), 3);
    EXPECT_FALSE(graph.drawnState().value(1, 2).has_value());
    EXPECT_EQ(graph.drawnState().label(1), QStringLiteral("01"));
    EXPECT_EQ(graph.drawnState().label(2), QString());

    // With one row, the flat pie is drawn as OneValuePie, whose only slice is labelled 100%.
    graph.setChartType(Graph::FlatPie);
    FillPercentGraph(grille, 1, graph, texts.lblTitre);
    const GraphState& pie = graph.drawnState();
    EXPECT_EQ(pie.style, Graph::OneValuePie);
    EXPECT_EQ(pie.points, 2);
    EXPECT_EQ(pie.label(1), QStringLiteral("100%"));
    EXPECT_EQ(pie.label(2), QString());
    // Each legend is "Lign: " followed by the row's label from column 0, and the pie title stays
    // empty.
    EXPECT_EQ(pie.legends, (QMap<int, QString>{{1, QStringLiteral("Lign: 01")}}));
    EXPECT_EQ(pie.title, QString());
    EXPECT_EQ(texts.lblTitre, QStringLiteral("Appels / Ligne"));
}

TEST_F(CallChartsTest, PieSlicesAreLegendedByRow)
{
    fillGrid(grille, {"7", "1", "3", "1:10:00", "0:10:00", "", ""},
             {{"01", "3", "1", "1", "0:10:00", "0:03:20", "0:05:00", "0:01:00"},
              {"02", "4", "0", "2", "1:00:00", "0:15:00", "0:20:00", "0:10:00"}});
    GraphModel graph;
    graph.setChartType(Graph::FlatPie);
    // Column 6 holds "0:05:00" and "0:20:00", which are plotted as 300 and 1200 seconds in a
    // two-slice PercentPie.
    FillPercentGraph(grille, 6, graph, texts.lblTitre);
    const GraphState& pie = graph.drawnState();
    EXPECT_EQ(pie.style, Graph::PercentPie);
    EXPECT_EQ(pie.legends,
              (QMap<int, QString>{{1, QStringLiteral("Lign: 01")}, {2, QStringLiteral("Lign: 02")}}));
    EXPECT_EQ(pie.value(1, 1), 300);
    EXPECT_EQ(pie.value(1, 2), 1200);
    EXPECT_EQ(pie.bottomTitle, QStringLiteral("Plus long / Ligne"));
}

TEST_F(CallChartsTest, NoRowEmptiesBothChartsAndKeepsTheTitles)
{
    fillGrid(grille, {"3", "1", "1", "0:10:00", "0:03:20", "", ""},
             {{"01", "3", "1", "1", "0:10:00", "0:03:20", "0:05:00", "0:01:00"}});
    GraphModel graph;
    FillGraphFromGrid(grille, 1, graph, texts.lblTitre);
    ASSERT_FALSE(graph.drawnState().values.isEmpty());
    // Two rows leave only the header and total, so no data row remains.
    grille.setRows(2);

    // A duration column over no rows clears the values but keeps the bottom title and
    // texts.lblTitre from the earlier calls chart.
    FillGraphFromGrid(grille, 4, graph, texts.lblTitre);
    EXPECT_TRUE(graph.drawnState().values.isEmpty());
    EXPECT_EQ(graph.drawnState().bottomTitle, QStringLiteral("Appels / Ligne"));
    EXPECT_EQ(texts.lblTitre, QStringLiteral("Appels / Ligne"));

    // The pie behaves the same way: its values are emptied and the title text is left as it was.
    FillPercentGraph(grille, 4, graph, texts.lblTitre);
    EXPECT_TRUE(graph.drawnState().values.isEmpty());
    EXPECT_EQ(texts.lblTitre, QStringLiteral("Appels / Ligne"));
}
