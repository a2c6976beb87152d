#pragma once
// The main bar's heartbeat. The agent link carries nothing while the agent
// waits, so the bar asks the server for the profile of the agent's groups
// (with the waiting calls when that window is open) every 12000 ms, 8000 ms
// with the graphs shown, 2000 ms with the waiting calls shown; it watches how
// long the answer is outstanding: late (16 to 30 s) shows a warning picture,
// beyond 30 s the link is taken for lost, the tray icon turns red, and the
// agent link is closed and opened again at every tick until it comes back,
// without a new log-on. The answers are kept for the live windows, which the
// heartbeat also opens and closes after the agent's preferences.
//
// Plain class: the time and the timer come from a HeartbeatClock, so that a
// test drives its own clock.

#include "acdcontrol/groupsprofile.h"
#include "acdcontrol/queueprofile.h"

#include <QElapsedTimer>
#include <QString>

#include <functional>
#include <memory>

class Desk;
class QObject;
class QTimer;
class RadarUZA;

// The heartbeat's time: the system's millisecond tick count and the timer
// that runs the next tick.
class HeartbeatClock {
public:
    virtual ~HeartbeatClock() = default;
    virtual qint64 tickCount() const = 0;
    // Runs the handler every intervalMs from now on (a running timer starts
    // over).
    virtual void start(int intervalMs) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
    virtual int interval() const = 0;
    // What the timer runs.
    void setHandler(std::function<void()> handler) { m_handler = std::move(handler); }

protected:
    void fire()
    {
        if (m_handler)
            m_handler();
    }

private:
    std::function<void()> m_handler;
};

// The real clock: a monotonic tick count and a user-interface timer named
// "tmrGroupsProfile", child of parent.
class TimerHeartbeatClock : public HeartbeatClock {
public:
    explicit TimerHeartbeatClock(QObject* parent = nullptr);
    ~TimerHeartbeatClock() override;
    qint64 tickCount() const override;
    void start(int intervalMs) override;
    void stop() override;
    bool isActive() const override;
    int interval() const override;
    QTimer* timer() const { return m_timer; }

private:
    QTimer* m_timer;
    bool m_ownsTimer;
    QElapsedTimer m_elapsed;
};

class Heartbeat {
public:
    // The network indicator imgReseau: blank, the late-answer picture imgR(1)
    // or the no-network picture imgR(0).
    enum class Reseau { Aucun, Retard, PasDeReseau };

    // control: the control the requests go to (the host window's by default).
    explicit Heartbeat(Desk& desk, std::function<RadarUZA&()> control = {});
    ~Heartbeat();

    // The clock to use from now on (nullptr: a timer of its own).
    void setClock(std::unique_ptr<HeartbeatClock> clock);
    HeartbeatClock& clock();

    // Opens the agent link again for the extension (the host window's
    // ConnectTAV by default): true when connected.
    std::function<bool(const QString& serveurACD, const QString& Extension)> connectTAV;
    // The link is lost: the tray icon turns red when it was green.
    std::function<void()> lienPerdu;
    // The link came back after a loss: the bar asks the server for the
    // agent's state.
    std::function<void()> lienRetabli;
    // The indicator changed: the bar repaints it.
    std::function<void()> changed;

    // The timer's handler; also run once at the bar's opening and by the
    // preferences window when it is cancelled. A tick that runs while
    // another one waits (reconnecting pumps the message loop) does nothing.
    void tmrGroupsProfile_Timer();
    // Stops the ticks (the preferences window while it is open); the next
    // tmrGroupsProfile_Timer starts them again.
    void stop();
    // The interval after the windows shown: 2000, 8000 or 12000 ms.
    int intervalle() const;

    // The answers, passed on by the host window.
    void EGetGroupsProfile(const SGroupsProfile& GroupsProfile);
    void EGetQueueProfile(const SQueueProfile& QueueProfile);
    void EGetGroupsProfileQueue(const SGroupsProfile& GroupsProfile, const SQueueProfile& QueueProfile);

    // Opens or closes the graphs window and the waiting-calls window after
    // paramAgent.boolShowStat and paramAgent.boolShowQueue.
    void afficheGraphs();
    void afficheQueue();

    // A profile request is outstanding since tickDemande (the clock's tick
    // count). The waiting-calls window clears the flag after a pick-up's
    // question.
    bool boolAttenteEnCours = false;
    qint64 tickDemande = 0;
    // imgReseau and its tool tip.
    Reseau imgReseau = Reseau::Aucun;
    QString imgReseauToolTip;
    // How long the last answer took (ms), -1 before any: a tick that finds
    // no request outstanding clears the late-answer picture when that
    // answer came in time, so that the warning does not outlast the delay.
    qint64 delaiDerniereReponse = -1;

    // Limits, in whole seconds of an outstanding request.
    static constexpr int kRetard = 15;  // beyond: the late-answer picture
    static constexpr int kPerdu = 30;   // beyond: the link is lost
    static constexpr int kIntervalle = 12000;
    static constexpr int kIntervalleGraph = 8000;
    static constexpr int kIntervalleQueue = 2000;

private:
    RadarUZA& control();
    void setReseau(Reseau picture, const QString& toolTip);
    // The link is lost: true when it came back.
    bool reconnecte();

    Desk& m_desk;
    std::function<RadarUZA&()> m_control;
    std::unique_ptr<HeartbeatClock> m_clock;
    bool m_inTick = false;
};
