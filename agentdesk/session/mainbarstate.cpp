/*
 * Keeps the main bar's display state and answers its clicks, timers and control events without
 * drawing anything itself. Each handler updates the session values in Desk, the state pictures in
 * imgEtat, the labels in texts and the qualification list, then calls paint, which reaches the
 * view only when one is attached. Every request to the agent control goes through control(), which
 * uses the function given to the constructor or else the host's control. The heartbeat owned here
 * reports a lost link, a restored link and profile changes through three callbacks set in the
 * constructor. majAffichage rebuilds the labels from the session and is the last step of the ring,
 * profile and end-of-call paths.
 */
#include "mainbarstate.h"

#include "agentdesk/session/desk.h"
#include "calljournal.h"
#include "agentdesk/common/frmacd.h"
#include "localdatabase.h"
#include "mdlmain.h"
#include "recordpopup.h"
#include "referencetables.h"
#include "sessionvalues.h"

#include "acdcontrol/acdtext.h"
#include "acdcontrol/radaruza.h"

#include "platform/messageloop.h"

#include <QDir>

namespace {

// The clerical-work button: it is the one that blinks while a make-call clear is in progress.
constexpr int kBlinkButton = 2;

// The status number goes through its decimal text to indexEtat, and the index that returns picks
// the text in the table chargeTabEtats fills.
QString stateText(const Desk& desk, qint32 status)
{
    return desk.session.tabEtats[indexEtat(QString::number(status))];
}

} // namespace

// The heartbeat gets a lambda calling this->control() rather than m_control, so it has the same
// fallback to the host's control.
MainBarState::MainBarState(Desk& desk, std::function<RadarUZA&()> control)
    : m_desk(desk)
    , m_control(std::move(control))
    , m_heartbeat(desk, [this]() -> RadarUZA& { return this->control(); })
{
    m_heartbeat.lienPerdu = [this] { iconeLienPerdu(); };
    m_heartbeat.lienRetabli = [this] { relitEtatAgent(); };
    m_heartbeat.changed = [this] { paint(); };
}

// Chosen at each call: an empty function sends every request to the host's control.
RadarUZA& MainBarState::control()
{
    return m_control ? m_control() : m_desk.host.RadarUZA();
}

void MainBarState::paint()
{
    if (m_view)
        m_view->paint();
}

// Fills entries 1 to 14 from the texts "Etat1" to "Etat14" of section TAV_8; entry 0 is left as it
// was.
void MainBarState::chargeTabEtats(Desk& desk)
{
    for (int i = 1; i <= 14; ++i)
        desk.session.tabEtats[i] = desk.files.getTexte(QStringLiteral("Etat") + QString::number(i), QStringLiteral("TAV_8"));
}

// ---------------------------------------------------------------------------
// Display

void MainBarState::setALLEtatOff(int imgSauf)
{
    // Clears every lit or blinking picture but imgSauf; an imgSauf outside 0 to 3 clears all four.
    // For example, with button 1 lit and button 2 blinking, setALLEtatOff(2) clears button 1 and
    // keeps button 2's blink.
    for (int i = 0; i < 4; ++i)
        if (imgEtat[i] != Picture::None && i != imgSauf)
            imgEtat[i] = Picture::None;
}

