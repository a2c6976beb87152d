#pragma once
// The main bar's record buttons: the customer button (the record pop-up of
// the current call), the journal button (the agent's journal with its
// filters), the caller label (the journal of the current caller) and the
// preferences button. The windows they open belong to the records subsystem.

#include <QString>

#include <functional>

class Desk;

// The customer button: the record pop-up in the site's mode.
void imgClients_Click(Desk& desk);
// Shows or hides the agent's journal (only with the local database).
void imgJournal_Click(Desk& desk);
// While an ACD call is answered: the journal of the caller shown on the bar.
void lbl_acdapl_cli_Click(Desk& desk, const QString& numAppelant);
// Shows or hides the preferences window. Reading the agent's record stops
// the heartbeat while the window is open; hiding it here runs the heartbeat
// once (heartbeatTick), which starts it again.
void imgParam_Click(Desk& desk, const std::function<void()>& heartbeatTick);
