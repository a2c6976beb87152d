// The agent and group tables rebuilt from server pictures that a scripted
// host hands over, without a server or a window.

#include "console/consoletables.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Plays the server side of the tables: it hands back a fixed picture, records each request and
// trace, and answers label lookups with fixed texts.
class ScriptedHost : public TablesHost {
public:
    bool ConnectACD(const QString& serveur, S_ACD& InfosACD) override
    {
        serveurDemande = serveur;
        // Samples the refresh flag while the request runs, so a test can check that the flag is
        // raised while the tables wait. With no state attached it records false.
        majEnCoursPendantRequete = state ? state->boolMajEnCours : false;
        InfosACD = picture;
        // Only a NO_ERROR status counts as success, but the picture is handed over whatever its
        // status.
        return InfosACD.Statut == ErrACD::NO_ERROR;
    }
    void traceLigne(const QString& texte) override { traces << texte; }
    QString getTexte(const QString& key, const QString& section) override
    {
        // Only the group label key in section SUVELO_8 has a text. A label built from the texts,
        // "Groupe 3" for row 3, is therefore easy to tell from a server label such as "Ventes 3".
        return key == QLatin1String("lblIDGrp") && section == QLatin1String("SUVELO_8") ? QStringLiteral("Groupe")
                                                                                       : QStringLiteral("*");
    }

    S_ACD picture;
    QStringList traces;
    QString serveurDemande;
    const ConsoleState* state = nullptr;
    bool majEnCoursPendantRequete = false;
};

// A picture whose every field tells its row apart.
S_ACD distinctPicture()
{
    S_ACD p;
    // There are seventeen agent states, cycled over the 32 agents, so agent 18 has agent 1's
    // state. The images these states give are checked in CopiesEveryAgentFieldByField.
    const qint32 etats[] = {0, 3, 2, 20, 1, 12, 9, 5, 6, 7, 8, 10, 11, 4, 13, 21, 17};
    for (qint32 i = 1; i <= 32; ++i) {
        AgentVisu& a = p.tabAgents[i];
        a.LibAgent = QStringLiteral("Agent %1").arg(i);
        a.Poste = QString::number(200 + i);
        a.Etat = etats[(i - 1) % 17];
        // Agent 1 gets groups "2;5;" and ranks "1;1;", and agent 4 gets "5;8;" and "4;4;".
        a.lstGroupes = QStringLiteral("%1;%2;").arg(i % 8 + 1).arg((i + 3) % 8 + 1);
        a.lstRangs = QStringLiteral("%1;%2;").arg(i % 5).arg(i % 7);
        a.Taux = 3 * i;
        a.boolTAV = i % 2 == 0;
    }
    for (qint32 i = 1; i <= 8; ++i) {
        GroupeVisu& g = p.tabGroupes[i];
        g.Etat = (i - 1) % 5; // 0 to 3, then an unknown 4
        g.Libelle = QStringLiteral("Ventes %1").arg(i);
        // Counter k of group i is 100 * i + k, so group 3 runs from 301 to 314. rowCounters
        // rebuilds the same values.
        const qint32 b = 100 * i;
        g.SurchargeFaiseauSature = b + 1;
        g.SurchargeAppelAttente = b + 2;
        g.SurchargeAppelDissuasion = b + 3;
        g.AppelServi = b + 4;
        g.AppelAcheminement = b + 5;
        g.FileAttente = b + 6;
        g.FileAttenteS1 = b + 7;
        g.FileAttenteS2 = b + 8;
        g.Dissuasion = b + 9;
        g.Fermeture = b + 10;
        g.AgentGrpLibre = b + 11;
        g.AppelAttenteAvtDebord = b + 12;
        g.AgentGrpOccupe = b + 13;
        g.AgentGrpAcheminement = b + 14;
    }
    return p;
}

// The counters of a group row in their order.
std::vector<qint32> counters(const GroupeConsole& g)
{
    // Lists the fourteen counters in the order distinctPicture assigns them, so a counter copied
    // into the wrong field shows up as a mismatch.
    return {g.SurchargeFaiseauSature, g.SurchargeAppelAttente, g.SurchargeAppelDissuasion, g.AppelServi,
            g.AppelAcheminement,      g.FileAttente,           g.FileAttenteS1,            g.FileAttenteS2,
            g.Dissuasion,             g.Fermeture,             g.AgentGrpLibre,            g.AppelAttenteAvtDebord,
            g.AgentGrpOccupe,         g.AgentGrpAcheminement};
}

std::vector<qint32> rowCounters(qint32 i)
{
    std::vector<qint32> v;
    for (qint32 k = 1; k <= 14; ++k)
        v.push_back(100 * i + k);
    return v;
}

