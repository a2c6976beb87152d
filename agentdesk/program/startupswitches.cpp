#include "startupswitches.h"

namespace {

// The value of "/" + key + ":" in text (which ends with " /"), or fallback.
QString valueOf(const QString& text, const QString& key, const QString& fallback)
{
    const QString marker = QLatin1Char('/') + key + QLatin1Char(':');
    const qsizetype slash = text.indexOf(marker);
    if (slash < 0)
        return fallback;
    const qsizetype start = slash + marker.size();
    const qsizetype end = text.indexOf(QLatin1String(" /"), slash);
    return text.mid(start, end - start);
}

} // namespace

StartupSwitches StartupSwitches::parse(const QString& commandLine)
{
    const QString text = commandLine + QStringLiteral(" /");
    StartupSwitches s;
    s.projet = valueOf(text, QStringLiteral("PROJET"), s.projet);
    s.multi = valueOf(text, QStringLiteral("MULTI"), s.multi);
    s.ws = valueOf(text, QStringLiteral("WS"), s.ws);
    s.debug = valueOf(text, QStringLiteral("DEBUG"), s.debug);
    s.debugWs = valueOf(text, QStringLiteral("DEBUG_WS"), s.debugWs);
    return s;
}

QString StartupSwitches::commandLineOf(const QStringList& arguments)
{
    return arguments.join(QLatin1Char(' '));
}
