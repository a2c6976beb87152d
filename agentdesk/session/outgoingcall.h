#pragma once
// The launch of an outgoing call from the agent desktop: confirmation from
// the withdrawn and absent states, the typed number turned into the switch's
// dialable number by the web services, then the control's outgoing call. A
// call handed to the server leaves boolAppelSortant set until the call events
// clear it, so that a second launch waits for the first one's outcome.

#include <QString>

// Places an outgoing call to numero; numero receives the dialable number.
// True when the call was handed to the server (or, in test mode, shown).
class Desk;

bool lanceAppel(Desk& desk, QString& numero);
bool lanceAppel(Desk& desk, const QString& numero);
