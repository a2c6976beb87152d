// OK and Apply start the print scheduler of the program folder once the save
// has committed: stand-ins that leave a marker or read the store the moment
// they start, and the built scheduler itself when the build has it.

#include "autoprintfixture.h"

#include "platform/singleinstance.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>

#include <csignal>

using namespace AutoPrintTest;

namespace {

class AutoPrintScheduler : public AutoPrintFixture {
protected:
    QString marker() const { return TestEnv::programDir() + QStringLiteral("/horlane-started"); }
    QString storeSeen() const { return TestEnv::programDir() + QStringLiteral("/store-at-start.txt"); }

    void SetUp() override
    {
        AutoPrintFixture::SetUp();
        QFile::remove(marker());
        QFile::remove(storeSeen());
    }

    static void installScript(const QByteArray& body)
    {
        TestEnv::writeFile(schedulerPath(), "#!/bin/sh\n" + body);
        QFile::setPermissions(schedulerPath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    int starts() const
    {
        return int(TestEnv::readFile(marker()).count('\n'));
    }

    // A groups job at 17:00 of this server, printing allowed for groups only.
    void configureGroupJob(FImpAuto* g)
    {
        showTab(g, 2);
        box(g, "SSProf", 3)->click();
        showTab(g, 1);
        control<QCheckBox>(g, QStringLiteral("SSauto"))->click();
        typeInto(g, field(g, "Maskheure", 0), QStringLiteral("1700"));
        box(g, "SSgroup", 0)->click();
        typeInto(g, field(g, "MaskProf", 0), QStringLiteral("1"));
    }
};

TEST_F(AutoPrintScheduler, OkStartsTheSchedulerWhenPrintingIsAllowedAndOnlyThen)
{
    installScript("echo started >> \"$(dirname \"$0\")/horlane-started\"\n");
    // Printing allowed for neither kind: nothing starts.
    FImpAuto* a = open(Kind::Agents);
    button(a, 0)->click();
    MessageLoop::PumpFor(300);
    EXPECT_EQ(starts(), 0);
    EXPECT_FALSE(QFile::exists(schedulerAutostartPath()));

    // Allowed for agents: OK starts the program folder's scheduler and its
    // log-on start names it.
    a = open(Kind::Agents);
    control<QCheckBox>(a, QStringLiteral("SSauto"))->click();
    button(a, 0)->click();
    ASSERT_TRUE(MessageLoop::PumpUntil([&] { return starts() == 1; }, 10000));
    EXPECT_TRUE(QFile::exists(schedulerAutostartPath()));

    // The groups window starts it too, since agents are allowed.
    FImpAuto* g = open(Kind::Groups);
    button(g, 2)->click();
    ASSERT_TRUE(MessageLoop::PumpUntil([&] { return starts() == 2; }, 10000));
}

TEST_F(AutoPrintScheduler, WithoutTheSchedulerEverythingElseIsSaved)
{
    FImpAuto* g = open(Kind::Groups);
    configureGroupJob(g);
    button(g, 0)->click();
    const QString slot = slotSectionName(1, IpSectionName(kServer));
    EXPECT_EQ(SettingsStore::GetSetting(applicationName(Kind::Groups), JobSection, slot),
              QStringLiteral("1700 [ G:True,False,False,False,False,False,False,False P:1 Grp"));
    EXPECT_EQ(readGeneral(Kind::Groups, ValImpKey), TrueText);
    EXPECT_EQ(SettingsStore::GetAllSettings(ConnectionApplication, IpSectionName(kServer)).size(), 6);
    EXPECT_FALSE(QFile::exists(schedulerAutostartPath()));
}

// On a first configuration the scheduler, reading the store as it starts,
// finds the jobs, the switch and the print connection already there.
TEST_F(AutoPrintScheduler, TheStartedSchedulerFindsTheWholeSave)
{
    installScript("sqlite3 \"$XDG_CONFIG_HOME/Q.R.N/settings.sqlite\" "
                  "\"SELECT app || ' | ' || section || ' | ' || key || ' = \\\"' || value || '\\\"' FROM setting ORDER BY id\" "
                  "> \"$(dirname \"$0\")/store.part\"\n"
                  "mv \"$(dirname \"$0\")/store.part\" \"$(dirname \"$0\")/store-at-start.txt\"\n");
    ASSERT_TRUE(reader.dump().isEmpty());
    FImpAuto* g = open(Kind::Groups);
    configureGroupJob(g);
    button(g, 0)->click();
    ASSERT_TRUE(MessageLoop::PumpUntil([&] { return QFile::exists(storeSeen()); }, 10000));
    const QStringList seen = QString::fromUtf8(TestEnv::readFile(storeSeen())).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QString groups = applicationName(Kind::Groups);
    EXPECT_TRUE(seen.contains(QStringLiteral("%1 | General | Val_Imp = \"True\"").arg(groups)));
    EXPECT_TRUE(seen.contains(QStringLiteral("%1 | General | Modification = \"True\"").arg(groups)));
    EXPECT_TRUE(seen.contains(QStringLiteral("%1 | Job | %2 = \"1700 [ G:True,False,False,False,False,False,False,False P:1 Grp\"")
                                  .arg(groups, slotSectionName(1, IpSectionName(kServer)))));
    EXPECT_EQ(dumpOf(seen, ConnectionApplication).size(), 6);
    // It saw the store whole: as it is now, after the save.
    QStringList sortedSeen = seen;
    QStringList now = reader.dump();
    sortedSeen.sort();
    now.sort();
    EXPECT_EQ(sortedSeen, now);
}

#ifdef QRN_HAVE_SCHEDULER

// The processes running the scheduler copy of the test's program folder.
QList<qint64> runningSchedulers()
{
    QList<qint64> pids;
    const QString program = QFileInfo(schedulerPath()).canonicalFilePath();
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool numeric = false;
        const qint64 pid = entry.toLongLong(&numeric);
        if (numeric && QFileInfo(QStringLiteral("/proc/%1/exe").arg(entry)).symLinkTarget() == program)
            pids << pid;
    }
    return pids;
}

// The process holding the scheduler's single-instance marker (0 for none).
// A scheduler seen in /proc may not have reached its marker yet: of two
// started close together, the first to take it is the one that stays.
qint64 markerHolder()
{
    QLockFile marker(SingleInstance::lockPath(QStringLiteral("Scheduler")));
    qint64 pid = 0;
    QString host;
    QString application;
    return marker.getLockInfo(&pid, &host, &application) ? pid : 0;
}

class RealScheduler : public AutoPrintScheduler {
protected:
    void SetUp() override
    {
        AutoPrintScheduler::SetUp();
        ASSERT_TRUE(QFile::copy(TestEnv::builtProgramDir() + QStringLiteral("/Horlane"), schedulerPath()));
        TestEnv::shipToProgramDir(QStringLiteral("ihm_lg00.txt"));
    }
    void TearDown() override
    {
        for (qint64 pid : runningSchedulers())
            ::kill(pid_t(pid), SIGTERM);
        MessageLoop::PumpUntil([] { return runningSchedulers().isEmpty(); }, 10000);
        QFile::remove(schedulerPath());
        AutoPrintScheduler::TearDown();
    }
};

TEST_F(RealScheduler, AFirstConfigurationStartsASchedulerThatKeepsRunning)
{
    ASSERT_TRUE(reader.dump().isEmpty());
    FImpAuto* g = open(Kind::Groups);
    configureGroupJob(g);
    button(g, 0)->click();
    ASSERT_TRUE(MessageLoop::PumpUntil([] { return runningSchedulers().size() == 1; }, 10000));
    const qint64 first = runningSchedulers().first();
    // It loads the jobs as it starts, clearing "Modification". Set again, the
    // flag is cleared by a tick, which found "Val_Imp" "True": it runs on.
    ASSERT_TRUE(MessageLoop::PumpUntil([] { return readGeneral(Kind::Groups, ModificationKey) == FalseText; }, 10000));
    SettingsStore::SaveSetting(applicationName(Kind::Groups), GeneralSection, ModificationKey, TrueText);
    ASSERT_TRUE(MessageLoop::PumpUntil([] { return readGeneral(Kind::Groups, ModificationKey) == FalseText; }, 30000));
    MessageLoop::PumpFor(500);
    EXPECT_EQ(runningSchedulers(), QList<qint64>{first});
    EXPECT_TRUE(QFile::exists(schedulerAutostartPath()));
}

TEST_F(RealScheduler, ApplyTwiceStartsItTwiceAndTheSecondEndsAtOnce)
{
    FImpAuto* g = open(Kind::Groups);
    configureGroupJob(g);
    button(g, 2)->click();
    ASSERT_TRUE(MessageLoop::PumpUntil([] { return runningSchedulers().size() == 1; }, 10000));
    const qint64 first = runningSchedulers().first();
    ASSERT_TRUE(MessageLoop::PumpUntil([&] { return markerHolder() == first; }, 10000));
    // The log-on start is written again only after a second process started.
    ASSERT_TRUE(QFile::remove(schedulerAutostartPath()));
    button(g, 2)->click();
    EXPECT_TRUE(QFile::exists(schedulerAutostartPath()));
    MessageLoop::PumpUntil([&] { return runningSchedulers() == QList<qint64>{first}; }, 10000);
    MessageLoop::PumpFor(1000);
    EXPECT_EQ(runningSchedulers(), QList<qint64>{first});
    // After the jobs, the print connection holds its six values.
    const SettingsStore::Pairs connection = SettingsStore::GetAllSettings(ConnectionApplication, IpSectionName(kServer));
    ASSERT_EQ(connection.size(), 6);
    EXPECT_EQ(connection[0], (QPair<QString, QString>(QStringLiteral("Addr"), kServer)));
    EXPECT_EQ(connection[2].second, QStringLiteral("443"));
}

#endif

} // namespace
