/*
 * Applies the rules of the preferences window to PreferenceBoxes and the session's agent record.
 * load sets the enabled and shown states from the agent's rights and the engine version.
 * getParametres stops the heartbeat, reads session.paramAgent from the server, and fills the boxes
 * and both group lists. The save checks the password, copies the boxes into session.paramAgent,
 * and writes the record and the group list to the server. It then closes through lblAnnuler_Click,
 * which hides the window and runs the heartbeat once. Every hook in PreferencesDesk and
 * PreferencesView is optional and goes through run.
 */
#include "agentpreferences.h"

#include "agentdesk/session/desk.h"
#include "agentdesk/session/mdlmain.h"
#include "agentdesk/session/referencetables.h"
#include "agentdesk/session/sessionvalues.h"

#include "acdcontrol/radaruza.h"
#include "platform/messagebox.h"

namespace {

const QString kTav8 = QStringLiteral("TAV_8");
const QString kVoiceServer = QStringLiteral("VOICE_SERVER");
const QString kSaisiePoste = QStringLiteral("SaisiePoste");

// Calls a hook only when it is set, since calling an empty std::function throws.
template <typename F, typename... Args>
void run(const F& hook, Args&&... args)
{
    if (hook)
        hook(std::forward<Args>(args)...);
}

// Builds a list item from one group, e.g. id 3 named "Ventes" gives key "KEY_3" and text
// "3.Ventes".
PreferenceGroupItem itemGroupe(const ReferenceTables& tables, int k)
{
    const typLibelle& g = tables.tabGroupes.at(k);
    const QString text = QString::number(g.id) + QLatin1Char('.') + g.libelle;
    return {QStringLiteral("KEY_") + QString::number(g.id), text};
}

bool echec(RadarUZA& control)
{
    // A failure is judged from the control's last error after the call, not from the call's
    // result.
    return control.getLastError() != ErrACD::NO_ERROR;
}

} // namespace

AgentPreferences::AgentPreferences(Desk& desk, PreferencesDesk bar, PreferencesView view)
    : m_desk(desk)
    , m_bar(std::move(bar))
    , m_view(std::move(view))
{
}

void AgentPreferences::load()
{
    boxes.chkInterceptionEnabled = m_desk.session.paramAgent.boolModifQueue;
    boxes.queueShown = m_desk.session.boolVersion800;
    // Interception can be enabled only when the agent has the right and the engine is version 800.
    if (!boxes.queueShown)
        boxes.chkInterceptionEnabled = false;
    boxes.chkPasswordEnabled = m_desk.session.paramAgent.boolModifPasse;
}

void AgentPreferences::getParametres()
{
    run(m_bar.stopHeartbeat);
    // Reads "1" when the setting is missing, so the tick is off unless the stored value is
    // something other than "1".
    boxes.chkAutoconnect = m_desk.files.litIni(kSaisiePoste, QStringLiteral("1"), kVoiceServer) != QStringLiteral("1");

    bool lu = false;
    // With no connectionLost hook the read is attempted anyway.
    if (!(m_bar.connectionLost && m_bar.connectionLost())) {
        RadarUZA& control = m_bar.control();
        control.GetAgentParam(m_desk.session.adresseServeur, m_desk.session.numAgent, m_desk.session.numPoste, m_desk.session.paramAgent);
        lu = !echec(control);
    }
    // A lost link or a failed read leaves the heartbeat stopped and the boxes as they were; only
    // cancel restarts the heartbeat.
    if (!lu) {
        m_desk.files.logErreur(QStringLiteral("frmParametres.getParametres"));
        boxes.lblValiderEnabled = false;
        return;
    }

    boxes.chkLogoff = m_desk.session.paramAgent.boolLogOff;
    boxes.chkOnTop = m_desk.session.paramAgent.boolTjsVisible;
    boxes.chkMinAuto = m_desk.session.paramAgent.boolPremierPlan;
    boxes.chkAutoService = m_desk.session.paramAgent.boolAutoON;
    // The box shows the opposite of boolRetrait.
    boxes.chkNoRetrait = !m_desk.session.paramAgent.boolRetrait;
    boxes.chkGraph = m_desk.session.paramAgent.boolShowStat;
    boxes.chkRemontee = m_desk.session.paramAgent.boolRemonteAuto;
    boxes.chkInterception = m_desk.session.paramAgent.boolShowQueue;
    boxes.chkPassword = false;
    // Each read unticks the password box and empties the three password fields.
    chkPassword_Click();
    listeGroupes();
}

void AgentPreferences::listeGroupes()
{
    boxes.lstGroupes.clear();
    boxes.lstGroupesQueue.clear();
    // The lists can be ticked only when the agent has the matching rights.
    boxes.lstGroupesCheckable = m_desk.session.paramAgent.boolModifGroupe;
    boxes.lstGroupesQueueCheckable = m_desk.session.paramAgent.boolModifQueue && m_desk.session.boolVersion800;
    for (int k = 1; k <= m_desk.tables.tabGroupes.count(); ++k) {
        PreferenceGroupItem membre = itemGroupe(m_desk.tables, k);
        // Bold marks the agent's own groups; they are ticked only when the agent may change them.
        if (estDansListe(m_desk.session.groupesAgent, k)) {
            membre.bold = true;
            membre.checked = m_desk.session.paramAgent.boolModifGroupe;
        }
        boxes.lstGroupes.append(membre);

        PreferenceGroupItem surveille = itemGroupe(m_desk.tables, k);
        // Waiting-call groups are marked only on version 800 engines, and only for slots inside
        // tabGrpQueue.
        if (m_desk.session.boolVersion800 && k <= m_desk.session.paramAgent.tabGrpQueue.size() && m_desk.session.paramAgent.tabGrpQueue[k]) {
            surveille.bold = true;
            surveille.checked = m_desk.session.paramAgent.boolModifQueue;
        }
        boxes.lstGroupesQueue.append(surveille);
    }
}

