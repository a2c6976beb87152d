/*
 * Turns the simulator's outgoing agent-link messages into fixed-size little-endian byte layouts.
 * Replies without a body pass only a code and a status or cause to AgentLinkService::message
 * through headerOnly. Tickets and profile changes build a zero-filled body of fixed width and pass
 * it to the same function. The answer bodies (profile, transaction codes, groups, queue) are
 * returned bare, read from State, and any slot past the end of the state's lists stays zero.
 */
#include "simmessages.h"

#include "tools/acdsim/agentlinkservice.h"
#include "tools/acdsim/simwire.h"

namespace AcdSim::Messages {

namespace {

// For replies whose whole meaning lies in the code and the status field.
QByteArray headerOnly(qint32 code, qint32 status = 0)
{
    return AgentLinkService::message(code, status);
}

} // namespace

QByteArray logonAccepted()
{
    return headerOnly(LogonAcceptedCode);
}

QByteArray logonRejected(qint32 cause)
{
    return headerOnly(LogonRejectedCode, cause);
}

QByteArray logoffAccepted()
{
    return headerOnly(LogoffAcceptedCode);
}

QByteArray agentProfileBody(const ProfileOfAgent& profile)
{
    // Layout: name in bytes 0–15, extension 16–23, status at 24, then the eight group flags at 28,
    // 32, … 56. Text longer than its field is cut to fit.
    QByteArray body(60, '\0');
    Wire::putText(body, 0, 16, profile.name);
    Wire::putText(body, 16, 8, profile.extension);
    Wire::putInt32(body, 24, profile.status);
    for (int i = 0; i < 8; ++i)
        Wire::putInt32(body, 28 + 4 * i, profile.groups[i]);
    return body;
}

ProfileOfAgent profileOf(const State& state, const Agent& agent)
{
    ProfileOfAgent p;
    p.name = agent.name;
    // A logged-on agent reports the extension it logged on with, otherwise the one from the agent
    // list. With no desk, status and groups keep their zero defaults.
    p.extension = agent.loggedOn ? agent.loggedExtension : agent.extension;
    const auto desk = state.desks.constFind(agent.id);
    if (desk != state.desks.cend()) {
        p.status = desk->status;
        p.groups = desk->groups;
    }
    return p;
}

QByteArray profileChanged(qint32 agentId, const ProfileOfAgent& profile)
{
    // The 4-byte agent id followed by the 60-byte profile, 64 bytes in all.
    QByteArray body(4, '\0');
    Wire::putInt32(body, 0, agentId);
    body.append(agentProfileBody(profile));
    return AgentLinkService::message(ProfileChangedCode, 0, body);
}

QByteArray customTicket(const QString& text)
{
    // Unlike the fixed-width fields, the text is not cut: the body is its full encoding plus one
    // terminating zero.
    QByteArray body = AnsiCodePage::encode(text);
    body.append('\0');
    return AgentLinkService::message(CustomTicketCode, 0, body);
}

QByteArray ringTicket(const RingTicket& t)
{
    QByteArray body(164, '\0');
    // The nine integers fill bytes 0–35 (the ninth at 32), then cli at 36, ddi at 60 and data from
    // 84 to 164.
    const qint32 ints[] = {t.agentId,        t.lineId,      t.callStatus,          t.askedGroupId,     t.groupId,
                           t.maxRingingTime, t.waitingTime, t.probableWaitingTime, t.transactionCodeId};
    for (int i = 0; i < 9; ++i)
        Wire::putInt32(body, 4 * i, ints[i]);
    Wire::putText(body, 36, 24, t.cli);
    Wire::putText(body, 60, 24, t.ddi);
    Wire::putText(body, 84, 80, t.data);
    return AgentLinkService::message(RingTicketCode, 0, body);
}

QByteArray releaseTicket(const ReleaseTicket& t)
{
    QByteArray body(124, '\0');
    const qint32 ints[] = {t.agentId,     t.lineId,      t.releaseCause, t.askedGroupId, t.groupId,          t.busyTime,
                           t.routingTime, t.waitingTime, t.ringingTime,  t.comTime,      t.transactionCodeId};
    for (int i = 0; i < 11; ++i)
        Wire::putInt32(body, 4 * i, ints[i]);
    Wire::putText(body, 44, 80, t.data);
    return AgentLinkService::message(ReleaseTicketCode, 0, body);
}

QByteArray makeCallAccepted(qint32 status)
{
    return headerOnly(MakeCallAcceptedCode, status);
}

QByteArray makeCallRefused(qint32 cause)
{
    return headerOnly(MakeCallRefusedCode, cause);
}

QByteArray transactionCodesBody(const State& state)
{
    // Always 400 bytes: code i sits at 40*i (id, no, then a 32-byte name), so the third code
    // starts at 80. Codes beyond ten are dropped, and missing ones leave zero records.
    QByteArray body(10 * 40, '\0');
    for (qsizetype i = 0; i < 10 && i < state.transactionCodes.size(); ++i) {
        const TransactionCode& c = state.transactionCodes[i];
        Wire::putInt32(body, 40 * i, c.id);
        Wire::putInt32(body, 40 * i + 4, c.no);
        Wire::putText(body, 40 * i + 8, 32, c.name);
    }
    return body;
}

QByteArray groupsProfileBody(const State& state)
{
    // Activity period and rate at 0 and 4, then one 204-byte record per group slot at 8 + 204*i
    // (slot 3 at 416). Offsets not written here stay zero.
    QByteArray body(8 + 8 * 204, '\0');
    Wire::putInt32(body, 0, state.activityPeriod);
    Wire::putInt32(body, 4, state.activityRate);
    for (qsizetype i = 0; i < 8 && i < state.groups.size(); ++i) {
        const ProfileGroup& g = state.groups[i];
        const qsizetype at = 8 + 204 * i;
        Wire::putInt32(body, at + 0, g.id);
        Wire::putText(body, at + 4, 16, g.name);
        Wire::putInt32(body, at + 20, g.queueLength);
        Wire::putInt32(body, at + 100, g.status); // forced state
        Wire::putInt32(body, at + 104, g.status); // current state
        Wire::putInt32(body, at + 108, g.answeredCalls);
        Wire::putInt32(body, at + 116, g.waitingCalls);
        Wire::putInt32(body, at + 136, g.waitingAgents);
        Wire::putInt32(body, at + 140, g.waitingCalls);
        Wire::putInt32(body, at + 184, g.queueCapacity);
    }
    return body;
}

QByteArray queueProfileBody(const State& state)
{
    // One 132-byte record per queued call. Bytes 16–23 and 96–131 of each record stay zero, and
    // callsBefore and totalWaitingTime are not sent.
    QByteArray body(32 * 132, '\0');
    for (qsizetype i = 0; i < 32 && i < state.queue.size(); ++i) {
        const WaitingCall& c = state.queue[i];
        const qsizetype at = 132 * i;
        Wire::putInt32(body, at + 0, c.callId);
        Wire::putInt32(body, at + 4, c.askedGroup);
        Wire::putInt32(body, at + 8, c.qualification);
        Wire::putInt32(body, at + 12, c.waitingTime);
        Wire::putText(body, at + 24, 24, c.cli);
        Wire::putText(body, at + 48, 24, c.ddi);
        Wire::putText(body, at + 72, 24, c.customerCode);
    }
    return body;
}

} // namespace AcdSim::Messages
