#pragma once
// The session picture changing by itself: every second, for a demonstration
// that stays alive and is the same on every run, or at every picture request,
// for the console's drawing benchmark.

#include "tools/acdsim/simstate.h"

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
    // counters move. Every such agent's rate changes.
    void second(State& state);
    // Every one of the 32 agents takes another state and rate, and every one
    // of the 8 groups other counters.
    void changeAll(State& state);

private:
    qint32 below(qint32 n) { return static_cast<qint32>(m_random.bounded(quint32(n))); }
    // Another state than this one from the states a working agent goes through.
    qint16 otherState(qint16 current);

    QRandomGenerator m_random;
};

} // namespace AcdSim
