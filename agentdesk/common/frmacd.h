#pragma once
// The hidden host window of the ACD control: the program's one RadarUZA,
// the connection of one extension with a wait for its outcome (ConnectTAV),
// the connection state kept from the control's events, and the call and
// profile events passed straight on to a handler (controlevents.h). Never
// shown. The ports come from the running program's settings file.

#include "agentdesk/common/controlevents.h"
#include "agentdesk/common/programfiles.h"

#include "acdcontrol/radaruza.h"

#include <QList>
#include <QObject>


class frmACD : public QObject {
    Q_OBJECT
public:
    // files: the running program's files, kept by reference.
    explicit frmACD(const ProgramFiles& files, QObject* parent = nullptr);
    ~frmACD() override;

    // The control, for every request of the program.
    ::RadarUZA& RadarUZA() { return *m_control; }

    // Connects the control to serveurACD for Extension on the agent port
    // ([VOICE_SERVER] VS_port of the settings, 20772 by default) and waits up
    // to 15000 ms for the outcome; true when the control reported Connected.
    // The control's session port is set from the settings too (sessionPort).
    bool ConnectTAV(const QString& serveurACD, const QString& Extension);

    // Fills InfosACD with the server picture (GetInfosACD); true when its
    // Statut is NO_ERROR. The record is the caller's in every case.
    bool ConnectACD(const QString& serveurACD, S_ACD& InfosACD);

    // The connection state as the events report it: 0 an attempt under way,
    // 1 connected, 2 disconnected or failed. Only ConnectTAV reads it.
    qint32 etatConnectACD = 0;

    // From now on the call and profile events go straight to handler's
    // methods of the same names (and to nobody else's); handler must outlive
    // the forwarding.
    template <class Handler>
    void forwardTo(Handler& handler);
    // The events go nowhere.
    void stopForwarding();

    // How long ConnectTAV waits for an outcome (15000 ms).
    void setConnectWait(int ms) { m_connectWaitMs = ms; }

    // The agent port of ConnectTAV (VS_port of the settings' port section)
    // when the settings name none.
    static constexpr qint32 kDefaultAgentPort = 20772;
    qint32 agentPort() const;
    // The session port ConnectTAV gives the control: VS_session_port of the
    // settings' port section, 32000 when absent.
    qint32 sessionPort() const;

    // While set, LogoffAccepted is not passed on: the log-on sequence's own
    // log-offs are expected and must not end the program.
    bool boolLogoffsAttendus = false;

signals:
    // An event has been passed on (and its handler has returned).
    void eventForwarded();

private:
    template <class Handler, class Method, class... Args>
    QMetaObject::Connection forwardOne(void (::RadarUZA::*signal)(Args...), Handler& handler, Method method);

    const ProgramFiles& m_files;
    ::RadarUZA* m_control = nullptr;
    QList<QMetaObject::Connection> m_forwarding;
    int m_connectWaitMs = 15000;
};

template <class Handler>
void frmACD::forwardTo(Handler& handler)
{
    stopForwarding();
    forEachControlEvent<Handler>([&](auto signal, auto method) {
        m_forwarding << forwardOne(signal, handler, method);
    });
}

template <class Handler, class Method, class... Args>
QMetaObject::Connection frmACD::forwardOne(void (::RadarUZA::*signal)(Args...), Handler& handler, Method method)
{
    return connect(m_control, signal, this, [this, signal, &handler, method](Args... args) {
        if constexpr (sizeof...(Args) == 0) {
            if (signal == &::RadarUZA::LogoffAccepted && boolLogoffsAttendus)
                return;
        }
        (handler.*method)(args...);
        emit eventForwarded();
    });
}
