#pragma once
// RadarUZA: the ACD agent control. A host places one instance on a hidden
// window of its own, sets its properties, calls its methods and receives its
// events as signals, all on the user-interface thread.
//
// The control keeps two TCP sockets: wsk, the main socket, carries the agent
// link (one extension's framed requests, answers and unsolicited server
// messages) and also a session link opened on it; wskConfig carries only
// session links of its own. Every request that waits for an answer pumps the
// host's message loop, so the host's handlers (its timers, and the control's
// own events) can run inside any request. No failure crosses this interface
// as an exception: requests report through getLastError and ErrorACD.
//
// Members stand in the order of the control's dispatch interface; the
// signals in the order of its event interface.

#include "acdcontrol/acdtypes.h"
#include "acdcontrol/agentlink.h"
#include "acdcontrol/agentname.h"
#include "acdcontrol/agentprofile.h"
#include "acdcontrol/calltickets.h"
#include "acdcontrol/groupsprofile.h"
#include "acdcontrol/queueprofile.h"
#include "acdcontrol/quorvane_global.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <optional>

class PropertyBag;
class QTcpSocket;

class QUORVANE_EXPORT RadarUZA : public QObject {
    Q_OBJECT
    Q_CLASSINFO("ProgID", "Quorvane.RadarUZA")
    Q_PROPERTY(QString ServerName READ ServerName WRITE setServerName)
    Q_PROPERTY(QString AgentExtension READ AgentExtension WRITE setAgentExtension)
    Q_PROPERTY(qint32 PortAddress READ PortAddress WRITE setPortAddress)
    Q_PROPERTY(ErrACD getLastError READ getLastError)
    Q_PROPERTY(qint32 TimeOut READ TimeOut WRITE setTimeOut)
    Q_PROPERTY(bool isConnected READ isConnected)
    Q_PROPERTY(QString FileDebug READ FileDebug WRITE setFileDebug)
    Q_PROPERTY(QString getVersionMoteur READ getVersionMoteur)

public:
    // The session link's TCP port on the server unless a host sets another.
    static constexpr qint32 DefaultSessionPort = 32000;

    explicit RadarUZA(QObject* parent = nullptr);
    ~RadarUZA() override;

    // --- Properties (gets) ---
    QString ServerName() const { return m_ServerName; }
    QString AgentExtension() const { return m_AgentExtension; }
    qint32 PortAddress() const { return m_PortAddress; }
    ErrACD getLastError() const { return m_lastError; }
    qint32 TimeOut() const { return m_TimeOut; }
    bool isConnected() const;
    QString FileDebug() const { return m_FileDebug; }
    QString getVersionMoteur() const { return m_versionMoteur; }

    // --- Properties (puts): stored unchanged, no check ---
    void setServerName(const QString& value) { m_ServerName = value; }
    void setAgentExtension(const QString& value) { m_AgentExtension = value; }
    void setPortAddress(qint32 value) { m_PortAddress = value; }
    void setTimeOut(qint32 value) { m_TimeOut = value; }
    void setFileDebug(const QString& value) { m_FileDebug = value; }

    // --- Agent link ---
    // Opens the agent link to ServerName:PortAddress and registers
    // AgentExtension. Outcome, before it returns: Connected; or Disconnected
    // (twice when the socket reported an error meanwhile), then
    // ErrorACD(NO_CONNECTED). Returns at once when wsk is already connected,
    // and when called from a handler while a Connect is under way.
    void Connect();
    // Sends the log-off of the extension when wsk is connected, closes wsk and
    // raises Disconnected. Never fails.
    void Disconnect();
    // The name of an agent state ("" for a value without one).
    QString getLibStatus(qint32 StatutProfile) const;
    // Logs agent AgentId (1 or more) on under AgentExtension: LogonAccepted,
    // or LogonRejected(Status) then ErrorACD(Status), or ErrorACD alone.
    void Logon(qint32 AgentId);
    // Logs agent AgentId (1 or more) off: LogoffAccepted, or
    // LogonRejected(Status) then ErrorACD(Status), or ErrorACD alone.
    void logoff(qint32 AgentId);
    // Fills AgentNameList with the 32 entries of the server's agent list;
    // on failure ErrorACD, and the list keeps what it held.
    void GetAgentNameList(QList<SAgentName>& AgentNameList);

