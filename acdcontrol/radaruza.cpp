// The control frame: creation, properties and their stored form, the
// last-error mechanism, the debug log and the text helpers.

#include "radaruza.h"

#include "acdcontrol/acdtext.h"
#include "acdcontrol/agentmsgheader.h"
#include "acdcontrol/debuglog.h"
#include "acdcontrol/propertybag.h"

#include <QTcpSocket>

namespace {

const QString kTimeOut = QStringLiteral("TimeOut");
const QString kAgentExtension = QStringLiteral("AgentExtension");
const QString kPortAddress = QStringLiteral("PortAddress");
const QString kServerName = QStringLiteral("ServerName");
const QString kFileDebug = QStringLiteral("FileDebug");

constexpr qint32 kTimeOutDefault = 10;
constexpr qint32 kPortAddressWhenMissing = 20772;
constexpr qint32 kPortAddressNotStored = 0;
const QString kServerNameDefault = QStringLiteral("x.x.x.x");

// Bytes of the agent link held in this process at most: the largest message.
constexpr qint64 kAgentLinkReadBuffer = AgentMessage::MaxLength;

qint32 readInt(const PropertyBag& bag, const QString& key, qint32 whenMissing)
{
    const auto v = bag.readValue(key);
    if (!v)
        return whenMissing;
    bool ok = false;
    const qint32 value = v->toInt(&ok);
    return ok ? value : whenMissing;
}

QString readText(const PropertyBag& bag, const QString& key, const QString& whenMissing)
{
    const auto v = bag.readValue(key);
    return v ? v->toString() : whenMissing;
}

void writeValue(PropertyBag& bag, const QString& key, const QVariant& value, const QVariant& notStored)
{
    if (value == notStored)
        bag.removeValue(key);
    else
        bag.writeValue(key, value);
}

} // namespace

RadarUZA::RadarUZA(QObject* parent)
    : QObject(parent)
    , wsk(new QTcpSocket(this))
    , wskConfig(new QTcpSocket(this))
{
    // The agent link is read one message at a time: what the server sends
    // faster than the host handles it waits in the network's buffers, not in
    // this process.
    wsk->setReadBufferSize(kAgentLinkReadBuffer);
    // The reader runs from the event loop, never inside the socket's own
    // notification, so that the waits it starts still receive data.
    connect(wsk, &QTcpSocket::readyRead, this, &RadarUZA::scheduleEventReader);
    connect(wsk, &QTcpSocket::disconnected, this, &RadarUZA::onWskDisconnected);
    connect(wsk, &QTcpSocket::errorOccurred, this, &RadarUZA::onWskError);
    connect(wskConfig, &QTcpSocket::errorOccurred, this, &RadarUZA::onWskConfigError);
}

RadarUZA::~RadarUZA()
{
    // Closing at destruction raises nothing.
    wsk->disconnect(this);
    wskConfig->disconnect(this);
    wsk->abort();
    wskConfig->abort();
}

bool RadarUZA::isConnected() const
{
    return wsk->state() == QAbstractSocket::ConnectedState;
}

QString RadarUZA::getLibStatus(qint32 StatutProfile) const
{
    return AcdText::libStatusName(StatutProfile);
}

QString RadarUZA::tabToString(QByteArrayView tabB, std::optional<qsizetype> iBegin, std::optional<qsizetype> iEnd,
                              bool* ok) const
{
    return AcdText::tabToString(tabB, iBegin, iEnd, ok);
}

void RadarUZA::ReadProperties(const PropertyBag& bag)
{
    setTimeOut(readInt(bag, kTimeOut, kTimeOutDefault));
    setAgentExtension(readText(bag, kAgentExtension, QString()));
    setPortAddress(readInt(bag, kPortAddress, kPortAddressWhenMissing));
    setServerName(readText(bag, kServerName, kServerNameDefault));
    setFileDebug(readText(bag, kFileDebug, QString()));
}

void RadarUZA::WriteProperties(PropertyBag& bag) const
{
    writeValue(bag, kTimeOut, TimeOut(), kTimeOutDefault);
    writeValue(bag, kAgentExtension, AgentExtension(), QString());
    writeValue(bag, kPortAddress, PortAddress(), kPortAddressNotStored);
    writeValue(bag, kServerName, ServerName(), kServerNameDefault);
    writeValue(bag, kFileDebug, FileDebug(), QString());
}

void RadarUZA::SetLastError(ErrACD code)
{
    m_lastError = code;
    setEventReader(true);
    WriteDebugLog(QStringLiteral("Event - ErrorACD (%1)").arg(toInt(code)));
    emit ErrorACD(code);
}

void RadarUZA::WriteDebugLog(const QString& text) const
{
    DebugLog::append(m_FileDebug, text);
}
