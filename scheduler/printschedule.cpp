#include "printschedule.h"

#include "statmanager/common/jobtext.h"
#include "support/timetexts.h"

#include "platform/registrysettings.h"

#include <algorithm>

using AutoPrint::Kind;

namespace {

// The number a text starts with, as the programs read times: blanks are
// passed over, digits read until the first other character; 0 when there
// are none.
int leadingNumber(const QString& text)
{
    int value = 0;
    for (const QChar c : text) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t'))
            continue;
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        value = value * 10 + (c.unicode() - '0');
    }
    return value;
}

// The server of a Job value's name: what follows its first "$IP$".
QString serverOf(const QString& name)
{
    const qsizetype marker = name.indexOf(AutoPrint::ServerMarker);
    return marker < 0 ? QString() : name.mid(marker + AutoPrint::ServerMarker.size());
}

// The display line of a run entry: hour label, "  - ", blank and reference,
// "  (", server, ")".
QString displayText(const RunEntry& entry)
{
    const QString item = entry.job.item();
    const QString hour = FormatHourLabel(item.left(2) + QLatin1Char(':') + item.mid(2, 2));
    return hour + QStringLiteral("  - ") + entry.head.mid(4) + QStringLiteral("  (") + serverOf(entry.job.name)
           + QLatin1Char(')');
}

bool contains(const QList<SchedulerJob>& jobs, const SchedulerJob& job)
{
    return std::find(jobs.cbegin(), jobs.cend(), job) != jobs.cend();
}

} // namespace

QString SchedulerJob::item() const
{
    return data + name.mid(name.indexOf(AutoPrint::ServerMarker));
}

int SchedulerJob::time() const
{
    return leadingNumber(data.left(4));
}

QString RunEntry::launchText() const
{
    return AutoPrint::jobText(job.name, job.data).value_or(QString());
}

int hourMinuteNumber(const QTime& time)
{
    return time.hour() * 100 + time.minute();
}

PrintSchedule::PrintSchedule(Clock clock, Launcher launcher, QObject* parent)
    : QObject(parent)
    , m_clock(std::move(clock))
    , m_launcher(std::move(launcher))
{
    m_timer.setInterval(kTickMs);
    connect(&m_timer, &QTimer::timeout, this, [this] { Timer1_Timer(); });
}

void PrintSchedule::start()
{
    forgetOtherDays(m_clock().date());
    chargerJobsGroupes();
    chargerJobsAgents();
    m_started = 0;
    m_timerWanted = true;
    m_timer.start();
}

PrintSchedule::Tick PrintSchedule::Timer1_Timer()
{
    if (!AutoPrint::printingAllowed()) {
        m_timerWanted = false;
        m_timer.stop();
        emit printingStopped();
        return Tick::Ended;
    }
    const QDateTime at = m_clock();
    forgetOtherDays(at.date());
    const int t = hourMinuteNumber(at.time());

    if (t >= 46 && t <= 58) {
        m_groups.clear();
        m_agents.clear();
        m_run.clear();
        m_display.clear();
        emit displayChanged();
        return Tick::Cleared;
    }
    if (t >= 60 && t <= 100) {
        chargerJobsAgents();
        chargerJobsGroupes();
        return Tick::Reloaded;
    }

    verifierModifications();
    m_timer.stop();
    Tick outcome = Tick::Waited;
    if (!m_run.isEmpty() && m_run.first().job.time() <= t) {
        const RunEntry& first = m_run.first();
        // Started, or counted as done when its program cannot start: either
        // way no reload brings it back today.
        m_startedToday.append({first.job.kind, first.job.name, first.job.time()});
        m_launcher(first.launchText());
        m_run.removeFirst();
        if (m_started >= 0 && m_started < m_display.size())
            m_display[m_started].checked = true;
        ++m_started;
        emit displayChanged();
        outcome = Tick::Started;
    }
    if (m_timerWanted)
        m_timer.start();
    return outcome;
}

void PrintSchedule::chargerJobsGroupes()
{
    charger(Kind::Groups, {});
}

