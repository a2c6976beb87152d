/*
 * Encodes a cell position as a "row;column" tag, carries it in drag data under its own format, and
 * reads it back checked against the grid. dropPossible and deplacer then apply the move rule to
 * the grid entries. A drag passes through tag, mimeData, tagOf and lireTag before deplacer.
 */
#include "celldrag.h"

#include <QMimeData>

namespace CellDrag {

QString tag(qint32 ligne, qint32 colonne)
{
    return QStringLiteral("%1;%2").arg(ligne).arg(colonne);
}

PositionCellule lireTag(const QString& tag, const Grille& grille)
{
    const QStringList parts = tag.split(QLatin1Char(';'));
    // Anything other than exactly two pieces, such as "3" or "3;4;5", gives the empty position.
    if (parts.size() != 2)
        return {};
    bool okL = false;
    bool okC = false;
    const int ligne = parts[0].toInt(&okL);
    const int colonne = parts[1].toInt(&okC);
    // Both numbers must parse and lie within 1..rows and 1..columns, so "0;2" or a column past the
    // grid is refused like any other bad text.
    if (!okL || !okC || ligne < 1 || colonne < 1 || ligne > grille.nbLignes() || colonne > grille.nbColonnes())
        return {};
    return {ligne, colonne};
}

QMimeData* mimeData(const QString& tag)
{
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(kMimeType), tag.toUtf8());
    return data;
}

QString tagOf(const QMimeData* data)
{
    if (!data || !data->hasFormat(QString::fromLatin1(kMimeType)))
        return {};
    return QString::fromUtf8(data->data(QString::fromLatin1(kMimeType)));
}

bool dropPossible(const Grille& grille, PositionCellule source, PositionCellule target)
{
    if (source.estVide() || target.estVide() || source == target)
        return false;
    // Occupancy is judged by id alone: the source must hold a non-zero id and the target must hold
    // 0.
    return grille(source.ligne, source.colonne).id != 0 && grille(target.ligne, target.colonne).id == 0;
}

bool deplacer(Grille& grille, PositionCellule source, PositionCellule target)
{
    if (!dropPossible(grille, source, target))
        return false;
    CelluleGrille& from = grille(source.ligne, source.colonne);
    CelluleGrille& to = grille(target.ligne, target.colonne);
    to.id = from.id;
    to.type = from.type;
    // Only the id is cleared. The source keeps its old type.
    from.id = 0;
    return true;
}

} // namespace CellDrag
