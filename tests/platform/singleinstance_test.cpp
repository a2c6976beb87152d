// The single-instance marker: one holder at a time, taken atomically, freed
// by a holder that ends or dies.

#include "platform/singleinstance.h"

#include "testenv.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSysInfo>

#include <atomic>
#include <barrier>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

// Markers with the same caption exclude each other. A marker that already holds succeeds again,
// and release lets another marker take it.
TEST(SingleInstance, OneHolderAtATime)
{
    SingleInstance first(QStringLiteral("TAVLITE"));
    SingleInstance second(QStringLiteral("TAVLITE"));
    SingleInstance other(QStringLiteral("OTHER"));
    EXPECT_TRUE(first.tryTake());
    EXPECT_TRUE(first.tryTake()); // already ours
    EXPECT_FALSE(second.tryTake());
    EXPECT_TRUE(other.tryTake()); // another caption is another marker
    first.release();
    EXPECT_TRUE(second.tryTake());
    EXPECT_TRUE(second.isHeld());
}

TEST(SingleInstance, LivesInTheRuntimeFolderUnderTheCaption)
{
    // The lock file is the caption plus ".lock" in the runtime folder, which is xdg-runtime under
    // the test root here.
    EXPECT_EQ(SingleInstance::lockPath(QStringLiteral("TAVLITE")),
              TestEnv::root() + QStringLiteral("/xdg-runtime/TAVLITE.lock"));
    SingleInstance marker(QStringLiteral("TAVLITE"));
    ASSERT_TRUE(marker.tryTake());
    EXPECT_TRUE(QFile::exists(SingleInstance::lockPath(QStringLiteral("TAVLITE"))));
}

TEST(SingleInstance, OfManyTakersStartedTogetherExactlyOneWins)
{
    constexpr int kTakers = 8;
    for (int round = 0; round < 25; ++round) {
        std::vector<std::unique_ptr<SingleInstance>> markers;
        for (int i = 0; i < kTakers; ++i)
            markers.push_back(std::make_unique<SingleInstance>(QStringLiteral("RACE")));
        std::atomic<int> winners{0};
        // The barrier lets all eight threads go at once, so their tryTake calls race.
        std::barrier start(kTakers);
        std::vector<std::thread> threads;
        for (int i = 0; i < kTakers; ++i) {
            threads.emplace_back([&, i] {
                start.arrive_and_wait();
                if (markers[i]->tryTake())
                    ++winners;
            });
        }
        for (auto& t : threads)
            t.join();
        // Exactly one winner is required in each of the 25 rounds.
        ASSERT_EQ(winners.load(), 1) << "round " << round;
    }
}

TEST(SingleInstance, AHolderThatDiedLeavesTheMarkerFree)
{
    // A lock file left by a process that has ended.
    QProcess gone;
    // "true" exits at once, leaving an id that no longer runs.
    gone.start(QStringLiteral("true"), {});
    ASSERT_TRUE(gone.waitForStarted());
    const qint64 pid = gone.processId();
    ASSERT_TRUE(gone.waitForFinished());
    // The file holds the ended process's id, a line of text and this host's name, each on its own
    // line.
    TestEnv::writeFile(SingleInstance::lockPath(QStringLiteral("TAVLITE")),
                       QByteArray::number(pid) + "\nTav\n" + QSysInfo::machineHostName().toUtf8() + "\n");

    SingleInstance marker(QStringLiteral("TAVLITE"));
    // That process has ended, so the leftover file does not stop the take.
    EXPECT_TRUE(marker.tryTake());
}
