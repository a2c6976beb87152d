// The control's channels: the two sockets, the synchronous wait on the main
// one and its event reader.

#include "radaruza_p.h"

#include "acdcontrol/agentmsgheader.h"
#include "acdcontrol/lookupsocket.h"
#include "acdcontrol/wirefields.h"

#include <QTcpSocket>

#include <algorithm>

namespace {

// Bytes of the agent link held in this process at most, in the socket: the
// largest message. What the server sends faster than the host handles it
// waits in the network's buffers, not here.
constexpr qint64 kAgentLinkReadBuffer = AgentMessage::MaxLength;

// Runs of the event reader in one turn of the event loop, at most.
constexpr int kReaderRunsPerTurn = 64;

// Bytes the reader copies ahead at a time: a turn's worth of tickets.
constexpr qint64 kLookAhead = 16 * 1024;

} // namespace

// --- Main socket ---

AgentChannel::AgentChannel(RadarUZA& control)
    : m_control(control)
    , m_socket(new LookupSocket(&control))
{
    m_socket->setReadBufferSize(kAgentLinkReadBuffer);
    m_lookAhead.reserve(kLookAhead);
    // The reader runs from the event loop, never inside the socket's own
    // notification, so that the waits it starts still receive data.
    QObject::connect(m_socket, &QTcpSocket::readyRead, &control, [this] { schedule(); });
    QObject::connect(m_socket, &QTcpSocket::disconnected, &control, [this] { onDisconnected(); });
    QObject::connect(m_socket, &QTcpSocket::errorOccurred, &control, [this] { onError(); });
}

AgentChannel::~AgentChannel()
{
    // Closing at destruction raises nothing.
    m_socket->disconnect(&m_control);
    m_socket->abort();
}

QTcpSocket& AgentChannel::socket()
{
    settle();
    ++m_takes;
    return *m_socket;
}

bool AgentChannel::isConnected() const
{
    return m_socket->state() == QAbstractSocket::ConnectedState;
}

bool AgentChannel::start(const QString& host, qint32 port)
{
    ++m_takes;
    m_unskipped = 0;
    m_state = RadarUZA::LinkState::Closed;
    m_socket->abort();
    if (port < 0 || port > 65535)
        return false;
    m_state = RadarUZA::LinkState::Connecting;
    m_socket->connectToHost(host, static_cast<quint16>(port));
    return true;
}

void AgentChannel::close()
{
    ++m_takes;
    m_unskipped = 0;
    m_state = RadarUZA::LinkState::Closed;
    m_socket->close();
}

bool AgentChannel::send(const QByteArray& bytes)
{
    if (m_socket->write(bytes) != bytes.size())
        return false;
    m_socket->flush();
    return true;
}

void AgentChannel::onDisconnected()
{
    if (m_state == RadarUZA::LinkState::Closed)
        return;
    m_control.Disconnect();
}

void AgentChannel::onError()
{
    if (m_state == RadarUZA::LinkState::Closed || m_socket->triesAnotherAddress())
        return;
    // The peer's close is reported as an error too; its close notification
    // follows and handles it.
    if (m_socket->error() == QAbstractSocket::RemoteHostClosedError)
        return;
    m_control.Disconnect();
}

// --- The wait ---

void AgentChannel::setEventReader(bool on)
{
    // Every wait and every session read turns the reader off and on around
    // its reading: the reader looks at the socket afresh.
    ++m_takes;
    m_eventReader = on;
    if (on)
        schedule();
}

AgentLink::ReadResult AgentChannel::waitMessage(QByteArray& buffer, int timeoutSeconds)
{
    const bool restore = m_eventReader;
    m_eventReader = false;
    settle();
    ++m_takes;
    // A request made inside this wait may turn the event reader on: until
    // this wait has taken a byte, what arrives is then the reader's.
    m_waitBuffers.append(&buffer);
    const auto result =
        AgentLink::readMessage(*m_socket, timeoutSeconds, buffer, [this] { return m_eventReader; });
    m_waitBuffers.removeOne(&buffer);
    ++m_takes;
    if (restore)
        setEventReader(true);
    return result;
}

bool AgentChannel::waitHoldsPartOfAMessage() const
{
    return !m_waitBuffers.isEmpty() && std::any_of(m_waitBuffers.cbegin(), m_waitBuffers.cend(),
                       [](const QByteArray* buffer) { return !buffer->isEmpty(); });
}

// --- The event reader ---

