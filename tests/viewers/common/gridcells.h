#pragma once
// The texts of a grid's cells, row by row, for comparing what two loads
// left in it.

#include "platform/gridmodel.h"

#include <QStringList>

inline QStringList cellTexts(const GridModel& grid)
{
    QStringList texts;
    for (int r = 0; r < grid.Rows(); ++r)
        for (int c = 0; c < grid.Cols(); ++c)
            texts << grid.TextMatrix(r, c);
    return texts;
}
