#pragma once
// The control's two channels, private to the library's own sources: the
// sockets, the waits on them and the event reader. Hosts include radaruza.h
// alone.

#include "acdcontrol/agentlink.h"
#include "acdcontrol/lookupsocket.h"
#include "acdcontrol/radaruza.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

class QTcpSocket;

// wsk: the main socket. It carries the agent link (Connect) or a session
// opened on it, and owns the event reader, which takes the messages that no
// wait asks for and hands each one to the control's dispatch.
class AgentChannel {
public:
    explicit AgentChannel(RadarUZA& control);
    ~AgentChannel();
    AgentChannel(const AgentChannel&) = delete;
    AgentChannel& operator=(const AgentChannel&) = delete;

    // The socket for what reads or writes it outside the event reader (the
    // session link, a request's bytes): whoever takes it may take bytes, so
    // the reader looks at the socket afresh afterwards.
    QTcpSocket& socket();
    bool isConnected() const;

    RadarUZA::LinkState state() const { return m_state; }
    // Connect's and the session's opening mark the link open once it is.
    void setConnected() { m_state = RadarUZA::LinkState::Connected; }

    // Aborts whatever the socket held (without events) and starts a
    // connection; false when the port is no TCP port.
    bool start(const QString& host, qint32 port);
    // Closes the socket without its close being taken for the peer's.
    void close();
    // Writes the bytes and flushes them; false when the socket refused some.
    bool send(const QByteArray& bytes);

    // boolEventReader: who takes the next agent-link message: true, the event
    // reader; false, a waiting request. Turning it on lets the reader take
    // messages already queued at once.
    bool eventReader() const { return m_eventReader; }
    void setEventReader(bool on);

    // Reads one whole message into buffer (the event reader off while it
    // reads, turned on again when it was on).
    AgentLink::ReadResult waitMessage(QByteArray& buffer, int timeoutSeconds);

    // A Connect is under way: one started by a handler inside its waits
    // returns at once.
    bool connectUnderWay = false;
    // A session request waits on this socket.
    bool sessionBusy = false;

private:
    enum class Queued { Whole, Part, BadLength };

    void onDisconnected();
    void onError();
    void schedule();
    void run();
    // The next message when it is queued whole, as a view of the look-ahead.
    Queued nextQueued(QByteArrayView& message);
    void refill(qint64 wanted);
    // Bytes queued on the socket that the reader has not taken yet.
    qint64 queued() const;
    // Takes the messages the reader has handled off the socket.
    void settle();
    // A wait under way holds part of a message: nothing else may read.
    bool waitHoldsPartOfAMessage() const;
    // One run by the synchronous wait: the message at the front is not
    // queued whole (or its length is wrong). False when nothing was raised.
    bool readByWait();

    RadarUZA& m_control;
    LookupSocket* m_socket;
    RadarUZA::LinkState m_state = RadarUZA::LinkState::Closed;
    bool m_eventReader = false;
    bool m_scheduled = false;
    // The buffers of the waits under way, innermost last.
    QList<const QByteArray*> m_waitBuffers;
    // The reader's look-ahead: a copy of the bytes queued on the socket, of
    // which the reader has handled those before m_lookAheadAt, valid while
    // nothing else has taken bytes since the copy (m_stamp == m_takes). The
    // handled ones (m_unskipped) leave the socket at the end of a turn, or
    // before anything else reads it: bytes leave it only as whole messages,
    // so the waits and the session find the stream where they expect it.
    QByteArray m_lookAhead;
    qsizetype m_lookAheadAt = 0;
    qint64 m_unskipped = 0;
    quint64 m_takes = 0;
    quint64 m_stamp = ~quint64(0);
};

// wskConfig: the second socket, for sessions of their own.
class SessionChannel {
public:
    explicit SessionChannel(QObject* owner);
    ~SessionChannel();
    SessionChannel(const SessionChannel&) = delete;
    SessionChannel& operator=(const SessionChannel&) = delete;

    QTcpSocket& socket() { return *m_socket; }
    bool start(const QString& host, qint32 port);
    void close();

    // A session request waits on this socket.
    bool busy = false;

private:
    LookupSocket* m_socket;
};
