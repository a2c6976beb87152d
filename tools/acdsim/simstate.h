#pragma once
// What the simulated ACD server answers from. Tests change it between
// requests; the standalone program loads it from a JSON file.

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace AcdSim {

struct Agent {
    qint32 id = 0;
    QString name;
    QString extension;
    // Log-on state, kept by the server's log-on and log-off handling.
    bool loggedOn = false;
    QString loggedExtension;
};

struct State {
    // The agent list answers with the first 32, in this order.
    QList<Agent> agents;

    Agent* agent(qint32 id);
    const Agent* agent(qint32 id) const;

    // A few agents for demonstrations.
    static State demo();
    // {"agents": [{"id": 1, "name": "…", "extension": "…"}, …]}
    static std::optional<State> fromJson(const QByteArray& json, QString* error = nullptr);
};

} // namespace AcdSim
