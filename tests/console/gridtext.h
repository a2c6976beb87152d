#pragma once
// A grid written as text for tests: "A4" an agent, "G2" a group, "." an
// empty cell, "x" a cell marked as given out while the settings are saved;
// cells separated by blanks, rows by " / ".

#include "console/consoletables.h"

#include <QString>
#include <QStringList>

inline QString render(const Grille& g)
{
    QStringList rows;
    for (qint32 l = 1; l <= g.nbLignes(); ++l) {
        QStringList cells;
        for (qint32 c = 1; c <= g.nbColonnes(); ++c) {
            const CelluleGrille& cell = g(l, c);
            if (cell.id == 0)
                cells << QStringLiteral(".");
            else if (cell.id < 0)
                cells << QStringLiteral("x");
            else
                cells << cell.type.left(1) + QString::number(cell.id);
        }
        rows << cells.join(QLatin1Char(' '));
    }
    return rows.join(QStringLiteral(" / "));
}

inline Grille parse(const QString& text)
{
    const QStringList rows = text.split(QStringLiteral(" / "));
    Grille g(static_cast<qint32>(rows.size()), static_cast<qint32>(rows.at(0).split(QLatin1Char(' ')).size()));
    for (qint32 l = 1; l <= g.nbLignes(); ++l) {
        const QStringList cells = rows.at(l - 1).split(QLatin1Char(' '));
        for (qint32 c = 1; c <= g.nbColonnes(); ++c) {
            const QString& cell = cells.at(c - 1);
            if (cell == QLatin1String("."))
                continue;
            g(l, c).type = cell.startsWith(QLatin1Char('A')) ? QStringLiteral("AGT") : QStringLiteral("GRP");
            g(l, c).id = cell.mid(1).toInt();
        }
    }
    return g;
}
