#pragma once
// The messages the simulated server sends on the agent link: its own
// (log-on and log-off news, profile changes, custom tickets, ring and release
// tickets, outgoing-call results) and the bodies of its answers. Built here
// byte by byte, independently of the control's records.

#include "tools/acdsim/simstate.h"

#include <QByteArray>
#include <QString>

#include <array>

namespace AcdSim {

// Message codes the server sends on its own.
enum : qint32 {
    LogonAcceptedCode = 102,
    LogonRejectedCode = 103,
    LogoffAcceptedCode = 104,
    ProfileChangedCode = 105,
    CustomTicketCode = 106,
    RingTicketCode = 107,
    ReleaseTicketCode = 108,
    MakeCallAcceptedCode = 109,
    MakeCallRefusedCode = 110,
};

// A call that rings at an agent.
struct RingTicket {
    qint32 agentId = 0;
    qint32 lineId = 0;
    qint32 callStatus = 0;
    qint32 askedGroupId = 0;
    qint32 groupId = 0;
    qint32 maxRingingTime = 0;
    qint32 waitingTime = 0;
    qint32 probableWaitingTime = 0;
    qint32 transactionCodeId = 0;
    QString cli;  // 24 bytes
    QString ddi;  // 24 bytes
    QString data; // 80 bytes
};

// A finished call; groupId -1 for an outgoing call.
struct ReleaseTicket {
    qint32 agentId = 0;
    qint32 lineId = 0;
    qint32 releaseCause = 0;
    qint32 askedGroupId = 0;
    qint32 groupId = 0;
    qint32 busyTime = 0;
    qint32 routingTime = 0;
    qint32 waitingTime = 0;
    qint32 ringingTime = 0;
    qint32 comTime = 0;
    qint32 transactionCodeId = 0;
    QString data; // 80 bytes
};

// An agent's profile as the server sends it (60 bytes).
struct ProfileOfAgent {
    QString name;      // 16 bytes
    QString extension; // 8 bytes
    qint32 status = 0;
    std::array<qint32, 8> groups{};
};

namespace Messages {

QByteArray logonAccepted();                       // 102, 16 bytes
QByteArray logonRejected(qint32 cause);           // 103, 16 bytes
QByteArray logoffAccepted();                      // 104, 16 bytes
QByteArray profileChanged(qint32 agentId, const ProfileOfAgent& profile); // 105, 80 bytes
QByteArray customTicket(const QString& text);     // 106: the text and one zero byte
QByteArray ringTicket(const RingTicket& ticket);  // 107, 180 bytes
QByteArray releaseTicket(const ReleaseTicket& ticket); // 108, 140 bytes
QByteArray makeCallAccepted(qint32 status = 0);   // 109, 16 bytes
QByteArray makeCallRefused(qint32 cause);         // 110, 16 bytes

// Answer bodies, from the state.
QByteArray agentProfileBody(const ProfileOfAgent& profile);  // 60 bytes
ProfileOfAgent profileOf(const State& state, const Agent& agent);
QByteArray transactionCodesBody(const State& state);         // 10 x 40 bytes
QByteArray groupsProfileBody(const State& state);            // 1640 bytes
QByteArray queueProfileBody(const State& state);             // 32 x 132 bytes

} // namespace Messages

} // namespace AcdSim
