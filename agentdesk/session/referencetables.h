#pragma once
// The reference tables that turn the ACD server's ids into texts:
// qualification (transaction) codes, the eight groups, the agents. Entries
// are numbered from 1 in the order they were taken; a combo box filled from
// a table after its leading blank entry has table entry k at position k.

#include <QList>
#include <QString>

struct typLibelle {
    qint32 id = 0;
    QString libelle;
};

class TableLibelles {
public:
    // The count; only entries 1 to count() are valid.
    int count() const { return int(m_entries.size()); }
    // Entry k, from 1.
    const typLibelle& at(int k) const { return m_entries.at(k - 1); }
    void reset() { m_entries.clear(); }
    void append(qint32 id, const QString& libelle) { m_entries.append({id, libelle}); }
    // The libelle of the first entry with this id; "" for -1 and for an id
    // that is not in the table.
    QString libelle(qint32 id) const;

private:
    QList<typLibelle> m_entries;
};

struct ReferenceTables {
    TableLibelles tabQualif;  // nbQualif = tabQualif.count()
    TableLibelles tabGroupes; // nbGroupes = tabGroupes.count()
    TableLibelles tabAgents;  // nbAgents = tabAgents.count()

    QString getLibQualif(qint32 id) const { return tabQualif.libelle(id); }
    QString getLibGroupe(qint32 id) const { return tabGroupes.libelle(id); }
    QString getLibAgent(qint32 id) const { return tabAgents.libelle(id); }
};



