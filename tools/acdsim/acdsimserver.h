#pragma once
// The simulated ACD server. It runs on a thread of its own, so that a test
// (or the standalone program) drives it while the control under test waits on
// the test's thread. Everything here may be called from any thread.

#include "acdcontrol/serverkeys.h"
#include "tools/acdsim/answerscript.h"
#include "tools/acdsim/callscenario.h"
#include "tools/acdsim/simcore.h"
#include "tools/acdsim/simmessages.h"
#include "tools/acdsim/simstate.h"

#include <QHostAddress>
#include <QStringList>

#include <functional>
#include <optional>
#include <memory>

class QThread;
class QTimer;

namespace AcdSim {

class AgentLinkService;
class SessionLinkService;

class Server {
public:
    Server();
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Starts listening on the agent port and the session port; port 0 picks
    // a free port.
    bool start(quint16 agentPort = 0, const QHostAddress& address = QHostAddress(QHostAddress::LocalHost),
               quint16 sessionPort = 0);
    void stop();
    quint16 agentPort() const;

    // The state the answers come from.
    State state() const;
    void setState(const State& state);
    void updateState(const std::function<void(State&)>& change);

    // The next request of that code is answered as the script says (scripts
    // of one code are used in the order queued).
    void scriptAnswer(qint32 requestCode, const AnswerScript& script);
    // Answers requests of that code with handler in place of the built-in
    // answer (runs on the server's thread).
    void setAgentHandler(qint32 requestCode, AgentHandler handler);

    // Writes any bytes to an agent-link connection (-1: the newest), behind
    // whatever it still has to write.
    bool sendAgentMessage(const QByteArray& bytes, int connection = -1);
    // Refuses new agent-link connections (true) or accepts them again.
    void setRefusingConnections(bool refusing);
    // Closes every agent-link connection from the server's side.
    void closeAgentConnections();
    int agentConnectionCount() const;
    // Server messages of the agent link (builders in simmessages.h): writes
    // count tickets, ring and release in turn, to an agent-link connection
    // (-1: the newest) as fast as it takes them; answers and messages
    // written meanwhile go out between two tickets.
    bool sendTicketBurst(qint64 count, int connection = -1);
    // Starts such a burst on every connection whose registration succeeds
    // from now on (0: none); may be set before start().
    void setTicketBurstOnRegistration(qint64 count);

    // Every request received, in order, and the protocol faults found in them.
    QList<ReceivedRequest> received() const;
    QList<QByteArray> receivedWithCode(qint32 code) const;
    void clearReceived();
    QStringList violations() const;
    // Pumps the calling thread's message loop until count requests have come
    // in all (or timeoutMs pass).
    bool waitForRequests(int count, int timeoutMs = 5000) const;

    // An agent-link message: the header (Length, 0, code, status) and body.
    static QByteArray agentMessage(qint32 code, qint32 status = 0, QByteArrayView body = {});

    // --- Session link ---
    quint16 sessionPort() const;
    // The site's values the handshake and the cipher use: those installed
    // beside the program (AcdServerKeys::installed()) unless set otherwise.
    void setSessionKeys(const AcdServerKeys& keys);
    // The next session request of that code (512: the handshake) is answered
    // as the script says.
    void scriptSessionAnswer(qint32 requestCode, const SessionScript& script);
    // Every block the session link received, in order (protocol faults are
    // among violations()).
    QList<SessionRequest> sessionReceived() const;
    QList<QByteArray> sessionReceivedWithCode(qint32 code) const;
    void clearSessionReceived();
    // Pumps the calling thread's message loop until count session blocks
    // have come in all (or timeoutMs pass).
    bool waitForSessionRequests(int count, int timeoutMs = 5000) const;
    void closeSessionConnections();
    int sessionConnectionCount() const;
    // Session answers scripted with hold wait until this call lets them go;
    // heldSessionAnswers tells how many wait now.
    void releaseSessionAnswers();
    int heldSessionAnswers() const;

    // --- Calls arriving by themselves (demonstrations) ---
    // Every scenario.everyMs a call rings at the first logged-on agent in
    // service; may be set before start().
    void setCallScenario(const CallScenario& scenario);
    // One call of the scenario now; false when no agent is free for it.
    bool startScenarioCall();
    int scenarioCallsStarted() const;

    // --- The picture changing by itself ---
    // Every second, or before every picture answer, the session picture
    // moves along the sequence of this seed (PictureMotion); may be set
    // before start().
    void setPictureChanges(PictureChanges mode, quint32 seed = 1);

private:
    template <typename F>
    auto onServerThread(F&& f) const;

    mutable SimCore m_core;
    std::unique_ptr<QThread> m_thread;
    AgentLinkService* m_agentLink = nullptr;
    // Session link
    SessionLinkService* m_sessionLink = nullptr;
    std::optional<AcdServerKeys> m_sessionKeys;
    // Calls arriving by themselves
    CallScenarioRunner* m_calls = nullptr;
    CallScenario m_callScenario;
    // The picture changing by itself
    QTimer* m_pictureTimer = nullptr;
};

} // namespace AcdSim
