#include "mainbarstate.h"
#include "agentdesk/session/desk.h"

#include "calljournal.h"
#include "agentdesk/common/frmacd.h"
#include "localdatabase.h"
#include "mdlicone.h"
#include "mdlmain.h"
#include "recordpopup.h"
#include "referencetables.h"
#include "sessionvalues.h"
#include "startup.h"

#include "acdcontrol/radaruza.h"

#include "platform/messagebox.h"
#include "platform/messageloop.h"

#include <QDir>

namespace {

constexpr int kBlinkButton = 2;

QString stateText(qint32 status)
{
    return desk().session.tabEtats[indexEtat(QString::number(status))];
}

} // namespace

MainBarState::MainBarState(std::function<RadarUZA&()> control)
    : m_control(std::move(control))
    , m_heartbeat([this]() -> RadarUZA& { return this->control(); })
{
    m_heartbeat.lienPerdu = [this] { iconeLienPerdu(); };
    m_heartbeat.lienRetabli = [this] { relitEtatAgent(); };
    m_heartbeat.changed = [this] { paint(); };
}

RadarUZA& MainBarState::control()
{
    return m_control ? m_control() : desk().host.RadarUZA();
}

void MainBarState::paint()
{
    if (m_view)
        m_view->paint();
}

void MainBarState::chargeTabEtats()
{
    for (int i = 1; i <= 14; ++i)
        desk().session.tabEtats[i] = desk().files.getTexte(QStringLiteral("Etat") + QString::number(i), QStringLiteral("TAV_8"));
}

// ---------------------------------------------------------------------------
// Display

void MainBarState::setALLEtatOff(int imgSauf)
{
    for (int i = 0; i < 4; ++i)
        if (imgEtat[i] != Picture::None && i != imgSauf)
            imgEtat[i] = Picture::None;
}

void MainBarState::majAffichage()
{
    texts.caption = desk().session.titreApp + QStringLiteral(" - ") + desk().session.nomAgent + QStringLiteral(" (") + desk().session.numPoste + QLatin1Char(')');
    texts.lblNomAgent = desk().session.nomAgent + QStringLiteral(" -");
    texts.lblNumPoste = desk().session.numPoste + QStringLiteral(" (") + desk().session.groupesAgent + QLatin1Char(')');

    if (!boolChangementEtat) {
        if (desk().session.etatBouton >= 0 && desk().session.etatBouton <= 3 && imgEtat[desk().session.etatBouton] == Picture::None)
            imgEtat[desk().session.etatBouton] = Picture::Lit;
        if (desk().session.boolEtatFaute) {
            setALLEtatOff(0);
            texts.lblEtat = desk().session.tabEtats[11];
        } else if (desk().session.boolMakeCallClear) {
            setALLEtatOff(kBlinkButton);
            texts.lblEtat = desk().session.tabEtats[3];
        } else {
            setALLEtatOff(desk().session.etatBouton);
            texts.lblEtat = stateText(desk().session.statutAgent);
        }
    }

    // The tray icon changes only between in service and any other state.
    if (desk().session.etatBouton == 1 && couleurIcone == QLatin1String("Rouge")) {
        if (!desk().start.boolProjet && m_view)
            m_view->setTrayPicture(true);
        couleurIcone = QStringLiteral("Vert");
    } else if (desk().session.etatBouton != 1 && couleurIcone == QLatin1String("Vert")) {
        if (!desk().start.boolProjet && m_view)
            m_view->setTrayPicture(false);
        couleurIcone = QStringLiteral("Rouge");
    }

    texts.lbl_acdapl_cli = desk().session.AppelCourant.numAppelant;
    texts.lbl_acdapl_ddi = desk().session.AppelCourant.numAppele;
    texts.lbl_acdapl_groupd = desk().session.AppelCourant.libGroupeDemande;
    texts.lblCodeClient = desk().session.AppelCourant.codeClient;
    texts.lbl_attent = desk().session.AppelCourant.tpsAttente == -1 ? QString() : formatDuree(desk().session.AppelCourant.tpsAttente);
    if (dureeEnCours == -1)
        texts.lblDureeAppel.clear();
    paint();
}

// ---------------------------------------------------------------------------
// Handlers

bool MainBarState::imgEtat_Click(int index)
{
    if (desk().session.boolEnAppelACD || desk().session.boolEtatFaute)
        return false;
    if (index < 0 || index > 3)
        return false;
    desk().session.boolMakeCallClear = false;
    control().SelectAgentStatus(desk().session.numAgent, static_cast<t_ag_status>(index));
    boolChangementEtat = true;
    if (imgEtat[index] == Picture::None)
        imgEtat[index] = Picture::Lit;
    setALLEtatOff(index);
    texts.lblEtat = stateText(index);
    desk().files.logErreur(QStringLiteral("frmMain.imgEtat_Click"));
    boutonsEtatActifs = false;
    paint();
    return true;
}

