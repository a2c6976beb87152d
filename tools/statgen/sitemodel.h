#pragma once
// The simulated call-centre site behind the sample data: its agents, groups,
// applications and qualification codes, and the calls of one day, from
// which every day file is written (the calls day file lists the calls, the
// line samples show the lines they held, the day statistics and
// qualification files count them). One seed gives one site; a seed and a
// date give one day, whatever range the day is generated in.

#include "tools/statgen/dayscenario.h"
#include "tools/statgen/daywriters.h"

#include <QDate>
#include <QList>
#include <QString>

#include <array>
#include <vector>

namespace StatGen {

struct Application {
    int number = 0;
    QString heading;
    QString ddi;
    int group = 1;
};

struct Site {
    quint64 seed = 0;
    int agents = 0; // agents 1 to agents work; the others have no name and no figures
    int groups = 0; // groups 1 to groups take calls
    std::array<QString, DayScenario::agents> names;
    std::array<quint8, DayScenario::agents> agentGroups{}; // bit g − 1 set: the agent serves group g
    std::array<int, DayScenario::agents> shiftStart{};      // hour the agent starts
    std::array<int, DayScenario::agents> shiftEnd{};        // hour the agent stops (exclusive)
    QList<Application> applications;
    DayWriters::QualifTable qualif;
    QString address; // the server's identity, as "ifconfig.txt" gives it
};

inline constexpr int defaultAgents = 12;
inline constexpr int defaultCallsPerDay = 600;

// The site of a seed. agents (1 to 32) agents have names and work; codes,
// when not empty, are the qualification codes of entries 1 on (−1 an entry
// without a code); the entries after them get −1.
Site makeSite(quint64 seed, int agents = defaultAgents, const QList<qint16>& codes = {});

struct SiteDay {
    QDate date;
    QList<DayWriters::CallRecord> calls;          // in time order
    std::vector<DayWriters::MinuteSample> samples; // the day's 1440 minutes
    DayScenario stats;
};

// The day's calls, about callsPerDay on a weekday (a third on Saturdays, a
// tenth on Sundays), and what they left in every day file.
SiteDay makeDay(const Site& site, const QDate& date, int callsPerDay = defaultCallsPerDay);

} // namespace StatGen
