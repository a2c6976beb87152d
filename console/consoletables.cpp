/*
 * Fills the console's agent and group tables from one picture request to the ACD server.
 * initTables must run first: it sizes the lists to 32 agents and 8 groups and numbers them, and
 * agent(i) and groupe(i) address them from 1. majGrpAgts asks the host for the picture, clears and
 * refills the agent rows, then the group rows, and keeps boolMajEnCours set in the shared state
 * while it runs. Raw server states become pictures through the state mappings and group codes
 * through codeEtatGroupe. Grille keeps its cells in one flat row-major list, also addressed from
 * 1.
 */
#include "console/consoletables.h"

#include "console/statemappings.h"

namespace {

// A part of the engine version that is missing or not a whole number counts
// as 0, so that a version such as "800" still decides the group labels.
qint32 versionPart(const QStringList& version, qsizetype i)
{
    // An index past the end counts as 0, as a non-numeric part does: {"800","50"} gives 800 and
    // 50, {"800"} gives 800 and 0, and {"801","x"} gives 801 and 0.
    if (i >= version.size())
        return 0;
    bool nombre = false;
    const qint32 valeur = version.at(i).trimmed().toInt(&nombre);
    return nombre ? valeur : 0;
}

// Server states 0 to 3 give the codes "1", "2", "5" and "6". Any other state returns precedent, so
// the group keeps the code it last had.
QString codeEtatGroupe(qint32 etat, const QString& precedent)
{
    switch (etat) {
    case 0: return QStringLiteral("1");
    case 1: return QStringLiteral("2");
    case 2: return QStringLiteral("5");
    case 3: return QStringLiteral("6");
    default: return precedent;
    }
}

} // namespace

// Negative sizes become 0, so the list is never sized below zero. The product is taken in
// qsizetype rather than qint32. Every cell starts default-built, so its id is 0 and it counts as
// empty.
Grille::Grille(qint32 lignes, qint32 colonnes)
    : m_lignes(qMax(lignes, 0)), m_colonnes(qMax(colonnes, 0)),
      m_cellules(static_cast<qsizetype>(m_lignes) * m_colonnes)
{
}

CelluleGrille& Grille::operator()(qint32 ligne, qint32 colonne)
{
    Q_ASSERT(ligne >= 1 && ligne <= m_lignes && colonne >= 1 && colonne <= m_colonnes);
    // Rows and columns count from 1. With 3 columns, cell (2, 1) is at index (2 - 1) * 3 + 1 - 1 =
    // 3.
    return m_cellules[static_cast<qsizetype>(ligne - 1) * m_colonnes + colonne - 1];
}

const CelluleGrille& Grille::operator()(qint32 ligne, qint32 colonne) const
{
    Q_ASSERT(ligne >= 1 && ligne <= m_lignes && colonne >= 1 && colonne <= m_colonnes);
    return m_cellules[static_cast<qsizetype>(ligne - 1) * m_colonnes + colonne - 1];
}

void ConsoleTables::initTables()
{
    nbGroupes = 8;
    nbAgents = 32;
    // Assigning new lists drops every earlier row, so any filled values are lost and each row
    // starts empty.
    tabAgt = QList<AgentConsole>(nbAgents);
    tabGrp = QList<GroupeConsole>(nbGroupes);
    for (qint32 i = 1; i <= nbAgents; ++i)
        agent(i).id = i;
    for (qint32 i = 1; i <= nbGroupes; ++i)
        groupe(i).id = i;
}

void ConsoleTables::razAgents()
{
    for (AgentConsole& a : tabAgt) {
        a.libAgent.clear();
        a.poste.clear();
        a.image = 1;
        a.strImage = QStringLiteral("1");
        a.boolTAV = false;
        a.lstGroupes.clear();
    }
}

void ConsoleTables::razGroupes()
{
    for (GroupeConsole& g : tabGrp) {
        g.libelle.clear();
        g.strImage = QStringLiteral("1");
        g.boolPresent = false;
    }
}

bool ConsoleTables::labelsFromServer() const
{
    const QStringList& version = m_state.tabVersion;
    const qint32 majeure = versionPart(version, 0);
    const qint32 mineure = versionPart(version, 1);
    // Server labels are used from engine 800.50 upward. For example, 800.49 gives false, while
    // 800.50 and 801.0 give true.
    return majeure > 800 || (majeure == 800 && mineure >= 50);
}

