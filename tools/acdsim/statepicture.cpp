/*
 * Fills the session picture of a State, either copied from an explicit JSON picture or derived
 * from the agent list, the desks and the profile groups. It also keeps a picture agent's state in
 * step with log-on on the agent link. Agent id n maps to picture slot n − 1 through pictureAgent,
 * which both the derivation and showDeskInPicture use.
 */
#include "statepicture.h"

#include <QJsonArray>

namespace AcdSim {

namespace {

// Indexes into a picture group's words, at the same positions as their names in kGroupWordNames.
enum GroupWord : int { kState = 0, kServed = 1, kWaiting = 3, kWaitingS1 = 4, kWaitingS2 = 5, kFreeAgents = 8 };

qint32 intOf(const QJsonValue& v)
{
    // Lets the file give a flag as true or false, or as a number.
    return v.isBool() ? (v.toBool() ? 1 : 0) : v.toInt();
}

void readExplicitPicture(const QJsonObject& picture, SessionState& s)
{
    const QJsonArray agents = picture.value(QStringLiteral("agents")).toArray();
    // Entries beyond the picture's agent count are ignored. The casts below keep only the low 8 or
    // 16 bits, so a rate of 300 becomes 44.
    for (qsizetype k = 0; k < agents.size() && k < qsizetype(s.agents.size()); ++k) {
        const QJsonObject o = agents.at(k).toObject();
        PictureAgent& a = s.agents[std::size_t(k)];
        a.name = o.value(QStringLiteral("name")).toString();
        a.extension = o.value(QStringLiteral("extension")).toString();
        a.state = static_cast<qint16>(o.value(QStringLiteral("state")).toInt());
        // [group, rank] pairs.
        for (const QJsonValue& pair : o.value(QStringLiteral("groups")).toArray()) {
            const qint32 group = pair.toArray().at(0).toInt();
            if (group < 1 || group > 8)
                continue;
            a.membership[std::size_t(group - 1)] = 1;
            a.ranks[std::size_t(group - 1)] = static_cast<quint8>(pair.toArray().at(1).toInt());
        }
        a.rate = static_cast<quint8>(o.value(QStringLiteral("rate")).toInt());
        a.tav = static_cast<quint8>(intOf(o.value(QStringLiteral("tav"))));
    }
    const QJsonArray groups = picture.value(QStringLiteral("groups")).toArray();
    for (qsizetype g = 0; g < groups.size() && g < qsizetype(s.groups.size()); ++g) {
        const QJsonObject o = groups.at(g).toObject();
        PictureGroup& group = s.groups[std::size_t(g)];
        group.label = o.value(QStringLiteral("label")).toString();
        // Each of the fifteen words is read by its name; a missing name gives 0.
        for (std::size_t w = 0; w < group.words.size(); ++w)
            group.words[w] = static_cast<qint16>(o.value(QLatin1String(kGroupWordNames[w])).toInt());
    }
}

void buildPicture(State& s)
{
    std::array<quint8, 8> members{}; // agents ranked so far in each group
    for (const Agent& agent : s.agents) {
        PictureAgent* a = pictureAgent(s, agent.id);
        if (!a)
            continue;
        // An agent without a desk reads as status 0, in no group.
        const AgentDesk desk = s.desks.value(agent.id);
        a->name = agent.name;
        a->extension = agent.extension;
        a->state = static_cast<qint16>(desk.status);
        a->tav = 1;
        for (std::size_t g = 0; g < desk.groups.size(); ++g) {
            if (desk.groups[g] != 1)
                continue;
            a->membership[g] = 1;
            // Ranks count the members of each group in list order: agents with desks in slots
            // {1,2}, {1} and {2} get ranks 1 and 1, then 2, then 2.
            a->ranks[g] = ++members[g];
        }
    }
    // Only the state and five counters are set; the group's other words keep what they held.
    for (qsizetype g = 0; g < s.groups.size() && g < qsizetype(s.session.groups.size()); ++g) {
        const ProfileGroup& from = s.groups.at(g);
        PictureGroup& to = s.session.groups[std::size_t(g)];
        to.label = from.name;
        // The group's order (0 closed, 1 open, 2 on its schedule) shown as
        // a state request leaves it too.
        to.words[kState] = groupStateOfOrder(from.status);
        to.words[kServed] = static_cast<qint16>(from.answeredCalls);
        to.words[kWaiting] = static_cast<qint16>(from.waitingCalls);
        to.words[kWaitingS1] = static_cast<qint16>(from.s1WaitingCalls);
        to.words[kWaitingS2] = static_cast<qint16>(from.s2WaitingCalls);
        to.words[kFreeAgents] = static_cast<qint16>(from.waitingAgents);
    }
}

} // namespace

void readPicture(const QJsonObject& file, State& state)
{
    if (file.contains(QStringLiteral("picture")))
        readExplicitPicture(file.value(QStringLiteral("picture")).toObject(), state.session);
    else
        buildPicture(state);
}

PictureAgent* pictureAgent(State& state, qint32 agentId)
{
    // Id n is slot n − 1. Zero, negative ids and ids past the picture's size give nullptr.
    if (agentId < 1 || agentId > qint32(state.session.agents.size()))
        return nullptr;
    return &state.session.agents[std::size_t(agentId - 1)];
}

void showDeskInPicture(State& state, qint32 agentId)
{
    PictureAgent* a = pictureAgent(state, agentId);
    const Agent* agent = state.agent(agentId);
    if (!a || !agent)
        return;
    // Does nothing unless the id has both a picture slot and an agent entry.
    a->state = static_cast<qint16>(agent->loggedOn ? state.desks.value(agentId).status : 0);
}

} // namespace AcdSim
