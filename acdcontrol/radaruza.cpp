// The control frame: creation, properties and their stored form, the
// last-error mechanism, the debug log and the text helpers.

#include "radaruza.h"
#include "radaruza_p.h"

#include "acdcontrol/acdtext.h"
#include "acdcontrol/debuglog.h"
#include "acdcontrol/propertybag.h"

namespace {

const QString kTimeOut = QStringLiteral("TimeOut");
const QString kAgentExtension = QStringLiteral("AgentExtension");
const QString kPortAddress = QStringLiteral("PortAddress");
const QString kServerName = QStringLiteral("ServerName");
const QString kFileDebug = QStringLiteral("FileDebug");

constexpr qint32 kTimeOutDefault = 10;
// A missing PortAddress reads as 20772, but saving treats 0 as the default. A port of 0 is removed
// from the bag and comes back as 20772 on the next load, while 20772 itself is stored.
constexpr qint32 kPortAddressWhenMissing = 20772;
constexpr qint32 kPortAddressNotStored = 0;
const QString kServerNameDefault = QStringLiteral("x.x.x.x");

// A stored value that does not convert to a number also gives whenMissing: a TimeOut stored as
// "abc" loads as 10.
qint32 readInt(const PropertyBag& bag, const QString& key, qint32 whenMissing)
{
    const auto v = bag.readValue(key);
    if (!v)
        return whenMissing;
    bool ok = false;
    const qint32 value = v->toInt(&ok);
    return ok ? value : whenMissing;
}

// Any stored value is taken as text, with no fallback for another type.
QString readText(const PropertyBag& bag, const QString& key, const QString& whenMissing)
{
    const auto v = bag.readValue(key);
    return v ? v->toString() : whenMissing;
}

// A value equal to its default removes the key instead of storing it, so the bag holds only values
// that differ from their defaults.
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
    , wsk(std::make_unique<AgentChannel>(*this))
    , wskConfig(std::make_unique<SessionChannel>(this))
{
}

// The channels close their sockets without raising anything.
RadarUZA::~RadarUZA() = default;

// Both link queries ask the main channel; wskConfig plays no part in them.
bool RadarUZA::isConnected() const
{
    return wsk->isConnected();
}

RadarUZA::LinkState RadarUZA::linkState() const
{
    return wsk->state();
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
    wsk->setEventReader(true);
    WriteDebugLog(QStringLiteral("Event - ErrorACD (%1)").arg(toInt(code)));
    emit ErrorACD(code);
}

void RadarUZA::WriteDebugLog(const QString& text) const
{
    // Every line goes to the file named by FileDebug at the time of the call.
    DebugLog::append(m_FileDebug, text);
}
