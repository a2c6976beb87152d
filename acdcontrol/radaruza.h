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
// Agent requests
#include "acdcontrol/transactioncode.h"
#include "acdcontrol/vbarray.h"
#include "acdcontrol/groupsprofile.h"
#include "acdcontrol/queueprofile.h"
#include "acdcontrol/quorvane_global.h"
// Session link
#include "acdcontrol/acdpicture.h"
#include "acdcontrol/calllog.h"
#include "acdcontrol/paramagent.h"
#include "acdcontrol/sessionlink.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class AgentChannel;
class PropertyBag;
class SessionChannel;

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

    // --- Methods. Requests report a failure through getLastError and
    // ErrorACD unless said otherwise; a request whose arguments fail its
    // checks returns silently, sending nothing; those answered by an event
    // return before the answer comes. A session request started by a handler
    // while another one waits on the same socket is refused with the
    // request's failure result. ---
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
    // Fills InfosACD with the picture of the server (request 303 on a mode-0
    // session, opened on wsk with ServeurACD when wsk is not connected).
    // Outcome in InfosACD.Statut; on failure also getLastError and ErrorACD.
    void GetInfosACD(const QString& ServeurACD, S_ACD& InfosACD);
    // Orders on the open mode-0 session: NO_ERROR, NO_CONNECTED (wsk not
    // connected, nothing sent) or UNKNOWN_ERROR. Neither touches getLastError.
    ErrACD setEtatGroupe(qint32 NumGroupe, t_ordre_groupe Etat);
    // lstGroupes: group numbers separated by ";"; lstRangs: the ranks in the
    // same order ("" = 99 in every group). A listed group whose rank is
    // missing, no number or outside 0 to 255 gives UNKNOWN_ERROR, nothing sent.
    ErrACD setEtatAgent(qint32 NumAgent, t_ordre_agent Etat, const QString& lstGroupes, const QString& lstRangs);
    // Asks the server for an outgoing call over a mode-2 session of its own;
    // true when the server took the order (its outcome comes later as
    // CSTAMakeCall on the agent link). False for a number or label of more
    // than 32 characters, an unreachable server, a refused handshake, or an
    // answer that is missing or reports an error.
    bool makeCall(const QString& ServeurACD, qint32 AgentId, const QString& strTel, const QString& strLib);
    // Asks the server to hand the waiting call CallId (of a queue profile) to
    // agent AgentId (1 or more); the answer raises EPickUpQueue.
    void pickUpQueue(qint32 AgentId, qint32 CallId);
    // The calls of one day (of agent AgentId, or all for -1) in file order;
    // one element whose DateCall is "NO_DATA" when none was found or the log
    // could not be read; an empty list when the log holds a malformed line
    // (the call failed).
    QList<TicketCall> getCallLog(const QString& ServeurACD, const QDate& DateLog, qint32 AgentId);
    // Fills TransactionCodeList with the server's 10 codes, indexes 0 to 9;
    // on failure the list keeps what it held.
    void GetTransactionCodeList(QList<STransactionCodeList>& TransactionCodeList);
    // Qualifies the agent's current call (AgentId 1 or more, code 1 to 10).
    void ClassifyCall(qint32 AgentId, qint32 TransactionCodeId);
    // Changes the agent's state (AgentId 1 or more; the state is sent
    // unchecked); the answer raises ESelectAgentStatut.
    void SelectAgentStatus(qint32 AgentId, t_ag_status AgentStatus);
    // Sets the agent's groups: AgentGroupList must have 8 elements, read at
    // the indexes 0 to 7 (1 = member of that group slot); an array of 8
    // indexed from another bound fails with UNKNOWN_ERROR.
    void SelectAgentGroupeList(qint32 AgentId, const VbArray<qint32>& AgentGroupList);
    // Sends a custom ticket for the extension given (8 ANSI characters at
    // most; the ticket 1024).
    void SendCustomTicket(const QString& AgentExtension, const QString& CustomTiket);
    // Fills AgentProfile (AgentId 1 or more); untouched on failure.
    void GetAgentProfile(qint32 AgentId, SAgentProfile& AgentProfile);
    // Reads the parameter record of agent AgentId (0 or less: the
    // administrator's record) over a mode-2 session, and with boolWrite
    // writes it back changed. Outcome in AgentParam.Statut; on failure also
    // getLastError and ErrorACD. The password is never logged.
    void GetAgentParam(const QString& ServeurACD, qint32 AgentId, const QString& Poste, typParamAgent& AgentParam,
                       bool boolWrite = false);
    // Without boolWithEvent: waits and fills GroupsProfile. With it: returns
    // at once, GroupsProfile untouched, and the answer raises
    // EGetGroupsProfile when the event reader takes it.
    void GetGroupsProfile(qint32 AgentId, SGroupsProfile& GroupsProfile, bool boolWithEvent = false);
    // The answer raises EGetQueueProfile.
    void GetQueueProfile();
    // The answer raises EGetGroupsProfileQueue (AgentId 1 or more).
    void GetGroupsQueueProfile(qint32 AgentId);
    // The text of a fixed byte field (see AcdText::tabToString). A conversion
    // that would read outside the array gives "" and *ok false.
    QString tabToString(QByteArrayView tabB, std::optional<qsizetype> iBegin = std::nullopt,
                        std::optional<qsizetype> iEnd = std::nullopt, bool* ok = nullptr) const;
    // The password cipher with the site's markers: the clear or the
    // enciphered text, or "Impossible de décrypter" / "Impossible de crypter"
    // (also for control characters and characters the code page lacks).
    QString Decrypter(const QString& L_strMot) const;
    QString Crypter(const QString& L_strMot) const;

    // --- Outside the dispatch interface: for C++ hosts ---
    // TCP port of the session link; hosts set it from their settings.
    qint32 SessionPort() const { return m_SessionPort; }
    void setSessionPort(qint32 value) { m_SessionPort = value; }

    // The main socket's link as the control sees it: closed (never opened,
    // or closed by the control), opening (a Connect or a session opening
    // under way), or open (registered by Connect, or a session opened on
    // it). A close by the peer shows as Disconnected, which closes it.
    enum class LinkState { Closed, Connecting, Connected };
    LinkState linkState() const;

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
    friend class AgentChannel;

    // --- Frame ---
    void ClearLastError() { m_lastError = ErrACD::NO_ERROR; }
    // The one way a failure is reported: last error, event reading back on,
    // a log line, then ErrorACD (the host's handler runs before it returns).
    void SetLastError(ErrACD code);
    void SetLastError(qint32 serverStatus) { SetLastError(toErrACD(serverStatus)); }
    void WriteDebugLog(const QString& text) const;

    // --- Agent link ---
    // Reads one whole message of wsk into buffer (the event reader off while
    // it reads, turned on again when it was on).
    AgentLink::ReadResult WaitAgentReply(QByteArray& buffer);
    // Start of every synchronous agent request: clears the last error; false
    // (NO_CONNECTED reported) when wsk is not connected.
    bool beginRequest();
    // Sends a request and waits for its answer; the answer when it carries
    // the request's code, nothing when the exchange failed (reported).
    std::optional<QByteArray> transact(const QByteArray& request);
    // The answer of a synchronous request whose status must be 0 and whose
    // length must hold minLength bytes; nothing (reported) otherwise.
    std::optional<QByteArray> transactForBody(const QByteArray& request, qsizetype minLength);
    // A request answered by an event: the event reader is turned on, then
    // the message is sent; nothing is awaited.
    void sendForEvent(const QByteArray& request, bool turnReaderOn = true);
    // A wait lost the stream's framing: drop the link before anything else
    // reads from it, and tell the host.
    void dropLink(bool reportTimeOut);
    // The event reader hands over each message it takes: one event, with a
    // record built fresh from the message's bytes.
    void dispatchAgentMessage(QByteArrayView message);

    // --- Session link ---
    // Opens a session on SessionPort of server: mode 0 on wsk, any other on
    // wskConfig (closed first). 0 when the greeting came and the handshake
    // was accepted, 2 for any failure. Stores server in ServerName and a
    // non-blank engine version in getVersionMoteur; in mode 0 fills
    // picture's version texts.
    qint32 OpenServerSession(const QString& server, qint32 mode, S_ACD* picture = nullptr);
    SessionLink::SendResult SendBlock(QByteArray& block, qsizetype size, bool secondSocket);
    SessionLink::SendResult SendMainBlock(QByteArray& block, qsizetype size) { return SendBlock(block, size, false); }
    // The receivers keep the event reader off while they wait and turn it on
    // at every end of the wait.
    SessionLink::Received ReceiveBlock(QByteArray& block, bool secondSocket);
    SessionLink::Received ReceiveReply(QByteArray& block, qsizetype capacity);
    // Reports a failure through SetLastError from a request refused because
    // another one waits on its socket: the waiting one keeps the event reader
    // as it had it.
    void reportRefusal(ErrACD code);
    // Sends an order on the main session and reads its answer, one at a
    // time; an order that could not be made (nothing) fails as a refused one.
    ErrACD sendOrder(std::optional<QByteArray> block);

    qint32 m_TimeOut = 10;
    ErrACD m_lastError = ErrACD::NO_ERROR;
    QString m_FileDebug;
    QString m_ServerName;
    qint32 m_PortAddress = 0;
    QString m_AgentExtension;
    QString m_versionMoteur;
    qint32 m_SessionPort = DefaultSessionPort;
    // The main and the second socket, with their waits and the event reader.
    std::unique_ptr<AgentChannel> wsk;
    std::unique_ptr<SessionChannel> wskConfig;
};
