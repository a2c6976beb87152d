/*
 * Makes the session picture move by itself from a random source seeded in the constructor.
 * pictureChangesNamed maps an option text to a mode. second() drifts the agents that are not
 * logged on to the agent link and the group counters, after moveQueue has aged, answered and added
 * waiting calls, so that groups known to the agent link show their real queue. changeAll alters
 * every agent and group at once. The motion keeps its caller pool and last call id between calls.
 */
#include "picturechanges.h"

#include <algorithm>
#include <array>

namespace AcdSim {

namespace {

// In service, ringing, busy, on hold, outgoing call, clerical work,
// momentary absence, being routed.
constexpr std::array<qint16, 8> kWorkingStates{1, 5, 6, 7, 11, 2, 3, 9};

// Indexes into a picture group's words; words 0, 7 and 9 are not written here.
enum GroupWord : std::size_t {
    kServed = 1,
    kRouting = 2,
    kWaiting = 3,
    kWaitingS1 = 4,
    kWaitingS2 = 5,
    kDeterred = 6,
    kFreeAgents = 8,
    kBusyAgents = 10,
    kRoutingAgents = 11,
};

// Cap for counters held in 16-bit words.
constexpr qint16 kMaxServed = 30000;

} // namespace

std::optional<PictureChanges> pictureChangesNamed(const QString& name)
{
    if (name == QLatin1String("none"))
        return PictureChanges::None;
    if (name == QLatin1String("second"))
        return PictureChanges::EverySecond;
    if (name == QLatin1String("request"))
        return PictureChanges::EveryRequest;
    return std::nullopt;
}

PictureMotion::PictureMotion(quint32 seed)
    : m_random(seed)
{
}

// A state outside the list becomes any listed state; a listed one always becomes a different one.
// From busy (index 2), the offset 1 + below(7) gives index 3 to 9 modulo 8, which is never 2.
qint16 PictureMotion::otherState(qint16 current)
{
    const auto at = std::find(kWorkingStates.cbegin(), kWorkingStates.cend(), current);
    if (at == kWorkingStates.cend())
        return kWorkingStates[std::size_t(below(qint32(kWorkingStates.size())))];
    const qint32 from = qint32(at - kWorkingStates.cbegin());
    return kWorkingStates[std::size_t((from + 1 + below(qint32(kWorkingStates.size()) - 1)) % qint32(kWorkingStates.size()))];
}

void PictureMotion::second(State& state)
{
    for (std::size_t k = 0; k < state.session.agents.size(); ++k) {
        PictureAgent& a = state.session.agents[k];
        // Picture slot k is matched to link agent k+1. Unnamed slots, and those whose link agent
        // is logged on, are skipped.
        const Agent* onLink = state.agent(qint32(k) + 1);
        if (a.name.isEmpty() || (onLink && onLink->loggedOn))
            continue;
        if (below(3) == 0)
            a.state = otherState(a.state);
        // One to three points up or down, turning back at the ends.
        const qint32 step = 1 + below(3);
        // Rate 99 with step 3 cannot go up to 102, so "up" is 96; rate 1 with step 2 cannot go
        // down to -1, so "down" is 3.
        const qint32 up = a.rate + step <= 100 ? a.rate + step : a.rate - step;
        const qint32 down = a.rate - step >= 0 ? a.rate - step : a.rate + step;
        a.rate = static_cast<quint8>(below(2) == 0 ? up : down);
    }
    moveQueue(state);
    for (std::size_t slot = 0; slot < state.session.groups.size(); ++slot) {
        PictureGroup& g = state.session.groups[slot];
        if (g.label.isEmpty())
            continue;
        auto& w = g.words;
        // Picture slot k is compared by name with link group k; only a match copies the link's
        // queue counts.
        const ProfileGroup* counted = qsizetype(slot) < state.groups.size() ? &state.groups[qsizetype(slot)] : nullptr;
        if (counted && counted->name == g.label) {
            // The group of the agent link: the picture shows its queue.
            w[kServed] = static_cast<qint16>(std::min<qint32>(counted->answeredCalls, kMaxServed));
            w[kWaiting] = static_cast<qint16>(counted->waitingCalls);
            w[kWaitingS1] = static_cast<qint16>(counted->s1WaitingCalls);
            w[kWaitingS2] = static_cast<qint16>(counted->s2WaitingCalls);
        } else {
            w[kServed] = static_cast<qint16>(std::min<qint32>(w[kServed] + below(3), kMaxServed));
            // Calls waiting wander by one; those beyond the thresholds stay
            // within them.
            const auto wander = [this](qint32 value, qint32 top) {
                return static_cast<qint16>(std::clamp<qint32>(value + below(3) - 1, 0, top));
            };
            // Each count is clamped to the one before, so after this step S2 <= S1 <= waiting <=
            // 12.
            w[kWaiting] = wander(w[kWaiting], 12);
            w[kWaitingS1] = wander(w[kWaitingS1], w[kWaiting]);
            w[kWaitingS2] = wander(w[kWaitingS2], w[kWaitingS1]);
        }
        // Routing and agent counts are redrawn each second rather than drifted; the routing-agents
        // word is left alone.
        w[kRouting] = static_cast<qint16>(below(2));
        w[kFreeAgents] = static_cast<qint16>(below(4));
        w[kBusyAgents] = static_cast<qint16>(below(4));
        if (below(10) == 0)
            w[kDeterred] = static_cast<qint16>(std::min<qint32>(w[kDeterred] + 1, kMaxServed));
    }
}

void PictureMotion::moveQueue(State& state)
{
    // Without link groups, the queue is left as it is.
    if (state.groups.isEmpty())
        return;
    // The queue as it first stands becomes the pool of callers. If it is empty, the pool is taken
    // again on a later call.
    if (m_callers.isEmpty())
        m_callers = state.queue;
    for (WaitingCall& call : state.queue)
        ++call.waitingTime;
    // The call that has waited longest in a group is answered, one group in
    // eight each second.
    for (ProfileGroup& group : state.groups) {
        if (below(8) != 0)
            continue;
        // Ties keep the earliest entry, since only a strictly longer wait replaces the one found.
        qsizetype oldest = -1;
        for (qsizetype i = 0; i < state.queue.size(); ++i)
            if (state.queue[i].askedGroup == group.id
                && (oldest < 0 || state.queue[i].waitingTime > state.queue[oldest].waitingTime))
                oldest = i;
        if (oldest < 0)
            continue;
        state.queue.removeAt(oldest);
        group.answeredCalls = std::min<qint32>(group.answeredCalls + 1, kMaxServed);
    }
    const auto waitingIn = [&state](qint32 groupId, qint32 beyond) {
        return qint32(std::count_if(state.queue.cbegin(), state.queue.cend(), [&](const WaitingCall& c) {
            return c.askedGroup == groupId && c.waitingTime >= beyond;
        }));
    };
    // A caller who is not waiting rings in, one second in three.
    const auto waiting = [&state](const WaitingCall& caller) {
        return std::any_of(state.queue.cbegin(), state.queue.cend(),
                           [&](const WaitingCall& c) { return c.cli == caller.cli; });
    };
    qsizetype tried = 0;
    // Skips callers whose cli is already queued, checking each caller at most once. With an empty
    // pool, or with every caller waiting, tried equals the pool size and no call is added, which
    // also avoids a modulo by zero.
    while (tried < m_callers.size() && waiting(m_callers[m_nextCaller % m_callers.size()])) {
        ++m_nextCaller;
        ++tried;
    }
    if (tried < m_callers.size() && below(3) == 0 && state.queue.size() < 32) {
        WaitingCall call = m_callers[m_nextCaller++ % m_callers.size()];
        const auto group = std::find_if(state.groups.cbegin(), state.groups.cend(),
                                        [&](const ProfileGroup& g) { return g.id == call.askedGroup; });
        // A group with no positive capacity, or with no matching group, takes up to 10 calls.
        const qint32 capacity = group != state.groups.cend() && group->queueCapacity > 0 ? group->queueCapacity : 10;
        if (waitingIn(call.askedGroup, 0) < capacity) {
            qint32 lastId = 0;
            for (const WaitingCall& c : state.queue)
                lastId = std::max(lastId, c.callId);
            for (const WaitingCall& c : m_callers)
                lastId = std::max(lastId, c.callId);
            // The new id is above every id in the queue, in the pool and given before. Queue ids 4
            // and 7, pool ids up to 5 and a last given id of 9 yield 10.
            call.callId = std::max(lastId, m_lastCallId) + 1;
            m_lastCallId = call.callId;
            call.waitingTime = 0;
            state.queue.append(call);
        }
    }
    // Counts are rebuilt from the queue for every group, so they include this second's answered
    // and added calls.
    for (ProfileGroup& group : state.groups) {
        group.waitingCalls = waitingIn(group.id, 0);
        group.s1WaitingCalls = waitingIn(group.id, kThreshold1);
        group.s2WaitingCalls = waitingIn(group.id, kThreshold2);
    }
}

void PictureMotion::changeAll(State& state)
{
    for (PictureAgent& a : state.session.agents) {
        a.state = otherState(a.state);
        // The offset runs from 1 to 100 modulo 101, so a rate in 0..100 always changes; rate 100
        // becomes 0 to 99.
        a.rate = static_cast<quint8>((a.rate + 1 + below(100)) % 101);
    }
    for (PictureGroup& g : state.session.groups) {
        auto& w = g.words;
        w[kServed] = static_cast<qint16>(w[kServed] >= kMaxServed ? 0 : w[kServed] + 1);
        // From a value in 0..10, waiting moves by 1 to 9 modulo 11, so it stays in 0..10 and
        // always changes; S1 and S2 are then drawn no higher than the value before them.
        w[kWaiting] = static_cast<qint16>((w[kWaiting] + 1 + below(9)) % 11);
        w[kWaitingS1] = static_cast<qint16>(below(w[kWaiting] + 1));
        w[kWaitingS2] = static_cast<qint16>(below(w[kWaitingS1] + 1));
        w[kRouting] = static_cast<qint16>(below(3));
        w[kFreeAgents] = static_cast<qint16>(below(5));
        w[kBusyAgents] = static_cast<qint16>(below(5));
        w[kRoutingAgents] = static_cast<qint16>(below(3));
    }
}

} // namespace AcdSim
