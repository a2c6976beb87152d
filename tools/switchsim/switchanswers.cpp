/*
 * Parses the simulator's JSON script into answer rules and builds the bytes sent for each request.
 * Script::fromJson reads each entry's path and marker and hands the rest to Answer::fromJson; the
 * first bad entry fails the whole script. When serving, head() makes the status line and
 * Content-Length, and forRequest puts into the body the number that dialledNumber pulls from the
 * request. Request::header looks up the headers the service recorded.
 */
#include "switchanswers.h"

#include "platform/ansicodepage.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QString>

namespace SwitchSim {

namespace {

// Codes not listed get the generic phrase, so 302 gives "HTTP/1.1 302 Status".
QByteArray reasonOf(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 400:
        return "Bad Request";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

// Matching is exact, so "Whole" or an unknown name gives nullopt and the answer is refused.
std::optional<Answer::Mode> modeNamed(const QString& name)
{
    if (name == QLatin1String("whole"))
        return Answer::Mode::Whole;
    if (name == QLatin1String("drop"))
        return Answer::Mode::Drop;
    if (name == QLatin1String("silent"))
        return Answer::Mode::Silent;
    if (name == QLatin1String("cut"))
        return Answer::Mode::CutBody;
    if (name == QLatin1String("stall"))
        return Answer::Mode::StallBody;
    return std::nullopt;
}

} // namespace

std::optional<Answer> Answer::fromJson(const QJsonObject& object, QString* error)
{
    Answer answer;
    // Missing members take the defaults 200, an empty body and "whole"; a status outside 100 to
    // 999 is refused so that the status line keeps three digits.
    answer.status = object.value(QLatin1String("status")).toInt(200);
    answer.body = AnsiCodePage::encode(object.value(QLatin1String("body")).toString());
    const auto mode = modeNamed(object.value(QLatin1String("mode")).toString(QStringLiteral("whole")));
    if (!mode || answer.status < 100 || answer.status > 999) {
        if (error)
            *error = QStringLiteral("bad mode or status");
        return std::nullopt;
    }
    answer.mode = *mode;
    // -1 when absent, which send turns into half the body. afterRequests is not read here, so
    // scripted answers never wait.
    answer.partBytes = object.value(QLatin1String("partBytes")).toInteger(-1);
    answer.dropFirst = object.value(QLatin1String("dropFirst")).toInt(0);
    answer.closeAfter = object.value(QLatin1String("closeAfter")).toBool(false);
    return answer;
}

QByteArray Answer::head() const
{
    // Content-Length always gives the whole body, even for CutBody and StallBody, which send only
    // part, so the client expects bytes that never come.
    return "HTTP/1.1 " + QByteArray::number(status) + ' ' + reasonOf(status) + "\r\nContent-Length: "
        + QByteArray::number(body.size()) + "\r\n\r\n";
}

Answer Answer::forRequest(const QByteArray& requestBody) const
{
    // Saves a copy and the regular expression when the body holds no placeholder.
    if (!body.contains(kDialledNumber))
        return *this;
    Answer answer = *this;
    answer.body.replace(kDialledNumber, dialledNumber(requestBody));
    return answer;
}

QByteArray dialledNumber(const QByteArray& requestBody)
{
    // Static, so it is compiled once. It matches the first phoneNumber element with or without a
    // prefix such as "ns1:"; the lazy group stops at the first "</", and the option lets the text
    // span lines.
    static const QRegularExpression element(QStringLiteral("<(?:[\\w.-]+:)?phoneNumber>(.*?)</"),
                                            QRegularExpression::DotMatchesEverythingOption);
    // Read as Latin-1 so that each byte of the body maps to one character.
    const QRegularExpressionMatch match = element.match(QString::fromLatin1(requestBody));
    if (!match.hasMatch())
        return QByteArray();
    // The element's text, its entities read back ("&lt;Bureau&gt;").
    QString text = match.captured(1);
    // "&amp;" goes last, so "&amp;lt;" becomes "&lt;" and not "<".
    text.replace(QLatin1String("&lt;"), QLatin1String("<"))
        .replace(QLatin1String("&gt;"), QLatin1String(">"))
        .replace(QLatin1String("&amp;"), QLatin1String("&"));
    text = text.trimmed();
    // A label in angle brackets is no part of the number.
    if (const qsizetype label = text.indexOf(QLatin1Char('<')); label >= 0)
        text.truncate(label);
    QByteArray number;
    // Example: " +33 (0)1.23-45 <Bureau>" loses its label, then "+" gives "00" and the digits
    // follow: "0033012345".
    if (text.startsWith(QLatin1Char('+')))
        number = "00";
    for (const QChar c : text)
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('*') || c == QLatin1Char('#'))
            number += char(c.unicode());
    return number;
}

std::optional<Script> Script::fromJson(const QByteArray& json, QString* error)
{
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    if (!doc.isObject()) {
        if (error)
            *error = parseError.errorString();
        return std::nullopt;
    }
    Script script;
    // A missing "answers" gives a script with no rules, under which every request is answered 404.
    const QJsonArray answers = doc.object().value(QLatin1String("answers")).toArray();
    for (const QJsonValue& value : answers) {
        const QJsonObject object = value.toObject();
        // A missing path reads as empty and is refused, like any path that does not start with
        // "/".
        const QByteArray path = object.value(QLatin1String("path")).toString().toLatin1();
        if (!path.startsWith('/')) {
            if (error)
                *error = QStringLiteral("an answer without a path");
            return std::nullopt;
        }
        const auto answer = Answer::fromJson(object, error);
        if (!answer)
            return std::nullopt;
        // Rules keep file order, which answerFor relies on. The marker is encoded like the body so
        // that it matches the bytes a client sends in that code page.
        script.rules.append({path, AnsiCodePage::encode(object.value(QLatin1String("marker")).toString()), *answer});
    }
    return script;
}

std::optional<QByteArray> Request::header(const QByteArray& name) const
{
    // Compared without case, as HTTP header names are; with repeated headers the earliest one
    // wins.
    for (const auto& [key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return std::nullopt;
}

} // namespace SwitchSim
