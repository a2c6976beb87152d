/*
 * Keeps the administrator window's state in plain boxes, read and written through the ACD control.
 * A click on a row, or the window's reactivation, reads that row's record into m_record and the
 * boxes. Row 0 is the administrator, read with agent -1 and an empty post; every other row is an
 * agent, read with the id from its key and its post. The save copies the boxes back into m_record,
 * sends it, may purge the call journal, then reads the row again. m_record and
 * m_passwordUnreadable are shared between the read and the save, so a save relies on a read of the
 * same row before it.
 */
#include "agentadministration.h"

#include "agentdesk/session/desk.h"
#include "agentdesk/session/localdatabase.h"
#include "agentdesk/session/mdlmain.h"
#include "agentdesk/session/sessionvalues.h"

#include "acdcontrol/passwordcipher.h"
#include "acdcontrol/radaruza.h"
#include "platform/messagebox.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

// Maximum length of the password box: kPasseAdmin on the administrator's row, kPasseAgent on an
// agent's row.
constexpr int kPasseAdmin = 8;
constexpr int kPasseAgent = 4;
// Number of pop-up modes taken from the record (0 to 2); a stored mode outside that range leaves
// optMode as it was.
constexpr int kModes = 3;

// Left-pads with zeros to two digits, e.g. 7 gives "07"; a longer number is not cut.
QString deuxChiffres(qint32 n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// Removes trailing spaces only: "app  " gives "app", while leading spaces and other white space
// stay.
QString supprimeEspacesFin(QString text)
{
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    return text;
}

// QList::value gives an empty text for a missing column, so a short row shows empty labels instead
// of failing.
QString colonne(const ListRow& row, int i)
{
    return row.columns.value(i);
}

} // namespace

AgentAdministration::AgentAdministration(Desk& desk, std::function<RadarUZA&()> control)
    : m_desk(desk)
    , m_control(std::move(control))
{
}

void AgentAdministration::lstUsers_ItemClick(int row)
{
    // An out-of-range row changes neither the selection nor the boxes.
    if (row < 0 || row >= users.size())
        return;
    selected = row;
    lisLigne();
}

void AgentAdministration::Form_Activate()
{
    // Reads the selected row again so the boxes show the server's current record; with nothing
    // selected nothing happens.
    if (selected >= 0 && selected < users.size())
        lisLigne();
}

void AgentAdministration::lisLigne()
{
    // Callers have already checked that selected is a valid index.
    const ListRow& row = users.at(selected);
    AdminBoxes& b = boxes;
    // 1 to 3.
    b.lblIDAgent = row.text;
    b.lblLibelleUser = colonne(row, 0);
    b.lblPOSTE = colonne(row, 1);
    // Resets the per-row states first so that nothing shown for the previous row carries over; the
    // administrator branch overrides some of them.
    b.rightsEnabled = true;
    b.chkDelJournal = false;
    b.heureAlerte = false;
    b.interceptionShown = m_desk.session.boolVersion800;
    b.heureShown = m_desk.session.boolVersion800;

    RadarUZA& control = m_control();
    if (estAdmin()) {
        // 4. The administrator's record.
        b.txtPassMax = kPasseAdmin;
        b.txtPassAnyKey = true;
        // The status of the read comes back in m_record.Statut, not as a return value.
        control.GetAgentParam(m_desk.session.adresseServeur, -1, QString(), m_record);
        // On failure the labels set above stay, but the cover hides the details and the save is
        // disabled.
        if (m_record.Statut != ErrACD::NO_ERROR) {
            echec();
            return;
        }
        b.chkModifGrp = true;
        b.chkModifPass = true;
        b.chkInterception = true;
        // On the administrator's row the three rights are always ticked and cannot be changed.
        b.rightsEnabled = false;
        // The record keeps the application padded with spaces to its 64
        // characters: the box shows it without them, so that it can be edited.
        b.txtApp = supprimeEspacesFin(m_record.remonteeClientApp);
        if (m_record.remonteeClientType >= 0 && m_record.remonteeClientType < kModes)
            optMode_Click(m_record.remonteeClientType);
        // The stored hour and minute become "HH:MM", e.g. 6 and 5 give "06:05"; the copy in
        // heureDerniereValide is what a refused edit falls back to.
        b.txtHeureReset = deuxChiffres(m_record.heureResetH) + QLatin1Char(':') + deuxChiffres(m_record.heureResetM);
        b.heureDerniereValide = b.txtHeureReset;
        b.interceptionShown = false;
        b.picAdminShown = true;
    } else {
        // 5. An agent's record.
        b.txtPassMax = kPasseAgent;
        b.txtPassAnyKey = false;
        b.picAdminShown = false;
        // The agent id is the key after its first four characters; toInt gives 0 when that rest is
        // not a number.
        const qint32 id = row.key.mid(4).toInt();
        control.GetAgentParam(m_desk.session.adresseServeur, id, b.lblPOSTE, m_record);
        if (m_record.Statut != ErrACD::NO_ERROR) {
            echec();
            return;
        }
        b.chkModifGrp = m_record.boolModifGroupe;
        b.chkModifPass = m_record.boolModifPasse;
        b.chkInterception = m_record.boolModifQueue;
    }
    // A stored password that is no valid encipherment reads back as the
    // control's failure text: it is not a password to show or write back.
    m_passwordUnreadable = m_record.password == PasswordCipher::cannotDecipherText();
    // Shown whole: the box's length limits typing, so that a save that
    // changes a right leaves a longer stored password as it was.
    b.txtPass = m_passwordUnreadable ? QString() : m_record.password;
    // The cover is lifted and the save enabled only after a successful read.
    b.picCacheShown = false;
    b.lblSaveEnabled = true;
}

