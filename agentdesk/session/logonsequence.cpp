/*
 * Runs the agent's log-on from the log-on window's choices. It checks the entry and the extension,
 * and asks before moving the agent or taking another agent's extension. It then logs the agent on
 * at the server, reads the agent's state and groups, and applies the language, help file and
 * engine version. For an agent it also starts the web service and the main bar; the administrator
 * skips the server steps and ends on the administration window. LogonView supplies the choices and
 * shows the window, and Desk holds the settings, session state and control. Every early return
 * leaves the log-on window shown.
 */
#include "logonsequence.h"

#include "agentdesk/session/desk.h"
#include "agentdesk/common/frmacd.h"
#include "mdlmain.h"
#include "referencetables.h"
#include "sessionvalues.h"

#include "agentdesk/records/recordswindows.h"

#include "platform/messageloop.h"
#include "platform/shellfolders.h"
#include "platform/windowspath.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScopedValueRollback>


namespace {

const QString kAdmin = QStringLiteral("ADMIN");

// The hourglass from the agent's log-on on; back to the default pointer
// however the sequence ends.
class Sablier {
public:
    // Nested calls set the override cursor once, and the destructor restores it once, so Qt's
    // cursor stack stays balanced on every return of run.
    void allume()
    {
        if (!m_allume)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        m_allume = true;
    }
    void eteint()
    {
        if (m_allume)
            QGuiApplication::restoreOverrideCursor();
        m_allume = false;
    }
    ~Sablier() { eteint(); }

private:
    bool m_allume = false;
};

} // namespace

int versionMajeure(const QString& versionMoteur)
{
    bool nombre = false;
    // Reads the number before the first dot: a text whose first part is 812 gives 812. An empty
    // text or "x.1" gives 0, which is below both 700 and 800.
    const int majeure = versionMoteur.section(QLatin1Char('.'), 0, 0).trimmed().toInt(&nombre);
    return nombre ? majeure : 0;
}

LogonSequence::LogonSequence(Desk& desk, LogonView& view)
    : m_desk(desk)
    , m_view(view)
{
}

void LogonSequence::ecritSaisiePoste(const QString& valeur)
{
    // SaisiePoste under [VOICE_SERVER]. Step 12 writes "0" when the agent ticked automatic log-on
    // and "1" otherwise; the refusals here write "1".
    m_desk.files.ecritIni(QStringLiteral("SaisiePoste"), valeur, QStringLiteral("VOICE_SERVER"));
}

// Shared ending of a refused log-on: SaisiePoste set to "1" and the log-on window shown again.
void LogonSequence::fallback()
{
    ecritSaisiePoste(QStringLiteral("1"));
    m_view.showWhenHidden();
}

