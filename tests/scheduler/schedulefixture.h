#pragma once
// What the scheduler's tests share: the automatic-printing store emptied
// and filled as the manager fills it, a clock the test sets, and a print
// program that records its job text (and may let time pass or the manager
// save meanwhile).

#include "scheduler/printschedule.h"

#include "statmanager/common/autoprintstore.h"
#include "support/timetexts.h"

#include "platform/registrysettings.h"
#include "testenv.h"

#include <QDateTime>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace SchedulerTest {

using AutoPrint::Kind;

inline const QString Server = QStringLiteral("127.0.0.1");
inline const QString EightGroups = QStringLiteral("True,False,False,False,False,False,False,True");

inline void clearStore()
{
    for (Kind kind : {Kind::Agents, Kind::Groups}) {
        SettingsStore::DeleteSetting(AutoPrint::applicationName(kind), AutoPrint::GeneralSection);
        SettingsStore::DeleteSetting(AutoPrint::applicationName(kind), AutoPrint::JobSection);
    }
}

inline void allow(Kind kind, bool allowed)
{
    SettingsStore::SaveSetting(AutoPrint::applicationName(kind), AutoPrint::GeneralSection, AutoPrint::ValImpKey,
                               AutoPrint::boolText(allowed));
}

// The Job value of slot n of the server, as the manager registers it
// (profile 2, agent 05 for agent jobs, groups 1 and 8).
inline QString jobName(int slot, const QString& server = Server)
{
    return AutoPrint::slotSectionName(slot, AutoPrint::IpSectionName(server));
}
inline void putJob(Kind kind, int slot, const QString& hhmm, const QString& ref = QString(),
                   const QString& server = Server)
{
    AutoPrint::JobSlot s;
    s.hour = hhmm;
    s.profil = QStringLiteral("2");
    s.agent = QStringLiteral("05");
    s.ref = ref;
    s.group = EightGroups;
    SettingsStore::SaveSetting(AutoPrint::applicationName(kind), AutoPrint::JobSection, jobName(slot, server),
                               AutoPrint::jobValue(kind, s));
}
// The print program's argument for such a job.
inline QString jobTextOf(Kind kind, const QString& server = Server)
{
    return QStringLiteral("G:") + EightGroups + QStringLiteral(" P:2")
           + (kind == Kind::Agents ? QStringLiteral(" Ag:05 Agt") : QStringLiteral(" Grp")) + QStringLiteral("$IP$")
           + server;
}
// A save of the manager: its jobs are marked changed.
inline void markChanged(Kind kind)
{
    SettingsStore::SaveSetting(AutoPrint::applicationName(kind), AutoPrint::GeneralSection,
                               AutoPrint::ModificationKey, AutoPrint::TrueText);
}
inline QString modification(Kind kind)
{
    return AutoPrint::readGeneral(kind, AutoPrint::ModificationKey);
}

class ScheduleFixture : public ::testing::Test {
protected:
    std::unique_ptr<Regional::Override> regional;
    void SetUp() override
    {
        clearStore();
        regional = std::make_unique<Regional::Override>(RegionalFormats{QLocale::c(), QStringLiteral("HH:mm:ss")});
    }
    void TearDown() override
    {
        regional.reset();
        clearStore();
    }

    // The clock at a time of the test's day ("10:15" or "10:15:20"); day 0
    // is the first day, day 1 the next.
    void setClock(const QString& time, int day = 0)
    {
        QTime t = QTime::fromString(time, QStringLiteral("HH:mm:ss"));
        if (!t.isValid())
            t = QTime::fromString(time, QStringLiteral("HH:mm"));
        ASSERT_TRUE(t.isValid()) << time.toStdString();
        clock = QDateTime(QDate(2026, 3, 10).addDays(day), t);
    }
    std::unique_ptr<PrintSchedule> makeSchedule()
    {
        return std::make_unique<PrintSchedule>([this] { return clock; },
                                               [this](const QString& jobText) {
                                                   launched << jobText;
                                                   if (duringPrint)
                                                       duringPrint(jobText);
                                               });
    }
    // A schedule started (its lists loaded) at the given time, whose ticks
    // the test gives by hand.
    std::unique_ptr<PrintSchedule> startedAt(const QString& time)
    {
        auto schedule = makeSchedule();
        setClock(time);
        schedule->start();
        schedule->timer1().stop();
        return schedule;
    }
    // One tick at the given time.
    PrintSchedule::Tick tickAt(PrintSchedule& schedule, const QString& time, int day = 0)
    {
        setClock(time, day);
        return schedule.Timer1_Timer();
    }

    QDateTime clock;
    QStringList launched;
    std::function<void(const QString&)> duringPrint;
};

} // namespace SchedulerTest
