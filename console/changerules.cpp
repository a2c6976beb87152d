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
        if (enEntier(morceaux.at(j)) == groupe)
            return j;
    }
    return -1;
}

} // namespace

QList<EntreeEtat> entreesEtatsAgent(bool avecPoste)
{
    QList<EntreeEtat> entrees{{QStringLiteral("Etat1"), 0}};
    if (avecPoste) {
        entrees << EntreeEtat{QStringLiteral("Etat2"), 3} << EntreeEtat{QStringLiteral("Etat3"), 2}
                << EntreeEtat{QStringLiteral("EtatServ"), 1};
    }
    return entrees;
}

QList<EntreeEtat> entreesEtatsGroupe()
{
    return {{QStringLiteral("EtatGrp1"), 0}, {QStringLiteral("EtatGrp2"), 1}, {QStringLiteral("EtatGrp3"), 2}};
}

qsizetype entreeDuCode(const QList<EntreeEtat>& entrees, qint32 code)
{
    for (qsizetype i = 0; i < entrees.size(); ++i) {
        if (entrees.at(i).code == code)
            return i;
    }
    return 0;
}

QStringList rangsInitiaux(const QString& lstGroupes, const QString& lstRangs, qint32 numAgent)
{
    const QStringList groupes = lstGroupes.split(QLatin1Char(';'));
    const QStringList rangs = lstRangs.split(QLatin1Char(';'));
    // The piece behind the last ";" is never a rank.
    const qsizetype dernier = rangs.size() - 1;
    QStringList resultat;
    for (qint32 g = 1; g <= kNbGroupes; ++g) {
        if (!idDansListe(lstGroupes, g)) {
            resultat << QString::number(numAgent);
            continue;
        }
        const qsizetype k = placeDansListe(groupes, g);
        resultat << (k < dernier ? rangs.at(k) : QStringLiteral("0"));
    }
    return resultat;
}

QString rangSaisi(const QString& texte, qint32 numAgent)
{
    const QString chiffres = garderChiffres(texte, QString::number(numAgent));
    // Digits alone: only their number can pass the bounds.
    bool ok = false;
    const qlonglong valeur = chiffres.size() > 6 ? kRangMax : chiffres.toLongLong(&ok);
    qlonglong rang = ok ? valeur : kRangMax;
    if (rang < kRangMin)
        rang = kRangMin;
    if (rang > kRangMax)
        rang = kRangMax;
    return QString::number(rang);
}

ListesAgent listesCochees(const QList<bool>& coches, const QStringList& rangs)
{
    ListesAgent listes;
    for (qsizetype i = 0; i < coches.size(); ++i) {
        if (!coches.at(i))
            continue;
        listes.groupes += QString::number(i + 1) + QLatin1Char(';');
        listes.rangs += rangs.value(i) + QLatin1Char(';');
    }
    return listes;
}

ListesAgent changerAppartenance(const QString& lstGroupes, const QString& lstRangs, qint32 groupe, bool membre)
{
    const QStringList groupes = lstGroupes.split(QLatin1Char(';'));
    const QStringList rangs = lstRangs.split(QLatin1Char(';'));
    ListesAgent listes;
    for (qsizetype j = 0; j < groupes.size(); ++j) {
        const QString& morceau = groupes.at(j);
        if (morceau.isEmpty() || (!membre && enEntier(morceau) == groupe))
            continue;
        const QString rang = rangs.value(j);
        listes.groupes += morceau + QLatin1Char(';');
        listes.rangs += (rang.isEmpty() ? kRangParDefaut : rang) + QLatin1Char(';');
    }
    if (membre) {
        listes.groupes += QString::number(groupe) + QLatin1Char(';');
        listes.rangs += kRangParDefaut + QLatin1Char(';');
    }
    return listes;
}
