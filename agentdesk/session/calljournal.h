#pragma once
// The row the agent desktop writes into its call journal trc_acd_appel for
// each finished call: one insert statement with every value bound. A value
// longer than its column is refused as the journal's database always did, and
// a refused or failed row is written to the debug log and lost.

#include <QDateTime>
#include <QString>

#include <optional>

class Desk;

struct JournalRow {
    QString appele;   // the called (or dialled) number, at most 20 characters
    QString appelant; // the caller (or the agent's extension), at most 20
    QString info1;    // the customer code, at most 32
    qint32 agt = 0;
    qint64 conversation = 0;
    qint64 sonnerie = 0;
    // ACD calls only; an outgoing call leaves them empty.
    std::optional<qint32> grpd;
    std::optional<qint32> grpa;
    std::optional<qint32> qualif;
};

// Inserts row on cnxBase with the date and time of at (bdate, heure in the
// system's time format, heure_tri); false when the row was lost.
bool ecritJournal(Desk& desk, const JournalRow& row, const QDateTime& at = QDateTime::currentDateTime());
