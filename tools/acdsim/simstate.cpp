/*
 * Looks up agents and fills a State in two ways: a fixed demonstration set, or a JSON document.
 * fromJson first reads agents, desks, preferences, transaction codes, groups and the queue. It
 * then builds the session picture from them, so the picture sees everything loaded before it, and
 * reads the call logs last. A field missing from the JSON reads as zero or empty, except the few
 * that keep their struct defaults.
 */
#include "simstate.h"

#include "tools/acdsim/statepicture.h"
#include "calllogfiles.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace AcdSim {

// Linear search in list order. With duplicate ids the first match wins; an unknown id gives
// nullptr.
Agent* State::agent(qint32 id)
{
    for (Agent& a : agents)
        if (a.id == id)
            return &a;
    return nullptr;
}

const Agent* State::agent(qint32 id) const
{
    // The const overload reuses the non-const search, which only reads, so the cast leads to no
    // write.
    return const_cast<State*>(this)->agent(id);
}

State State::demo()
{
    State s;
    s.agents = {
        {1, QStringLiteral("DURAND"), QStringLiteral("2001"), false, {}},
        {2, QStringLiteral("MARTIN"), QStringLiteral("2002"), false, {}},
        {3, QStringLiteral("LEFÈVRE"), QStringLiteral("2003"), false, {}},
    };
    for (qint32 i = 1; i <= 10; ++i)
        s.transactionCodes.append({i, 100 + i, QStringLiteral("Code %1").arg(i)});
    // Fields in ProfileGroup order: id, name, queueLength 10, status 1 (open), three zero
    // counters, queueCapacity 10.
    s.groups = {
        {1, QStringLiteral("ACCUEIL"), 10, 1, 0, 0, 0, 10},
        {2, QStringLiteral("SUPPORT"), 10, 1, 0, 0, 0, 10},
    };
    // Agent 1 is in group slots 1 and 2 and is the only desk in service. Agents 2 and 3 keep
    // status 0, in slot 1 and slot 2 respectively.
    s.desks[1].groups = {1, 1, 0, 0, 0, 0, 0, 0};
    s.desks[1].status = 1; // in service: the demonstration's calls ring there
    s.desks[2].groups = {1, 0, 0, 0, 0, 0, 0, 0};
    s.desks[3].groups = {0, 1, 0, 0, 0, 0, 0, 0};

    // Session link: the same agents in the picture, two groups, and today's
    // call log.
    for (qsizetype i = 0; i < s.agents.size(); ++i) {
        // Picture slot i holds agent id i + 1, matching pictureAgent. Each demo agent is in the
        // first picture group, with ranks 1, 2, 3 in list order.
        PictureAgent& a = s.session.agents[i];
        a.name = s.agents[i].name;
        a.extension = s.agents[i].extension;
        a.state = 1;
        a.membership[0] = 1;
        a.ranks[0] = static_cast<quint8>(i + 1);
        a.rate = 50;
        a.tav = 1;
    }
    s.session.groups[0].words[0] = 1;
    s.session.groups[0].label = QStringLiteral("ACCUEIL");
    s.session.groups[1].label = QStringLiteral("SUPPORT");
    const QDate today = QDate::currentDate();
    QByteArray log;
    // Three CRLF lines, one per hour from 09:00. For n = 0 the line is the date, then 09:00:00, "
    // 1", 2001, REPONDU followed by six spaces, "  5", "  60" and 0100000000, separated by
    // semicolons. The widths 3, 3 and 4 right-align the numbers.
    for (int n = 0; n < 3; ++n)
        log += QStringLiteral("%1;%2:00:00;%3;%4;REPONDU%5;%6;%7;0100000000\r\n")
                   .arg(today.toString(QStringLiteral("dd/MM/yyyy")))
                   .arg(9 + n, 2, 10, QLatin1Char('0'))
                   .arg(n + 1, 3)
                   .arg(2001 + n)
                   .arg(QString(6, QLatin1Char(' ')))
                   .arg(5, 3)
                   .arg(60 * (n + 1), 4)
                   .toLatin1();
    // Keyed by today's date as yyyy_MM_dd, the same day the lines carry as dd/MM/yyyy.
    s.session.callLogs.insert(today.toString(QStringLiteral("yyyy_MM_dd")), log);
    return s;
}

