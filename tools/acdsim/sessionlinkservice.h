#pragma once
// The session-link side of the simulated ACD server: it lives on the server's
// thread, greets each connection with a challenge, checks the handshake with
// the site's values (AcdServerKeys), checks each block's bytes and answers
// from the session state, as the scripts say.

#include "acdcontrol/serverkeys.h"
#include "tools/acdsim/simcore.h"

#include <QHostAddress>
#include <QObject>

#include <functional>
#include <map>

class QTcpServer;
class QTcpSocket;

namespace AcdSim {

class SessionLinkService : public QObject {
    Q_OBJECT
public:
    // Writes a message to the agent link of an extension; false when no
    // agent-link connection carries it.
    using AgentLinkSender = std::function<bool(const QString& extension, const QByteArray& message)>;

    SessionLinkService(SimCore& core, const AcdServerKeys& keys, AgentLinkSender sender, QObject* parent = nullptr);
    ~SessionLinkService() override;

    // All of these run on the server's thread.
    bool listen(const QHostAddress& address, quint16 port);
    quint16 port() const { return m_port; }
    void setKeys(const AcdServerKeys& keys) { m_keys = keys; }
    void closeConnections();
    int connectionCount() const { return static_cast<int>(m_connections.size()); }
    void shutdown();

private:
    struct Outgoing {
        int delayMs = 0;
        QByteArray bytes;
        bool close = false;
    };
    struct Connection {
        QTcpSocket* socket = nullptr;
        QByteArray inbox;
        QByteArray greeting; // empty when none was sent
        qint32 mode = -1;    // set by an accepted handshake
        QList<Outgoing> queue;
        bool waiting = false;
    };
    // What handling a block leads to besides its answer.
    struct Effects {
        QString resultExtension; // an outgoing call's result goes to this extension
        QByteArray resultMessage;
        int resultDelayMs = 0;
    };

    void onNewConnection();
    void onReadyRead(int id);
    void onDisconnected(int id);
    void violation(int id, const QString& what); // lock held
    void handle(int id, const QByteArray& block);
    // The answer from the state (lock held); nothing for no answer.
    std::optional<QByteArray> answer(int id, Connection& c, const QByteArray& block, Effects& effects);
    QByteArray handshakeAnswer(int id, Connection& c, const QByteArray& block);
    void enqueue(int id, Outgoing out);
    void flushQueue(int id);
    Connection* find(int id);

    SimCore& m_core;
    AcdServerKeys m_keys;
    AgentLinkSender m_sendToAgentLink;
    QTcpServer* m_server = nullptr;
    quint16 m_port = 0;
    std::map<int, Connection> m_connections;
    int m_nextId = 1;
};

} // namespace AcdSim
