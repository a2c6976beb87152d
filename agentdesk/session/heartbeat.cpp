/*
 * Keeps the server link alive and feeds the live windows. Each clock tick either sends a profile
 * request or, while one is outstanding, measures how late its answer is, showing a late or
 * no-network picture and reopening the link once it is too late. A groups answer clears the
 * outstanding flag and records the delay; every answer stores its profile in the session and
 * refreshes the graphs or queue list when shown. boolAttenteEnCours, tickDemande and
 * delaiDerniereReponse are shared by ticks and answers; afficheGraphs and afficheQueue set the
 * flags that choose the interval and the request.
 */
#include "heartbeat.h"

#include "agentdesk/session/desk.h"
#include "agentdesk/common/frmacd.h"
#include "livewindows.h"
#include "mdlmain.h"
#include "sessionvalues.h"

#include "acdcontrol/radaruza.h"

#include "platform/twips.h"

#include <QTimer>

// ---------------------------------------------------------------------------
// The real clock

TimerHeartbeatClock::TimerHeartbeatClock(QObject* parent)
    : m_timer(new QTimer(parent))
    , m_ownsTimer(parent == nullptr)
{
    m_timer->setObjectName(QStringLiteral("tmrGroupsProfile"));
    m_timer->setInterval(Heartbeat::kIntervalle);
    // The lambda captures this and lives as long as the timer, which may outlive this clock when
    // it has a parent.
    QObject::connect(m_timer, &QTimer::timeout, m_timer, [this] { fire(); });
    m_elapsed.start();
}

TimerHeartbeatClock::~TimerHeartbeatClock()
{
    // A parented timer stays alive, so only its connection to this clock is cut.
    if (m_ownsTimer)
        delete m_timer;
    else
        QObject::disconnect(m_timer, nullptr, m_timer, nullptr);
}

qint64 TimerHeartbeatClock::tickCount() const
{
    return m_elapsed.elapsed();
}

void TimerHeartbeatClock::start(int intervalMs)
{
    m_timer->start(intervalMs);
}

void TimerHeartbeatClock::stop()
{
    m_timer->stop();
}

bool TimerHeartbeatClock::isActive() const
{
    return m_timer->isActive();
}

int TimerHeartbeatClock::interval() const
{
    return m_timer->interval();
}

// ---------------------------------------------------------------------------

Heartbeat::Heartbeat(Desk& desk, std::function<RadarUZA&()> control)
    : m_desk(desk)
    , m_control(std::move(control))
{
}

Heartbeat::~Heartbeat() = default;

RadarUZA& Heartbeat::control()
{
    return m_control ? m_control() : m_desk.host.RadarUZA();
}

void Heartbeat::setClock(std::unique_ptr<HeartbeatClock> clock)
{
    // A null clock gives the real timer clock; the handler is set on whichever clock is kept.
    m_clock = clock ? std::move(clock) : std::make_unique<TimerHeartbeatClock>();
    m_clock->setHandler([this] { tmrGroupsProfile_Timer(); });
}

HeartbeatClock& Heartbeat::clock()
{
    // The real clock is created on first use when none was set.
    if (!m_clock)
        setClock(nullptr);
    return *m_clock;
}

int Heartbeat::intervalle() const
{
    // When both windows are shown the queue interval wins.
    if (m_desk.session.boolQueueAffichee)
        return kIntervalleQueue;
    if (m_desk.session.boolGraphAffiche)
        return kIntervalleGraph;
    return kIntervalle;
}

void Heartbeat::stop()
{
    clock().stop();
}

void Heartbeat::setReseau(Reseau picture, const QString& toolTip)
{
    // The changed hook runs only when the picture or tooltip really changes.
    if (imgReseau == picture && imgReseauToolTip == toolTip)
        return;
    imgReseau = picture;
    imgReseauToolTip = toolTip;
    runHook(changed);
}

bool Heartbeat::reconnecte()
{
    // a. The indicator, and the tray icon red.
    m_desk.session.boolConnecte = false;
    setReseau(Reseau::PasDeReseau, m_desk.files.getTexte(QStringLiteral("lblNoReseau"), QStringLiteral("TAV_8")));
    runHook(lienPerdu);
    // c. The agent link alone is opened again, for the same extension: no
    // log-on. Its failures only leave the link down.
    control().Disconnect();
    const bool connected = connectTAV ? connectTAV(m_desk.session.adresseServeur, m_desk.session.numPoste)
                                      : m_desk.host.ConnectTAV(m_desk.session.adresseServeur, m_desk.session.numPoste);
    m_desk.files.Err.clear();
    if (!connected)
        return false; // d. the request stays outstanding: the next tick tries again
    // e.
    boolAttenteEnCours = false;
    m_desk.files.ecritDebug(QStringLiteral("RE CONNEXION ") + m_desk.session.adresseServeur);
    // What the bar shows dates from before the loss (a call that died with
    // the old server may still be ringing there): the agent's state as the
    // server now knows it, read once, is applied as a state change is.
    runHook(lienRetabli);
    return true;
}