void MainBarState::majAffichage()
{
    texts.caption = m_desk.session.titreApp + QStringLiteral(" - ") + m_desk.session.nomAgent + QStringLiteral(" (") + m_desk.session.numPoste + QLatin1Char(')');
    texts.lblNomAgent = m_desk.session.nomAgent + QStringLiteral(" -");
    texts.lblNumPoste = m_desk.session.numPoste + QStringLiteral(" (") + m_desk.session.groupesAgent + QLatin1Char(')');

    // While a click waits for the server's answer, the pictures and state label keep what the
    // click set; tmrEnable or the next profile lowers the flag.
    if (!boolChangementEtat) {
        // The current button lights only when it is off, so a blinking picture keeps its blink.
        if (m_desk.session.etatBouton >= 0 && m_desk.session.etatBouton <= 3 && imgEtat[m_desk.session.etatBouton] == Picture::None)
            imgEtat[m_desk.session.etatBouton] = Picture::Lit;
        // Fault wins: only button 0 stays on, with text 11; then a make-call clear keeps only
        // button 2, with text 3; otherwise the current button and its status text.
        if (m_desk.session.boolEtatFaute) {
            setALLEtatOff(0);
            texts.lblEtat = m_desk.session.tabEtats[11];
        } else if (m_desk.session.boolMakeCallClear) {
            setALLEtatOff(kBlinkButton);
            texts.lblEtat = m_desk.session.tabEtats[3];
        } else {
            setALLEtatOff(m_desk.session.etatBouton);
            texts.lblEtat = stateText(m_desk, m_desk.session.statutAgent);
        }
    }

    // The tray icon changes only between in service and any other state.
    if (m_desk.session.etatBouton == 1 && couleurIcone == QLatin1String("Rouge")) {
        if (!m_desk.start.boolProjet && m_view)
            m_view->setTrayPicture(true);
        couleurIcone = QStringLiteral("Vert");
    } else if (m_desk.session.etatBouton != 1 && couleurIcone == QLatin1String("Vert")) {
        if (!m_desk.start.boolProjet && m_view)
            m_view->setTrayPicture(false);
        couleurIcone = QStringLiteral("Rouge");
    }

    texts.lbl_acdapl_cli = m_desk.session.AppelCourant.numAppelant;
    texts.lbl_acdapl_ddi = m_desk.session.AppelCourant.numAppele;
    texts.lbl_acdapl_groupd = m_desk.session.AppelCourant.libGroupeDemande;
    texts.lblCodeClient = m_desk.session.AppelCourant.codeClient;
    // A waiting time of -1 shows as an empty label.
    texts.lbl_attent = m_desk.session.AppelCourant.tpsAttente == -1 ? QString() : formatDuree(m_desk.session.AppelCourant.tpsAttente);
    // No running counter empties the duration label; a running one is left for tmrDureeCom to
    // write.
    if (dureeEnCours == -1)
        texts.lblDureeAppel.clear();
    paint();
}

// ---------------------------------------------------------------------------
// Handlers