void AgentChannel::schedule()
{
    if (m_scheduled || !m_eventReader || queued() <= 0)
        return;
    m_scheduled = true;
    QMetaObject::invokeMethod(&m_control, [this] { run(); }, Qt::QueuedConnection);
}

qint64 AgentChannel::queued() const
{
    return m_socket->bytesAvailable() - m_unskipped;
}

void AgentChannel::settle()
{
    if (m_unskipped > 0)
        m_socket->skip(m_unskipped);
    m_unskipped = 0;
}

void AgentChannel::refill(qint64 wanted)
{
    settle();
    const qint64 size = qMin(m_socket->bytesAvailable(), wanted);
    m_lookAhead.resize(size);
    const qint64 got = m_socket->peek(m_lookAhead.data(), size);
    m_lookAhead.resize(qMax<qint64>(got, 0));
    m_lookAheadAt = 0;
    m_stamp = m_takes;
}

AgentChannel::Queued AgentChannel::nextQueued(QByteArrayView& message)
{
    // The look-ahead is copied again when something else took bytes, and
    // grown when the socket holds the rest of a message it lacks.
    if (m_stamp != m_takes)
        refill(kLookAhead);
    QByteArrayView ahead = QByteArrayView(m_lookAhead).sliced(m_lookAheadAt);
    qint32 length = ahead.size() >= 4 ? Wire::readInt32(ahead, 0) : 0;
    if ((ahead.size() < 4 || ahead.size() < length) && queued() > ahead.size()) {
        refill(qMax<qint64>(kLookAhead, length));
        ahead = QByteArrayView(m_lookAhead);
        length = ahead.size() >= 4 ? Wire::readInt32(ahead, 0) : 0;
    }
    if (ahead.size() < 4)
        return Queued::Part;
    if (length < AgentMsgHeader::Size || length > AgentMessage::MaxLength)
        return Queued::BadLength;
    if (ahead.size() < length)
        return Queued::Part;
    message = ahead.first(length);
    return Queued::Whole;
}

void AgentChannel::run()
{
    m_scheduled = false;
    // Runs of the reader follow one another here while whole messages are
    // queued, up to a batch; then the event loop gets its turn (timers,
    // input) before the next run.
    for (int run = 0; run < kReaderRunsPerTurn; ++run) {
        // A wait that has begun taking a message finishes it; the reader is
        // scheduled again when that request ends.
        if (!m_eventReader || queued() <= 0 || waitHoldsPartOfAMessage()) {
            settle();
            return;
        }
        QByteArrayView message;
        switch (nextQueued(message)) {
        case Queued::Whole:
            break;
        case Queued::Part:
            // Only the first run of a turn waits for the rest of a message.
            if (run > 0) {
                settle();
                schedule();
                return;
            }
            [[fallthrough]];
        case Queued::BadLength:
            if (!readByWait())
                return;
            continue;
        }
        // The message is the reader's before the host hears of it: whatever
        // else reads the socket (a request that the handler makes) first
        // takes it off, and reads what follows.
        m_unskipped += message.size();
        m_lookAheadAt += message.size();
        // As after any wait: the next run is due, even inside the handler
        // should it run the message loop.
        schedule();
        // One message per run: the host's handler runs inside, and a message
        // queued behind this one is left to the next run.
        m_control.dispatchAgentMessage(message);
    }
    // The socket's buffer makes room for what the network holds.
    settle();
    schedule();
}

bool AgentChannel::readByWait()
{
    QByteArray message;
    switch (m_control.WaitAgentReply(message)) {
    case AgentLink::ReadResult::Message:
        break;
    case AgentLink::ReadResult::FramingLost:
        m_control.dropLink(false);
        return false;
    case AgentLink::ReadResult::TimedOut:
    case AgentLink::ReadResult::LinkClosed:
        return false;
    }
    m_control.dispatchAgentMessage(message);
    return true;
}

// --- Second socket ---

SessionChannel::SessionChannel(QObject* owner)
    : m_socket(new LookupSocket(owner))
{
    QObject::connect(m_socket, &QTcpSocket::errorOccurred, owner, [this] {
        if (!m_socket->triesAnotherAddress())
            m_socket->close();
    });
}

SessionChannel::~SessionChannel()
{
    m_socket->disconnect();
    m_socket->abort();
}

bool SessionChannel::start(const QString& host, qint32 port)
{
    m_socket->abort();
    if (port < 0 || port > 65535)
        return false;
    m_socket->connectToHost(host, static_cast<quint16>(port));
    return true;
}

void SessionChannel::close()
{
    m_socket->close();
}
