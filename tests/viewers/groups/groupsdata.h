#pragma once
// A local data folder of the groups viewer ("trace/acd_stat") with days whose
// group figures the tests know, and the program started on it the way the
// manager starts it.

#include "viewers/groups/groupsstart.h"
#include "viewers/kit/hourrange.h"

#include "platform/regionalformats.h"
#include "platform/registrysettings.h"
#include "tools/statgen/statwriter.h"

#include "testenv.h"

#include <QDate>
#include <QDir>
#include <QUuid>
#include <memory>

class GroupsData {
public:
    GroupsData()
        : m_root(TestEnv::root() + QStringLiteral("/groups-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
    {
        QDir().mkpath(statFolder());
    }

    QString root() const { return m_root; }
    QString statFolder() const { return m_root + QStringLiteral("/trace/acd_stat"); }
    static QString key(const QDate& date) { return date.toString(QStringLiteral("yyyy_MM_dd")); }

    void addDay(const QDate& date, const DayScenario& day) const
    {
        StatWriter::writeSta(statFolder() + QLatin1Char('/') + key(date) + QStringLiteral(".sta"), day);
    }
    // Any file of the day-file folder.
    void addFile(const QString& name, const QByteArray& bytes = QByteArray("x")) const
    {
        TestEnv::writeFile(statFolder() + QLatin1Char('/') + name, bytes);
    }

private:
    QString m_root;
};

inline constexpr int kTenOClock = 20; // the half hour 10:00 to 10:30

// A day of known figures, scaled by k to tell days apart: at 10:00 group g
// (1 to 8) has 10 × g × k incoming calls, of which 8 × g × k are served.
inline DayScenario groupsDay(int k = 1)
{
    DayScenario d;
    for (int g = 1; g <= 8; ++g) {
        GroupFields& f = d.group(kTenOClock, g);
        f.Incoming = 10 * g * k;
        f.Served = 8 * g * k;
    }
    return d;
}

inline void forgetGroupChoices()
{
    SettingsStore::DeleteSetting(ViewerKit::statisticsSettings, QStringLiteral("Groupe"));
}

inline void saveGroupChoice(const QString& key, const QString& value)
{
    SettingsStore::SaveSetting(ViewerKit::statisticsSettings, QStringLiteral("Groupe"), key, value);
}

inline QString groupChoice(const QString& key)
{
    return SettingsStore::GetSetting(ViewerKit::statisticsSettings, QStringLiteral("Groupe"), key, QStringLiteral("-"));
}

// The program started by the manager in local mode on dataFolder.
inline GroupsProgram localGroupsProgram(const QString& dataFolder, const QString& tag = QString())
{
    TestEnv::shipToProgramDir(QStringLiteral("ihm_lg00.txt"));
    QStringList arguments{QStringLiteral("/LANG:0"), QStringLiteral("/GTV:") + dataFolder};
    if (!tag.isEmpty())
        arguments.append(QStringLiteral("/TITREF:") + tag);
    return StartGroupsViewer(arguments, QProcessEnvironment());
}

// French formats with a two-digit 24-hour time: "08:00".
struct GroupsFrenchFormats {
    std::unique_ptr<Regional::Override> regional;
    GroupsFrenchFormats()
    {
        RegionalFormats f = RegionalFormats::of(QLocale(QLocale::French, QLocale::France));
        f.longTimeFormat = QStringLiteral("HH:mm:ss");
        regional = std::make_unique<Regional::Override>(f);
    }
    ~GroupsFrenchFormats() { regional.reset(); }
};
