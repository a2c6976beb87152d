/*
 * Hosts the program's one RadarUZA: the constructor tracks the connection state from its events;
 * ConnectTAV sets server, ports and extension, connects, then pumps the message loop until that
 * state leaves 0 or the wait ends.
 */
#include "frmacd.h"

#include "platform/messageloop.h"

frmACD::frmACD(const ProgramFiles& files, QObject* parent)
    : QObject(parent)
    , m_files(files)
    , m_control(new ::RadarUZA(this))
{
    setObjectName(QStringLiteral("frmACD"));
    // The stored host window holds these two properties.
    m_control->setPortAddress(kDefaultAgentPort);
    m_control->setServerName(QString());

    ::RadarUZA* c = m_control;
    // The connection state. LogonAccepted and LogonRejected are not handled.
    connect(c, &::RadarUZA::Connected, this, [this] { etatConnectACD = 1; });
    connect(c, &::RadarUZA::Disconnected, this, [this] { etatConnectACD = 2; });
    // An error ends only an attempt still open, and only when it is a real error; an established
    // state stays.
    connect(c, &::RadarUZA::ErrorACD, this, [this](ErrACD NumError) {
        if (etatConnectACD == 0 && NumError != ErrACD::NO_ERROR)
            etatConnectACD = 2;
    });
}

frmACD::~frmACD() = default;

void frmACD::stopForwarding()
{
    for (const QMetaObject::Connection& c : std::as_const(m_forwarding))
        disconnect(c);
    m_forwarding.clear();
}

qint32 frmACD::agentPort() const
{
    return m_files.portSetting(QStringLiteral("VS_port"), kDefaultAgentPort);
}

qint32 frmACD::sessionPort() const
{
    return m_files.portSetting(QStringLiteral("VS_session_port"), ::RadarUZA::DefaultSessionPort);
}

bool frmACD::ConnectTAV(const QString& serveurACD, const QString& Extension)
{
    // Reset before Connect, so the outcome of an earlier attempt is not read as this one's.
    etatConnectACD = 0;
    m_control->setServerName(serveurACD);
    m_control->setPortAddress(agentPort());
    m_control->setSessionPort(sessionPort());
    m_control->setAgentExtension(Extension);
    // The outcome is usually known when Connect returns; otherwise wait for
    // it, letting events and timers run meanwhile.
    m_control->Connect();
    MessageLoop::PumpUntil([this] { return etatConnectACD != 0; }, m_connectWaitMs);
    // A wait that ends with the state still 0 counts as a failure.
    return etatConnectACD == 1;
}

bool frmACD::ConnectACD(const QString& serveurACD, S_ACD& InfosACD)
{
    m_control->GetInfosACD(serveurACD, InfosACD);
    return InfosACD.Statut == ErrACD::NO_ERROR;
}
