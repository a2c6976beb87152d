#pragma once
// What the agents viewer's tests share: language texts that name their own
// key, fixed regional formats, and days written as statistics and
// qualification files from known scenarios.

#include "viewers/agents/agentgrids.h"

#include "support/dayindex.h"
#include "support/timetexts.h"
#include "tools/statgen/statwriter.h"

#include "testenv.h"

#include <QDate>
#include <QDir>
#include <QUuid>
#include <memory>

// "[section] key" reads as "section.key", so that a test sees which text went where.
inline QString keyText(const QString& section, const QString& key)
{
    return section + QLatin1Char('.') + key;
}

// French formats: hour labels "08:00", short dates "dd/MM/yyyy".
struct FrenchFormats {
    std::unique_ptr<Regional::Override> regional;
    FrenchFormats()
    {
        RegionalFormats f = RegionalFormats::of(QLocale(QLocale::French, QLocale::France));
        f.longTimeFormat = QStringLiteral("HH:mm:ss");
        regional = std::make_unique<Regional::Override>(f);
    }
    ~FrenchFormats() { regional.reset(); }
};

// A data folder with "acd_stat" and "acd_qualif", and the day table of the
// days written there.
class DayFolder {
public:
    DayFolder()
        : m_root(TestEnv::root() + QStringLiteral("/days-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
    {
        QDir().mkpath(statFolder());
        QDir().mkpath(qualifFolder());
    }

    QString statFolder() const { return m_root + QStringLiteral("/acd_stat"); }
    QString qualifFolder() const { return m_root + QStringLiteral("/acd_qualif/"); }
    const DayTable& days() const { return m_days; }

    // Writes the day's two files and lists it; gives its long label.
    QString add(const QDate& date, const DayScenario& day)
    {
        const QString key = date.toString(QStringLiteral("yyyy_MM_dd"));
        StatWriter::writeSta(statFolder() + QLatin1Char('/') + key + QStringLiteral(".sta"), day);
        StatWriter::writeQlf(qualifFolder() + key + QStringLiteral(".qlf"), day);
        return list(date);
    }
    // Lists a day without writing its files.
    QString list(const QDate& date)
    {
        const QString longLabel = date.toString(QStringLiteral("dddd d MMMM yyyy"));
        m_days.add(date.toString(QStringLiteral("yyyy_MM_dd")), longLabel, date.toString(QStringLiteral("dd/MM/yyyy")));
        return longLabel;
    }

private:
    QString m_root;
    DayTable m_days;
};

inline constexpr int acdHalfHour = 20; // 10:00 to 10:30
inline constexpr int outHalfHour = 30; // 15:00 to 15:30

// A day whose every value the tests know, scaled by k to tell days apart:
// - agent 1 (group 1): OtherCalls t + 1 in every half hour t; 4k ACD calls at
//   10:00 with 403k seconds of talk and 41k of ringing; 3k calls of
//   qualification entry 2 at 10:00, 95k seconds;
// - agent 2: outgoing calls only, 3k calls of 200k seconds at 15:00;
// - agent 3: 359999 seconds in service, agent 4 360000, at 05:00.
inline DayScenario knownDay(int k = 1)
{
    DayScenario d;
    for (int t = 0; t < DayScenario::halfHours; ++t)
        d.own(t, 1).OtherCalls = t + 1;
    AgentAcdFields& acd = d.acd(acdHalfHour, 1, 1);
    acd.AcdCalls = 4 * k;
    acd.AcdTalkSeconds = 403 * k;
    acd.AcdRingSeconds = 41 * k;
    d.qualif(acdHalfHour, 1, 1, 2) = {3 * k, 95 * k};
    d.own(outHalfHour, 2).OutCalls = 3 * k;
    d.own(outHalfHour, 2).OutSeconds = 200 * k;
    d.own(10, 3).InServiceSeconds = 359999;
    d.own(10, 4).InServiceSeconds = 360000;
    return d;
}
