#include "deafnameserver.h"

#include "testenv.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <arpa/inet.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <thread>

namespace DeafNameServer {

namespace {

// Set only in the environment of the copy started inside the namespace; inside() checks that it is
// present, not its value.
const char kInsideVariable[] = "QRN_DEAF_NAME_SERVER";

// What starting and ending the copy of a test may take beyond the test
// itself, on a busy machine: a third of the resolver's wait.
constexpr qint64 kEndWithinMs = kResolverSeconds * 1000 / 3;

// Atomic because the detached serving thread increments it while questions() reads it from the
// test's thread.
std::atomic<int> g_questions{0};

// Must be called straight after the failing system call, before anything else can change errno.
QString systemError(const QString& what)
{
    return what + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
}

// A new network namespace starts with lo down, so nothing could bind to 127.0.0.1. Reads lo's
// flags and adds IFF_UP and IFF_RUNNING to them; gives an empty string on success, else the
// failing step with the system's error text.
QString loopbackUp()
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (fd < 0)
        return systemError(QStringLiteral("socket"));
    // Zero-filled so the name copied below, at most IFNAMSIZ-1 bytes, stays terminated.
    ifreq request {};
    std::strncpy(request.ifr_name, "lo", IFNAMSIZ - 1);
    QString error;
    if (::ioctl(fd, SIOCGIFFLAGS, &request) != 0) {
        error = systemError(QStringLiteral("reading the loopback's flags"));
    } else {
        request.ifr_flags = static_cast<short>(request.ifr_flags | IFF_UP | IFF_RUNNING);
        if (::ioctl(fd, SIOCSIFFLAGS, &request) != 0)
            error = systemError(QStringLiteral("bringing the loopback up"));
    }
    ::close(fd);
    return error;
}

// Puts a file of the test's own with text over a system file, in this
// namespace alone.
QString cover(const QString& systemFile, const QByteArray& text)
{
    // The own copy lies under the temporary root, named after the system file: /etc/hosts becomes
    // <root>/deaf-hosts.
    const QString own = TestEnv::root() + QStringLiteral("/deaf-") + QFileInfo(systemFile).fileName();
    TestEnv::writeFile(own, text);
    // A bind mount in the private mount namespace made by unshare -m, so the file outside the
    // namespace is left as it was.
    if (::mount(QFile::encodeName(own).constData(), QFile::encodeName(systemFile).constData(), nullptr,
                MS_BIND, nullptr)
        != 0)
        return systemError(QStringLiteral("covering ") + systemFile);
    return {};
}

// Reads every question on 127.0.0.1:53 and answers none, for the rest of
// the process.
QString serve()
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (fd < 0)
        return systemError(QStringLiteral("socket"));
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_port = htons(53);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 53 is privileged; the user namespace from unshare -r maps the user to root inside it.
    // On failure the socket is closed before the error is returned.
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        const QString error = systemError(QStringLiteral("binding 127.0.0.1:53"));
        ::close(fd);
        return error;
    }
    // Detached and looping until recv fails, so it keeps reading after serve returns; since no
    // reply ever comes, each look-up that reaches it waits the resolver's full timeout.
    std::thread([fd] {
        char question[512];
        while (::recv(fd, question, sizeof question, 0) >= 0)
            ++g_questions;
    }).detach();
    return {};
}

} // namespace

// Absent from the covered hosts file, so resolving it must ask the deaf server.
QString unknownHost()
{
    return QStringLiteral("statserver.callcentre.test");
}

QString twoAddressHost()
{
    return QStringLiteral("acd.callcentre.test");
}

bool inside()
{
    return qEnvironmentVariableIsSet(kInsideVariable);
}

