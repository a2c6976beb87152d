#pragma once
// What the call journal window (frmJournal) shows, apart from the window: the
// query on trc_acd_appel for its mode and filters (every value bound), the
// nine texts and the icon of each line, the filter lists' entries, the
// results line, the correction of the two days, and the export file.

#include "agentdesk/records/recordswindows.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <array>
#include <functional>

class QSqlRecord;

// One line of lstJournal.
struct JournalLine {
    QString icone;                 // "entrant", or "sortant" for an outgoing call
    std::array<QString, 9> textes; // columns 1 to 9

    // The number the line dials: the called number (column 5) of an outgoing
    // call, else the caller's (column 6), trimmed.
    QString numero() const;
    // Column 7 holds a qualification.
    bool qualifiee() const;
    // The line as the menus read a list row: column 1 as its text, columns 2
    // to 9 after it.
    ListRow row() const;
    bool operator==(const JournalLine&) const = default;
};

// The window's mode and filters when the list is filled.
struct JournalFilters {
    bool modeFiltre = true; // picUp shown: the agent's calls; else the caller's
    qint32 agent = 0;       // the logged-on agent
    QDate debut;            // DTDebut, DTFin: days, both included
    QDate fin;
    int qualif = 0;         // entry of cboQualif, cboGroupes, cboTps (0: the blank one)
    int groupe = 0;
    int tps = 0;
    QString numAppelant;    // lblNumAppelant: caller mode's number
};

class Desk;

namespace JournalList {

inline constexpr int kMaxLignes = 1000;
// lstTps: the least talk time in seconds of each entry of cboTps.
inline constexpr std::array<int, 6> kSeuils = {0, 60, 300, 600, 1800, 3600};

struct Requete {
    QString sql;
    QVariantList valeurs; // bound in order
};
Requete requete(Desk& desk, const JournalFilters& filtres);

// The line of one row of trc_acd_appel, the day in locale's short format
// (the user's unless the program sets another).
JournalLine ligne(Desk& desk, const QSqlRecord& row, const QLocale& locale = QLocale());

// Fills through the callbacks: vide() once the query is open, then ajoute()
// for each row in query order. Returns the qualified lines added. A failure
// stops the fill where it is and is left pending in Err for the caller's
// logErreur; vide() is not called when the query could not be opened.
int remplit(Desk& desk, const JournalFilters& filtres, const std::function<void()>& vide,
            const std::function<void(const JournalLine&)>& ajoute);
// The same for any query on trc_acd_appel; a row for which retient() is
// false (when given) is passed over.
int remplit(Desk& desk, const Requete& requete, const std::function<void()>& vide,
            const std::function<void(const JournalLine&)>& ajoute,
            const std::function<bool(const QSqlRecord&)>& retient = {});

// The nine column titles.
QStringList entetes(Desk& desk);
// cboTps, cboQualif, cboGroupes: a blank entry, then entries 1 to n.
QStringList entreesTps(Desk& desk);
QStringList entreesQualif(Desk& desk);
QStringList entreesGroupes(Desk& desk);
// lblResultats.
QString resultats(Desk& desk, int total, int qualifiees);

// The days after a change of one picker: a start after the end moves the
// other picker to the changed one's day.
struct Jours {
    QDate debut;
    QDate fin;
    bool operator==(const Jours&) const = default;
};
Jours corrigeJours(Jours jours, bool debutChange);

// The export's lines: the titles, then one per list line.
QList<QStringList> lignesExport(const QStringList& titres, const QList<JournalLine>& lignes);
// The export file's bytes: the titles, then one line per list line, every
// text followed by ";", every line ended by CR LF, in the ANSI code page.
QByteArray texteExport(const QStringList& titres, const QList<JournalLine>& lignes);
// Writes bytes to path in one piece, an earlier file staying whole when the
// writing fails; false on a failure.
bool ecritFichier(const QString& path, const QByteArray& bytes);

} // namespace JournalList
