#pragma once
// The simulated server's call logs as a state file or a command line gives
// them: days of 62-character lines, each followed by CR LF in the day's file.

#include <QDate>
#include <QJsonValue>
#include <QString>

#include <optional>
#include <utility>

namespace AcdSim {

struct SessionState;

// "callLogs": an object of days, each an array of lines. A day is a file
// name ("2026_12_14"), "today" or "today-N" (N days before today); in a
// line, "{date}" stands for the day as dd/MM/yyyy. False, with the reason in
// error, when the value is not of that form.
bool readCallLogs(const QJsonValue& value, SessionState& session, const QDate& today, QString* error = nullptr);

// A call-log line of 62 characters for call n of a day: the agents, numbers
// and durations follow from n, the same for every run.
QByteArray generatedCallLine(const QDate& day, int n);
// days days up to today, each of lines generated lines.
void generateCallLogs(SessionState& session, int days, int lines, const QDate& today);
// "DAYS:LINES", both whole numbers (days 1 to 10,000, lines 0 to 100,000).
std::optional<std::pair<int, int>> parseCallLogsOption(const QString& text);

} // namespace AcdSim
