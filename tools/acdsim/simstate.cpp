#include "simstate.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace AcdSim {

Agent* State::agent(qint32 id)
{
    for (Agent& a : agents)
        if (a.id == id)
            return &a;
    return nullptr;
}

const Agent* State::agent(qint32 id) const
{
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
    s.groups = {
        {1, QStringLiteral("ACCUEIL"), 10, 1, 0, 0, 0, 10},
        {2, QStringLiteral("SUPPORT"), 10, 1, 0, 0, 0, 10},
    };
    s.desks[1].groups = {1, 1, 0, 0, 0, 0, 0, 0};
    s.desks[1].status = 1; // in service: the demonstration's calls ring there
    s.desks[2].groups = {1, 0, 0, 0, 0, 0, 0, 0};
    s.desks[3].groups = {0, 1, 0, 0, 0, 0, 0, 0};

    // Session link: the same agents in the picture, two groups, and today's
    // call log.
    for (qsizetype i = 0; i < s.agents.size(); ++i) {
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
    s.session.callLogs.insert(today.toString(QStringLiteral("yyyy_MM_dd")), log);
    return s;
}

std::optional<State> State::fromJson(const QByteArray& json, QString* error)
{
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    if (!doc.isObject()) {
        if (error)
            *error = parseError.errorString();
        return std::nullopt;
    }
    State s;
    for (const QJsonValue& v : doc.object().value(QStringLiteral("agents")).toArray()) {
        const QJsonObject o = v.toObject();
        Agent a;
        a.id = o.value(QStringLiteral("id")).toInt();
        a.name = o.value(QStringLiteral("name")).toString();
        a.extension = o.value(QStringLiteral("extension")).toString();
        s.agents.append(a);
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
        s.queue.append(c);
    }
    return s;
}

} // namespace AcdSim