void MainBarState::tmrEnable()
{
    boutonsEtatActifs = true;
    boolChangementEtat = false;
    paint();
}

void MainBarState::trmMakeCall()
{
    if (!desk().session.boolMakeCallClear)
        return;
    imgEtat[kBlinkButton] = imgEtat[kBlinkButton] == Picture::Lit ? Picture::Blink : Picture::Lit;
    paint();
}

void MainBarState::tmrDureeCom()
{
    if (dureeEnCours == -1) {
        texts.lblDureeAppel.clear();
    } else {
        ++dureeEnCours;
        texts.lblDureeAppel = formatDuree(dureeEnCours);
    }
    paint();
}

void MainBarState::cboQualif_Click(int index)
{
    if (index < 0 || index >= cboQualif.size())
        return;
    cboQualifIndex = index;
    const qint32 id = index == 0 ? -1 : lstQualifID.value(index).toInt();
    control().ClassifyCall(desk().session.numAgent, id);
    desk().files.logErreur(QStringLiteral("frmMain.cboQualif_Click"));
}

qint32 MainBarState::qualificationChoisie() const
{
    if (!cboQualifEnabled || cboQualifIndex < 0)
        return 0;
    return lstQualifID.value(cboQualifIndex).toInt();
}

void MainBarState::imgFIN_Click(const std::function<QPoint()>& positionTwips)
{
    QString question = desk().files.getTexte(QStringLiteral("msgQuit"), QStringLiteral("TAV_8"));
    question.replace(QStringLiteral("$TITREAPP"), desk().session.titreApp);
    if (MsgBox(question, Msg::vbYesNo | Msg::vbQuestion | Msg::vbDefaultButton2, desk().session.titreApp) != Msg::vbYes)
        return;
    if (desk().session.boolConnecte)
        control().GetAgentParam(desk().session.adresseServeur, desk().session.numAgent, desk().session.numPoste, desk().session.paramAgent);
    const QPoint position = positionTwips ? positionTwips() : QPoint();
    desk().session.paramAgent.posLEFT = position.x();
    desk().session.paramAgent.posTOP = position.y();
    if (desk().session.boolConnecte)
        control().GetAgentParam(desk().session.adresseServeur, desk().session.numAgent, desk().session.numPoste, desk().session.paramAgent, true);
    desk().files.logErreur(QStringLiteral("frmMain.imgFIN_Click"));
    quitteApplication();
}

void MainBarState::dechargement(int ackWaitMs)
{
    if (m_dechargee)
        return;
    m_dechargee = true;
    if (desk().session.paramAgent.boolRetrait) {
        desk().session.boolAckEtat = false;
        control().SelectAgentStatus(desk().session.numAgent, t_ag_status::OFF_T);
        // Only a live agent link answers; the wait has a bound in any case.
        if (control().isConnected())
            MessageLoop::PumpUntil([] { return desk().session.boolAckEtat; }, ackWaitMs);
    }
    if (desk().session.paramAgent.boolLogOff)
        control().logoff(desk().session.numAgent);
    if (!desk().start.boolProjet) {
        decrocheFenetre();
        supprimeIconeBarre();
    }
    desk().files.Err.clear();
}

// ---------------------------------------------------------------------------
// Events

void MainBarState::ACDRingTicket(const SRingTicket& RingTicket)
{
    RadarUZA& c = control();
    desk().session.AppelCourant.numAppelant = c.tabToString(QByteArrayView(RingTicket.CLINumber.data(), RingTicket.CLINumber.size()));
    desk().session.AppelCourant.numAppele = c.tabToString(QByteArrayView(RingTicket.DDINumber.data(), RingTicket.DDINumber.size()));
    desk().session.AppelCourant.libGroupeDemande = getLibGroupe(RingTicket.AskedGroupId);
    const QString data = c.tabToString(QByteArrayView(RingTicket.Data.data(), RingTicket.Data.size()));
    const qsizetype semicolon = data.indexOf(QLatin1Char(';'));
    desk().session.AppelCourant.codeClient = semicolon < 0 ? data : data.left(semicolon);
    desk().session.AppelCourant.tpsAttente = RingTicket.WaitingTime;

    if (m_ouverte) {
        if (desk().session.paramAgent.boolRemonteAuto)
            popUpCustomerRecord();
        if (m_view && !m_view->barVisible())
            m_view->showBar();
    }
    dureeEnCours = 0;
    majAffichage();
    desk().files.logErreur(QStringLiteral("frmMain.ACDRingTicket"));
}