void AgentAdministration::echec()
{
    // 6. Nothing to show: the cover stays over the details, no message.
    boxes.lblSaveEnabled = false;
    boxes.picCacheShown = true;
}

void AgentAdministration::optMode_Click(int index)
{
    boxes.optMode = index;
    // The application box is editable in mode 2 only.
    boxes.txtAppEnabled = index == 2;
}

void AgentAdministration::txtHeureReset_GotFocus()
{
    boxes.heureAlerte = false;
}

void AgentAdministration::txtHeureReset_LostFocus()
{
    // An empty result is treated as a refused entry: the box returns to its last valid value and
    // turns to the warning colour.
    const QString heure = normaliseSaisieHeure(boxes.txtHeureReset, UneMinute::Unites);
    if (!heure.isEmpty()) {
        boxes.txtHeureReset = heure;
        boxes.heureDerniereValide = heure;
        return;
    }
    boxes.heureAlerte = true;
    boxes.txtHeureReset = boxes.heureDerniereValide;
}

bool AgentAdministration::txtPass_KeyAccepted(const QString& keyText) const
{
    // The administrator's row accepts any key; on an agent's row texteAutorise judges the key's
    // text.
    return boxes.txtPassAnyKey || texteAutorise(keyText, QString());
}

void AgentAdministration::lblSave_Click()
{
    // 1.
    if (boxes.lblIDAgent.isEmpty())
        return;
    // 2.
    txtHeureReset_LostFocus();
    // The unreadable stored password is never written back as it was read.
    if (m_passwordUnreadable && boxes.txtPass.isEmpty()) {
        // A blank box over an unreadable stored password stops the save, so the failure text is
        // never sent back as a password.
        MsgBox(m_desk.files.getTexte(QStringLiteral("msgPassIllisible"), QStringLiteral("TAV_8")), Msg::vbExclamation, m_desk.session.titreApp);
        return;
    }
    // 3.
    const bool purgeTout = estAdmin() && boxes.chkDelJournal;
    QString question = purgeTout ? m_desk.files.getTexte(QStringLiteral("msgConfirmSaveDel"), QStringLiteral("TAV_8"))
                                 : m_desk.files.getTexte(QStringLiteral("msgConfirmSave"), QStringLiteral("TAV_8"));
    question.replace(QLatin1String("$ID"), boxes.lblIDAgent);
    // No is the default button, and any answer other than Yes cancels.
    if (MsgBox(question, Msg::vbYesNo | Msg::vbQuestion | Msg::vbDefaultButton2, m_desk.session.titreApp) != Msg::vbYes)
        return;
    // 4 to 7; a run-time error skips the rest of them.
    enregistre();
    // 8.
    m_desk.files.logErreur(QStringLiteral("frmAdmin.lblSave_Click"));
    // The reread runs even when enregistre returned false, so the boxes show what the server
    // actually holds.
    lisLigne();
}

bool AgentAdministration::enregistre()
{
    // 4.
    m_record.password = boxes.txtPass;
    m_record.boolModifGroupe = boxes.chkModifGrp;
    m_record.boolModifPasse = boxes.chkModifPass;
    m_record.boolModifQueue = boxes.chkInterception;
    // Removing the interception right also switches off the display of waiting calls.
    if (!m_record.boolModifQueue)
        m_record.boolShowQueue = false;

    // 5.
    if (estAdmin()) {
        bool okH = false;
        bool okM = false;
        // Hours come from the first two characters and minutes from the last two: "06:05" gives 6
        // and 5. A non-number sets Err to 13 and stops the save before anything is sent.
        const int h = boxes.txtHeureReset.left(2).toInt(&okH);
        const int m = boxes.txtHeureReset.right(2).toInt(&okM);
        if (!okH || !okM) {
            m_desk.files.Err.set(13, QStringLiteral("Type mismatch"));
            return false;
        }
        m_record.remonteeClientApp = boxes.txtApp;
        m_record.remonteeClientType = boxes.optMode;
        m_record.heureResetH = h;
        m_record.heureResetM = m;
    }

    // 6. The outcome is not tested: the row read afterwards shows what the
    // server holds.
    RadarUZA& control = m_control();
    if (estAdmin()) {
        // The final true sends m_record, where the reads in lisLigne pass no such argument.
        control.GetAgentParam(m_desk.session.adresseServeur, -1, QString(), m_record, true);
    } else {
        bool ok = false;
        // The id comes from the row's text here, whereas the read takes it from the row's key.
        const qint32 id = boxes.lblIDAgent.toInt(&ok);
        if (!ok) {
            m_desk.files.Err.set(13, QStringLiteral("Type mismatch"));
            return false;
        }
        control.GetAgentParam(m_desk.session.adresseServeur, id, boxes.lblPOSTE, m_record, true);
    }

    // 7.
    return purgeJournal();
}

// Returns true without deleting when the box is unticked or there is no local database connection.
bool AgentAdministration::purgeJournal()
{
    if (!boxes.chkDelJournal || !m_desk.base.connecteBase())
        return true;
    QSqlQuery q(m_desk.base.cnxBase());
    bool ok = false;
    if (estAdmin()) {
        // The administrator's purge deletes every journal row, while an agent's deletes only the
        // rows whose agt is that agent's id, bound as a parameter.
        ok = q.exec(QStringLiteral("DELETE FROM trc_acd_appel"));
    } else {
        ok = q.prepare(QStringLiteral("DELETE FROM trc_acd_appel WHERE agt = ?"));
        if (ok) {
            q.addBindValue(boxes.lblIDAgent.toInt());
            ok = q.exec();
        }
    }
    if (!ok) {
        // On failure Err keeps the driver's native code and message.
        m_desk.files.Err.set(q.lastError().nativeErrorCode().toLong(), q.lastError().text());
        return false;
    }
    return true;
}