// Tables whose every field holds something a refresh would change.
void fillWithOldValues(ConsoleTables& tables)
{
    for (AgentConsole& a : tables.tabAgt) {
        // The aggregate order, also used by the expected rows below, is: id, libAgent, poste,
        // taux, the image as a number, strImage, boolTAV, lstGroupes, lstRangs.
        a = {a.id, "ancien", "999", "1 %", 9, "9", true, "7;", "4;"};
    }
    for (GroupeConsole& g : tables.tabGrp) {
        const qint32 id = g.id;
        // Resetting to a default row first leaves every counter except the two set below at zero,
        // so a counter that a refresh skips reads as 0.
        g = GroupeConsole();
        g.id = id;
        g.libelle = QStringLiteral("ancien");
        g.strImage = QStringLiteral("2");
        g.codeEtat = QStringLiteral("5");
        g.AppelServi = 77;
        g.AgentGrpAcheminement = 78;
        g.boolPresent = false;
    }
}

class Refresh : public ::testing::Test {
protected:
    Refresh()
    {
        host.picture = distinctPicture();
        host.state = &state;
        state.serveurACD = QStringLiteral("10.0.0.7");
        state.tabVersion = QStringList{QStringLiteral("801"), QStringLiteral("0")};
        state.boolConnexionOK = true;
        // host and state are declared before tables, which is built from both, so they exist
        // first. initTables then gives the 32 agent rows and the 8 group rows.
        tables.initTables();
    }
    ScriptedHost host;
    ConsoleState state;
    ConsoleTables tables{state, host};
};

TEST_F(Refresh, NewTablesAreNumberedAndEmpty)
{
    ASSERT_EQ(tables.nbAgents, 32);
    ASSERT_EQ(tables.nbGroupes, 8);
    for (qint32 i = 1; i <= 32; ++i) {
        AgentConsole attendu;
        attendu.id = i;
        EXPECT_EQ(tables.agent(i), attendu);
    }
    for (qint32 i = 1; i <= 8; ++i) {
        GroupeConsole attendu;
        attendu.id = i;
        EXPECT_EQ(tables.groupe(i), attendu);
    }
}

TEST_F(Refresh, CopiesEveryAgentFieldByField)
{
    fillWithOldValues(tables);
    ASSERT_TRUE(tables.majGrpAgts());
    EXPECT_EQ(host.serveurDemande, QStringLiteral("10.0.0.7"));

    // These are the images the 17 states give, in distinctPicture's order: state 0 gives 1, 3
    // gives 2, 2 and 20 both give 3, and 17 gives 1 again.
    const qint32 images[] = {1, 2, 3, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 1};
    for (qint32 i = 1; i <= 32; ++i) {
        const AgentVisu& source = host.picture.tabAgents[i];
        const qint32 image = images[(i - 1) % 17];
        // The rate becomes text followed by " %", so agent 4's 12 shows as "12 %". The image
        // appears both as a number and as its text.
        const AgentConsole attendu{i,
                                   source.LibAgent,
                                   source.Poste,
                                   QString::number(3 * i) + QStringLiteral(" %"),
                                   image,
                                   QString::number(image),
                                   i % 2 == 0,
                                   source.lstGroupes,
                                   source.lstRangs};
        EXPECT_EQ(tables.agent(i), attendu) << "agent " << i;
    }
}

TEST_F(Refresh, CopiesEveryGroupFieldByFieldWhileConnected)
{
    fillWithOldValues(tables);
    ASSERT_TRUE(tables.majGrpAgts());

    // States 0, 1, 2, 3, 4 (unknown: the old code "5" stays), 0, 1, 2.
    const char* codes[] = {"1", "2", "5", "6", "5", "1", "2", "5"};
    // States 0 and 1 show image "3", state 2 shows "1" and state 3 shows "2". The unknown state 4
    // also gets "1" in place of the old "2", though its old code stays.
    const char* images[] = {"3", "3", "1", "2", "1", "3", "3", "1"};
    for (qint32 i = 1; i <= 8; ++i) {
        const GroupeConsole& g = tables.groupe(i);
        EXPECT_EQ(g.id, i);
        EXPECT_EQ(g.libelle, QStringLiteral("Ventes %1").arg(i));
        EXPECT_EQ(g.strImage, QLatin1String(images[i - 1])) << "group " << i;
        EXPECT_EQ(g.codeEtat, QLatin1String(codes[i - 1])) << "group " << i;
        EXPECT_EQ(counters(g), rowCounters(i)) << "group " << i;
        EXPECT_TRUE(g.boolPresent);
    }
}

TEST_F(Refresh, EngineVersionDecidesWhereTheGroupLabelsComeFrom)
{
    struct Row {
        QStringList version;
        bool fromServer;
    };
    // Labels come from the server from version 800.50 up, each part compared as a number after its
    // blanks are trimmed. A missing second part still counts for 801 but not for 800, and a
    // non-numeric part or an empty version sends the labels back to the texts. Each row rewrites
    // every label, and the outcome flips between rows, so a label left over from the row before is
    // caught.
    const std::vector<Row> rows = {
        {{"800", "49"}, false}, {{"800", "50"}, true},  {{"801", "0"}, true},  {{"800"}, false},
        {{"801"}, true},        {{"800", "x"}, false},  {{"x", "99"}, false},  {{}, false},
        {{"799", "99"}, false}, {{" 800", "50 "}, true},
    };
    for (const Row& row : rows) {
        state.tabVersion = row.version;
        ASSERT_TRUE(tables.majGrpAgts()) << row.version.join('.').toStdString();
        for (qint32 i = 1; i <= 8; ++i) {
            const QString attendu =
                row.fromServer ? QStringLiteral("Ventes %1").arg(i) : QStringLiteral("Groupe %1").arg(i);
            EXPECT_EQ(tables.groupe(i).libelle, attendu) << row.version.join('.').toStdString();
        }
    }
}

