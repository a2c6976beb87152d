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

// "[section] key" reads as "section.key", so that a test sees which text went where.
inline QString keyText(const QString& section, const QString& key)
{
    return section + QLatin1Char('.') + key;
}

// French formats: hour labels "08:00", short dates "dd/MM/yyyy".
struct FrenchFormats {
    FrenchFormats()
    {
        RegionalFormats f = RegionalFormats::of(QLocale(QLocale::French, QLocale::France));
        f.longTimeFormat = QStringLiteral("HH:mm:ss");
        Regional::setCurrent(f);
    }
    ~FrenchFormats() { Regional::setCurrent(std::nullopt); }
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
