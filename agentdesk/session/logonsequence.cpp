#include "logonsequence.h"
#include "agentdesk/session/desk.h"

#include "agentdesk/common/frmacd.h"
#include "frmconnexion.h"
#include "mdlmain.h"
#include "referencetables.h"
#include "sessionvalues.h"

#include "agentdesk/records/recordswindows.h"

#include "platform/messagebox.h"
#include "platform/messageloop.h"
#include "platform/shellfolders.h"
#include "platform/windowspath.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTreeWidget>


namespace {

const QString kAdmin = QStringLiteral("ADMIN");

// The hourglass from the agent's log-on on; back to the default pointer
// however the sequence ends.
class Sablier {
public:
    void allume()
    {
        if (!m_allume)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        m_allume = true;
    }
    void eteint()
    {
        if (m_allume)
            QApplication::restoreOverrideCursor();
        m_allume = false;
    }
    ~Sablier() { eteint(); }

private:
    bool m_allume = false;
};

void ecritSaisiePoste(const QString& valeur)
{
    desk().files.ecritIni(QStringLiteral("SaisiePoste"), valeur, QStringLiteral("VOICE_SERVER"));
}

} // namespace

LogonHooks& logonHooks()
{
    static LogonHooks hooks;
    return hooks;
}

int versionMajeure(const QString& versionMoteur)
{
    bool nombre = false;
    const int majeure = versionMoteur.section(QLatin1Char('.'), 0, 0).trimmed().toInt(&nombre);
    return nombre ? majeure : 0;
}

LogonSequence::LogonSequence(frmConnexion& window)
    : f(window)
{
}

void LogonSequence::fallback()
{
    ecritSaisiePoste(QStringLiteral("1"));
    if (f.isHidden())
        f.show();
}

void LogonSequence::endOnWindow()
{
    if (f.isHidden())
        f.show();
}

