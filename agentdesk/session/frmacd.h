#pragma once
// The hidden host window of the ACD control: the program's one RadarUZA,
// the connection of one extension with a wait for its outcome (ConnectTAV),
// the connection state kept from the control's events, and the call and
// profile events passed on to the main bar. Never shown.

#include "acdcontrol/radaruza.h"

#include <QObject>

#include <functional>

class MainBarEvents;

class frmACD : public QObject {
    Q_OBJECT
public:
    // The program's host window, created at its first use (with its control)
    // and kept until the program ends.
    static frmACD& instance();

    explicit frmACD(QObject* parent = nullptr);
    ~frmACD() override;

    // The control, for every request of the desktop.
    ::RadarUZA& RadarUZA() { return *m_control; }

    // Connects the control to serveurACD for Extension on the agent port
    // ([VOICE_SERVER] VS_port of "tav.ini", 20772 by default) and waits up
    // to 15000 ms for the outcome; true when the control reported Connected.
    // The control's session port is set from "tav.ini" too (sessionPort).
    bool ConnectTAV(const QString& serveurACD, const QString& Extension);

    // Fills InfosACD with the server picture (GetInfosACD); true when its
    // Statut is NO_ERROR. The record is the caller's in every case.
    bool ConnectACD(const QString& serveurACD, S_ACD& InfosACD);

    // The connection state as the events report it: 0 an attempt under way,
    // 1 connected, 2 disconnected or failed. Only ConnectTAV reads it.
    qint32 etatConnectACD = 0;

    // The main bar that the call and profile events go to; the function
    // returns it, creating it at its first reference. Empty: nobody.
    void setMainBar(std::function<MainBarEvents*()> mainBar) { m_mainBar = std::move(mainBar); }

    // How long ConnectTAV waits for an outcome (15000 ms).
    void setConnectWait(int ms) { m_connectWaitMs = ms; }

    // The agent port of ConnectTAV when "tav.ini" names none.
    static constexpr qint32 kDefaultAgentPort = 20772;
    static qint32 agentPort();
    // The session port ConnectTAV gives the control: [VOICE_SERVER]
    // VS_session_port of "tav.ini", 32000 when absent.
    static qint32 sessionPort();

    // While set, LogoffAccepted does not reach the main bar: the log-on
    // sequence's own log-offs are expected and must not end the program.
    bool boolLogoffsAttendus = false;

private:
    void forward(const std::function<void(MainBarEvents&)>& call);

    ::RadarUZA* m_control = nullptr;
    std::function<MainBarEvents*()> m_mainBar;
    int m_connectWaitMs = 15000;
};