void LogonSequence::run()
{
    ::RadarUZA& acd = m_desk.host.RadarUZA();
    // Declared before any early return, so its destructor restores the pointer on every exit.
    Sablier sablier;

    // 1. The extension was changed after the entry was selected: its record
    // is read again with the extension now typed.
    LogonChoices c = m_view.choices();
    // Only for a chosen agent entry whose typed extension differs from the session's. The choices
    // are read again because reselect may change them.
    if (c.poste != m_desk.session.numPoste && c.numAgentSelect != kAdmin && c.entreeChoisie) {
        m_view.reselect();
        c = m_view.choices();
    }

    // 2. No entry ready.
    if (c.numAgentSelect.isEmpty()) {
        m_view.showInfo(m_desk.files.getTexte(QStringLiteral("lblConnexionErr"), QStringLiteral("TAV_8")));
        fallback();
        return;
    }
    // The typed password has done its work: it leaves the box. The record's
    // own password stays in paramAgent for the write-back below.
    m_view.clearPassword();
    const bool admin = c.numAgentSelect == kAdmin;

    // 3. An agent needs an extension.
    if (c.poste.trimmed().isEmpty() && !admin) {
        m_desk.boxes.MsgBox(m_desk.files.getTexte(QStringLiteral("msgPoste"), QStringLiteral("TAV_8")), Msg::vbInformation, m_desk.session.titreApp);
        ecritSaisiePoste(QStringLiteral("1"));
        m_view.showWhenHidden();
        m_view.focusPoste();
        return;
    }

    // 4.
    const QString poste = c.poste.trimmed();
    // The trimmed extension goes back into the box, so the view holds what the later steps use.
    m_view.setPoste(poste);
    // A hidden log-on part stops the sequence here, with the window shown and nothing written.
    if (!c.connexionVisible) {
        m_view.showWhenHidden();
        return;
    }

    // 5. The agent moves to another extension.
    bool deplace = false;
    // Asked only when the agent had an extension before. The question defaults to No, and any
    // answer but Yes ends the log-on.
    if (poste != c.posteSelect && !admin && !c.posteSelect.isEmpty()) {
        QString question = m_desk.files.getTexte(QStringLiteral("msgLog"), QStringLiteral("TAV_8"));
        question.replace(QLatin1String("$POSTEOLD"), c.posteSelect);
        question.replace(QLatin1String("$POSTENEW"), poste);
        if (m_desk.boxes.MsgBox(question, Msg::vbYesNo | Msg::vbQuestion | Msg::vbDefaultButton2, m_desk.session.titreApp) != Msg::vbYes) {
            fallback();
            return;
        }
        deplace = true;
    }

    // 6. The extension is held by another agent of the list.
    qint32 autreAgent = 0;
    // Runs even after the agent agreed to move. Only the first listed agent on that extension is
    // asked about, and only that one is logged off below.
    if (poste != c.posteSelect && !admin) {
        for (const LogonChoices::Agent& e : std::as_const(c.agents)) {
            if (e.poste != poste)
                continue;
            autreAgent = e.id;
            QString question = m_desk.files.getTexte(QStringLiteral("msgLog2"), QStringLiteral("TAV_8"));
            question.replace(QLatin1String("$POSTE"), poste);
            question.replace(QLatin1String("$AGENT"), e.nom);
            if (m_desk.boxes.MsgBox(question, Msg::vbYesNo | Msg::vbQuestion | Msg::vbDefaultButton2, m_desk.session.titreApp) != Msg::vbYes) {
                fallback();
                return;
            }
            break;
        }
    }

    // 7. The agent's log-on.
    if (!admin) {
        // The agent link is opened before any log-off or log-on is sent. A failure shows the
        // window again without writing SaisiePoste.
        if (!m_desk.host.ConnectTAV(m_desk.session.adresseServeur, poste)) {
            m_desk.boxes.MsgBox(QStringLiteral("DECONNEXION D'UN AUTRE AGENT NON AUTORISEE"), Msg::vbCritical);
            m_view.showWhenHidden();
            return;
        }
        m_view.setLogonEnabled(false);
        sablier.allume();
        // Lets the disabled button and the hourglass be painted before the blocking server calls.
        MessageLoop::DoEvents();

        {
            // The server answers these log-offs with LogoffAccepted, which
            // must not reach the main bar (it would end the program).
            const QScopedValueRollback attendus(m_desk.host.boolLogoffsAttendus, true);
            if (deplace)
                acd.logoff(m_desk.session.numAgent);
            if (autreAgent > 0)
                acd.logoff(autreAgent);
        }

        SAgentProfile profil;
        acd.GetAgentProfile(m_desk.session.numAgent, profil);
        if (acd.getLastError() == ErrACD::NO_ERROR) {
            const qint32 statut = static_cast<qint32>(profil.AgentStatus);
            m_desk.session.etatBouton = statut;
            // FAULTY_T and MAKECALL_CLEAR set their flags first. Any status above 3 then sets the
            // button state to 1, while the flags keep what they got.
            if (statut == static_cast<qint32>(t_ag_status::FAULTY_T))
                m_desk.session.boolEtatFaute = true;
            if (statut == static_cast<qint32>(t_ag_status::MAKECALL_CLEAR))
                m_desk.session.boolMakeCallClear = true;
            if (statut > 3)
                m_desk.session.etatBouton = 1;
            m_desk.session.groupesAgent.clear();
            // Slots 0 to 7 stand for groups 1 to 8: slots 0, 2 and 7 at 1 give "1,3,8" once the
            // trailing comma is chopped.
            for (int slot = 1; slot <= 8; ++slot)
                if (profil.AgentGroupe[slot - 1] == 1)
                    m_desk.session.groupesAgent += QString::number(slot) + QLatin1Char(',');
            // An agent in no group gets an empty list, and there is nothing to chop.
            if (!m_desk.session.groupesAgent.isEmpty())
                m_desk.session.groupesAgent.chop(1);
        }

        // The log-on is sent even when the profile read failed; the session then keeps its earlier
        // state and groups.
        acd.Logon(m_desk.session.numAgent);
        const ErrACD refus = acd.getLastError();
        // Before the box, which waits for the agent, the button is enabled again and the hourglass
        // put out.
        if (refus != ErrACD::NO_ERROR) {
            // Refused: the link is closed again and the agent stays on the
            // log-on window.
            acd.Disconnect();
            m_view.setLogonEnabled(true);
            sablier.eteint();
            m_desk.boxes.MsgBox(m_desk.files.getTexte(QStringLiteral("msgLogonRefuse"), QStringLiteral("TAV_8")) + QStringLiteral(" (")
                                    + QString::number(toInt(refus)) + QLatin1Char(')'),
                                Msg::vbCritical, m_desk.session.titreApp);
            fallback();
            return;
        }

        m_desk.session.boolPremierPlanLogon = m_desk.session.paramAgent.boolPremierPlan;
        // Automatic ready: the button state becomes 1 and a pending MAKECALL_CLEAR flag is
        // dropped.
        if (m_desk.session.paramAgent.boolAutoON) {
            m_desk.session.etatBouton = 1;
            m_desk.session.boolMakeCallClear = false;
        }

        // Events run for 200 ms before the groups and qualifications are read.
        MessageLoop::PumpFor(200);
        getAllGroupes(m_desk);
        getAllQualif(m_desk);

        // The server and extension are saved only after an accepted log-on, so a refused one
        // leaves the settings as they were.
        m_desk.files.ecritIni(QStringLiteral("VS_addr"), m_view.choices().serveur.trimmed(), QStringLiteral("VOICE_SERVER"));
        m_desk.files.ecritIni(QStringLiteral("Poste"), poste, QStringLiteral("AGENT"));
    }

    // 8. Language.
    const int n = m_view.choices().langue.value_or(m_desk.files.langue.langueCourante);
    if (n != m_desk.files.langue.langueCourante) {
        m_desk.files.ecritIni(QStringLiteral("langue"), QString::number(n), QStringLiteral("AGENT"));
        m_desk.files.chargeLangue(n);
        m_desk.session.titreApp = m_desk.files.getTexte(QStringLiteral("TitreAPP"), QStringLiteral("TAV_8"));
    }

    // 9. Help file.
    m_desk.session.fichierAide = WindowsPath::toNative(ShellFolders::programFolder() + QStringLiteral("\\Tav_Hp")
                                        + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')) + QStringLiteral(".chm"));

    // 10. The record goes back to the server with the language chosen.
    m_desk.session.paramAgent.numLangue = n;
    acd.GetAgentParam(m_desk.session.adresseServeur, m_desk.session.numAgent, m_desk.session.numPoste, m_desk.session.paramAgent, true);

    // 11. Engine version.
    const int majeure = versionMajeure(acd.getVersionMoteur());
    // Both flags come from the same major number: 812 sets both, 750 sets only boolVersion700, and
    // an unreadable version sets neither.
    m_desk.session.boolVersion700 = majeure >= 700;
    m_desk.session.boolVersion800 = majeure >= 800;

    if (!admin) {
        // 12. The agent's desktop.
        // The box holds the agent's choice only when the agent saw it: on a
        // direct log-on the window stays hidden, and the selection has
        // unchecked the box, which says nothing of the agent's choice.
        if (const LogonChoices fin = m_view.choices(); fin.autoConnexionVue)
            ecritSaisiePoste(fin.autoConnexion ? QStringLiteral("0") : QStringLiteral("1"));

        m_desk.session.boolWSActif = false;
        if (m_desk.session.boolVersion700) {
            // An empty web-service address takes the server's address and keeps it in start for
            // later use.
            if (m_desk.start.adresseWS.isEmpty())
                m_desk.start.adresseWS = m_desk.session.adresseServeur;
            WebServiceClient& ws = m_desk.records.frmWS();
            if (ws.initWS(m_desk.start.adresseWS, m_desk.session.numPoste, QString())) {
                m_desk.session.boolWSActif = true;
            } else if (ws.numLastErr() == 5) {
                m_desk.boxes.MsgBox(m_desk.files.getTexte(QStringLiteral("msgWS_PasswordErr"), QStringLiteral("TAV_8")), Msg::vbCritical);
            } else {
                m_desk.boxes.MsgBox(m_desk.files.getTexte(QStringLiteral("msgWS_Error"), QStringLiteral("TAV_8")) + QStringLiteral(" (")
                                        + QString::number(ws.numLastErr()) + QLatin1Char(')'),
                                    Msg::vbCritical);
            }
        }

        // The connected flag is set before the main bar loads, and the log-on window closes after
        // that.
        m_desk.session.boolConnecte = true;
        if (m_desk.logonHooks.chargeFrmMain)
            m_desk.logonHooks.chargeFrmMain();
        m_view.closeWindow();
        sablier.eteint();
    } else {
        // 13. The administrator window is the program's only window.
        AdminWindow& fenetre = m_desk.records.frmAdmin();
        // The administration window is marked as having no main bar before it is translated and
        // shown.
        fenetre.setBoolNoFrmMain(true);
        fenetre.TradMe();
        fenetre.show();
        m_view.closeWindow();
    }
    // Reached only when no early return was taken, for the agent and the administrator alike.
    m_desk.files.logErreur(QStringLiteral("frmConnexion.imgConnexion_Click"));
}