bool ConsoleTables::majGrpAgts()
{
    // The flag is set before the request and cleared on both the failure and the success path.
    m_state.boolMajEnCours = true;
    const QString serveur = m_state.serveurACD;
    m_host.traceLigne(QStringLiteral("frmACD.ConnectACD - ") + serveur);

    S_ACD InfosACD;
    // On failure the function returns before razAgents, so the tables keep what the previous
    // refresh put in them. The number in the trace is always 0.
    if (!m_host.ConnectACD(serveur, InfosACD)) {
        m_state.boolMajEnCours = false;
        m_host.traceLigne(QStringLiteral("Erreur majGrpAgts (%1) InfosACD.statutDescErr : ").arg(0)
                          + InfosACD.statutDescErr);
        return false;
    }
    m_host.traceLigne(QStringLiteral("frmACD.ConnectACD - OK"));

    // razAgents does not clear taux or lstRangs, so those two fields are reset only on rows the
    // loop below reaches.
    razAgents();
    for (qint32 i = 1; i <= nbAgents && i <= InfosACD.tabAgents.size(); ++i) {
        const AgentVisu& source = InfosACD.tabAgents[i];
        AgentConsole& a = agent(i);
        a.libAgent = source.LibAgent;
        a.poste = source.Poste;
        // The numeric state is turned into text for etatAgentVersImage, and strImage repeats the
        // picture number as text.
        a.image = etatAgentVersImage(QString::number(source.Etat));
        a.strImage = QString::number(a.image);
        a.boolTAV = source.boolTAV;
        a.lstGroupes = source.lstGroupes;
        a.lstRangs = source.lstRangs;
        // The rate is stored as display text, for example 75 gives "75 %".
        a.taux = QString::number(source.Taux) + QStringLiteral(" %");
    }

    razGroupes();
    // This is decided once per refresh, from the version of the last connection test.
    const bool libellesServeur = labelsFromServer();
    const bool connexionOK = m_state.boolConnexionOK;
    for (qint32 i = 1; i <= nbGroupes && i <= InfosACD.tabGroupes.size(); ++i) {
        const GroupeVisu& source = InfosACD.tabGroupes[i];
        GroupeConsole& g = groupe(i);
        g.boolPresent = true;
        // With an older engine the label is the language text, a space and the row number, for
        // example the text followed by " 3" for group 3.
        g.libelle = libellesServeur
            ? source.Libelle
            : m_host.getTexte(QStringLiteral("lblIDGrp"), QStringLiteral("SUVELO_8")) + QLatin1Char(' ')
                + QString::number(i);
        g.strImage = QString::number(etatGroupeVersImage(QString::number(source.Etat)));
        // Without a successful connection test, only presence, label and picture are refreshed.
        // codeEtat and the counters keep their earlier values, because razGroupes leaves them
        // alone.
        if (!connexionOK)
            continue;
        // Passing the current code keeps it when the server state is outside 0 to 3.
        g.codeEtat = codeEtatGroupe(source.Etat, g.codeEtat);
        g.SurchargeFaiseauSature = source.SurchargeFaiseauSature;
        g.SurchargeAppelAttente = source.SurchargeAppelAttente;
        g.SurchargeAppelDissuasion = source.SurchargeAppelDissuasion;
        g.AppelServi = source.AppelServi;
        g.AppelAcheminement = source.AppelAcheminement;
        g.FileAttente = source.FileAttente;
        g.FileAttenteS1 = source.FileAttenteS1;
        g.FileAttenteS2 = source.FileAttenteS2;
        g.Dissuasion = source.Dissuasion;
        g.Fermeture = source.Fermeture;
        g.AgentGrpLibre = source.AgentGrpLibre;
        g.AppelAttenteAvtDebord = source.AppelAttenteAvtDebord;
        g.AgentGrpOccupe = source.AgentGrpOccupe;
        g.AgentGrpAcheminement = source.AgentGrpAcheminement;
    }

    m_state.boolMajEnCours = false;
    return true;
}