std::optional<State> State::fromJson(const QByteArray& json, QString* error)
{
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    // Anything but a JSON object fails, a top-level array included. The error text comes from the
    // parser.
    if (!doc.isObject()) {
        if (error)
            *error = parseError.errorString();
        return std::nullopt;
    }
    State s;
    if (doc.object().contains(QStringLiteral("engineVersion")))
        s.session.engineVersion = doc.object().value(QStringLiteral("engineVersion")).toString();
    for (const QJsonValue& v : doc.object().value(QStringLiteral("agents")).toArray()) {
        const QJsonObject o = v.toObject();
        Agent a;
        a.id = o.value(QStringLiteral("id")).toInt();
        a.name = o.value(QStringLiteral("name")).toString();
        a.extension = o.value(QStringLiteral("extension")).toString();
        s.agents.append(a);
        // Optional: its state and groups, and the preferences of its record.
        if (o.contains(QStringLiteral("status")) || o.contains(QStringLiteral("groups"))) {
            AgentDesk& desk = s.desks[a.id];
            desk.status = o.value(QStringLiteral("status")).toInt();
            for (const QJsonValue& g : o.value(QStringLiteral("groups")).toArray())
                if (g.toInt() >= 1 && g.toInt() <= 8)
                    desk.groups[std::size_t(g.toInt() - 1)] = 1;
        }
        if (o.contains(QStringLiteral("preferences"))) {
            const QJsonObject p = o.value(QStringLiteral("preferences")).toObject();
            AgentPreferences prefs;
            prefs.showGraphs = p.value(QStringLiteral("showGraphs")).toBool();
            prefs.showQueue = p.value(QStringLiteral("showQueue")).toBool();
            prefs.mayChangeGroups = p.value(QStringLiteral("mayChangeGroups")).toBool();
            prefs.alwaysOnTop = p.value(QStringLiteral("alwaysOnTop")).toBool();
            for (const QJsonValue& g : p.value(QStringLiteral("watchedGroups")).toArray())
                if (g.toInt() >= 1 && g.toInt() <= 8)
                    prefs.watchedGroups[std::size_t(g.toInt() - 1)] = true;
            // left and top keep AgentPreferences' defaults when absent, whereas the boolean
            // options read as false.
            if (p.contains(QStringLiteral("left")))
                prefs.left = p.value(QStringLiteral("left")).toInt();
            if (p.contains(QStringLiteral("top")))
                prefs.top = p.value(QStringLiteral("top")).toInt();
            s.session.agentPreferences.insert(a.id, prefs);
        }
    }
    for (const QJsonValue& v : doc.object().value(QStringLiteral("transactionCodes")).toArray()) {
        const QJsonObject o = v.toObject();
        s.transactionCodes.append({o.value(QStringLiteral("id")).toInt(), o.value(QStringLiteral("no")).toInt(),
                                   o.value(QStringLiteral("name")).toString()});
    }
    for (const QJsonValue& v : doc.object().value(QStringLiteral("groups")).toArray()) {
        const QJsonObject o = v.toObject();
        ProfileGroup g;
        g.id = o.value(QStringLiteral("id")).toInt();
        g.name = o.value(QStringLiteral("name")).toString();
        // Passing the current value to toInt keeps the struct default when the key is absent, so a
        // group without "status" stays open (1).
        g.queueLength = o.value(QStringLiteral("queueLength")).toInt(g.queueLength);
        g.status = o.value(QStringLiteral("status")).toInt(g.status);
        g.answeredCalls = o.value(QStringLiteral("answered")).toInt();
        g.waitingCalls = o.value(QStringLiteral("waiting")).toInt();
        g.waitingAgents = o.value(QStringLiteral("waitingAgents")).toInt();
        g.queueCapacity = o.value(QStringLiteral("capacity")).toInt();
        g.s1WaitingCalls = o.value(QStringLiteral("s1")).toInt();
        g.s2WaitingCalls = o.value(QStringLiteral("s2")).toInt();
        g.groupWaitingCalls = o.value(QStringLiteral("groupWaiting")).toInt();
        s.groups.append(g);
    }
    for (const QJsonValue& v : doc.object().value(QStringLiteral("queue")).toArray()) {
        const QJsonObject o = v.toObject();
        WaitingCall c;
        c.callId = o.value(QStringLiteral("callId")).toInt();
        c.askedGroup = o.value(QStringLiteral("group")).toInt();
        c.cli = o.value(QStringLiteral("cli")).toString();
        c.ddi = o.value(QStringLiteral("ddi")).toString();
        c.customerCode = o.value(QStringLiteral("customer")).toString();
        c.waitingTime = o.value(QStringLiteral("waitingTime")).toInt();
        c.callsBefore = o.value(QStringLiteral("callsBefore")).toInt();
        c.totalWaitingTime = o.value(QStringLiteral("totalWaitingTime")).toInt();
        s.queue.append(c);
    }
    // The session picture, explicit or from the agents and groups above.
    readPicture(doc.object(), s);
    // Call logs come last and are the only step that can reject a parsed document. On failure the
    // whole state is discarded.
    if (!readCallLogs(doc.object().value(QStringLiteral("callLogs")), s.session, QDate::currentDate(), error))
        return std::nullopt;
    return s;
}

} // namespace AcdSim
