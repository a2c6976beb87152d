#pragma once
// A name server that reads every question and never answers, as the only
// one a test's look-ups reach: the test runs again in a private user,
// network and mount namespace (unshare -rmn) whose loopback is up and whose
// /etc/resolv.conf names the deaf server on 127.0.0.1.
//
//   TEST(Suite, Name)
//   {
//       RUN_WITH_DEAF_NAME_SERVER();
//       ... look-ups by name from here on never get an answer ...
//   }
//
// Outside the namespace the macro runs the test's own copy inside it and
// reports its result; where the machine cannot make the namespace the test
// is skipped with the reason.

#include <QElapsedTimer>
#include <QString>
#include <QTimer>

#include <gtest/gtest.h>

namespace DeafNameServer {

// How long the system's resolver waits for the deaf server before it gives
// up on a name: well beyond any time-out the tests set.
constexpr int kResolverSeconds = 15;

// A name that only the name server could resolve.
QString unknownHost();
// A name of the namespace's hosts file with two addresses: ::1 first, then
// 127.0.0.1.
QString twoAddressHost();

// True in the copy of the test that runs inside the namespace.
bool inside();

struct Outcome {
    bool ran = false;     // false: the namespace could not be made (why says so)
    bool passed = false;
    QString why;          // the copy's output, or why it did not run
};
// Runs the current test again inside the namespace.
Outcome runCurrentTestInside();

// Inside: brings the loopback up, points the resolver at the deaf server
// (after the hosts file) and starts it; the error, or empty.
QString start();

// The questions the deaf server has read so far.
int questions();

// A 100 ms timer of the message loop, from construction on: how often it
// fired and the longest the loop stood still between two firings (or since
// the last one).
class LoopWatch {
public:
    LoopWatch();
    int ticks() const { return m_ticks; }
    qint64 longestStillMs() const;

private:
    QTimer m_timer;
    QElapsedTimer m_sinceTick;
    int m_ticks = 0;
    qint64 m_longestStillMs = 0;
};

} // namespace DeafNameServer

#define RUN_WITH_DEAF_NAME_SERVER()                                                           \
    do {                                                                                      \
        if (!DeafNameServer::inside()) {                                                      \
            const DeafNameServer::Outcome outcome_ = DeafNameServer::runCurrentTestInside();  \
            if (!outcome_.ran)                                                                \
                GTEST_SKIP() << outcome_.why.toStdString();                                   \
            ASSERT_TRUE(outcome_.passed) << outcome_.why.toStdString();                       \
            return;                                                                           \
        }                                                                                     \
        const QString error_ = DeafNameServer::start();                                       \
        ASSERT_TRUE(error_.isEmpty()) << error_.toStdString();                                \
    } while (false)