Outcome runCurrentTestInside()
{
    Outcome outcome;
    const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
    if (unshare.isEmpty()) {
        outcome.why = QStringLiteral("no unshare command: no private network namespace here");
        return outcome;
    }
    // A quick "unshare -rmn true" shows whether unprivileged namespaces are allowed here; if not,
    // ran stays false and the macro skips the test with unshare's stderr.
    QProcess probe;
    probe.start(unshare, {QStringLiteral("-rmn"), QStringLiteral("true")});
    if (!probe.waitForFinished(60000) || probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0) {
        outcome.why = QStringLiteral("this machine makes no private user, network and mount namespace: ")
            + QString::fromLocal8Bit(probe.readAllStandardError()).trimmed();
        return outcome;
    }

    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // The filter Suite.Name makes the copy run this one test.
    const QString filter = QStringLiteral("--gtest_filter=%1.%2")
                               .arg(QString::fromUtf8(test->test_suite_name()), QString::fromUtf8(test->name()));
    QProcess copy;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kInsideVariable), QStringLiteral("1"));
    // Look-ups must go to the name server, never through a proxy.
    for (const char* proxy : {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY", "all_proxy"})
        environment.remove(QString::fromLatin1(proxy));
    copy.setProcessEnvironment(environment);
    // Merged channels put stdout and stderr into why together, both for the failure message and
    // for the pass line searched below.
    copy.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer copyTook;
    copyTook.start();
    copy.start(unshare, {QStringLiteral("-rmn"), QCoreApplication::applicationFilePath(), filter});
    // The copy ends on its own: its requests are bounded well below this.
    const bool ended = copy.waitForFinished(300000);
    const qint64 copyMs = copyTook.elapsed();
    outcome.ran = true;
    outcome.why = QString::fromLocal8Bit(copy.readAll());
    // A copy that did not end in time is killed and reported as ran but not passed.
    if (!ended) {
        copy.kill();
        copy.waitForFinished(60000);
        outcome.why += QStringLiteral("\n(the copy inside the namespace did not end)");
        return outcome;
    }
    outcome.passed = copy.exitStatus() == QProcess::NormalExit && copy.exitCode() == 0
        && outcome.why.contains(QLatin1String("[  PASSED  ] 1 test"));
    // Nor may a look-up left unanswered hold the program's end: the copy
    // ends soon after its test, long before the resolver would give up.
    static const QRegularExpression testTook(QStringLiteral("\\[==========\\] .* ran\\. \\((\\d+) ms total\\)"));
    const auto match = testTook.match(outcome.why);
    // GoogleTest's summary line gives the test's own total: a copy that took 4200 ms and reported
    // 4000 ms spent 200 ms starting and ending, against a limit of 15 * 1000 / 3 = 5000 ms.
    // Without that line the whole time counts.
    const qint64 endMs = match.hasMatch() ? copyMs - match.captured(1).toLongLong() : copyMs;
    if (outcome.passed && endMs > kEndWithinMs) {
        outcome.passed = false;
        outcome.why += QStringLiteral("\nthe program took %1 ms beyond its test to start and end").arg(endMs);
    }
    return outcome;
}

QString start()
{
    QString error = loopbackUp();
    if (error.isEmpty())
        error = cover(QStringLiteral("/etc/nsswitch.conf"),
                      "passwd: files\ngroup: files\nshadow: files\nhosts: files dns\n");
    if (error.isEmpty())
        error = cover(QStringLiteral("/etc/hosts"), "127.0.0.1 localhost\n::1 localhost\n::1 " + twoAddressHost().toLatin1()
                                                        + "\n127.0.0.1 " + twoAddressHost().toLatin1() + '\n');
    if (error.isEmpty())
        error = cover(QStringLiteral("/etc/resolv.conf"),
                      QByteArray("nameserver 127.0.0.1\noptions attempts:1 timeout:")
                          + QByteArray::number(kResolverSeconds) + '\n');
    if (error.isEmpty())
        error = serve();
    return error;
}

int questions()
{
    return g_questions.load();
}

// The timer has no parent and fires only while the constructing thread's event loop runs.
LoopWatch::LoopWatch()
{
    m_sinceTick.start();
    m_timer.setInterval(100);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        ++m_ticks;
        // restart gives the gap since the previous firing, or since construction for the first
        // one, and the longest gap is kept.
        m_longestStillMs = qMax(m_longestStillMs, m_sinceTick.restart());
    });
    m_timer.start();
}

qint64 LoopWatch::longestStillMs() const
{
    // Also counts the time since the last firing, so a loop that has stood still since then still
    // shows.
    return qMax(m_longestStillMs, m_sinceTick.elapsed());
}

} // namespace DeafNameServer
