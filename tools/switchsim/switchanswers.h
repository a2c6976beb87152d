#pragma once
// What the simulated switch answers and what it keeps of each request: the
// scripted answers (one per path, or per path and a marker in the request
// body), their fault modes, and every request as it came in.

#include <QByteArray>
#include <QList>
#include <QPair>

#include <optional>

class QJsonObject;
class QString;

namespace SwitchSim {

// The path of the switch's service locator.
inline constexpr char kLocatorPath[] = "/services/Ics/7.0/IcsLocator";

struct Answer {
    enum class Mode {
        Whole,     // the status line, the headers and the whole body
        Drop,      // the connection is closed before any answer
        Silent,    // nothing is sent back; the connection stays open
        CutBody,   // the headers announce the whole body; part of it, then the connection is closed
        StallBody, // the headers announce the whole body; part of it, then nothing more
    };
    int status = 200;
    QByteArray body;
    Mode mode = Mode::Whole;
    qsizetype partBytes = -1; // CutBody, StallBody: body bytes sent (-1: half the body)
    int dropFirst = 0;        // this many requests are dropped (as Drop) before the answer is given
    int afterRequests = 0;    // the answer waits until this many requests have come in all
    bool closeAfter = false;  // the connection is closed behind the answer

    // {"status", "body" (text, sent in the ANSI code page), "mode" ("whole",
    // "drop", "silent", "cut", "stall"), "partBytes", "dropFirst",
    // "closeAfter"}; every member optional.
    static std::optional<Answer> fromJson(const QJsonObject& object, QString* error);
    // The status line and headers of the answer.
    QByteArray head() const;
    // The answer to one request: every kDialledNumber in the body becomes the
    // number the request dials, normalised (dialledNumber).
    Answer forRequest(const QByteArray& requestBody) const;
};

// Where an answer's body gives back the number dialled.
inline constexpr char kDialledNumber[] = "@DIALLED_NUMBER@";

// The number of a request's "phoneNumber" element (any namespace prefix), as
// a switch dials it: a leading "+" becomes the international prefix "00",
// and only the digits, "*" and "#" are kept (blanks, dots, dashes, brackets
// and a label such as "<Bureau>" go).
QByteArray dialledNumber(const QByteArray& requestBody);

// An answer for the requests to path whose body holds marker (any body when
// the marker is empty).
struct AnswerRule {
    QByteArray path;
    QByteArray marker;
    Answer answer;
};

// The simulator's script as the program reads it from a JSON file:
// {"answers": [{"path": "...", "marker": "...", ...Answer's members}]}.
struct Script {
    QList<AnswerRule> rules;

    static std::optional<Script> fromJson(const QByteArray& json, QString* error);
};

// One request as received.
struct Request {
    int connection = 0; // the connection's number, from 1 in order of arrival
    bool tls = false;
    QByteArray requestLine; // without its CR LF
    QByteArray method;
    QByteArray target;
    QList<QPair<QByteArray, QByteArray>> headers; // in order, as sent
    QByteArray body;

    // The first header of that name (any case); nullopt when absent.
    std::optional<QByteArray> header(const QByteArray& name) const;
};

} // namespace SwitchSim
