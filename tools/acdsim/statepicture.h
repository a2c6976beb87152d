#pragma once
// The session picture of a state file, and the picture following the agent
// link: what the console sees of the agents the desktop logs on.

#include "tools/acdsim/simstate.h"

#include <QJsonObject>

namespace AcdSim {

// The picture of a state file: its "picture" when it has one, otherwise one
// built from its "agents" (agent id n is picture agent n, its desk's status
// and groups, ranked in each group in the order of the list) and its
// "groups" (in their slots, with their labels, state and live counters).
// Without either the picture stays empty.
void readPicture(const QJsonObject& file, State& state);

// The picture agent of an agent of the agent list (its id is its number in
// the picture); nullptr beyond the 32.
PictureAgent* pictureAgent(State& state, qint32 agentId);

// After a change on the agent link: the agent's state in the picture is its
// desk's status while it is logged on, and 0 (off) once it is not.
void showDeskInPicture(State& state, qint32 agentId);

// The group words by the names a state file gives them, in wire order.
inline constexpr const char* kGroupWordNames[15] = {
    "state",          "served",     "routing",               "waiting",    "waitingS1",
    "waitingS2",      "deterred",   "closure",               "freeAgents", "waitingBeforeOverflow",
    "busyAgents",     "routingAgents", "trunkSaturated",     "overloadWaiting", "overloadDeterred",
};

} // namespace AcdSim
