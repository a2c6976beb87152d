#pragma once
// The call and profile events of the control that a program's host window
// passes on, each to its handler's method of the same name with the same
// arguments: the one list of them. The handler is the program's main window
// state (or a test's recorder); it has one method per entry.

#include "acdcontrol/radaruza.h"

// Calls link(signal, method) once per event, method a member of Handler.
template <class Handler, class Link>
void forEachControlEvent(Link&& link)
{
    link(&RadarUZA::LogoffAccepted, &Handler::LogoffAccepted);
    link(&RadarUZA::CSTAMakeCall, &Handler::CSTAMakeCall);
    link(&RadarUZA::AgentProfileChanged, &Handler::AgentProfileChanged);
    link(&RadarUZA::EGetGroupsProfile, &Handler::EGetGroupsProfile);
    link(&RadarUZA::EGetQueueProfile, &Handler::EGetQueueProfile);
    link(&RadarUZA::EGetGroupsProfileQueue, &Handler::EGetGroupsProfileQueue);
    link(&RadarUZA::EPickUpQueue, &Handler::EPickUpQueue);
    link(&RadarUZA::ESelectAgentStatut, &Handler::ESelectAgentStatut);
    link(&RadarUZA::CustomTicket, &Handler::CustomTicket);
    link(&RadarUZA::ACDRingTicket, &Handler::ACDRingTicket);
    link(&RadarUZA::ACDReleaseTicket, &Handler::ACDReleaseTicket);
}
