/*
 * Rules of the change dialogs, with no widgets, applied to the ";"-separated group and rank lists.
 * They give the state entries each dialog offers with their order codes, the rank an agent starts
 * with in each group, and the clamping of a typed rank. They also build the lists from ticked
 * boxes or from one group joining or leaving.
 */
#include "changerules.h"

#include "console/consoleroutines.h"
#include "console/gridplacement.h"

namespace {

constexpr qint32 kNbGroupes = 8;
constexpr int kRangMin = 1;
constexpr int kRangMax = 32;
const QString kRangParDefaut = QStringLiteral("99");

// The place of group in the ";"-separated list: the first piece that reads
// as that whole number; -1 when none does.
qsizetype placeDansListe(const QStringList& morceaux, qint32 groupe)
{
    for (qsizetype j = 0; j < morceaux.size(); ++j) {
        // Pieces are compared by their enEntier value, not as text.
        if (enEntier(morceaux.at(j)) == groupe)
            return j;
    }
    return -1;
}

} // namespace

QList<StateEntry> agentStateEntries(bool avecPoste)
{
    // Without a post, only Etat1 (code 0) is offered. The codes do not follow list order, so
    // entryOfCode is needed to find an entry.
    QList<StateEntry> entrees{{QStringLiteral("Etat1"), 0}};
    if (avecPoste) {
        entrees << StateEntry{QStringLiteral("Etat2"), 3} << StateEntry{QStringLiteral("Etat3"), 2}
                << StateEntry{QStringLiteral("EtatServ"), 1};
    }
    return entrees;
}

QList<StateEntry> groupStateEntries()
{
    return {{QStringLiteral("EtatGrp1"), 0}, {QStringLiteral("EtatGrp2"), 1}, {QStringLiteral("EtatGrp3"), 2}};
}

qsizetype entryOfCode(const QList<StateEntry>& entrees, qint32 code)
{
    for (qsizetype i = 0; i < entrees.size(); ++i) {
        if (entrees.at(i).code == code)
            return i;
    }
    // An unknown code selects entry 0.
    return 0;
}

QStringList initialRanks(const QString& lstGroupes, const QString& lstRangs, qint32 numAgent)
{
    const QStringList groupes = lstGroupes.split(QLatin1Char(';'));
    const QStringList rangs = lstRangs.split(QLatin1Char(';'));
    // The piece behind the last ";" is never a rank.
    const qsizetype dernier = rangs.size() - 1;
    QStringList resultat;
    for (qint32 g = 1; g <= kNbGroupes; ++g) {
        // Groups the agent is not in show numAgent. With groups "1;3;" and ranks "5;7;", group 1
        // shows 5, group 3 shows 7, and every other group shows numAgent. A member group whose
        // place has no rank before the trailing piece shows "0".
        if (!idDansListe(lstGroupes, g)) {
            resultat << QString::number(numAgent);
            continue;
        }
        const qsizetype k = placeDansListe(groupes, g);
        resultat << (k < dernier ? rangs.at(k) : QStringLiteral("0"));
    }
    return resultat;
}

QString typedRank(const QString& texte, qint32 numAgent)
{
    const QString chiffres = garderChiffres(texte, QString::number(numAgent));
    // Digits alone: only their number can pass the bounds.
    bool ok = false;
    // More than six digits gives 32 without parsing. A text that does not parse also gives 32.
    // Then the value is clamped to 1..32: "45" gives 32 and "0" gives 1.
    const qlonglong valeur = chiffres.size() > 6 ? kRangMax : chiffres.toLongLong(&ok);
    qlonglong rang = ok ? valeur : kRangMax;
    if (rang < kRangMin)
        rang = kRangMin;
    if (rang > kRangMax)
        rang = kRangMax;
    return QString::number(rang);
}

AgentLists tickedLists(const QList<bool>& coches, const QStringList& rangs)
{
    AgentLists listes;
    for (qsizetype i = 0; i < coches.size(); ++i) {
        if (!coches.at(i))
            continue;
        // Box i stands for group i + 1, and each kept group and rank ends with ";". Boxes 1 and 3
        // ticked with ranks "4", "", "9" give "1;3;" and "4;9;".
        listes.groups += QString::number(i + 1) + QLatin1Char(';');
        listes.ranks += rangs.value(i) + QLatin1Char(';');
    }
    return listes;
}

AgentLists changeMembership(const QString& lstGroupes, const QString& lstRangs, qint32 groupe, bool membre)
{
    const QStringList groupes = lstGroupes.split(QLatin1Char(';'));
    const QStringList rangs = lstRangs.split(QLatin1Char(';'));
    AgentLists listes;
    for (qsizetype j = 0; j < groupes.size(); ++j) {
        const QString& morceau = groupes.at(j);
        // Empty pieces, including the trailing one, are dropped. When leaving, every piece that
        // reads as the group is dropped.
        if (morceau.isEmpty() || (!membre && enEntier(morceau) == groupe))
            continue;
        const QString rang = rangs.value(j);
        listes.groups += morceau + QLatin1Char(';');
        // A missing rank is filled with 99, so both lists keep the same length.
        listes.ranks += (rang.isEmpty() ? kRangParDefaut : rang) + QLatin1Char(';');
    }
    if (membre) {
        // Joining appends the group with rank 99 at the end, without checking whether the group is
        // already listed.
        listes.groups += QString::number(groupe) + QLatin1Char(';');
        listes.ranks += kRangParDefaut + QLatin1Char(';');
    }
    return listes;
}