void AgentPreferences::chkPassword_Click()
{
    boxes.txtOldPass.clear();
    boxes.txtNewPass.clear();
    boxes.txtNewPass2.clear();
    boxes.passwordBoxesEnabled = boxes.chkPassword;
}

void AgentPreferences::chkAutoconnect_Click()
{
    // Writes "0" when ticked and "1" otherwise, the inverse of the test in getParametres.
    m_desk.files.ecritIni(kSaisiePoste, boxes.chkAutoconnect ? QStringLiteral("0") : QStringLiteral("1"), kVoiceServer);
}

bool AgentPreferences::verifiePasse()
{
    // Every refusal shows its message, moves the focus to the box at fault and returns false,
    // which stops the save.
    const auto refuse = [this](const char* key, PasswordBox box) {
        MsgBox(m_desk.files.getTexte(QString::fromLatin1(key), kTav8), Msg::vbInformation, m_desk.session.titreApp);
        run(m_view.focus, box);
        return false;
    };
    // The old password must equal the stored one exactly.
    if (boxes.txtOldPass != m_desk.session.paramAgent.password)
        return refuse("lblPassErreur", PasswordBox::Old);
    // An empty new password passes the digit check, so an empty new password with an empty
    // confirmation clears the password.
    if (!boxes.txtNewPass.isEmpty() && !estNumerique(boxes.txtNewPass))
        return refuse("lblPassChiffres", PasswordBox::New);
    if (boxes.txtNewPass2 != boxes.txtNewPass)
        return refuse("lblPassNotConfirm", PasswordBox::New2);
    // Only the session copy changes here; it reaches the server at step 4.
    m_desk.session.paramAgent.password = boxes.txtNewPass;
    return true;
}

bool AgentPreferences::lblValider_Click()
{
    // 1. The password, only when the agent may change it and asked to.
    if (boxes.chkPassword && m_desk.session.paramAgent.boolModifPasse && !verifiePasse())
        return false;

    // 2. The flags.
    m_desk.session.paramAgent.boolLogOff = boxes.chkLogoff;
    m_desk.session.paramAgent.boolTjsVisible = boxes.chkOnTop;
    m_desk.session.paramAgent.boolPremierPlan = boxes.chkMinAuto;
    m_desk.session.paramAgent.boolAutoON = boxes.chkAutoService;
    m_desk.session.paramAgent.boolShowStat = boxes.chkGraph;
    m_desk.session.paramAgent.boolRemonteAuto = boxes.chkRemontee;
    // Written back inverted, as it was read.
    m_desk.session.paramAgent.boolRetrait = !boxes.chkNoRetrait;

    // 3. The waiting-calls settings.
    if (m_desk.session.paramAgent.boolModifQueue && m_desk.session.boolVersion800) {
        m_desk.session.paramAgent.boolShowQueue = boxes.chkInterception;
        // List item i-1 goes to slot i; items or slots beyond the shorter of the two are left
        // alone.
        for (int i = 1; i <= boxes.lstGroupesQueue.size() && i <= m_desk.session.paramAgent.tabGrpQueue.size(); ++i)
            m_desk.session.paramAgent.tabGrpQueue[i] = boxes.lstGroupesQueue.at(i - 1).checked;
    }

    // 4. The record, written whole. A write whose answer never comes counts
    // as done; a refused one is told.
    RadarUZA& control = m_bar.control();
    control.GetAgentParam(m_desk.session.adresseServeur, m_desk.session.numAgent, m_desk.session.numPoste, m_desk.session.paramAgent, true);
    // A refusal is remembered but does not stop the remaining steps.
    bool refuse = echec(control);

    // 5. Always on top: the bar, then this window.
    run(m_bar.setBarTopmost, m_desk.session.paramAgent.boolTjsVisible);
    run(m_view.setTopmost, m_desk.session.paramAgent.boolTjsVisible);

    // 6. The agent's groups.
    if (m_desk.session.paramAgent.boolModifGroupe) {
        QStringList coches;
        // Eight slots, where a ticked group k sets slot k-1 to 1; e.g. ticks 2 and 5 give "2,5"
        // and slots 1 and 4 set. Groups above eight appear in the text only.
        QList<qint32> tableau(8, 0);
        for (int k = 1; k <= boxes.lstGroupes.size(); ++k) {
            if (!boxes.lstGroupes.at(k - 1).checked)
                continue;
            coches << QString::number(k);
            if (k <= tableau.size())
                tableau[k - 1] = 1;
        }
        m_desk.session.groupesAgent = coches.join(QLatin1Char(','));
        control.SelectAgentGroupeList(m_desk.session.numAgent, VbArray<qint32>(tableau));
        refuse = refuse || echec(control);
    }

    // 7. The live windows after the new flags, then the window closes.
    m_desk.files.logErreur(QStringLiteral("frmParametres.lblValider_Click"));
    // One message covers a refused record, a refused group list, or both, and it comes after the
    // log call.
    if (refuse)
        MsgBox(m_desk.files.getTexte(QStringLiteral("msgParamNonEnregistre"), kTav8), Msg::vbExclamation, m_desk.session.titreApp);
    run(m_bar.afficheGraphs);
    run(m_bar.afficheQueue);
    // Closes and restarts the heartbeat even after a refusal; false is returned only by a failed
    // password check.
    lblAnnuler_Click();
    return true;
}

void AgentPreferences::lblAnnuler_Click()
{
    // Runs after the window is hidden, so the bar's heartbeat starts again.
    run(m_view.hide);
    run(m_bar.heartbeatTick);
}