bool MainBarState::imgEtat_Click(int index)
{
    // Refused during an ACD call or in the faulty state, and for an index outside 0 to 3; false
    // tells the caller nothing was sent. The index is passed as the status itself.
    if (m_desk.session.boolEnAppelACD || m_desk.session.boolEtatFaute)
        return false;
    if (index < 0 || index > 3)
        return false;
    m_desk.session.boolMakeCallClear = false;
    control().SelectAgentStatus(m_desk.session.numAgent, static_cast<t_ag_status>(index));
    // Keeps the click's display through majAffichage until the server's profile or tmrEnable
    // arrives.
    boolChangementEtat = true;
    if (imgEtat[index] == Picture::None)
        imgEtat[index] = Picture::Lit;
    setALLEtatOff(index);
    texts.lblEtat = stateText(m_desk, index);
    m_desk.files.logErreur(QStringLiteral("frmMain.imgEtat_Click"));
    // The state buttons take no further clicks until tmrEnable turns them back on.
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

// Each tick while a make-call clear lasts swaps button 2 between lit and blink; an unlit button
// becomes lit, so the sequence runs off, lit, blink, lit.
void MainBarState::trmMakeCall()
{
    if (!m_desk.session.boolMakeCallClear)
        return;
    imgEtat[kBlinkButton] = imgEtat[kBlinkButton] == Picture::Lit ? Picture::Blink : Picture::Lit;
    paint();
}

// Each tick adds one to the running counter and shows it; -1 means no counter and keeps the label
// empty.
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

// Entry 0 is the blank line and sends -1, no qualification; any other entry sends the identifier
// at the same index of lstQualifID. An index outside the list does nothing.
void MainBarState::cboQualif_Click(int index)
{
    if (index < 0 || index >= cboQualif.size())
        return;
    cboQualifIndex = index;
    const qint32 id = index == 0 ? -1 : lstQualifID.value(index).toInt();
    control().ClassifyCall(m_desk.session.numAgent, id);
    m_desk.files.logErreur(QStringLiteral("frmMain.cboQualif_Click"));
}

// Gives 0 when the box is off or nothing was chosen; choosing the blank entry 0 also gives 0, from
// its identifier "0".
qint32 MainBarState::qualificationChoisie() const
{
    if (!cboQualifEnabled || cboQualifIndex < 0)
        return 0;
    return lstQualifID.value(cboQualifIndex).toInt();
}

// Only a Yes to the question, whose default button is No, goes on. When connected, the agent's
// record is read from the server, given the window's position ((0,0) with no position function),
// and passed again with a trailing true.
void MainBarState::imgFIN_Click(const std::function<QPoint()>& positionTwips)
{
    QString question = m_desk.files.getTexte(QStringLiteral("msgQuit"), QStringLiteral("TAV_8"));
    question.replace(QStringLiteral("$TITREAPP"), m_desk.session.titreApp);
    if (m_desk.boxes.MsgBox(question, Msg::vbYesNo | Msg::vbQuestion | Msg::vbDefaultButton2, m_desk.session.titreApp) != Msg::vbYes)
        return;
    if (m_desk.session.boolConnecte)
        control().GetAgentParam(m_desk.session.adresseServeur, m_desk.session.numAgent, m_desk.session.numPoste, m_desk.session.paramAgent);
    const QPoint position = positionTwips ? positionTwips() : QPoint();
    m_desk.session.paramAgent.posLEFT = position.x();
    m_desk.session.paramAgent.posTOP = position.y();
    if (m_desk.session.boolConnecte)
        control().GetAgentParam(m_desk.session.adresseServeur, m_desk.session.numAgent, m_desk.session.numPoste, m_desk.session.paramAgent, true);
    m_desk.files.logErreur(QStringLiteral("frmMain.imgFIN_Click"));
    m_desk.quitteApplication();
}

// Runs only once. With withdrawal on, the acknowledgement flag is lowered before the withdrawn
// status is asked for, so only ESelectAgentStatut's answer to this request ends the wait of at
// most ackWaitMs.
void MainBarState::dechargement(int ackWaitMs)
{
    if (m_dechargee)
        return;
    m_dechargee = true;
    if (m_desk.session.paramAgent.boolRetrait) {
        m_desk.session.boolAckEtat = false;
        control().SelectAgentStatus(m_desk.session.numAgent, t_ag_status::OFF_T);
        // Only a live agent link answers; the wait has a bound in any case.
        if (control().isConnected())
            MessageLoop::PumpUntil([this] { return m_desk.session.boolAckEtat; }, ackWaitMs);
    }
    if (m_desk.session.paramAgent.boolLogOff)
        control().logoff(m_desk.session.numAgent);
    if (!m_desk.start.boolProjet) {
        if (m_view)
            m_view->removeTrayIcon();
    }
    m_desk.files.Err.clear();
}

// ---------------------------------------------------------------------------
// Events

void MainBarState::ACDRingTicket(const SRingTicket& RingTicket)
{
    // The customer code is the call data up to its first ";", or all of it when there is none:
    // "C12;extra" gives "C12".
    m_desk.session.AppelCourant.numAppelant = AcdText::fieldText(RingTicket.CLINumber);
    m_desk.session.AppelCourant.numAppele = AcdText::fieldText(RingTicket.DDINumber);
    m_desk.session.AppelCourant.libGroupeDemande = m_desk.tables.getLibGroupe(RingTicket.AskedGroupId);
    const QString data = AcdText::fieldText(RingTicket.Data);
    const qsizetype semicolon = data.indexOf(QLatin1Char(';'));
    m_desk.session.AppelCourant.codeClient = semicolon < 0 ? data : data.left(semicolon);
    m_desk.session.AppelCourant.tpsAttente = RingTicket.WaitingTime;

    // The customer record pops up and a hidden bar shows only once the bar has been opened.
    if (m_ouverte) {
        if (m_desk.session.paramAgent.boolRemonteAuto)
            popUpCustomerRecord(m_desk);
        if (m_view && !m_view->barVisible())
            m_view->showBar();
    }
    // The counter starts at the ring, so the ACD-busy profile can take the ringing time from it.
    dureeEnCours = 0;
    majAffichage();
    m_desk.files.logErreur(QStringLiteral("frmMain.ACDRingTicket"));
}

void MainBarState::AgentProfileChanged(qint32 /*AgentId*/, const SAgentProfile& AgentProfile)
{
    // 1. The agent's groups.
    QStringList groups;
    // Each group flag equal to 1 adds its 1-based number: flags set at positions 0 and 2 give
    // "1,3".
    for (int i = 0; i < 8; ++i)
        if (AgentProfile.AgentGroupe[i] == 1)
            groups << QString::number(i + 1);
    m_desk.session.groupesAgent = groups.join(QLatin1Char(','));

    // 2. The graphs follow the groups.
    if (m_desk.session.boolGraphAffiche && !m_desk.session.groupesAgentPrec.isEmpty() && m_desk.session.groupesAgent != m_desk.session.groupesAgentPrec && m_view)
        m_view->afficheGraphs();
    m_desk.session.groupesAgentPrec = m_desk.session.groupesAgent;

    // 3. The qualification box, filled once per answered call.
    const auto status = AgentProfile.AgentStatus;
    // The list is built on entering ACD busy and not rebuilt while busy lasts, so the agent's
    // choice stays; any other status turns the box off. Entry 0 is blank with identifier "0", then
    // tabQualif from 1 to its count.
    if (status != t_ag_status::ACD_BUSY_T) {
        cboQualifEnabled = false;
    } else if (!cboQualifEnabled) {
        cboQualif = {QString()};
        lstQualifID = {QStringLiteral("0")};
        for (int k = 1; k <= m_desk.tables.tabQualif.count(); ++k) {
            cboQualif << m_desk.tables.tabQualif.at(k).libelle;
            lstQualifID << QString::number(m_desk.tables.tabQualif.at(k).id);
        }
        cboQualifEnabled = true;
        cboQualifIndex = -1;
    }

    // 4, 5. The state.
    boolChangementEtat = false;
    // Both flags are lowered for each profile; only the faulty and make-call-clear cases raise
    // them again, so majAffichage shows the new state.
    m_desk.session.boolEtatFaute = false;
    m_desk.session.boolMakeCallClear = false;
    const auto set = [this](int bouton, qint32 statut) {
        m_desk.session.etatBouton = bouton;
        m_desk.session.statutAgent = statut;
    };
    // Each status sets its button and the status number whose text is shown; counting states reset
    // the counter to 0, the others stop it at -1. For ACD busy, ring at 0 then 12 ticks gives a
    // ringing time of 12, and conversation restarts at 0; with no counter running the ringing time
    // is 0.
    switch (status) {
    case t_ag_status::OFF_T: set(0, 0); dureeEnCours = -1; break;
    case t_ag_status::ON_T: set(1, 1); dureeEnCours = -1; m_desk.session.boolAppelSortant = false; break;
    case t_ag_status::CLERICAL_WORK_T: set(2, 2); dureeEnCours = 0; break;
    case t_ag_status::TEMPORARY_ABSENCE_T: set(3, 3); dureeEnCours = 0; break;
    case t_ag_status::NO_ANSWERING_T: set(0, 4); dureeEnCours = -1; break;
    case t_ag_status::RINGING_T: set(1, 5); dureeEnCours = 0; break;
    case t_ag_status::ACD_BUSY_T:
        set(1, 6);
        dureeSonnerie = dureeEnCours == -1 ? 0 : dureeEnCours;
        dureeEnCours = 0;
        m_desk.session.boolEnAppelACD = true;
        break;
    case t_ag_status::ON_HOLD_T: set(1, 7); dureeEnCours = -1; break;
    case t_ag_status::NOT_AVAILABLE_T: set(1, 8); dureeEnCours = -1; break;
    case t_ag_status::BEING_ROUTED_T: set(1, 9); dureeEnCours = -1; break;
    case t_ag_status::FAULTY_T: set(0, 10); dureeEnCours = -1; m_desk.session.boolEtatFaute = true; break;
    case t_ag_status::OUTGOING_BUSY_T: set(1, 11); dureeEnCours = -1; break;
    case t_ag_status::MAKECALL_CLEAR:
        set(2, 2);
        dureeEnCours = 0;
        m_desk.session.boolMakeCallClear = true;
        m_desk.session.boolAppelSortant = false;
        break;
    default: break; // an unlisted status changes nothing
    }
    majAffichage();
    m_desk.files.logErreur(QStringLiteral("frmMain.AgentProfileChanged"));
}

void MainBarState::ACDReleaseTicket(const SReleaseTicket& ReleaseTicket)
{
    // A group of -1 marks an outgoing call: its row takes the ticket's own times, and a missing
    // base or a failed write is reported.
    if (ReleaseTicket.GroupId == -1) {
        // An outgoing call: its row with the ticket's durations; the bar's
        // display stays as it is.
        bool journalise = false;
        if (m_desk.base.connecteBase()) {
            JournalRow row;
            row.appele = AcdText::fieldText(ReleaseTicket.Data);
            row.appelant = m_desk.session.numPoste;
            row.agt = m_desk.session.numAgent;
            row.conversation = ReleaseTicket.ComTime;
            row.sonnerie = ReleaseTicket.RingingTime;
            journalise = ecritJournal(m_desk, row);
        }
        if (!journalise)
            signaleJournalPerdu();
        m_desk.session.boolAppelSortant = false;
        m_desk.files.logErreur(QStringLiteral("frmMain.ACDReleaseTicket"));
        return;
    }

    // An ACD call: a row only when it was answered here and the counter ran
    // up to the ticket.
    const bool base = m_desk.base.connecteBase();
    // Only a call whose counters both run, that is answered here since its ring, makes a row;
    // finAppelACD sets them to -1, so a second ticket writes nothing.
    const bool aJournaliser = dureeEnCours >= 0 && dureeSonnerie >= 0;
    if (aJournaliser && !base)
        signaleJournalPerdu();
    if (base && aJournaliser) {
        JournalRow row;
        row.appele = m_desk.session.AppelCourant.numAppele;
        row.appelant = m_desk.session.AppelCourant.numAppelant;
        row.info1 = m_desk.session.AppelCourant.codeClient;
        row.agt = m_desk.session.numAgent;
        row.conversation = dureeEnCours;
        row.sonnerie = dureeSonnerie;
        row.grpd = ReleaseTicket.AskedGroupId;
        row.grpa = ReleaseTicket.GroupId;
        row.qualif = qualificationChoisie();
        if (!ecritJournal(m_desk, row))
            signaleJournalPerdu();
    }
    finAppelACD();
    m_desk.files.logErreur(QStringLiteral("frmMain.ACDReleaseTicket"));
}

// Clears the current call and the ACD-call flag, which lets the state buttons take clicks again,
// stops both counters and turns the qualification box off.
void MainBarState::finAppelACD()
{
    m_desk.session.AppelCourant.clear();
    m_desk.session.boolEnAppelACD = false;
    dureeEnCours = -1;
    dureeSonnerie = -1;
    cboQualifEnabled = false;
    majAffichage();
}

void MainBarState::signaleJournalPerdu()
{
    // Once a run: the agent learns that the calls are not kept, and the
    // debug log keeps the details of each one.
    if (m_journalPerduSignale)
        return;
    m_journalPerduSignale = true;
    m_desk.boxes.MsgBox(m_desk.files.getTexte(QStringLiteral("msgJournalPerdu"), QStringLiteral("TAV_8")) + QLatin1Char(' ')
                            + QDir::toNativeSeparators(m_desk.base.cheminFichier()),
                        Msg::vbExclamation, m_desk.session.titreApp);
}

// Only the status "NO" is reported, with its cause number in parentheses; it also ends the
// outgoing call.
void MainBarState::CSTAMakeCall(const QString& Statut, qint32 Cause)
{
    if (Statut != QLatin1String("NO"))
        return;
    m_desk.boxes.MsgBox(m_desk.files.getTexte(QStringLiteral("lblErrNumerotation"), QStringLiteral("TAV_8")) + QStringLiteral(" (")
                            + QString::number(Cause) + QLatin1Char(')'),
                        Msg::vbCritical, m_desk.files.getTexte(QStringLiteral("lblTitreCall"), QStringLiteral("TAV_8")));
    m_desk.session.boolAppelSortant = false;
}

// Ignored while quitting or before the bar opens; boolLogOff is lowered so dechargement sends no
// second log-off.
void MainBarState::LogoffAccepted()
{
    if (m_desk.start.boolQuitte || !m_ouverte)
        return;
    m_desk.boxes.MsgBox(m_desk.files.getTexte(QStringLiteral("1284"), QStringLiteral("TAV")), Msg::vbExclamation, m_desk.session.titreApp);
    m_desk.session.paramAgent.boolLogOff = false;
    m_desk.quitteApplication();
}

// Success gives an empty text, two known errors their message, and any other error no value, which
// the view receives as it is.
std::optional<QString> MainBarState::pickUpText(ErrACD NumError) const
{
    switch (NumError) {
    case ErrACD::NO_ERROR: return QString();
    case ErrACD::INVALID_AGENT_STATUS: return m_desk.files.getTexte(QStringLiteral("errPickUpAgentStatut"), QStringLiteral("TAV_8"));
    case ErrACD::UNKNOWN_TCID: return m_desk.files.getTexte(QStringLiteral("errPickUpUknownID"), QStringLiteral("TAV_8"));
    default: return std::nullopt;
    }
}

void MainBarState::EPickUpQueue(ErrACD NumError)
{
    if (m_view)
        m_view->pickUpAnswered(pickUpText(NumError));
}

// Any answer, error or not, raises the acknowledgement dechargement waits for.
void MainBarState::ESelectAgentStatut(ErrACD /*NumError*/)
{
    m_desk.session.boolAckEtat = true;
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

// A failed read leaves everything as it was. The state match is taken before AgentProfileChanged
// replaces the status; counters saved from before are put back when both before and after run. For
// example, a conversation at 40 stays 40 instead of restarting at 0.
void MainBarState::relitEtatAgent()
{
    SAgentProfile profil;
    control().GetAgentProfile(m_desk.session.numAgent, profil);
    if (control().getLastError() != ErrACD::NO_ERROR)
        return;
    // A call that ended while the link was down has had its release ticket
    // lost with the link: unless the server still has the agent in a call,
    // the bar lets it go as the ticket would have (no journal row: its
    // counters do not cover the time the link was down), so that the state
    // buttons answer again.
    const t_ag_status statut = profil.AgentStatus;
    if (statut != t_ag_status::RINGING_T && statut != t_ag_status::ACD_BUSY_T && statut != t_ag_status::ON_HOLD_T)
        finAppelACD();
    // The state the bar already shows, counting: nothing happened to it while
    // the link was down, and its counters (a call's ringing and conversation
    // times) go on rather than start again.
    const bool memeEtat = static_cast<qint32>(profil.AgentStatus) == m_desk.session.statutAgent;
    const qint64 enCours = dureeEnCours;
    const qint64 sonnerie = dureeSonnerie;
    AgentProfileChanged(m_desk.session.numAgent, profil);
    if (memeEtat && enCours >= 0 && dureeEnCours >= 0) {
        dureeEnCours = enCours;
        dureeSonnerie = sonnerie;
    }
}

// Only a green icon turns red, and couleurIcone becomes red, so the next in-service display turns
// it green again.
void MainBarState::iconeLienPerdu()
{
    if (couleurIcone == QLatin1String("Vert") && !m_desk.start.boolProjet) {
        if (m_view)
            m_view->setTrayPicture(false);
        couleurIcone = QStringLiteral("Rouge");
    }
}
