/*
 * Adapts the console application object to the two host interfaces. The picture request, the
 * trace, the texts, the settings and the refresh step each forward to a part of the console, and
 * stopping the timer goes through the stopTimer callback that the refresh loop fills.
 */
#include "console/consoletableslink.h"

#include "console/suvelo.h"

bool ConsoleTablesLink::ConnectACD(const QString& serveurACD, S_ACD& InfosACD)
{
    return m_console.requests.demandeImage(serveurACD, InfosACD);
}

void ConsoleTablesLink::traceLigne(const QString& texte)
{
    m_console.traceLigne(texte);
}

QString ConsoleTablesLink::getTexte(const QString& key, const QString& section)
{
    return m_console.files.getTexte(key, section);
}

QString ConsoleTablesLink::lireConfig(const QString& key, const QString& defaut, const QString& section)
{
    return m_console.lireConfig(key, defaut, section);
}

void ConsoleTablesLink::stopRefreshTimer()
{
    // Until the refresh loop sets the callback, the call does nothing.
    if (stopTimer)
        stopTimer();
}

void ConsoleTablesLink::refreshStep()
{
    m_console.tmrRefresh_Timer();
}