void Heartbeat::tmrGroupsProfile_Timer()
{
    // A tick arriving while one is still running is dropped.
    if (m_inTick)
        return;
    m_inTick = true;
    HeartbeatClock& c = clock();

    // 1. Stopped during the tick, started again at its end.
    const int interval = intervalle();
    c.stop();

    bool linkUp = true;
    if (boolAttenteEnCours) {
        // 2. How late the answer is, in whole seconds (halves to even).
        const qint64 s = Twips::roundHalfEven(static_cast<double>(c.tickCount() - tickDemande) / 1000.0);
        if (s <= kRetard) {
            if (imgReseau != Reseau::Aucun)
                setReseau(Reseau::Aucun, QString());
        } else if (s <= kPerdu) {
            // The tooltip already shown is kept.
            setReseau(Reseau::Retard, imgReseauToolTip);
        } else {
            // 4. The link is lost.
            linkUp = reconnecte();
        }
    } else {
        // The last answer came in time: a late-answer picture goes.
        if (imgReseau == Reseau::Retard && delaiDerniereReponse >= 0
            && Twips::roundHalfEven(static_cast<double>(delaiDerniereReponse) / 1000.0) <= kRetard)
            setReseau(Reseau::Aucun, QString());
        // 3. A new request.
        boolAttenteEnCours = true;
        // The reference for measuring how late the answer is.
        tickDemande = c.tickCount();
        if (m_desk.session.boolQueueAffichee)
            control().GetGroupsQueueProfile(m_desk.session.numAgent);
        else
            control().GetGroupsProfile(m_desk.session.numAgent, m_desk.session.profilGroupes, true);
    }

    // 5. The link is up.
    if (linkUp) {
        // Also reached when an answer is only late, not lost.
        m_desk.session.boolConnecte = true;
        if (imgReseau == Reseau::PasDeReseau)
            setReseau(Reseau::Aucun, QString());
    }
    c.start(interval);
    m_desk.files.logErreur(QStringLiteral("frmMain.tmrGroupsProfile_Timer"));
    m_inTick = false;
}

// ---------------------------------------------------------------------------
// Answers

void Heartbeat::EGetGroupsProfile(const SGroupsProfile& GroupsProfile)
{
    if (boolAttenteEnCours)
        delaiDerniereReponse = clock().tickCount() - tickDemande;
    boolAttenteEnCours = false;
    m_desk.session.profilGroupes = GroupsProfile;
    if (m_desk.session.boolGraphAffiche)
        runHook(m_desk.live.verifEtatsGraph);
    m_desk.files.logErreur(QStringLiteral("frmMain.EGetGroupsProfile"));
}

void Heartbeat::EGetQueueProfile(const SQueueProfile& QueueProfile)
{
    // A queue answer alone leaves the outstanding flag and delay untouched.
    m_desk.session.profilQueue = QueueProfile;
    if (m_desk.session.boolQueueAffichee)
        runHook(m_desk.live.refreshListeQueue, false);
    m_desk.files.logErreur(QStringLiteral("frmMain.EGetQueueProfile"));
}

void Heartbeat::EGetGroupsProfileQueue(const SGroupsProfile& GroupsProfile, const SQueueProfile& QueueProfile)
{
    // Groups first, so the flag is cleared and the graphs redrawn before the queue list.
    EGetGroupsProfile(GroupsProfile);
    EGetQueueProfile(QueueProfile);
}

// ---------------------------------------------------------------------------
// The live windows

void Heartbeat::afficheGraphs()
{
    LiveWindows& w = m_desk.live;
    if (!m_desk.session.paramAgent.boolShowStat) {
        if (m_desk.session.boolGraphAffiche) {
            runHook(w.graph.unload);
            // Cleared so that intervalle no longer picks the graph interval.
            m_desk.session.boolGraphAffiche = false;
        }
    } else {
        // Load and topmost are run again even when the window is already shown.
        runHook(w.graph.load);
        runHook(w.graph.setTopmost, m_desk.session.paramAgent.boolTjsVisible);
        runHook(w.afficheGraphiques);
        m_desk.session.boolGraphAffiche = true;
    }
    m_desk.files.logErreur(QStringLiteral("frmMain.afficheGraphs"));
}

void Heartbeat::afficheQueue()
{
    LiveWindows& w = m_desk.live;
    if (!m_desk.session.paramAgent.boolShowQueue) {
        if (m_desk.session.boolQueueAffichee) {
            runHook(w.queue.unload);
            // Cleared so that the tick asks for the groups profile again.
            m_desk.session.boolQueueAffichee = false;
        }
    } else {
        runHook(w.queue.load);
        runHook(w.queue.setTopmost, m_desk.session.paramAgent.boolTjsVisible);
        runHook(w.afficheListeQueue);
        m_desk.session.boolQueueAffichee = true;
    }
    m_desk.files.logErreur(QStringLiteral("frmMain.afficheQueue"));
}
