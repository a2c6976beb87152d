#pragma once
// The print scheduler's schedule: today's print jobs of both kinds, read
// from the automatic-printing store, in time order; every tick of Timer1
// starts the first job when its time has come and waits for its print
// program to end. It holds no widget: the window shows its display list and
// forwards the tray and the closing to it.
//
// The clock and the start of the print program are passed in, so that a
// test plays a whole day in a few calls.

#include "statmanager/common/autoprintstore.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

// One item of a kind's job list (List1 for groups, List2 for agents).
struct SchedulerJob {
    AutoPrint::Kind kind = AutoPrint::Kind::Groups;
    QString name; // the Job value's name: slot, "-", "$IP$" and the server
    QString data; // the Job value's data: time, blank, reference, "[", job text

    // The list's item: the data followed by the name from its first "$IP$" on.
    QString item() const;
    // The number read from the item's first four characters (0830 gives 830).
    int time() const;
    bool operator==(const SchedulerJob&) const = default;
};

// One entry of the run list (List3): the item's characters before its first
// "[" (time, blank, reference) and after it (the job text as the item holds
// it), kept apart, so that a reference holding "=" never cuts the job text.
struct RunEntry {
    SchedulerJob job;
    QString head;
    QString jobText;

    // The entry as one text, head "=" job text: the run list's order.
    QString joined() const { return head + QLatin1Char('=') + jobText; }
    // The print program's one argument: the job text without its leading blanks.
    QString launchText() const;
};

// One line of the display list (List4); a checked line is a started job.
struct DisplayLine {
    QString text;
    bool checked = false;
    bool operator==(const DisplayLine&) const = default;
};

// hours × 100 + minutes, the form every time of the schedule is compared in.
int hourMinuteNumber(const QTime& time);

class PrintSchedule : public QObject {
    Q_OBJECT
public:
    using Clock = std::function<QDateTime()>;
    // Starts the print program with one job text and returns once it has
    // ended or could not be started.
    using Launcher = std::function<void(const QString& jobText)>;

    static constexpr int kTickMs = 10000;

    PrintSchedule(Clock clock, Launcher launcher, QObject* parent = nullptr);

    // Start-up: both kinds loaded, groups first, then Timer1 started.
    void start();

    // What one tick did.
    enum class Tick {
        Ended,    // "Val_Imp" reads "True" for neither kind: the program ends
        Cleared,  // 00:46 to 00:58: every list emptied
        Reloaded, // 01:00: both kinds reloaded
        Waited,   // no job due
        Started,  // the first job's print program ran
    };
    Tick Timer1_Timer();

    // Reloads one kind ("Modification" written "False" first) and rebuilds
    // the run and display lists.
    void chargerJobsGroupes();
    void chargerJobsAgents();
    // Reloads each kind whose "Modification" reads "True".
    void verifierModifications();
    // Rebuilds the run and display lists from both job lists; started count 0.
    void construireListes();

    const QList<SchedulerJob>& jobList(AutoPrint::Kind kind) const;
    const QList<RunEntry>& runList() const { return m_run; }
    const QList<DisplayLine>& displayList() const { return m_display; }
    int startedCount() const { return m_started; }
    QTimer& timer1() { return m_timer; }

signals:
    // The display list was rebuilt, emptied or had a line checked.
    void displayChanged();
    // A tick found automatic printing allowed for neither kind.
    void printingStopped();

private:
    // A job the scheduler started today: its kind, Job value name and time.
    struct StartedJob {
        AutoPrint::Kind kind;
        QString name;
        int time;
        bool operator==(const StartedJob&) const = default;
    };

    void charger(AutoPrint::Kind kind, const QList<SchedulerJob>& waiting);
    void lireJobs(AutoPrint::Kind kind, const QList<SchedulerJob>& waiting);
    void retirerJobsPasses(QList<SchedulerJob>& list, const QList<SchedulerJob>& waiting) const;
    QList<SchedulerJob>& list(AutoPrint::Kind kind);
    bool startedToday(const SchedulerJob& job) const;
    void forgetOtherDays(const QDate& today);
    int now() const;

    Clock m_clock;
    Launcher m_launcher;
    QTimer m_timer;
    bool m_timerWanted = false;
    QList<SchedulerJob> m_groups; // List1
    QList<SchedulerJob> m_agents; // List2
    QList<RunEntry> m_run;        // List3
    QList<DisplayLine> m_display; // List4
    qint32 m_started = 0;
    QList<StartedJob> m_startedToday;
    QDate m_startedDay;
};