    // The text of a fixed byte field (see AcdText::tabToString). A conversion
    // that would read outside the array gives "" and *ok false.
    QString tabToString(QByteArrayView tabB, std::optional<qsizetype> iBegin = std::nullopt,
                        std::optional<qsizetype> iEnd = std::nullopt, bool* ok = nullptr) const;

    // --- Outside the dispatch interface: for C++ hosts ---
    // TCP port of the session link; hosts set it from their settings.
    qint32 SessionPort() const { return m_SessionPort; }
    void setSessionPort(qint32 value) { m_SessionPort = value; }

    // Loads a stored instance from the host's stored form (a missing key
    // gives TimeOut 10, AgentExtension "", PortAddress 20772, ServerName
    // "x.x.x.x", FileDebug ""), and saves it (a value equal to its default
    // 10, "", 0, "x.x.x.x", "" is not stored).
    void ReadProperties(const PropertyBag& bag);
    void WriteProperties(PropertyBag& bag) const;

signals:
    void LogoffAccepted();
    void LogonAccepted();
    void LogonRejected(qint32 Cause);
    void CSTAMakeCall(const QString& Statut, qint32 Cause);
    void AgentProfileChanged(qint32 AgentId, const SAgentProfile& AgentProfile);
    void EGetGroupsProfile(const SGroupsProfile& GroupsProfile);
    void EGetQueueProfile(const SQueueProfile& QueueProfile);
    void EGetGroupsProfileQueue(const SGroupsProfile& GroupsProfile, const SQueueProfile& QueueProfile);
    void EPickUpQueue(ErrACD NumError);
    void ESelectAgentStatut(ErrACD NumError);
    void CustomTicket(const QString& CustomTicket);
    void ACDRingTicket(const SRingTicket& RingTicket);
    void ACDReleaseTicket(const SReleaseTicket& ReleaseTicket);
    void ErrorACD(ErrACD NumError);
    void Connected();
    void Disconnected();

private:
    // --- Frame ---
    void ClearLastError() { m_lastError = ErrACD::NO_ERROR; }
    // The one way a failure is reported: last error, event reading back on,
    // a log line, then ErrorACD (the host's handler runs before it returns).
    void SetLastError(ErrACD code);
    void SetLastError(qint32 serverStatus) { SetLastError(toErrACD(serverStatus)); }
    void WriteDebugLog(const QString& text) const;

    // --- Sockets ---
    // Aborts whatever the socket held (without events) and starts a
    // connection; false when the port is no TCP port.
    bool startConnection(QTcpSocket* socket, const QString& host, qint32 port);
    // Closes a socket without its close being taken for the peer's.
    void closeSocket(QTcpSocket* socket);
    void onWskDisconnected();
    void onWskError();
    void onWskConfigError();

    // --- Agent link ---
    // Who takes the next agent-link message: true, the event reader; false, a
    // waiting request. Turning it on lets the reader take messages already
    // queued at once.
    void setEventReader(bool on);
    // Reads one whole message into buffer (the event-reader flag off while it
    // reads, restored when it was on).
    AgentLink::ReadResult WaitAgentReply(QTcpSocket* socket, QByteArray& buffer);
    // Start of every synchronous agent request: clears the last error; false
    // (NO_CONNECTED reported) when wsk is not connected.
    bool beginRequest();
    // Sends a request and waits for its answer; the answer when it carries
    // the request's code, nothing when the exchange failed (reported).
    std::optional<QByteArray> transact(const QByteArray& request);
    // A wait lost the stream's framing: drop the link before anything else
    // reads from it, and tell the host.
    void dropLink(bool reportTimeOut);

    // --- Event reader ---
    void scheduleEventReader();
    void runEventReader();
    void dispatchAgentMessage(const QByteArray& message);

    qint32 m_TimeOut = 10;
    ErrACD m_lastError = ErrACD::NO_ERROR;
    QString m_FileDebug;
    QString m_ServerName;
    qint32 m_PortAddress = 0;
    QString m_AgentExtension;
    QString m_versionMoteur;
    bool m_boolEventReader = false;
    QTcpSocket* wsk = nullptr;
    QTcpSocket* wskConfig = nullptr;
    qint32 m_SessionPort = DefaultSessionPort;

    bool m_wskClosedByControl = true; // a later close notification of wsk is the control's own
    bool m_readerScheduled = false;
    bool m_connecting = false;
};
