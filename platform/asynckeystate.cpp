#include "asynckeystate.h"

#include "platformstate.h"

#include <QCoreApplication>
#include <QHash>
#include <QKeyEvent>

namespace AsyncKeyState {
namespace {

class KeyTracker : public QObject {
public:
    KeyTracker() { QCoreApplication::instance()->installEventFilter(this); }

    qint16 read(int key)
    {
        quint16 value = m_down.value(key) ? kDown : 0;
        if (m_pressedSince.value(key))
            value |= kPressedSince;
        m_pressedSince.remove(key);
        return qint16(value);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A key event passed on to parent widgets reaches the filter again;
        // each arrival sets the same state.
        if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) && watched->isWidgetType()) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->isAutoRepeat() && event->type() == QEvent::KeyRelease)
                return false;
            const bool down = event->type() == QEvent::KeyPress;
            m_down[key->key()] = down;
            if (down)
                m_pressedSince[key->key()] = true;
        }
        return false;
    }

private:
    QHash<int, bool> m_down;
    QHash<int, bool> m_pressedSince;
};

// Kept by the platform state from the first use on.
KeyTracker& tracker()
{
    return PlatformState::required("the key state").part<KeyTracker>();
}

} // namespace

qint16 read(int key)
{
    return tracker().read(key);
}

void startTracking()
{
    tracker();
}

} // namespace AsyncKeyState
