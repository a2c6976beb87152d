#pragma once
// The control's call and profile events as the console's main window takes
// them from the host window: the console follows the server through its
// picture alone, so each one is received and left alone.

#include "acdcontrol/radaruza.h"

struct ConsoleEvents {
    void LogoffAccepted() {}
    void CSTAMakeCall(const QString&, qint32) {}
    void AgentProfileChanged(qint32, const SAgentProfile&) {}
    void EGetGroupsProfile(const SGroupsProfile&) {}
    void EGetQueueProfile(const SQueueProfile&) {}
    void EGetGroupsProfileQueue(const SGroupsProfile&, const SQueueProfile&) {}
    void EPickUpQueue(ErrACD) {}
    void ESelectAgentStatut(ErrACD) {}
    void CustomTicket(const QString&) {}
    void ACDRingTicket(const SRingTicket&) {}
    void ACDReleaseTicket(const SReleaseTicket&) {}
};
