/*
 * Hosts the program's single RadarUZA control, keeps a connection state from its Connected,
 * Disconnected and ErrorACD signals, and relays its call and profile signals to the main bar
 * through forward. ConnectTAV resets the state to 0, configures server, ports and extension, calls
 * Connect, then pumps the message loop until a signal moves the state off 0 or the wait runs out.
 * Port values come from [VOICE_SERVER] in the ini file through portSetting, falling back to
 * compiled defaults. ConnectACD is a separate synchronous query whose outcome is read from the
 * returned record, not from the connection state.
 */
#include "frmacd.h"

#include "mainbarevents.h"
#include "mdlmain.h"

#include "platform/messageloop.h"

frmACD& frmACD::instance()
{
    // The function-local static is initialised once, on the first call; C++ guarantees that
    // initialisation runs once even if threads race.
    static frmACD* host = new frmACD; // lives until the process ends
    return *host;
}

frmACD::frmACD(QObject* parent)
    : QObject(parent)
    , m_control(new ::RadarUZA(this))
{
    setObjectName(QStringLiteral("frmACD"));
    // The stored host window holds these two properties.
    m_control->setPortAddress(kDefaultAgentPort);
    m_control->setServerName(QString());

    ::RadarUZA* c = m_control;
    // The connection state.
    connect(c, &::RadarUZA::Connected, this, [this] { etatConnectACD = 1; });
    connect(c, &::RadarUZA::Disconnected, this, [this] { etatConnectACD = 2; });
    // An error counts as a failure only while an attempt is pending (state 0): after Connected or
    // Disconnected, later errors leave the state alone, and NO_ERROR never changes it.
    connect(c, &::RadarUZA::ErrorACD, this, [this](ErrACD NumError) {
        if (etatConnectACD == 0 && NumError != ErrACD::NO_ERROR)
            etatConnectACD = 2;
    });
    // The call and profile events, to the main bar's methods of the same
    // names. LogonAccepted and LogonRejected are not handled.
    connect(c, &::RadarUZA::LogoffAccepted, this, [this] {
        // Log-offs are dropped while boolLogoffsAttendus is set, so they never reach the main bar
        // then.
        if (!boolLogoffsAttendus)
            forward([](MainBarEvents& m) { m.LogoffAccepted(); });
    });
    connect(c, &::RadarUZA::CSTAMakeCall, this, [this](const QString& Statut, qint32 Cause) {
        // The inner lambda captures the signal arguments by reference; forward calls it before the
        // outer lambda returns.
        forward([&](MainBarEvents& m) { m.CSTAMakeCall(Statut, Cause); });
    });
    connect(c, &::RadarUZA::AgentProfileChanged, this, [this](qint32 AgentId, const SAgentProfile& AgentProfile) {
        forward([&](MainBarEvents& m) { m.AgentProfileChanged(AgentId, AgentProfile); });
    });
    connect(c, &::RadarUZA::EGetGroupsProfile, this, [this](const SGroupsProfile& GroupsProfile) {
        forward([&](MainBarEvents& m) { m.EGetGroupsProfile(GroupsProfile); });
    });
    connect(c, &::RadarUZA::EGetQueueProfile, this, [this](const SQueueProfile& QueueProfile) {
        forward([&](MainBarEvents& m) { m.EGetQueueProfile(QueueProfile); });
    });
    connect(c, &::RadarUZA::EGetGroupsProfileQueue, this,
            [this](const SGroupsProfile& GroupsProfile, const SQueueProfile& QueueProfile) {
                forward([&](MainBarEvents& m) { m.EGetGroupsProfileQueue(GroupsProfile, QueueProfile); });
            });
    connect(c, &::RadarUZA::EPickUpQueue, this, [this](ErrACD NumError) {
        forward([&](MainBarEvents& m) { m.EPickUpQueue(NumError); });
    });
    connect(c, &::RadarUZA::ESelectAgentStatut, this, [this](ErrACD NumError) {
        forward([&](MainBarEvents& m) { m.ESelectAgentStatut(NumError); });
    });
    connect(c, &::RadarUZA::CustomTicket, this, [this](const QString& CustomTicket) {
        forward([&](MainBarEvents& m) { m.CustomTicket(CustomTicket); });
    });
    connect(c, &::RadarUZA::ACDRingTicket, this, [this](const SRingTicket& RingTicket) {
        forward([&](MainBarEvents& m) { m.ACDRingTicket(RingTicket); });
    });
    connect(c, &::RadarUZA::ACDReleaseTicket, this, [this](const SReleaseTicket& ReleaseTicket) {
        forward([&](MainBarEvents& m) { m.ACDReleaseTicket(ReleaseTicket); });
    });
}

frmACD::~frmACD() = default;

void frmACD::forward(const std::function<void(MainBarEvents&)>& call)
{
    // Two ways to drop an event: no provider function was set, or the provider returns null.
    if (!m_mainBar)
        return;
    if (MainBarEvents* mainBar = m_mainBar())
        call(*mainBar);
}

namespace {

// A port of [VOICE_SERVER] in "tav.ini"; a value that is no port leaves the
// default, and the debug log says which value was found and which is used.
qint32 portSetting(const QString& key, qint32 defaultPort)
{
    // The default is passed as text, so an absent key yields the default string, which then parses
    // cleanly.
    const QString found = litIni(key, QString::number(defaultPort), QStringLiteral("VOICE_SERVER"));
    bool isNumber = false;
    const int port = found.trimmed().toInt(&isNumber);
    // For example " 20800 " trims to 20800 and is used; "abc" fails to parse, and "0" or "70000"
    // fall outside 1..65535, so those three log a debug line and return the default.
    if (isNumber && port > 0 && port <= 65535)
        return port;
    ecritDebug(QStringLiteral("[VOICE_SERVER] ") + key + QStringLiteral(" = \"") + found
               + QStringLiteral("\" is no port: ") + QString::number(defaultPort) + QStringLiteral(" used"));
    return defaultPort;
}

} // namespace

qint32 frmACD::agentPort()
{
    return portSetting(QStringLiteral("VS_port"), kDefaultAgentPort);
}

qint32 frmACD::sessionPort()
{
    return portSetting(QStringLiteral("VS_session_port"), ::RadarUZA::DefaultSessionPort);
}

bool frmACD::ConnectTAV(const QString& serveurACD, const QString& Extension)
{
    // Reset before Connect so a 1 or 2 left from an earlier attempt is not read as this attempt's
    // outcome; signals emitted inside Connect set the state directly.
    etatConnectACD = 0;
    m_control->setServerName(serveurACD);
    m_control->setPortAddress(agentPort());
    m_control->setSessionPort(sessionPort());
    m_control->setAgentExtension(Extension);
    // The outcome is usually known when Connect returns; otherwise wait for
    // it, letting events and timers run meanwhile.
    m_control->Connect();
    // If the wait runs out with no signal, the state stays 0 and ConnectTAV returns false.
    MessageLoop::PumpUntil([this] { return etatConnectACD != 0; }, m_connectWaitMs);
    return etatConnectACD == 1;
}

bool frmACD::ConnectACD(const QString& serveurACD, S_ACD& InfosACD)
{
    // This query does not touch etatConnectACD; the result depends only on the Statut the control
    // wrote into the record.
    m_control->GetInfosACD(serveurACD, InfosACD);
    return InfosACD.Statut == ErrACD::NO_ERROR;
}
