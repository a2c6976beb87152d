#pragma once
// The customer look-up of the agent desktop: the telephone-number condition
// on the customer table, and the search of one customer for a call, cached
// for the whole process under a key (the waiting-calls window passes the
// call id). Every outside value reaches the database as a bound value.

#include "agentdesk/session/customercache.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariantList>

class Desk;

// A condition on a table with the values bound to its "?" placeholders, in
// order.
struct SqlCondition {
    QString text;
    QVariantList values;
};

// The number's condition on cl_tel, cl_gsm and cl_tel2. The number is
// trimmed and loses its leading "0" characters. Longer than 6 characters, it
// matches a stored number that ends with it, each "*" in it standing for any
// run of characters; otherwise it matches a stored number that, without its
// own leading zeros, equals it ("*" being a plain character there). A
// number of zeros only matches nothing.
SqlCondition critereTel(const QString& numero);

// The pattern of LIKE ... ESCAPE '\' that matches text, where "*" stands
// for any run of characters (unless starIsWildcard is false) and every other
// character (the pattern operator's own "%" and "_", and "\") only for itself.
QString likePattern(const QString& text, bool starIsWildcard = true);

// The index stored under key, 0 when there is none.
int indexCache(const QString& cle, const QHash<QString, int>& collection);

// The first customer (by cl_nom, then cl_prenom) whose code equals
// codeClient without regard to case when the code is not blank, else whose
// telephone numbers match numAppelant (critereTel). Both texts are trimmed
// in place. The result is cached under cle, found or not, so that a key is
// searched at most once; a failed search is not cached. Runs on cnxBase,
// which the caller opens first.
typClientAppel getClient(Desk& desk, QString& numAppelant, QString& codeClient, const QString& cle);
