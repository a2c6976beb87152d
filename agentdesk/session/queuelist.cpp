/*
 * Stateless helpers behind the waiting-calls list. filtre picks the watched calls out of the queue
 * profile, and decision compares them by call id with the shown list to choose between a rebuild
 * and a time refresh. ligne builds each row, with an optional customer lookup. The tag that ligne
 * writes is read back by decoupeTag and pickUp on a double click.
 */
#include "queuelist.h"

#include "mdlmain.h"
#include "referencetables.h"

#include "acdcontrol/acdtext.h"

#include "platform/twips.h"

namespace {

QString texte(const auto& field)
{
    return AcdText::fieldText(field);
}

// Guards the one-based array, so tabGrpQueue is indexed only by 1 to 8.
bool groupeValide(qint32 g)
{
    return g >= 1 && g <= 8;
}

} // namespace

QList<SQueue> QueueList::filtre(const SQueueProfile& profil, const OneBasedArray<bool, 8>& tabGrpQueue)
{
    QList<SQueue> out;
    for (const SQueue& appel : profil.QueueLst)
        if (groupeValide(appel.GroupeDemande) && tabGrpQueue[appel.GroupeDemande])
            out.append(appel);
    return out;
}

bool QueueList::isEgalQueue(const QList<SQueue>& tab1, const QList<SQueue>& tab2)
{
    // Compares the counts first, then the call ids position by position, so a reordering counts as
    // a change.
    if (nbTabQueue(tab1) != nbTabQueue(tab2))
        return false;
    for (qsizetype i = 0; i < tab1.size(); ++i)
        if (tab1.at(i).CallId != tab2.at(i).CallId)
            return false;
    return true;
}

QString QueueList::groupesSurveilles(const OneBasedArray<bool, 8>& tabGrpQueue)
{
    QStringList numbers;
    // The numbers come out in ascending order: with groups 2 and 5 watched, the result is "2,5".
    for (qsizetype i = 1; i <= tabGrpQueue.size(); ++i)
        if (tabGrpQueue[i])
            numbers << QString::number(i);
    return numbers.join(QLatin1Char(','));
}

QString QueueList::titre(const ProgramFiles& files, const OneBasedArray<bool, 8>& tabGrpQueue)
{
    return files.getTexte(QStringLiteral("lblTitreQueue"), QStringLiteral("TAV_8")) + QStringLiteral(" (")
         + groupesSurveilles(tabGrpQueue) + QLatin1Char(')');
}

QString QueueList::attente(const SQueue& appel)
{
    return formatDuree(appel.DureeFileAttente);
}

QString QueueList::attenteTotale(const SQueue& appel)
{
    // The total wait and the current wait are added in 64 bits before formatting.
    return formatDuree(qint64(appel.DureeFileAttenteTotal) + appel.DureeFileAttente);
}

QueueRow QueueList::ligne(const ReferenceTables& tables, const SQueue& appel, const Recherche& client, bool boolModifGroupe,
                          const QString& groupesAgent)
{
    QString cli = texte(appel.CLI);
    QString code = texte(appel.CodeClient);
    QString premiere = cli;
    QString societe;
    if (client) {
        const typClientAppel trouve = client(cli, code, QString::number(appel.CallId));
        // Only a found customer with a name replaces the shown texts; the first column becomes
        // name and first name, trimmed so that an empty first name leaves no trailing blank.
        if (!trouve.nom.isEmpty()) {
            societe = trouve.societe;
            code = trouve.code;
            premiere = (trouve.nom + QLatin1Char(' ') + trouve.prenom).trimmed();
        }
    }

    QueueRow row;
    row.colonnes = {premiere,
                    code,
                    societe,
                    attente(appel),
                    QString::number(qint64(appel.NbAppelsApresReset) + 1),
                    attenteTotale(appel),
                    tables.getLibGroupe(appel.GroupeDemande) + QStringLiteral(" (") + QString::number(appel.GroupeDemande)
                        + QLatin1Char(')')};
    // For call 1234 in group 3, the tag is "1234;3".
    row.tag = QString::number(appel.CallId) + QLatin1Char(';') + QString::number(appel.GroupeDemande);
    row.horsGroupe = !boolModifGroupe && !estDansListe(groupesAgent, appel.GroupeDemande);
    // Column 5 is the count since reset plus one: 0 shows "1" with no colour, and 1 shows "2" and
    // marks a repeat caller.
    row.rappel = qint64(appel.NbAppelsApresReset) + 1 > 1;
    return row;
}

QueueList::Refresh QueueList::decision(bool boolForceClear, const QList<SQueue>& nouvelle,
                                       const QList<SQueue>& tabQueue)
{
    // An empty new list always rebuilds, so an emptied queue clears the shown rows.
    if (boolForceClear || nouvelle.isEmpty() || !isEgalQueue(nouvelle, tabQueue))
        return Refresh::Rebuild;
    return Refresh::Times;
}

int QueueList::hauteurListe(int nbLignes, int rowHeight)
{
    if (nbLignes <= 0)
        return Twips::toPixels(kHauteurVideTwips);
    // With 20-pixel rows, 4 rows give 20*(4+3) = 140, and 15 rows are capped at 10 and give 260.
    return rowHeight * (qMin(nbLignes, kLignesVisibles) + 3);
}

std::pair<qint32, qint32> QueueList::decoupeTag(const QString& tag)
{
    const qsizetype at = tag.indexOf(QLatin1Char(';'));
    const QString id = at < 0 ? tag : tag.left(at);
    const QString groupe = at < 0 ? QString() : tag.mid(at + 1);
    // "1234;3" gives (1234, 3); "1234" without ';' gives (1234, 0), and any unreadable part gives
    // 0.
    return {id.toInt(), groupe.toInt()};
}

QueueList::PickUp QueueList::pickUp(const std::optional<QString>& tag, bool horsGroupe, const QString& groupesAgent)
{
    if (!tag || horsGroupe)
        return PickUp::Rien;
    if (!estDansListe(groupesAgent, decoupeTag(*tag).second))
        return PickUp::Confirmer;
    return PickUp::Envoyer;
}
