#pragma once
// The agent desktop's command-line switches: "/PROJET:", "/MULTI:", "/WS:",
// "/DEBUG:" and "/DEBUG_WS:", each written as "/", the key, ":" and a value
// that runs up to the next " /" (so it may hold blanks).

#include <QString>
#include <QStringList>

struct StartupSwitches {
    QString projet = QStringLiteral("0");
    QString multi = QStringLiteral("0");
    QString ws;
    QString debug = QStringLiteral("0");
    QString debugWs = QStringLiteral("0");

    // A switch is on only when its value is exactly "1".
    bool isProjet() const { return projet == QLatin1String("1"); }
    bool isMulti() const { return multi == QLatin1String("1"); }
    bool isDebug() const { return debug == QLatin1String("1"); }
    bool isDebugWs() const { return debugWs == QLatin1String("1"); }

    // Keys match case-sensitively; the first occurrence of a key wins.
    static StartupSwitches parse(const QString& commandLine);
    // The program's arguments joined with blanks: its command-line text.
    static QString commandLineOf(const QStringList& arguments);
};
