#pragma once
// The customers the look-up found for calls (customerlookup.h), and the
// cache that keeps them for the desk.

#include <QHash>
#include <QList>
#include <QString>

// One customer found for a call; all "" when none was found.
struct typClientAppel {
    QString nom;     // cl_nom
    QString prenom;  // cl_prenom
    QString code;    // cl_code
    QString societe; // cl_nomsociete
    bool operator==(const typClientAppel&) const = default;
};

// The look-up cache: the records found (or not found) in the order they were
// searched, numbered from 1, and the index of each key. Never emptied.
struct CacheClients {
    QList<typClientAppel> clients;
    QHash<QString, int> index; // key (upper-cased) -> position from 1
};