void LogonSequence::run()
{
    ::RadarUZA& acd = desk().host.RadarUZA();
    Sablier sablier;

    // 1. The extension was changed after the entry was selected: its record
    // is read again with the extension now typed.
    if (f.txtPoste->text() != desk().session.numPoste && f.lblNumAgentSelect != kAdmin && f.lstAgents->currentItem())
        f.selection(f.lstAgents->currentItem());

    // 2. No entry ready.
    if (f.lblNumAgentSelect.isEmpty()) {
        f.lblInfos->setText(desk().files.getTexte(QStringLiteral("lblConnexionErr"), QStringLiteral("TAV_8")));
        fallback();
        return;
    }
    // The typed password has done its work: it leaves the box. The record's
    // own password stays in paramAgent for the write-back below.
    {
        const QSignalBlocker bloque(f.txtPass);
        f.txtPass->clear();
    }
    const bool admin = f.lblNumAgentSelect == kAdmin;

    // 3. An agent needs an extension.
    if (f.txtPoste->text().trimmed().isEmpty() && !admin) {
        MsgBox(desk().files.getTexte(QStringLiteral("msgPoste"), QStringLiteral("TAV_8")), Msg::vbInformation, desk().session.titreApp);
        ecritSaisiePoste(QStringLiteral("1"));
        if (f.isHidden())
            f.show();
        f.txtPoste->setFocus();
        return;
    }

    // 4.
    f.txtPoste->setText(f.txtPoste->text().trimmed());
    if (!f.imgConnexion->isVisibleTo(&f)) {
        endOnWindow();
        return;
    }
    const QString poste = f.txtPoste->text();

    // 5. The agent moves to another extension.
    bool deplace = false;
    if (poste != f.lblPosteSelect && !admin && !f.lblPosteSelect.isEmpty()) {
        QString question = desk().files.getTexte(QStringLiteral("msgLog"), QStringLiteral("TAV_8"));
        question.replace(QLatin1String("$POSTEOLD"), f.lblPosteSelect);
        question.replace(QLatin1String("$POSTENEW"), poste);
        if (MsgBox(question, Msg::vbYesNo | Msg::vbQuestion | Msg::vbDefaultButton2, desk().session.titreApp) != Msg::vbYes) {
            fallback();
            return;
        }
        deplace = true;
    }

    // 6. The extension is held by another agent of the list.
    qint32 autreAgent = 0;
    if (poste != f.lblPosteSelect && !admin) {
        for (int i = 0; i < f.lstAgents->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* e = f.lstAgents->topLevelItem(i);
            if (e->text(frmConnexion::kColonnePoste) != poste)
                continue;
            autreAgent = frmConnexion::identifiant(e).toInt();
            QString question = desk().files.getTexte(QStringLiteral("msgLog2"), QStringLiteral("TAV_8"));
            question.replace(QLatin1String("$POSTE"), poste);
            question.replace(QLatin1String("$AGENT"), e->text(0));
            if (MsgBox(question, Msg::vbYesNo | Msg::vbQuestion | Msg::vbDefaultButton2, desk().session.titreApp) != Msg::vbYes) {
                fallback();
                return;
            }
            break;
        }
    }

    // 7. The agent's log-on.
    if (!admin) {
        if (!desk().host.ConnectTAV(desk().session.adresseServeur, poste)) {
            MsgBox(QStringLiteral("DECONNEXION D'UN AUTRE AGENT NON AUTORISEE"), Msg::vbCritical);
            endOnWindow();
            return;
        }
        f.imgConnexion->setEnabled(false);
        f.lblConnect->setEnabled(false);
        sablier.allume();
        MessageLoop::DoEvents();

        {
            // The server answers these log-offs with LogoffAccepted, which
            // must not reach the main bar (it would end the program).
            const QScopedValueRollback attendus(desk().host.boolLogoffsAttendus, true);
            if (deplace)
                acd.logoff(desk().session.numAgent);
            if (autreAgent > 0)
                acd.logoff(autreAgent);
        }

        SAgentProfile profil;
        acd.GetAgentProfile(desk().session.numAgent, profil);
        if (acd.getLastError() == ErrACD::NO_ERROR) {
            const qint32 statut = static_cast<qint32>(profil.AgentStatus);
            desk().session.etatBouton = statut;
            if (statut == static_cast<qint32>(t_ag_status::FAULTY_T))
                desk().session.boolEtatFaute = true;
            if (statut == static_cast<qint32>(t_ag_status::MAKECALL_CLEAR))
                desk().session.boolMakeCallClear = true;
            if (statut > 3)
                desk().session.etatBouton = 1;
            desk().session.groupesAgent.clear();
            for (int slot = 1; slot <= 8; ++slot)
                if (profil.AgentGroupe[slot - 1] == 1)
                    desk().session.groupesAgent += QString::number(slot) + QLatin1Char(',');
            if (!desk().session.groupesAgent.isEmpty())
                desk().session.groupesAgent.chop(1);
        }

        acd.Logon(desk().session.numAgent);
        const ErrACD refus = acd.getLastError();
        if (refus != ErrACD::NO_ERROR) {
            // Refused: the link is closed again and the agent stays on the
            // log-on window.
            acd.Disconnect();
            f.imgConnexion->setEnabled(true);
            f.lblConnect->setEnabled(true);
            sablier.eteint();
            MsgBox(desk().files.getTexte(QStringLiteral("msgLogonRefuse"), QStringLiteral("TAV_8")) + QStringLiteral(" (")
                       + QString::number(toInt(refus)) + QLatin1Char(')'),
                   Msg::vbCritical, desk().session.titreApp);
            fallback();
            return;
        }

        desk().session.boolPremierPlanLogon = desk().session.paramAgent.boolPremierPlan;
        if (desk().session.paramAgent.boolAutoON) {
            desk().session.etatBouton = 1;
            desk().session.boolMakeCallClear = false;
        }

        MessageLoop::PumpFor(200);
        getAllGroupes();
        getAllQualif();

        desk().files.ecritIni(QStringLiteral("VS_addr"), f.txtServeur->text().trimmed(), QStringLiteral("VOICE_SERVER"));
        desk().files.ecritIni(QStringLiteral("Poste"), poste, QStringLiteral("AGENT"));
    }

    // 8. Language.
    const int ligne = f.cboLangues->currentIndex();
    const int n = ligne >= 0 && ligne < f.lstNumLangues.size() ? f.lstNumLangues.at(ligne).trimmed().toInt()
                                                                 : desk().files.langue.langueCourante;
    if (n != desk().files.langue.langueCourante) {
        desk().files.ecritIni(QStringLiteral("langue"), QString::number(n), QStringLiteral("AGENT"));
        desk().files.chargeLangue(n);
        desk().session.titreApp = desk().files.getTexte(QStringLiteral("TitreAPP"), QStringLiteral("TAV_8"));
    }

    // 9. Help file.
    desk().session.fichierAide = WindowsPath::toNative(ShellFolders::programFolder() + QStringLiteral("\\Tav_Hp")
                                        + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')) + QStringLiteral(".chm"));

    // 10. The record goes back to the server with the language chosen.
    desk().session.paramAgent.numLangue = n;
    acd.GetAgentParam(desk().session.adresseServeur, desk().session.numAgent, desk().session.numPoste, desk().session.paramAgent, true);

    // 11. Engine version.
    const int majeure = versionMajeure(acd.getVersionMoteur());
    desk().session.boolVersion700 = majeure >= 700;
    desk().session.boolVersion800 = majeure >= 800;

    if (!admin) {
        // 12. The agent's desktop.
        // The box holds the agent's choice only when the agent saw it: on a
        // direct log-on the window stays hidden, and the selection has
        // unchecked the box, which says nothing of the agent's choice.
        if (f.chkAutoConnect->isVisibleTo(&f) && f.isVisible())
            ecritSaisiePoste(f.chkAutoConnect->isChecked() ? QStringLiteral("0") : QStringLiteral("1"));

        desk().session.boolWSActif = false;
        if (desk().session.boolVersion700) {
            if (desk().start.adresseWS.isEmpty())
                desk().start.adresseWS = desk().session.adresseServeur;
            WebServiceClient& ws = RecordsWindows::frmWS();
            if (ws.initWS(desk().start.adresseWS, desk().session.numPoste, QString())) {
                desk().session.boolWSActif = true;
            } else if (ws.numLastErr() == 5) {
                MsgBox(desk().files.getTexte(QStringLiteral("msgWS_PasswordErr"), QStringLiteral("TAV_8")), Msg::vbCritical);
            } else {
                MsgBox(desk().files.getTexte(QStringLiteral("msgWS_Error"), QStringLiteral("TAV_8")) + QStringLiteral(" (")
                           + QString::number(ws.numLastErr()) + QLatin1Char(')'),
                       Msg::vbCritical);
            }
        }

        desk().session.boolConnecte = true;
        if (logonHooks().chargeFrmMain)
            logonHooks().chargeFrmMain();
        f.close();
        sablier.eteint();
    } else {
        // 13. The administrator window is the program's only window.
        AdminWindow& fenetre = RecordsWindows::frmAdmin();
        fenetre.setBoolNoFrmMain(true);
        fenetre.TradMe();
        fenetre.show();
        f.close();
    }
    desk().files.logErreur(QStringLiteral("frmConnexion.imgConnexion_Click"));
}
