#pragma once
// The waiting-calls list without its window: which calls of the queue
// profile are shown (those of the groups the agent watches), when the list
// is rebuilt and when only its waiting times change, what each row shows and
// how it is coloured, how high the list is, and what a double click on a row
// does.

#include "acdcontrol/onebasedarray.h"
#include "acdcontrol/queueprofile.h"
#include "agentdesk/common/programfiles.h"
#include "agentdesk/session/customerlookup.h"
#include "agentdesk/session/referencetables.h"

#include <QList>
#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <utility>

// One row of the list: its seven columns (index 0 is column 1), its tag
// (the call id and the asked group joined by ";"), and its colours.
struct QueueRow {
    std::array<QString, 7> colonnes;
    QString tag;
    // A call of a group the agent neither belongs to nor may join: the whole
    // row grey, and a double click does nothing.
    bool horsGroupe = false;
    // A repeat caller: column 5 orange and bold.
    bool rappel = false;
};

class QueueList {
public:
    static constexpr int kColonnes = 7;
    // Widths of the columns in twips.
    static constexpr std::array<int, kColonnes> kLargeurs = {3449, 1604, 2894, 1170, 824, 1170, 1649};
    // The list's height with no row, in twips, and the most rows it shows.
    static constexpr int kHauteurVideTwips = 600;
    static constexpr int kLignesVisibles = 10;

    // The calls of profil, in order, whose asked group is watched
    // (tabGrpQueue). An asked group outside 1 to 8 is not a group the agent
    // can watch: such a call is skipped.
    static QList<SQueue> filtre(const SQueueProfile& profil, const OneBasedArray<bool, 8>& tabGrpQueue);

    // The same number of calls with the same call id at every position.
    static bool isEgalQueue(const QList<SQueue>& tab1, const QList<SQueue>& tab2);
    static int nbTabQueue(const QList<SQueue>& tab) { return int(tab.size()); }

    // The watched group numbers joined by ",", and the window's title.
    static QString groupesSurveilles(const OneBasedArray<bool, 8>& tabGrpQueue);
    static QString titre(const ProgramFiles& files, const OneBasedArray<bool, 8>& tabGrpQueue);

    // The customer found for a call (getClient's contract: both texts
    // trimmed in place, the key caches the answer); empty when the local
    // database is not open.
    using Recherche = std::function<typClientAppel(QString& numAppelant, QString& codeClient, const QString& cle)>;

    // The row of one call. boolModifGroupe: the agent may change groups;
    // groupesAgent: the groups the agent belongs to.
    static QueueRow ligne(const ReferenceTables& tables, const SQueue& appel, const Recherche& client, bool boolModifGroupe,
                          const QString& groupesAgent);

    // The two time columns of a call (4 and 6).
    static QString attente(const SQueue& appel);
    static QString attenteTotale(const SQueue& appel);

    // Whether a refresh rebuilds the list, or only rewrites the times of the
    // calls already shown.
    enum class Refresh { Rebuild, Times };
    static Refresh decision(bool boolForceClear, const QList<SQueue>& nouvelle, const QList<SQueue>& tabQueue);

    // The list's height in pixels for rows of rowHeight pixels: as many rows
    // as shown (at most 10) plus room for 3; 600 twips with none.
    static int hauteurListe(int nbLignes, int rowHeight);

    // The call id and the asked group of a row's tag (0 when unreadable).
    static std::pair<qint32, qint32> decoupeTag(const QString& tag);

    // What a double click on a row does: nothing (no row, or a grey row), ask
    // first (a group the agent does not belong to), or send the pick-up.
    enum class PickUp { Rien, Confirmer, Envoyer };
    static PickUp pickUp(const std::optional<QString>& tag, bool horsGroupe, const QString& groupesAgent);
};
