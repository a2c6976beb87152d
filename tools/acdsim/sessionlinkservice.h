#pragma once
// The session-link side of the simulated ACD server: it lives on the server's
// thread, greets each connection with a challenge, checks the handshake with
// the site's values (AcdServerKeys), checks each block's bytes and answers
// from the session state, as the scripts say.

#include "acdcontrol/serverkeys.h"
#include "tools/acdsim/linkconnections.h"
#include "tools/acdsim/simcore.h"

#include <QHostAddress>
#include <QObject>

#include <functional>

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
    bool listen(const QHostAddress& address, quint16 port) { return m_links.listen(address, port); }
    quint16 port() const { return m_links.port(); }
    void setKeys(const AcdServerKeys& keys) { m_keys = keys; }
    void closeConnections() { m_links.closeAll(); }
    void releaseHeld() { m_links.releaseHeld(); }
    int heldCount() const { return m_links.heldCount(); }
    int connectionCount() const { return m_links.count(); }
    void shutdown() { m_links.shutdown(); }

private:
    struct Session {
        QByteArray greeting; // empty when none was sent
        qint32 mode = -1;    // set by an accepted handshake
    };
    using Links = LinkConnections<Session>;
    using Connection = Links::Connection;
    // What handling a block leads to besides its answer.
    struct Effects {
        QString resultExtension; // an outgoing call's result goes to this extension
        QByteArray resultMessage;
        int resultDelayMs = 0;
    };

    void greet(int id);
    void onReadyRead(int id);
    void violation(int id, const QString& what); // lock held
    void handle(int id, const QByteArray& block);
    // The answer from the state (lock held); nothing for no answer.
    std::optional<QByteArray> answer(int id, Connection& c, const QByteArray& block, Effects& effects);
    QByteArray handshakeAnswer(int id, Connection& c, const QByteArray& block);

    SimCore& m_core;
    AcdServerKeys m_keys;
    AgentLinkSender m_sendToAgentLink;
    Links m_links;
};

} // namespace AcdSim