void PrintSchedule::chargerJobsAgents()
{
    charger(Kind::Agents, {});
}

void PrintSchedule::verifierModifications()
{
    // A job that fell due while a print ran and still waits here is kept
    // by the reload of its kind, as long as the store holds it unchanged.
    const int t = now();
    for (const Kind kind : {Kind::Groups, Kind::Agents}) {
        if (!AutoPrint::isTrue(AutoPrint::readGeneral(kind, AutoPrint::ModificationKey)))
            continue;
        QList<SchedulerJob> waiting;
        for (const RunEntry& entry : std::as_const(m_run))
            if (entry.job.kind == kind && entry.job.time() <= t)
                waiting.append(entry.job);
        charger(kind, waiting);
    }
}

void PrintSchedule::charger(Kind kind, const QList<SchedulerJob>& waiting)
{
    list(kind).clear();
    SettingsStore::SaveSetting(AutoPrint::applicationName(kind), AutoPrint::GeneralSection,
                               AutoPrint::ModificationKey, AutoPrint::FalseText);
    if (AutoPrint::isTrue(AutoPrint::readGeneral(kind, AutoPrint::ValImpKey)))
        lireJobs(kind, waiting);
    construireListes();
}

void PrintSchedule::lireJobs(Kind kind, const QList<SchedulerJob>& waiting)
{
    const SettingsStore::Pairs values =
        SettingsStore::GetAllSettings(AutoPrint::applicationName(kind), AutoPrint::JobSection);
    if (values.isEmpty())
        return;
    QList<SchedulerJob>& jobs = list(kind);
    for (const auto& [name, data] : values) {
        // A job needs its server, and a time and blank before the "[" of its data.
        if (!name.contains(AutoPrint::ServerMarker) || data.indexOf(QLatin1Char('[')) < 4)
            continue;
        jobs.append({kind, name, data});
    }
    retirerJobsPasses(jobs, waiting);
    std::stable_sort(jobs.begin(), jobs.end(),
                     [](const SchedulerJob& a, const SchedulerJob& b) { return a.item() < b.item(); });
}

void PrintSchedule::retirerJobsPasses(QList<SchedulerJob>& jobs, const QList<SchedulerJob>& waiting) const
{
    if (jobs.isEmpty())
        return;
    const int t = now();
    jobs.removeIf([&](const SchedulerJob& job) { return job.time() < t && !contains(waiting, job); });
}

void PrintSchedule::construireListes()
{
    m_run.clear();
    m_display.clear();
    m_started = 0;
    for (const QList<SchedulerJob>* jobs : {&m_groups, &m_agents}) {
        for (const SchedulerJob& job : *jobs) {
            if (startedToday(job))
                continue;
            const QString item = job.item();
            const qsizetype bracket = item.indexOf(QLatin1Char('['));
            m_run.append({job, item.left(bracket), item.mid(bracket + 1)});
        }
    }
    std::stable_sort(m_run.begin(), m_run.end(),
                     [](const RunEntry& a, const RunEntry& b) { return a.joined() < b.joined(); });
    // Built from the run list in its order, so that the line checked at a
    // start is the started job's whatever the hour labels look like.
    for (const RunEntry& entry : std::as_const(m_run))
        m_display.append({displayText(entry), false});
    emit displayChanged();
}

const QList<SchedulerJob>& PrintSchedule::jobList(Kind kind) const
{
    return kind == Kind::Groups ? m_groups : m_agents;
}

QList<SchedulerJob>& PrintSchedule::list(Kind kind)
{
    return kind == Kind::Groups ? m_groups : m_agents;
}

bool PrintSchedule::startedToday(const SchedulerJob& job) const
{
    const StartedJob key{job.kind, job.name, job.time()};
    return std::find(m_startedToday.cbegin(), m_startedToday.cend(), key) != m_startedToday.cend();
}

void PrintSchedule::forgetOtherDays(const QDate& today)
{
    if (m_startedDay == today)
        return;
    m_startedDay = today;
    m_startedToday.clear();
}

int PrintSchedule::now() const
{
    return hourMinuteNumber(m_clock().time());
}
