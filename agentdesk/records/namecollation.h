#pragma once
// The order of customer names in the agent desktop: letters compared without
// regard to case or accents first ("Éric" between "Eric" and "Erik"), then
// by their accents, then by their case (lower case first). It lives only on
// the connection: no column or index of "tav.mdb" names it, so any SQLite
// tool still reads the file.
//
// Also a folding function for the search's prefix conditions: the text in
// lower case, accented capitals included, so that "é*" finds "Éric".

#include <QSqlDatabase>
#include <QString>

namespace NameCollation {

// The collation's name in SQL ("ORDER BY cl_nom COLLATE <name>").
inline constexpr const char* kName = "TAV_NOM";
// The folding function's name in SQL ("<name>(cl_nom) LIKE ?").
inline constexpr const char* kFold = "tav_minuscules";

// Adds the collation and the folding function to the connection's SQLite
// handle, once; false when the connection is not an open SQLite one.
bool install(const QSqlDatabase& db);

// The collation's comparison of two texts: < 0, 0 or > 0.
int compare(const QString& a, const QString& b);

// What the folding function gives for a text.
QString fold(const QString& text);

} // namespace NameCollation
