#include "referencetables.h"

TableLibelles tabQualif;
TableLibelles tabGroupes;
TableLibelles tabAgents;

QString TableLibelles::libelle(qint32 id) const
{
    if (id == -1)
        return QString();
    for (const typLibelle& entry : m_entries)
        if (entry.id == id)
            return entry.libelle;
    return QString();
}

QString getLibQualif(qint32 id)
{
    return tabQualif.libelle(id);
}

QString getLibGroupe(qint32 id)
{
    return tabGroupes.libelle(id);
}

QString getLibAgent(qint32 id)
{
    return tabAgents.libelle(id);
}
