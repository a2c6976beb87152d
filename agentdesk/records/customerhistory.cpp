/*
 * Turns a customer's phone boxes and code into one bound query on the call journal, with each
 * criterion joined by OR. JournalList::remplit runs it, and retenue drops rows attributed to
 * another code.
 */
#include "customerhistory.h"

#include "agentdesk/session/customerlookup.h"
#include "agentdesk/session/mdlmain.h"

#include <QSqlRecord>
#include <QStringList>

namespace CustomerHistory {

std::optional<JournalList::Requete> critereTel(const QString& box)
{
    // E.g. " 0123 " becomes "123", matched as an exact caller; " 0612345678 " becomes "612345678",
    // nine characters, matched as a caller ending with it.
    const QString n = supprimeZeros(box.trimmed());
    if (n.isEmpty())
        return std::nullopt;
    if (n.size() <= 6)
        return JournalList::Requete{QStringLiteral("ltrim(appelant, '0') = ?"), {n}};
    return JournalList::Requete{QStringLiteral("appelant LIKE ? ESCAPE '\\'"),
                                {QLatin1Char('%') + likePattern(n, false)}};
}

std::optional<JournalList::Requete> requete(const Fiche& fiche)
{
    QStringList criteres;
    QVariantList valeurs;
    // Each non-empty box adds one criterion and its one bound value, in the same order as the
    // placeholders.
    for (const QString& box : {fiche.tel, fiche.tel2, fiche.gsm}) {
        if (const auto c = CustomerHistory::critereTel(box)) {
            criteres << c->sql;
            valeurs << c->valeurs;
        }
    }
    const QString code = fiche.code.trimmed();
    if (!code.isEmpty()) {
        criteres << QStringLiteral("info1 = ?");
        valeurs << code;
    }
    if (criteres.isEmpty())
        return std::nullopt;
    return JournalList::Requete{QStringLiteral("SELECT * FROM trc_acd_appel WHERE ") + criteres.join(QStringLiteral(" OR "))
                                    + QStringLiteral(" ORDER BY bdate DESC, heure_tri DESC LIMIT ")
                                    + QString::number(kMaxLignes),
                                valeurs};
}

bool retenue(const QString& code, const QVariant& info1)
{
    const QString c = code.trimmed();
    const QString i = info1.isNull() ? QString() : info1.toString().trimmed();
    // With no code on the record, or no code on the row, the row is kept.
    return c.isEmpty() || i.isEmpty() || i == c;
}

bool remplit(Desk& desk, const Fiche& fiche, const std::function<void(const JournalLine&)>& ajoute)
{
    const std::optional<JournalList::Requete> r = requete(fiche);
    if (!r)
        return false;
    // Set by JournalList::remplit's open callback, so it stays false when the query fails.
    bool ouverte = false;
    JournalList::remplit(desk,
        *r, [&ouverte] { ouverte = true; }, ajoute,
        [&fiche](const QSqlRecord& row) { return retenue(fiche.code, row.value(QStringLiteral("info1"))); });
    return ouverte;
}

} // namespace CustomerHistory