void MainBarState::AgentProfileChanged(qint32 /*AgentId*/, const SAgentProfile& AgentProfile)
{
    // 1. The agent's groups.
    QStringList groups;
    for (int i = 0; i < 8; ++i)
        if (AgentProfile.AgentGroupe[i] == 1)
            groups << QString::number(i + 1);
    desk().session.groupesAgent = groups.join(QLatin1Char(','));

    // 2. The graphs follow the groups.
    if (desk().session.boolGraphAffiche && !desk().session.groupesAgentPrec.isEmpty() && desk().session.groupesAgent != desk().session.groupesAgentPrec && m_view)
        m_view->afficheGraphs();
    desk().session.groupesAgentPrec = desk().session.groupesAgent;

    // 3. The qualification box, filled once per answered call.
    const auto status = AgentProfile.AgentStatus;
    if (status != t_ag_status::ACD_BUSY_T) {
        cboQualifEnabled = false;
    } else if (!cboQualifEnabled) {
        cboQualif = {QString()};
        lstQualifID = {QStringLiteral("0")};
        for (int k = 1; k <= desk().tables.tabQualif.count(); ++k) {
            cboQualif << desk().tables.tabQualif.at(k).libelle;
            lstQualifID << QString::number(desk().tables.tabQualif.at(k).id);
        }
        cboQualifEnabled = true;
        cboQualifIndex = -1;
    }

    // 4, 5. The state.
    boolChangementEtat = false;
    desk().session.boolEtatFaute = false;
    desk().session.boolMakeCallClear = false;
    const auto set = [](int bouton, qint32 statut) {
        desk().session.etatBouton = bouton;
        desk().session.statutAgent = statut;
    };
    switch (status) {
    case t_ag_status::OFF_T: set(0, 0); dureeEnCours = -1; break;
    case t_ag_status::ON_T: set(1, 1); dureeEnCours = -1; desk().session.boolAppelSortant = false; break;
    case t_ag_status::CLERICAL_WORK_T: set(2, 2); dureeEnCours = 0; break;
    case t_ag_status::TEMPORARY_ABSENCE_T: set(3, 3); dureeEnCours = 0; break;
    case t_ag_status::NO_ANSWERING_T: set(0, 4); dureeEnCours = -1; break;
    case t_ag_status::RINGING_T: set(1, 5); dureeEnCours = 0; break;
    case t_ag_status::ACD_BUSY_T:
        set(1, 6);
        dureeSonnerie = dureeEnCours == -1 ? 0 : dureeEnCours;
        dureeEnCours = 0;
        desk().session.boolEnAppelACD = true;
        break;
    case t_ag_status::ON_HOLD_T: set(1, 7); dureeEnCours = -1; break;
    case t_ag_status::NOT_AVAILABLE_T: set(1, 8); dureeEnCours = -1; break;
    case t_ag_status::BEING_ROUTED_T: set(1, 9); dureeEnCours = -1; break;
    case t_ag_status::FAULTY_T: set(0, 10); dureeEnCours = -1; desk().session.boolEtatFaute = true; break;
    case t_ag_status::OUTGOING_BUSY_T: set(1, 11); dureeEnCours = -1; break;
    case t_ag_status::MAKECALL_CLEAR:
        set(2, 2);
        dureeEnCours = 0;
        desk().session.boolMakeCallClear = true;
        desk().session.boolAppelSortant = false;
        break;
    default: break; // an unlisted status changes nothing
    }
    majAffichage();
    desk().files.logErreur(QStringLiteral("frmMain.AgentProfileChanged"));
}

