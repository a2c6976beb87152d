/*
 * Grid cell access that first makes the cell the grid's current one, and a chart title setter that
 * keeps lblTitre in step and tells the view.
 */
#include "groupswindowmodel.h"

QString GroupsWindowModel::cell(GridModel& grid, int row, int col)
{
    grid.setRow(row);
    grid.setCol(col);
    return grid.TextMatrix(row, col);
}

void GroupsWindowModel::setCell(GridModel& grid, int row, int col, const QString& text)
{
    grid.setRow(row);
    grid.setCol(col);
    grid.setTextMatrix(row, col, text);
}

void GroupsWindowModel::setGraphTitle(const QString& text)
{
    Graph1.set(Graph::GraphTitle, text);
    lblTitre = text;
    view().headingChanged();
}
