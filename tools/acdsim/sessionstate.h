#pragma once
// What the simulated server's session link answers from: the engine version,
// the server picture, the parameter records, the call logs, and what it does
// with an outgoing call.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

#include <array>
#include <optional>

class AcdServerKeys;

namespace AcdSim {

// One agent of the picture (agent number = its place + 1).
struct PictureAgent {
    QString name;      // 12 bytes on the wire
    QString extension; // 6 bytes
    qint16 state = 0;
    std::array<qint16, 8> membership{}; // 1 = member of group 1..8
    std::array<quint8, 8> ranks{};
    quint8 rate = 0;
    quint8 tav = 0; // 1: uses the agent desktop
};

// One group of the picture: its fifteen words in their wire order (state,
// served, routing, waiting, beyond S1, beyond S2, deterred, met by closure,
// free agents, waiting before overflow, busy agents, agents being routed,
// trunk group saturated, calls waiting, calls deterred) and its label.
struct PictureGroup {
    std::array<qint16, 15> words{};
    QString label; // 16 bytes
};

// The state word a group shows in the picture once the server keeps it by an
// order (0 closed, 1 open, 2 on its schedule): 2 closed, 3 open, 1 following
// its schedule (open at present). Another value is kept as it is.
qint16 groupStateOfOrder(qint32 order);

// An outgoing call the server was asked for.
struct PlacedCall {
    qint32 agentId = 0;
    QString number;
    QString label;
};

// What an agent's record holds when the server creates it (at its first
// read): the agent's display preferences.
struct AgentPreferences {
    bool showGraphs = false;      // the live group graphs
    bool showQueue = false;       // the waiting-calls window
    std::array<bool, 8> watchedGroups{}; // groups 1 to 8 whose waiting calls are listed
    bool mayChangeGroups = false;
    bool alwaysOnTop = false;
    std::optional<qint32> left;   // the main bar's place, in twips
    std::optional<qint32> top;
};

struct SessionState {
    // The greeting of a new connection (false: the server never speaks).
    bool sendGreeting = true;
    // When set, only this many bytes of the greeting are sent, and then the
    // server closes the connection.
    std::optional<qsizetype> greetingCutTo;
    // The handshake answer's version texts (8 bytes each).
    QString engineVersion = QStringLiteral("800.49");
    QString secondVersion = QStringLiteral("1.0");

    // The picture. Date and time texts: when unset, today's date in the
    // site's date form (the session keys' dateFormat) and the time as
    // hh:mm:ss.
    std::optional<QString> dateText;
    std::optional<QString> timeText;
    std::array<PictureAgent, 32> agents{};
    std::array<PictureGroup, 8> groups{};

    // Parameter records as the server keeps them: the data part behind the
    // 512-byte head (464 bytes for an agent, 288 for the administrator). An
    // agent of the agent list without a record gets a default one at its
    // first read; so does the administrator.
    QMap<qint32, QByteArray> agentRecords;
    std::optional<QByteArray> adminRecord;
    // Preferences written into an agent's record when it is created.
    QMap<qint32, AgentPreferences> agentPreferences;

    // Call logs by file name (2012_05_09), as the file's bytes.
    QMap<QString, QByteArray> callLogs;

    // Outgoing calls: each one asked for, and the message that the server
    // sends later on the agent link of the calling agent's extension
    // (109 accepted, 110 refused, with this status), after this pause.
    QList<PlacedCall> placedCalls;
    bool makeCallSendsResult = true;
    qint32 makeCallResultCode = 109;
    qint32 makeCallResultStatus = 0;
    int makeCallResultDelayMs = 50;
};

// The records' sizes and the offsets of the fields the simulator itself
// fills, counted from the start of the data part.
namespace ParamData {
inline constexpr qsizetype AgentSize = 464;
inline constexpr qsizetype AdminSize = 288;
inline constexpr qsizetype AgentPasswordAt = 96;
inline constexpr qsizetype AdminPasswordAt = 192;
inline constexpr qsizetype PasswordSize = 32;
inline constexpr qsizetype AgentModifFicheAt = 164;
inline constexpr qsizetype AdminAppAt = 128;
inline constexpr qsizetype AgentShowQueueAt = 156;
inline constexpr qsizetype AgentModifGroupeAt = 160;
inline constexpr qsizetype AgentShowStatAt = 208;
inline constexpr qsizetype AgentTjsVisibleAt = 236;
inline constexpr qsizetype AgentGrpQueueAt = 248; // 8 Booleans
} // namespace ParamData

// The simulator's own password cipher (the site's markers; no check of the
// clear text): what a server stores for a password.
QByteArray encipherPassword(const QString& clear, const AcdServerKeys& keys);
// A fresh record holding the encipherment of an empty password, as a server
// creates it.
QByteArray defaultAgentRecord(const AcdServerKeys& keys);
QByteArray defaultAdminRecord(const AcdServerKeys& keys);
// An agent record's data part with these preferences written into it.
void applyPreferences(QByteArray& data, const AgentPreferences& preferences);

} // namespace AcdSim
