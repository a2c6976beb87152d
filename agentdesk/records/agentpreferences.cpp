#include "agentpreferences.h"

#include "agentdesk/session/mdlmain.h"
#include "agentdesk/session/referencetables.h"
#include "agentdesk/session/sessionvalues.h"

#include "acdcontrol/radaruza.h"
#include "platform/messagebox.h"

namespace {

const QString kTav8 = QStringLiteral("TAV_8");
const QString kVoiceServer = QStringLiteral("VOICE_SERVER");
const QString kSaisiePoste = QStringLiteral("SaisiePoste");

template <typename F, typename... Args>
void run(const F& hook, Args&&... args)
{
    if (hook)
        hook(std::forward<Args>(args)...);
}

PreferenceGroupItem itemGroupe(int k)
{
    const typLibelle& g = tabGroupes.at(k);
    const QString text = QString::number(g.id) + QLatin1Char('.') + g.libelle;
    return {QStringLiteral("KEY_") + QString::number(g.id), text};
}

bool echec(RadarUZA& control)
{
    return control.getLastError() != ErrACD::NO_ERROR;
}

} // namespace

AgentPreferences::AgentPreferences(PreferencesDesk desk, PreferencesView view)
    : m_desk(std::move(desk))
    , m_view(std::move(view))
{
}

void AgentPreferences::load()
{
    boxes.chkInterceptionEnabled = paramAgent.boolModifQueue;
    boxes.queueShown = boolVersion800;
    if (!boxes.queueShown)
        boxes.chkInterceptionEnabled = false;
    boxes.chkPasswordEnabled = paramAgent.boolModifPasse;
}

void AgentPreferences::getParametres()
{
    run(m_desk.stopHeartbeat);
    boxes.chkAutoconnect = litIni(kSaisiePoste, QStringLiteral("1"), kVoiceServer) != QStringLiteral("1");

    bool lu = false;
    if (!(m_desk.connectionLost && m_desk.connectionLost())) {
        RadarUZA& control = m_desk.control();
        control.GetAgentParam(adresseServeur, numAgent, numPoste, paramAgent);
        lu = !echec(control);
    }
    if (!lu) {
        logErreur(QStringLiteral("frmParametres.getParametres"));
        boxes.lblValiderEnabled = false;
        return;
    }

    boxes.chkLogoff = paramAgent.boolLogOff;
    boxes.chkOnTop = paramAgent.boolTjsVisible;
    boxes.chkMinAuto = paramAgent.boolPremierPlan;
    boxes.chkAutoService = paramAgent.boolAutoON;
    boxes.chkNoRetrait = !paramAgent.boolRetrait;
    boxes.chkGraph = paramAgent.boolShowStat;
    boxes.chkRemontee = paramAgent.boolRemonteAuto;
    boxes.chkInterception = paramAgent.boolShowQueue;
    boxes.chkPassword = false;
    chkPassword_Click();
    listeGroupes();
}

void AgentPreferences::listeGroupes()
{
    boxes.lstGroupes.clear();
    boxes.lstGroupesQueue.clear();
    boxes.lstGroupesCheckable = paramAgent.boolModifGroupe;
    boxes.lstGroupesQueueCheckable = paramAgent.boolModifQueue && boolVersion800;
    for (int k = 1; k <= tabGroupes.count(); ++k) {
        PreferenceGroupItem membre = itemGroupe(k);
        if (estDansListe(groupesAgent, k)) {
            membre.bold = true;
            membre.checked = paramAgent.boolModifGroupe;
        }
        boxes.lstGroupes.append(membre);

        PreferenceGroupItem surveille = itemGroupe(k);
        if (boolVersion800 && k <= paramAgent.tabGrpQueue.size() && paramAgent.tabGrpQueue[k]) {
            surveille.bold = true;
            surveille.checked = paramAgent.boolModifQueue;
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
    ecritIni(kSaisiePoste, boxes.chkAutoconnect ? QStringLiteral("0") : QStringLiteral("1"), kVoiceServer);
}

bool AgentPreferences::verifiePasse()
{
    const auto refuse = [this](const char* key, PasswordBox box) {
        MsgBox(getTexte(QString::fromLatin1(key), kTav8), Msg::vbInformation, titreApp);
        run(m_view.focus, box);
        return false;
    };
    if (boxes.txtOldPass != paramAgent.password)
        return refuse("lblPassErreur", PasswordBox::Old);
    if (!boxes.txtNewPass.isEmpty() && !estNumerique(boxes.txtNewPass))
        return refuse("lblPassChiffres", PasswordBox::New);
    if (boxes.txtNewPass2 != boxes.txtNewPass)
        return refuse("lblPassNotConfirm", PasswordBox::New2);
    paramAgent.password = boxes.txtNewPass;
    return true;
}

bool AgentPreferences::lblValider_Click()
{
    // 1. The password, only when the agent may change it and asked to.
    if (boxes.chkPassword && paramAgent.boolModifPasse && !verifiePasse())
        return false;

    // 2. The flags.
    paramAgent.boolLogOff = boxes.chkLogoff;
    paramAgent.boolTjsVisible = boxes.chkOnTop;
    paramAgent.boolPremierPlan = boxes.chkMinAuto;
    paramAgent.boolAutoON = boxes.chkAutoService;
    paramAgent.boolShowStat = boxes.chkGraph;
    paramAgent.boolRemonteAuto = boxes.chkRemontee;
    paramAgent.boolRetrait = !boxes.chkNoRetrait;

    // 3. The waiting-calls settings.
    if (paramAgent.boolModifQueue && boolVersion800) {
        paramAgent.boolShowQueue = boxes.chkInterception;
        for (int i = 1; i <= boxes.lstGroupesQueue.size() && i <= paramAgent.tabGrpQueue.size(); ++i)
            paramAgent.tabGrpQueue[i] = boxes.lstGroupesQueue.at(i - 1).checked;
    }

    // 4. The record, written whole. A write whose answer never comes counts
    // as done; a refused one is told.
    RadarUZA& control = m_desk.control();
    control.GetAgentParam(adresseServeur, numAgent, numPoste, paramAgent, true);
    bool refuse = echec(control);

    // 5. Always on top: the bar, then this window.
    run(m_desk.setBarTopmost, paramAgent.boolTjsVisible);
    run(m_view.setTopmost, paramAgent.boolTjsVisible);

    // 6. The agent's groups.
    if (paramAgent.boolModifGroupe) {
        QStringList coches;
        QList<qint32> tableau(8, 0);
        for (int k = 1; k <= boxes.lstGroupes.size(); ++k) {
            if (!boxes.lstGroupes.at(k - 1).checked)
                continue;
            coches << QString::number(k);
            if (k <= tableau.size())
                tableau[k - 1] = 1;
        }
        groupesAgent = coches.join(QLatin1Char(','));
        control.SelectAgentGroupeList(numAgent, VbArray<qint32>(tableau));
        refuse = refuse || echec(control);
    }

    // 7. The live windows after the new flags, then the window closes.
    logErreur(QStringLiteral("frmParametres.lblValider_Click"));
    if (refuse)
        MsgBox(getTexte(QStringLiteral("msgParamNonEnregistre"), kTav8), Msg::vbExclamation, titreApp);
    run(m_desk.afficheGraphs);
    run(m_desk.afficheQueue);
    lblAnnuler_Click();
    return true;
}

void AgentPreferences::lblAnnuler_Click()
{
    run(m_view.hide);
    run(m_desk.heartbeatTick);
}
