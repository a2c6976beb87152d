/*
 * Draws one column of a results grid as a chart, where row 0 holds the titles, row 1 the total and
 * later rows the data. FillGraphFromGrid draws stacked bars scaled from the total;
 * FillPercentGraph draws a percentage pie with legends. Both draw an empty chart when there are no
 * data rows.
 */
#include "callcharts.h"

#include "callprocedures.h"

#include "platform/graphlib.h"
#include "platform/gridmodel.h"

namespace {

// A grid of two rows or fewer has no data rows.
constexpr int firstDataRow = 2;
const QString secondsSuffix = QStringLiteral(" (Secondes)");

int dataRows(const GridModel& grid)
{
    return grid.Rows() - firstDataRow;
}

QString countTitle(const GridModel& grid, int column)
{
    return grid.TextMatrix(0, column) + QStringLiteral(" / ") + grid.TextMatrix(0, 0);
}

// Each data row's cell of the column as the chart's value of point 1, 2, …
// of series 1: durations as whole seconds, counts as their text.
void setValues(const GridModel& grid, int column, GraphModel& graph)
{
    graph.setCurrentSeries(1);
    for (int j = 1; j <= dataRows(grid); ++j) {
        graph.setCurrentPoint(j);
        const QString cell = grid.TextMatrix(firstDataRow + j - 1, column);
        if (column >= 4)
            graph.setValue(double(HmsToSeconds(cell)));
        else
            graph.set(Graph::Value, cell);
    }
}

} // namespace

void FillGraphFromGrid(const GridModel& grille, int column, GraphModel& graph, QString& lblTitre)
{
    const int rows = dataRows(grille);
    if (rows <= 0) {
        graph.action(Graph::EmptyChart);
        return;
    }
    graph.setTitle(grille.TextMatrix(0, 0));

    std::optional<qint64> reference;
    // Columns 1 to 3 read the total as an integer, column 4 converts it to seconds, and higher
    // columns leave the maximum at 0. For example, a total of 47 gives (47/10+1)*10 = 50, 50 gives
    // 60, and 0 gives 10.
    if (column >= 1 && column <= 3) {
        reference = grille.TextMatrix(1, column).trimmed().toLongLong();
        graph.setBottomTitle(countTitle(grille, column));
    } else {
        if (column == 4)
            reference = HmsToSeconds(grille.TextMatrix(1, 4));
        graph.setBottomTitle(grille.TextMatrix(0, column) + secondsSuffix);
    }
    lblTitre = graph.settings().bottomTitle;

    // The axis goes to the next ten above the total row's figure.
    if (!reference)
        graph.setVerticalMaximum(0);
    else if (*reference == 0)
        graph.setVerticalMaximum(10);
    else
        graph.setVerticalMaximum(double((*reference / 10 + 1) * 10));

    // A single data row clears values and labels and keeps two points, so only point 1 is filled.
    if (rows >= 2) {
        graph.setNumberOfPoints(rows);
    } else {
        graph.reset(Graph::ResetValues);
        graph.reset(Graph::ResetLabels);
        graph.setNumberOfPoints(2);
    }
    graph.setNumberOfSeries(1);
    graph.setStyle(Graph::StackedBars);
    for (int j = 0; j < rows; ++j)
        graph.setLabel(grille.TextMatrix(firstDataRow + j, 0));
    graph.reset(Graph::ResetLegends);
    setValues(grille, column, graph);
    graph.action(Graph::Draw);
}

void FillPercentGraph(const GridModel& grille, int column, GraphModel& graph, QString& lblTitre)
{
    // The title is cleared even when the chart ends up empty.
    graph.setTitle(QString());
    const int rows = dataRows(grille);
    if (rows <= 0) {
        graph.action(Graph::EmptyChart);
        return;
    }
    graph.setBottomTitle(countTitle(grille, column));
    lblTitre = graph.settings().bottomTitle;
    graph.reset(Graph::ResetLabels);

    // A single row becomes a one-value pie labelled "100%" and blank.
    if (rows >= 2) {
        graph.setStyle(Graph::PercentPie);
        graph.setNumberOfPoints(rows);
    } else {
        graph.reset(Graph::ResetValues);
        graph.reset(Graph::ResetLabels);
        graph.reset(Graph::ResetLegends);
        graph.setStyle(Graph::OneValuePie);
        graph.setNumberOfPoints(2);
        graph.setLabel(QStringLiteral("100%"));
        graph.setLabel(QString());
    }
    graph.setNumberOfSeries(1);
    // A corner title "Agents" gives legends starting "Agen: ".
    const QString legendStart = grille.TextMatrix(0, 0).left(4) + QStringLiteral(": ");
    for (int j = 0; j < rows; ++j)
        graph.setLegend(legendStart + grille.TextMatrix(firstDataRow + j, 0));
    setValues(grille, column, graph);
    graph.action(Graph::Draw);
}
