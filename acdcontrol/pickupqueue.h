#pragma once
// The body of a pick-up request: the agent and the waiting call it takes
// (8 bytes on the wire and here).

#include "acdcontrol/quorvane_global.h"

#include <QByteArray>
#include <QByteArrayView>

struct QUORVANE_EXPORT S_GET_PICKUP_QUEUE {
    static constexpr qsizetype Size = 8;

    qint32 AgentId = 0; // at 0
    qint32 CallId = 0;  // at 4: the CallId of a waiting call (SQueue)

    static S_GET_PICKUP_QUEUE decode(QByteArrayView bytes);
    QByteArray encode() const;

    bool operator==(const S_GET_PICKUP_QUEUE&) const = default;
};
