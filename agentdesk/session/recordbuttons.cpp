#include "recordbuttons.h"
#include "agentdesk/session/desk.h"

#include "localdatabase.h"
#include "mdlmain.h"
#include "recordpopup.h"
#include "sessionvalues.h"

#include "agentdesk/records/recordswindows.h"

void imgClients_Click()
{
    popUpCustomerRecord();
}

void imgJournal_Click()
{
    if (connecteBase()) {
        JournalWindow& journal = RecordsWindows::frmJournal();
        journal.setVisible(!journal.isVisible());
        if (journal.isVisible()) {
            RecordsWindows::frmAdmin().hideWhenEnabled();
            journal.setFilterPanelVisible(true);
            journal.listeJournal();
            journal.setTopmost(desk().session.paramAgent.boolTjsVisible);
        }
    }
    desk().files.logErreur(QStringLiteral("frmMain.imgJournal_Click"));
}

void lbl_acdapl_cli_Click(const QString& numAppelant)
{
    if (desk().session.boolEnAppelACD) {
        RecordsWindows::frmAdmin().hideWhenEnabled();
        JournalWindow& journal = RecordsWindows::frmJournal();
        journal.setFilterPanelVisible(false);
        journal.setCallerCaption(desk().files.getTexte(QStringLiteral("lblAppelant"), QStringLiteral("TAV_8")) + QStringLiteral(" : ")
                                 + numAppelant);
        journal.setCallerNumber(numAppelant);
        journal.setVisible(true);
        journal.listeJournal();
        journal.setTopmost(desk().session.paramAgent.boolTjsVisible);
    }
    desk().files.logErreur(QStringLiteral("frmMain.lbl_acdapl_cli_Click"));
}

void imgParam_Click(const std::function<void()>& heartbeatTick)
{
    PreferencesWindow& preferences = RecordsWindows::frmParametres();
    preferences.setVisible(!preferences.isVisible());
    if (preferences.isVisible()) {
        RecordsWindows::frmJournal().setVisible(false);
        preferences.setSaveEnabled(true);
        preferences.getParametres();
        preferences.setTopmost(desk().session.paramAgent.boolTjsVisible);
    } else if (heartbeatTick) {
        // Closed without its own buttons: the heartbeat it stopped goes on.
        heartbeatTick();
    }
    desk().files.logErreur(QStringLiteral("frmMain.imgParam_Click"));
}
