#pragma once
// The drag of a cell from one grid position to another in free placement.
// A drag carries the source cell's position as "row;column" (the Tag of its
// drag handle); each drop image of the main window carries its own position
// the same way. Nothing here draws: the main window shows the pictures these
// rules choose.

#include "console/consoletables.h"
#include "console/gridplacement.h"

#include <QString>

class QMimeData;

namespace CellDrag {

// The drag's data format.
inline constexpr char kMimeType[] = "application/x-suvelo-cell";

// "row;column".
QString tag(qint32 ligne, qint32 colonne);
// The position of a Tag; none (0, 0) when it is not "row;column" of whole
// numbers inside the grid.
PositionCellule lireTag(const QString& tag, const Grille& grille);

// The drag's data for a Tag; the Tag of a drag's data, "" when it carries none.
QMimeData* mimeData(const QString& tag);
QString tagOf(const QMimeData* data);

// A drop of source on target is taken when the source holds an occupant and
// the target is another, empty position of the grid.
bool dropPossible(const Grille& grille, PositionCellule source, PositionCellule target);

// The drop: the target takes the source's type and id; the source's id
// becomes 0 and its type stays. False, and nothing changed, when the drop is
// not possible.
bool deplacer(Grille& grille, PositionCellule source, PositionCellule target);

} // namespace CellDrag
