#pragma once
// The call history of one customer record: the journal rows of trc_acd_appel
// whose caller is one of the record's phones or whose customer code is the
// record's, newest first, at most 1000; a row attributed to another customer
// code is then passed over. Every value is bound. No widgets: the customer
// window lists the lines.

#include "agentdesk/records/journallist.h"

#include <QString>

#include <functional>
#include <optional>

namespace CustomerHistory {

inline constexpr int kMaxLignes = 1000;

// The record's boxes the history reads.
struct Fiche {
    QString tel;  // box 6, cl_tel
    QString tel2; // box 12, cl_tel2
    QString gsm;  // box 7, cl_gsm
    QString code; // box 9, cl_code
};

// The criterion of one phone box, trimmed and without its leading zeros:
// one to six characters: the caller without its own leading zeros equals
// it; seven or more: the caller ends with it ("%", "_" and "*" being plain
// characters); nothing left: no criterion.
std::optional<JournalList::Requete> critereTel(const QString& box);

// The query; none when the record gives no criterion at all.
std::optional<JournalList::Requete> requete(const Fiche& fiche);

// A row is listed when the record's trimmed code is empty, or the row's
// trimmed info1 is empty or equals it.
bool retenue(const QString& code, const QVariant& info1);

// Runs the query and passes each line listed to ajoute, in query order.
// False when no query ran (no criterion, or the query failed: the failure is
// left pending in Err).
bool remplit(Desk& desk, const Fiche& fiche, const std::function<void(const JournalLine&)>& ajoute);

} // namespace CustomerHistory
