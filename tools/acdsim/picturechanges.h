#pragma once
// The session picture changing by itself: every second, for a demonstration
// that stays alive and is the same on every run, or at every picture request,
// for the console's drawing benchmark.

#include "tools/acdsim/simstate.h"

#include <QList>
#include <QRandomGenerator>
#include <QString>

#include <optional>

namespace AcdSim {

enum class PictureChanges {
    None,         // the picture changes only with the state
    EverySecond,  // PictureMotion::second once a second
    EveryRequest, // PictureMotion::changeAll before each picture answer
};

// "none", "second" or "request"; nothing for any other text.
std::optional<PictureChanges> pictureChangesNamed(const QString& name);

// Moves a state's picture along a sequence fixed by its seed.
class PictureMotion {
public:
    explicit PictureMotion(quint32 seed = 1);

    // One second of a demonstration: the named agents that are not logged on
    // through the agent link (the desktop's agents follow their desks) may
    // take another state and their rates drift; the labelled groups'
    // counters move. Every such agent's rate changes. The queue moves too
    // (moveQueue), and the picture's groups that are the state's groups
    // count its calls as the agent link does.
    void second(State& state);
    // One second of the queue: its calls wait a second longer; now and then
    // the call that has waited longest in a group is answered (the group
    // counts one more answered call) and a caller who is not waiting rings
    // in again (the queue's first callers, in turn, with their numbers and
    // customer codes), up to the group's capacity. Each group's waiting calls, and
    // those beyond its thresholds (kThreshold1 and kThreshold2 seconds),
    // are counted from the queue.
    void moveQueue(State& state);

    static constexpr qint32 kThreshold1 = 90;
    static constexpr qint32 kThreshold2 = 240;
    // Every one of the 32 agents takes another state and rate, and every one
    // of the 8 groups other counters.
    void changeAll(State& state);

private:
    qint32 below(qint32 n) { return static_cast<qint32>(m_random.bounded(quint32(n))); }
    // Another state than this one from the states a working agent goes through.
    qint16 otherState(qint16 current);

    QRandomGenerator m_random;
    QList<WaitingCall> m_callers; // the queue's calls as it first was
    qsizetype m_nextCaller = 0;
    qint32 m_lastCallId = 0;
};

} // namespace AcdSim
