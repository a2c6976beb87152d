/*
 * Click handlers of the main bar that open or toggle the records windows owned by desk.records;
 * each one ends by passing its own procedure name to desk.files.logErreur.
 */
#include "recordbuttons.h"

#include "agentdesk/session/desk.h"
#include "localdatabase.h"
#include "mdlmain.h"
#include "recordpopup.h"
#include "sessionvalues.h"

#include "agentdesk/records/recordswindows.h"

void imgClients_Click(Desk& desk)
{
    popUpCustomerRecord(desk);
}

void imgJournal_Click(Desk& desk)
{
    // Without the local database, the button does nothing beyond the logging.
    if (desk.base.connecteBase()) {
        JournalWindow& journal = desk.records.frmJournal();
        journal.setVisible(!journal.isVisible());
        if (journal.isVisible()) {
            // Opening the journal first hides the administration window, and at the end sets the
            // journal topmost as the agent's always-visible preference says.
            desk.records.frmAdmin().hideWhenEnabled();
            journal.setFilterPanelVisible(true);
            journal.listeJournal();
            journal.setTopmost(desk.session.paramAgent.boolTjsVisible);
        }
    }
    desk.files.logErreur(QStringLiteral("frmMain.imgJournal_Click"));
}

void lbl_acdapl_cli_Click(Desk& desk, const QString& numAppelant)
{
    if (desk.session.boolEnAppelACD) {
        desk.records.frmAdmin().hideWhenEnabled();
        JournalWindow& journal = desk.records.frmJournal();
        // Unlike the journal button, this never toggles: it always shows the journal, narrowed to
        // this caller, with the filter panel hidden.
        journal.setFilterPanelVisible(false);
        journal.setCallerCaption(desk.files.getTexte(QStringLiteral("lblAppelant"), QStringLiteral("TAV_8")) + QStringLiteral(" : ")
                                 + numAppelant);
        journal.setCallerNumber(numAppelant);
        journal.setVisible(true);
        journal.listeJournal();
        journal.setTopmost(desk.session.paramAgent.boolTjsVisible);
    }
    desk.files.logErreur(QStringLiteral("frmMain.lbl_acdapl_cli_Click"));
}

void imgParam_Click(Desk& desk, const std::function<void()>& heartbeatTick)
{
    PreferencesWindow& preferences = desk.records.frmParametres();
    preferences.setVisible(!preferences.isVisible());
    if (preferences.isVisible()) {
        // Showing the preferences hides the journal, enables saving and reloads the values before
        // the topmost setting is applied.
        desk.records.frmJournal().setVisible(false);
        preferences.setSaveEnabled(true);
        preferences.getParametres();
        preferences.setTopmost(desk.session.paramAgent.boolTjsVisible);
    } else if (heartbeatTick) {
        // Closed without its own buttons: the heartbeat it stopped goes on.
        heartbeatTick();
    }
    desk.files.logErreur(QStringLiteral("frmMain.imgParam_Click"));
}
