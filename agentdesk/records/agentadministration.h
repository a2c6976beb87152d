#pragma once
// The rules of the administrator window (frmAdmin), apart from the window:
// the reading of a row of the agent list (the administrator's record for the
// first row, an agent's record for the others), the pop-up mode, the reset
// hour's check, the password box's keys and the save with its journal purge.
// The window copies what the administrator changed into the boxes before
// each action and shows the boxes afterwards.
//
// The passwords read and typed here live in the record and the boxes only;
// nothing here writes them to a log or a file.

#include "agentdesk/records/recordswindows.h"

#include "acdcontrol/paramagent.h"

#include <QList>
#include <QString>

#include <functional>

class RadarUZA;

// What the window shows of the chosen row.
struct AdminBoxes {
    QString lblIDAgent; // the row's text; "" while no row has been chosen
    QString lblLibelleUser;
    QString lblPOSTE;

    bool chkModifGrp = false;
    bool chkModifPass = false;
    bool chkInterception = false;
    bool rightsEnabled = true;       // the three right boxes
    bool interceptionShown = false;  // chkInterception and lblInterception
    bool heureShown = false;         // lblHeureReset and txtHeureReset
    bool chkDelJournal = false;

    QString txtPass;
    int txtPassMax = 4;
    bool txtPassAnyKey = false; // the administrator's row takes every key

    int optMode = 0;
    bool txtAppEnabled = false;
    QString txtApp;
    QString txtHeureReset;
    QString heureDerniereValide; // the box's last valid value
    bool heureAlerte = false;    // the box's text in the warning colour

    bool picAdminShown = false;
    bool picCacheShown = true;
    bool lblSaveEnabled = false;
};

class Desk;

class AgentAdministration {
public:
    // control: the desktop's ACD control.
    AgentAdministration(Desk& desk, std::function<RadarUZA&()> control);

    AdminBoxes boxes;

    // lstUsers as the log-on filled it, and its selected row (-1: none).
    QList<ListRow> users;
    int selected = -1;

    // The record of the last row read.
    const typParamAgent& record() const { return m_record; }
    // The record's stored password could not be deciphered: the box shows
    // nothing and the save waits for a new password.
    bool passwordUnreadable() const { return m_passwordUnreadable; }

    // Reads row (from 0) of users into the boxes, and selects it.
    void lstUsers_ItemClick(int row);
    // The window became the program's active window: the selected row again.
    void Form_Activate();
    // The pop-up mode chosen (0 to 2).
    void optMode_Click(int index);
    // The reset hour's box lost the focus.
    void txtHeureReset_LostFocus();
    // The reset hour's box got the focus: back to the normal colour.
    void txtHeureReset_GotFocus();
    // The password box takes this typed text (a key's text).
    bool txtPass_KeyAccepted(const QString& keyText) const;
    // The save; its question and messages go through the desktop's message
    // boxes.
    void lblSave_Click();

private:
    bool estAdmin() const { return selected == 0; }
    void lisLigne();
    void echec();
    // Steps 4 to 7 of the save; false on a run-time error (in Err).
    bool enregistre();
    bool purgeJournal();

    Desk& m_desk;
    std::function<RadarUZA&()> m_control;
    typParamAgent m_record;
    bool m_passwordUnreadable = false;
};