TEST_F(Refresh, WithoutConnectionTheStatesAndCountersStay)
{
    fillWithOldValues(tables);
    state.boolConnexionOK = false;
    ASSERT_TRUE(tables.majGrpAgts());
    for (qint32 i = 1; i <= 8; ++i) {
        const GroupeConsole& g = tables.groupe(i);
        EXPECT_EQ(g.codeEtat, QStringLiteral("5"));
        EXPECT_EQ(g.AppelServi, 77);
        EXPECT_EQ(g.AgentGrpAcheminement, 78);
        // fillWithOldValues left this counter at 0, and the picture's 106 is not taken while
        // disconnected.
        EXPECT_EQ(g.FileAttente, 0);
        // What is not a state or a counter is refreshed all the same.
        EXPECT_EQ(g.libelle, QStringLiteral("Ventes %1").arg(i));
        EXPECT_TRUE(g.boolPresent);
    }
    // Group 1's image follows its state 0 just as when connected, even though its code stays at
    // "5".
    EXPECT_EQ(tables.groupe(1).strImage, QStringLiteral("3"));
}

TEST_F(Refresh, FailedRequestLeavesTheTablesAndTracesTheDescription)
{
    fillWithOldValues(tables);
    const auto agents = tables.tabAgt;
    const auto groupes = tables.tabGrp;
    host.picture = S_ACD();
    host.picture.Statut = ErrACD::NO_CONNECTED;
    host.picture.statutDescErr = QStringLiteral("-3 - session link not open");

    // A failed request changes no row and lowers the refresh flag again. It traces the request
    // first, then the server's description.
    EXPECT_FALSE(tables.majGrpAgts());
    EXPECT_EQ(tables.tabAgt, agents);
    EXPECT_EQ(tables.tabGrp, groupes);
    EXPECT_FALSE(state.boolMajEnCours);
    EXPECT_EQ(host.traces, QStringList({QStringLiteral("frmACD.ConnectACD - 10.0.0.7"),
                                        QStringLiteral("Erreur majGrpAgts (0) InfosACD.statutDescErr : "
                                                       "-3 - session link not open")}));
}

TEST_F(Refresh, SuccessTracesAndFlagsTheRefreshWhileItWaits)
{
    ASSERT_TRUE(tables.majGrpAgts());
    // ScriptedHost sampled this while ConnectACD ran: the flag is up during the request and down
    // once the call returns.
    EXPECT_TRUE(host.majEnCoursPendantRequete);
    EXPECT_FALSE(state.boolMajEnCours);
    EXPECT_EQ(host.traces, QStringList({QStringLiteral("frmACD.ConnectACD - 10.0.0.7"),
                                        QStringLiteral("frmACD.ConnectACD - OK")}));
}

// With only unknown states, every group is still marked present, gets image "1", and keeps the
// empty code that initTables gave it.
TEST_F(Refresh, EveryGroupIsPresentWhateverItsState)
{
    for (qint32 i = 1; i <= 8; ++i) {
        host.picture.tabGroupes[i] = GroupeVisu();
        host.picture.tabGroupes[i].Etat = 40 + i;
    }
    ASSERT_TRUE(tables.majGrpAgts());
    for (const GroupeConsole& g : tables.tabGrp) {
        EXPECT_TRUE(g.boolPresent);
        EXPECT_EQ(g.strImage, QStringLiteral("1"));
        EXPECT_EQ(g.codeEtat, QString());
    }
}

TEST_F(Refresh, ClearingKeepsRatesRanksStatesAndCounters)
{
    fillWithOldValues(tables);
    tables.razAgents();
    for (const AgentConsole& a : tables.tabAgt) {
        // razAgents empties the name, extension, TAV flag and groups, and sets the image back to
        // 1. It keeps the rate "1 %" and the ranks "4;" left by fillWithOldValues.
        const AgentConsole attendu{a.id, "", "", "1 %", 1, "1", false, "", "4;"};
        EXPECT_EQ(a, attendu);
    }
    // razGroupes empties the label, sets image "1" and marks the group absent, but keeps its state
    // code and counters.
    tables.razGroupes();
    for (const GroupeConsole& g : tables.tabGrp) {
        EXPECT_EQ(g.libelle, QString());
        EXPECT_EQ(g.strImage, QStringLiteral("1"));
        EXPECT_FALSE(g.boolPresent);
        EXPECT_EQ(g.codeEtat, QStringLiteral("5"));
        EXPECT_EQ(g.AppelServi, 77);
        EXPECT_EQ(g.AgentGrpAcheminement, 78);
    }
}

} // namespace
