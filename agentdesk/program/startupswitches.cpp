/*
 * Reads the desktop's five switches from one command-line text, made by joining the program's
 * arguments with blanks.
 */
#include "startupswitches.h"

#include "agentdesk/common/mdlcommun.h"

StartupSwitches StartupSwitches::parse(const QString& commandLine)
{
    // The appended " /" ends the last switch's value; an absent key keeps its default as the
    // fallback.
    const QString text = commandLine + QStringLiteral(" /");
    StartupSwitches s;
    s.projet = valeurSwitch(text, QStringLiteral("PROJET"), s.projet);
    s.multi = valeurSwitch(text, QStringLiteral("MULTI"), s.multi);
    s.ws = valeurSwitch(text, QStringLiteral("WS"), s.ws);
    s.debug = valeurSwitch(text, QStringLiteral("DEBUG"), s.debug);
    s.debugWs = valeurSwitch(text, QStringLiteral("DEBUG_WS"), s.debugWs);
    return s;
}

QString StartupSwitches::commandLineOf(const QStringList& arguments)
{
    return arguments.join(QLatin1Char(' '));
}
