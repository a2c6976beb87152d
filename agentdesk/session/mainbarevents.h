#pragma once
// The main bar's methods that the control's host window passes the call and
// profile events to, with the control's own arguments. The main bar
// implements them; until it exists, nothing receives them.

#include "acdcontrol/acdtypes.h"
#include "acdcontrol/agentprofile.h"
#include "acdcontrol/calltickets.h"
#include "acdcontrol/groupsprofile.h"
#include "acdcontrol/queueprofile.h"

#include <QString>

class MainBarEvents {
public:
    virtual ~MainBarEvents() = default;
    virtual void LogoffAccepted() = 0;
    virtual void CSTAMakeCall(const QString& Statut, qint32 Cause) = 0;
    virtual void AgentProfileChanged(qint32 AgentId, const SAgentProfile& AgentProfile) = 0;
    virtual void EGetGroupsProfile(const SGroupsProfile& GroupsProfile) = 0;
    virtual void EGetQueueProfile(const SQueueProfile& QueueProfile) = 0;
    virtual void EGetGroupsProfileQueue(const SGroupsProfile& GroupsProfile, const SQueueProfile& QueueProfile) = 0;
    virtual void EPickUpQueue(ErrACD NumError) = 0;
    virtual void ESelectAgentStatut(ErrACD NumError) = 0;
    virtual void CustomTicket(QString CustomTicket) = 0;
    virtual void ACDRingTicket(const SRingTicket& RingTicket) = 0;
    virtual void ACDReleaseTicket(const SReleaseTicket& ReleaseTicket) = 0;
};
