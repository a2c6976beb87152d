#include "messageloop.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace MessageLoop {

void DoEvents()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

bool PumpUntil(const std::function<bool()>& done, const QDeadlineTimer& deadline)
{
    while (!done()) {
        const qint64 left = deadline.remainingTime();
        if (left == 0)
            return done();
        QTimer wake;
        wake.setSingleShot(true);
        QObject::connect(&wake, &QTimer::timeout, [] {});
        // Wake up at the deadline at the latest; short rounds let a deadline
        // that a handler pushed back take effect.
        wake.start(left < 0 ? 50 : static_cast<int>(qMin<qint64>(left, 50)));
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

bool PumpUntil(const std::function<bool()>& done, int timeoutMs)
{
    return PumpUntil(done, QDeadlineTimer(timeoutMs));
}

void PumpFor(int ms)
{
    const QDeadlineTimer deadline(ms);
    PumpUntil([&] { return deadline.hasExpired(); }, deadline);
}

} // namespace MessageLoop