void MainBarState::ACDReleaseTicket(const SReleaseTicket& ReleaseTicket)
{
    if (ReleaseTicket.GroupId == -1) {
        // An outgoing call: its row with the ticket's durations; the bar's
        // display stays as it is.
        bool journalise = false;
        if (connecteBase()) {
            JournalRow row;
            row.appele = control().tabToString(QByteArrayView(ReleaseTicket.Data.data(), ReleaseTicket.Data.size()));
            row.appelant = desk().session.numPoste;
            row.agt = desk().session.numAgent;
            row.conversation = ReleaseTicket.ComTime;
            row.sonnerie = ReleaseTicket.RingingTime;
            journalise = ecritJournal(row);
        }
        if (!journalise)
            signaleJournalPerdu();
        desk().session.boolAppelSortant = false;
        desk().files.logErreur(QStringLiteral("frmMain.ACDReleaseTicket"));
        return;
    }

    // An ACD call: a row only when it was answered here and the counter ran
    // up to the ticket.
    const bool base = connecteBase();
    const bool aJournaliser = dureeEnCours >= 0 && dureeSonnerie >= 0;
    if (aJournaliser && !base)
        signaleJournalPerdu();
    if (base && aJournaliser) {
        JournalRow row;
        row.appele = desk().session.AppelCourant.numAppele;
        row.appelant = desk().session.AppelCourant.numAppelant;
        row.info1 = desk().session.AppelCourant.codeClient;
        row.agt = desk().session.numAgent;
        row.conversation = dureeEnCours;
        row.sonnerie = dureeSonnerie;
        row.grpd = ReleaseTicket.AskedGroupId;
        row.grpa = ReleaseTicket.GroupId;
        row.qualif = qualificationChoisie();
        if (!ecritJournal(row))
            signaleJournalPerdu();
    }
    desk().session.AppelCourant.clear();
    desk().session.boolEnAppelACD = false;
    dureeEnCours = -1;
    dureeSonnerie = -1;
    cboQualifEnabled = false;
    majAffichage();
    desk().files.logErreur(QStringLiteral("frmMain.ACDReleaseTicket"));
}

void MainBarState::signaleJournalPerdu()
{
    // Once a run: the agent learns that the calls are not kept, and the
    // debug log keeps the details of each one.
    if (m_journalPerduSignale)
        return;
    m_journalPerduSignale = true;
    MsgBox(desk().files.getTexte(QStringLiteral("msgJournalPerdu"), QStringLiteral("TAV_8")) + QLatin1Char(' ')
               + QDir::toNativeSeparators(cheminJournal()),
           Msg::vbExclamation, desk().session.titreApp);
}

void MainBarState::CSTAMakeCall(const QString& Statut, qint32 Cause)
{
    if (Statut != QLatin1String("NO"))
        return;
    MsgBox(desk().files.getTexte(QStringLiteral("lblErrNumerotation"), QStringLiteral("TAV_8")) + QStringLiteral(" (")
               + QString::number(Cause) + QLatin1Char(')'),
           Msg::vbCritical, desk().files.getTexte(QStringLiteral("lblTitreCall"), QStringLiteral("TAV_8")));
    desk().session.boolAppelSortant = false;
}

void MainBarState::LogoffAccepted()
{
    if (desk().start.boolQuitte || !m_ouverte)
        return;
    MsgBox(desk().files.getTexte(QStringLiteral("1284"), QStringLiteral("TAV")), Msg::vbExclamation, desk().session.titreApp);
    desk().session.paramAgent.boolLogOff = false;
    quitteApplication();
}

std::optional<QString> MainBarState::pickUpText(ErrACD NumError)
{
    switch (NumError) {
    case ErrACD::NO_ERROR: return QString();
    case ErrACD::INVALID_AGENT_STATUS: return desk().files.getTexte(QStringLiteral("errPickUpAgentStatut"), QStringLiteral("TAV_8"));
    case ErrACD::UNKNOWN_TCID: return desk().files.getTexte(QStringLiteral("errPickUpUknownID"), QStringLiteral("TAV_8"));
    default: return std::nullopt;
    }
}

void MainBarState::EPickUpQueue(ErrACD NumError)
{
    if (m_view)
        m_view->pickUpAnswered(pickUpText(NumError));
}

void MainBarState::ESelectAgentStatut(ErrACD /*NumError*/)
{
    desk().session.boolAckEtat = true;
}

void MainBarState::CustomTicket(QString /*CustomTicket*/)
{
}

// The heartbeat's answers: the profiles kept for the graphs and the
// waiting-calls windows, which read them.
void MainBarState::EGetGroupsProfile(const SGroupsProfile& GroupsProfile)
{
    m_heartbeat.EGetGroupsProfile(GroupsProfile);
}

void MainBarState::EGetQueueProfile(const SQueueProfile& QueueProfile)
{
    m_heartbeat.EGetQueueProfile(QueueProfile);
}

void MainBarState::EGetGroupsProfileQueue(const SGroupsProfile& GroupsProfile, const SQueueProfile& QueueProfile)
{
    m_heartbeat.EGetGroupsProfileQueue(GroupsProfile, QueueProfile);
}

void MainBarState::relitEtatAgent()
{
    SAgentProfile profil;
    control().GetAgentProfile(desk().session.numAgent, profil);
    if (control().getLastError() == ErrACD::NO_ERROR)
        AgentProfileChanged(desk().session.numAgent, profil);
}

void MainBarState::iconeLienPerdu()
{
    if (couleurIcone == QLatin1String("Vert") && !desk().start.boolProjet) {
        if (m_view)
            m_view->setTrayPicture(false);
        couleurIcone = QStringLiteral("Rouge");
    }
}
