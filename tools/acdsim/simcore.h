#pragma once
// The simulator's shared data: its state, the queued answer scripts, the
// requests received and the protocol faults found in them. Reached from the
// test's thread and the server's thread under one lock.

#include "tools/acdsim/answerscript.h"
#include "tools/acdsim/simstate.h"
// Session link
#include "tools/acdsim/sessionscript.h"
// The picture changing by itself
#include "tools/acdsim/picturechanges.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QQueue>
#include <QStringList>

#include <functional>
#include <optional>

namespace AcdSim {

struct ReceivedRequest {
    int connection = 0; // the connection's number, from 1 in order of arrival
    QByteArray bytes;   // the whole message as received
};

// What a request handler sees (on the server's thread, under the lock).
struct AgentRequestContext {
    int connection = 0;
    QByteArray request;   // the whole message
    QString& extension;   // the extension registered on this connection ("" before)
    State& state;
};

// Answers a request: the whole answer message, or nothing for no answer.
using AgentHandler = std::function<std::optional<QByteArray>(AgentRequestContext&)>;

struct SimCore {
    mutable QMutex mutex;
    State state;
    QHash<qint32, QQueue<AnswerScript>> scripts;
    QHash<qint32, AgentHandler> agentHandlers; // in place of the built-in answers
    qint64 burstOnRegistration = 0;            // tickets each successful registration starts
    QList<ReceivedRequest> received;
    QStringList violations;

    // --- Session link ---
    QHash<qint32, QQueue<SessionScript>> sessionScripts;
    QList<SessionRequest> sessionReceived;

    // --- The picture changing by itself ---
    PictureChanges pictureChanges = PictureChanges::None;
    PictureMotion pictureMotion;
};

} // namespace AcdSim
