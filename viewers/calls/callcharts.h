#pragma once
// The calls viewer's charts of one column of its synthesis grid (1 calls,
// 2 calls ≤ T1, 3 calls ≥ T2, 4 total, 5 mean, 6 longest, 7 shortest
// duration): one bar or one pie slice per data row, read from the grid alone.
// Durations are charted in seconds. The chart's bottom title also goes to the
// label above the chart (lblTitre).

#include <QString>

class GraphModel;
class GridModel;

// The bar chart; a grid without data row empties the chart.
void FillGraphFromGrid(const GridModel& grille, int column, GraphModel& graph, QString& lblTitre);
// The pie chart; a grid without data row empties the chart.
void FillPercentGraph(const GridModel& grille, int column, GraphModel& graph, QString& lblTitre);
