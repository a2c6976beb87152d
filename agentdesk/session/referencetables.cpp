/*
 * Looks up a label by a linear scan; when ids repeat, the first entry wins.
 */
#include "referencetables.h"

QString TableLibelles::libelle(qint32 id) const
{
    if (id == -1)
        return QString();
    for (const typLibelle& entry : m_entries)
        if (entry.id == id)
            return entry.libelle;
    return QString();
}
