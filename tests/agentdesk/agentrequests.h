/*
 * Renders each request the simulator recorded as one line. The connection's letter comes from the
 * order in which connections first appear, and the request's kind comes from the 32-bit code at
 * byte 8. The fields each kind carries are read at fixed offsets.
 */
#pragma once
// The agent-link requests a simulated server received, one text each, the
// connections named a, b, … in order of arrival ("a:connect 0000", "b:logon
// 1 2001", "b:logoff 2" …).

#include "tools/acdsim/acdsimserver.h"
#include "tools/acdsim/simwire.h"

#include <QList>
#include <QStringList>

inline QStringList agentRequests(const AcdSim::Server& sim)
{
    using AcdSim::Wire::int32At;
    using AcdSim::Wire::textAt;
    QStringList out;
    QList<int> connexions;
    for (const auto& r : sim.received()) {
        // Connections are listed once, in first-seen order, so the third distinct connection is
        // always 'c', even when it sends again later.
        if (!connexions.contains(r.connection))
            connexions << r.connection;
        QString t = QChar(char16_t(u'a' + connexions.indexOf(r.connection))) + QStringLiteral(":");
        const QByteArray& b = r.bytes;
        switch (int32At(b, 8)) {
        case 1: t += QStringLiteral("connect ") + textAt(b, 16, 8); break;
        case 2: t += QStringLiteral("disconnect"); break;
        case 3: t += QStringLiteral("list"); break;
        case 4: t += QStringLiteral("logon %1 ").arg(int32At(b, 24)) + textAt(b, 16, 8); break;
        case 5: t += QStringLiteral("logoff %1").arg(int32At(b, 16)); break;
        case 8: t += QStringLiteral("profile %1").arg(int32At(b, 16)); break;
        case 14: t += QStringLiteral("codes"); break;
        case 18: t += QStringLiteral("groups %1").arg(int32At(b, 16)); break;
        // Codes without a case fall here and show the raw number, so a state change prints as
        // "code 6".
        default: t += QStringLiteral("code %1").arg(int32At(b, 8));
        }
        out << t;
    }
    return out;
}
