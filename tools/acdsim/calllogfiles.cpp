/*
 * Builds the session's call-log files, keyed by the day's name in yyyy_MM_dd form, each a block of
 * Latin-1 lines ended by CRLF. readCallLogs takes them from a JSON object of day keys,
 * generateCallLogs makes synthetic lines for recent days, and parseCallLogsOption turns
 * "days:lines" text into the counts generateCallLogs takes. Inserting a day that already has a
 * file replaces it.
 */
#include "calllogfiles.h"

#include "sessionstate.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTime>

namespace AcdSim {

namespace {

QString fileName(const QDate& day)
{
    return day.toString(QStringLiteral("yyyy_MM_dd"));
}

// The day a key names; invalid when it names none.
QDate dayOf(const QString& key, const QDate& today)
{
    // A bare "today" captures nothing, which toInt reads as 0; "today-3" names the day three days
    // back.
    static const QRegularExpression relative(QStringLiteral("^today(?:-(\\d{1,5}))?$"));
    const QRegularExpressionMatch m = relative.match(key);
    if (m.hasMatch())
        return today.addDays(-m.captured(1).toInt());
    // Any other key must be an absolute day; anything else gives an invalid date.
    return QDate::fromString(key, QStringLiteral("yyyy_MM_dd"));
}

} // namespace

// An absent value succeeds with no logs. The first bad key or non-list stops with an error, and
// the days inserted before it stay in the session.
bool readCallLogs(const QJsonValue& value, SessionState& session, const QDate& today, QString* error)
{
    auto fail = [error](const QString& why) {
        if (error)
            *error = QStringLiteral("callLogs: ") + why;
        return false;
    };
    if (value.isUndefined())
        return true;
    if (!value.isObject())
        return fail(QStringLiteral("an object of days is expected"));
    const QJsonObject days = value.toObject();
    for (auto it = days.begin(); it != days.end(); ++it) {
        const QDate day = dayOf(it.key(), today);
        if (!day.isValid())
            return fail(QStringLiteral("\"%1\" is no day").arg(it.key()));
        if (!it.value().isArray())
            return fail(QStringLiteral("the day \"%1\" is no list of lines").arg(it.key()));
        const QString date = day.toString(QStringLiteral("dd/MM/yyyy"));
        QByteArray file;
        for (const QJsonValue& line : it.value().toArray())
            file += line.toString().replace(QLatin1String("{date}"), date).toLatin1() + "\r\n";
        session.callLogs.insert(fileName(day), file);
    }
    return true;
}

// Every field comes from n, so the same day and n always give the same line. Times start at
// 08:00:00 and step 37 s per line, wrapping at midnight: n = 100 gives 28800 + 3700 = 32500 s,
// 09:01:40. A positive width pads on the left, a negative one on the right.
QByteArray generatedCallLine(const QDate& day, int n)
{
    static const char* const reports[] = {"C", "F", "N", "O"};
    const int seconds = (8 * 3600 + n * 37) % 86400;
    return QStringLiteral("%1;%2;%3;%4;%5;%6;%7;%8")
        .arg(day.toString(QStringLiteral("dd/MM/yyyy")), QTime(0, 0).addSecs(seconds).toString(QStringLiteral("hh:mm:ss")))
        .arg(n % 32 + 1, 3)
        .arg(2001 + n % 32, 4)
        .arg(QLatin1String(reports[n % 4]), -13)
        .arg(n % 45, 3)
        .arg((n * 53) % 3700, 4)
        .arg(QStringLiteral("0%1").arg(600000000 + (n * 7919) % 100000000, 9, 10, QLatin1Char('0')), -10)
        .toLatin1();
}

void generateCallLogs(SessionState& session, int days, int lines, const QDate& today)
{
    // d = 0 is today, then back one day at a time.
    for (int d = 0; d < days; ++d) {
        const QDate day = today.addDays(-d);
        QByteArray file;
        file.reserve(qsizetype(lines) * 64);
        for (int n = 0; n < lines; ++n)
            file += generatedCallLine(day, n) + "\r\n";
        session.callLogs.insert(fileName(day), file);
    }
}

std::optional<std::pair<int, int>> parseCallLogsOption(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(':'));
    if (parts.size() != 2)
        return std::nullopt;
    bool daysOk = false, linesOk = false;
    const int days = parts[0].toInt(&daysOk);
    const int lines = parts[1].toInt(&linesOk);
    if (!daysOk || !linesOk || days < 1 || days > 10000 || lines < 0 || lines > 100000)
        return std::nullopt;
    return std::make_pair(days, lines);
}

} // namespace AcdSim
