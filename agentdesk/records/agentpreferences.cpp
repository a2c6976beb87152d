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

template <typename F, typename... Args>
void run(const F& hook, Args&&... args)
{
    if (hook)
        hook(std::forward<Args>(args)...);
}

PreferenceGroupItem itemGroupe(int k)
{
    const typLibelle& g = desk().tables.tabGroupes.at(k);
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
    boxes.chkInterceptionEnabled = desk().session.paramAgent.boolModifQueue;
    boxes.queueShown = desk().session.boolVersion800;
    if (!boxes.queueShown)
        boxes.chkInterceptionEnabled = false;
    boxes.chkPasswordEnabled = desk().session.paramAgent.boolModifPasse;
}

void AgentPreferences::getParametres()
{
    run(m_desk.stopHeartbeat);
    boxes.chkAutoconnect = desk().files.litIni(kSaisiePoste, QStringLiteral("1"), kVoiceServer) != QStringLiteral("1");

    bool lu = false;
    if (!(m_desk.connectionLost && m_desk.connectionLost())) {
        RadarUZA& control = m_desk.control();
        control.GetAgentParam(desk().session.adresseServeur, desk().session.numAgent, desk().session.numPoste, desk().session.paramAgent);
        lu = !echec(control);
    }
    if (!lu) {
        desk().files.logErreur(QStringLiteral("frmParametres.getParametres"));
        boxes.lblValiderEnabled = false;
        return;
    }

    boxes.chkLogoff = desk().session.paramAgent.boolLogOff;
    boxes.chkOnTop = desk().session.paramAgent.boolTjsVisible;
    boxes.chkMinAuto = desk().session.paramAgent.boolPremierPlan;
    boxes.chkAutoService = desk().session.paramAgent.boolAutoON;
    boxes.chkNoRetrait = !desk().session.paramAgent.boolRetrait;
    boxes.chkGraph = desk().session.paramAgent.boolShowStat;
    boxes.chkRemontee = desk().session.paramAgent.boolRemonteAuto;
    boxes.chkInterception = desk().session.paramAgent.boolShowQueue;
    boxes.chkPassword = false;
    chkPassword_Click();
    listeGroupes();
}

void AgentPreferences::listeGroupes()
{
    boxes.lstGroupes.clear();
    boxes.lstGroupesQueue.clear();
    boxes.lstGroupesCheckable = desk().session.paramAgent.boolModifGroupe;
    boxes.lstGroupesQueueCheckable = desk().session.paramAgent.boolModifQueue && desk().session.boolVersion800;
    for (int k = 1; k <= desk().tables.tabGroupes.count(); ++k) {
        PreferenceGroupItem membre = itemGroupe(k);
        if (estDansListe(desk().session.groupesAgent, k)) {
            membre.bold = true;
            membre.checked = desk().session.paramAgent.boolModifGroupe;
        }
        boxes.lstGroupes.append(membre);

        PreferenceGroupItem surveille = itemGroupe(k);
        if (desk().session.boolVersion800 && k <= desk().session.paramAgent.tabGrpQueue.size() && desk().session.paramAgent.tabGrpQueue[k]) {
            surveille.bold = true;
            surveille.checked = desk().session.paramAgent.boolModifQueue;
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
    desk().files.ecritIni(kSaisiePoste, boxes.chkAutoconnect ? QStringLiteral("0") : QStringLiteral("1"), kVoiceServer);
}

bool AgentPreferences::verifiePasse()
{
    const auto refuse = [this](const char* key, PasswordBox box) {
        MsgBox(desk().files.getTexte(QString::fromLatin1(key), kTav8), Msg::vbInformation, desk().session.titreApp);
        run(m_view.focus, box);
        return false;
    };
    if (boxes.txtOldPass != desk().session.paramAgent.password)
        return refuse("lblPassErreur", PasswordBox::Old);
    if (!boxes.txtNewPass.isEmpty() && !estNumerique(boxes.txtNewPass))
        return refuse("lblPassChiffres", PasswordBox::New);
    if (boxes.txtNewPass2 != boxes.txtNewPass)
        return refuse("lblPassNotConfirm", PasswordBox::New2);
    desk().session.paramAgent.password = boxes.txtNewPass;
    return true;
}

bool AgentPreferences::lblValider_Click()
{
    // 1. The password, only when the agent may change it and asked to.
    if (boxes.chkPassword && desk().session.paramAgent.boolModifPasse && !verifiePasse())
        return false;

    // 2. The flags.
    desk().session.paramAgent.boolLogOff = boxes.chkLogoff;
    desk().session.paramAgent.boolTjsVisible = boxes.chkOnTop;
    desk().session.paramAgent.boolPremierPlan = boxes.chkMinAuto;
    desk().session.paramAgent.boolAutoON = boxes.chkAutoService;
    desk().session.paramAgent.boolShowStat = boxes.chkGraph;
    desk().session.paramAgent.boolRemonteAuto = boxes.chkRemontee;
    desk().session.paramAgent.boolRetrait = !boxes.chkNoRetrait;

    // 3. The waiting-calls settings.
    if (desk().session.paramAgent.boolModifQueue && desk().session.boolVersion800) {
        desk().session.paramAgent.boolShowQueue = boxes.chkInterception;
        for (int i = 1; i <= boxes.lstGroupesQueue.size() && i <= desk().session.paramAgent.tabGrpQueue.size(); ++i)
            desk().session.paramAgent.tabGrpQueue[i] = boxes.lstGroupesQueue.at(i - 1).checked;
    }

    // 4. The record, written whole. A write whose answer never comes counts
    // as done; a refused one is told.
    RadarUZA& control = m_desk.control();
    control.GetAgentParam(desk().session.adresseServeur, desk().session.numAgent, desk().session.numPoste, desk().session.paramAgent, true);
    bool refuse = echec(control);

    // 5. Always on top: the bar, then this window.
    run(m_desk.setBarTopmost, desk().session.paramAgent.boolTjsVisible);
    run(m_view.setTopmost, desk().session.paramAgent.boolTjsVisible);

    // 6. The agent's groups.
    if (desk().session.paramAgent.boolModifGroupe) {
        QStringList coches;
        QList<qint32> tableau(8, 0);
        for (int k = 1; k <= boxes.lstGroupes.size(); ++k) {
            if (!boxes.lstGroupes.at(k - 1).checked)
                continue;
            coches << QString::number(k);
            if (k <= tableau.size())
                tableau[k - 1] = 1;
        }
        desk().session.groupesAgent = coches.join(QLatin1Char(','));
        control.SelectAgentGroupeList(desk().session.numAgent, VbArray<qint32>(tableau));
        refuse = refuse || echec(control);
    }

    // 7. The live windows after the new flags, then the window closes.
    desk().files.logErreur(QStringLiteral("frmParametres.lblValider_Click"));
    if (refuse)
        MsgBox(desk().files.getTexte(QStringLiteral("msgParamNonEnregistre"), kTav8), Msg::vbExclamation, desk().session.titreApp);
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
