#include "simstate.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace AcdSim {

Agent* State::agent(qint32 id)
{
    for (Agent& a : agents)
        if (a.id == id)
            return &a;
    return nullptr;
}

const Agent* State::agent(qint32 id) const
{
    return const_cast<State*>(this)->agent(id);
}

State State::demo()
{
    State s;
    s.agents = {
        {1, QStringLiteral("DURAND"), QStringLiteral("2001"), false, {}},
        {2, QStringLiteral("MARTIN"), QStringLiteral("2002"), false, {}},
        {3, QStringLiteral("LEFÈVRE"), QStringLiteral("2003"), false, {}},
    };
    return s;
}

std::optional<State> State::fromJson(const QByteArray& json, QString* error)
{
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    if (!doc.isObject()) {
        if (error)
            *error = parseError.errorString();
        return std::nullopt;
    }
    State s;
    for (const QJsonValue& v : doc.object().value(QStringLiteral("agents")).toArray()) {
        const QJsonObject o = v.toObject();
        Agent a;
        a.id = o.value(QStringLiteral("id")).toInt();
        a.name = o.value(QStringLiteral("name")).toString();
        a.extension = o.value(QStringLiteral("extension")).toString();
        s.agents.append(a);
    }
    return s;
}

} // namespace AcdSim
