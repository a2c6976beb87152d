#pragma once
// The statistics manager's side of a viewer's close, for the viewers' tests:
// while the test's event loop runs, "END" goes to the viewer as soon as it
// listens under its window tag.

#include "platform/viewerhandshake.h"

#include <QString>
#include <QTimer>

class ManagerAnswer {
public:
    explicit ManagerAnswer(const QString& tag)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this, tag] {
            if (!m_sent)
                m_sent = ViewerHandshake::sendEnd(tag);
        });
        m_timer.start(5);
    }
    bool sent() const { return m_sent; }

private:
    QTimer m_timer;
    bool m_sent = false;
};
