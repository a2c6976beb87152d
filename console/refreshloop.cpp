/*
 * Drives the console's server link. step is the body of each tmrRefresh tick: while connected it
 * refreshes the tables and the grid every second, otherwise it reruns connexionACD every five
 * seconds. The timer is made lazily on the console's clock, and its timeout calls the console's
 * tmrRefresh_Timer rather than step itself. Requests go through the console's requests object, and
 * the main window's caption and icon show whether the link holds.
 */
#include "console/refreshloop.h"

#include "console/consolemainwindow.h"
#include "console/consoleroutines.h"
#include "console/suvelo.h"

#include "acdcontrol/acdpicture.h"

RefreshLoop::RefreshLoop(Suvelo& console)
    : m_console(console)
{
}

RefreshLoop::~RefreshLoop() = default;

ConsoleTimer& RefreshLoop::timer()
{
    // Made on first use only; arreter before then does nothing, since m_timer is still null.
    if (!m_timer) {
        m_timer = m_console.clock().createTimer(QStringLiteral("tmrRefresh"));
        m_timer->setInterval(kIntervalleConnecte);
        m_timer->onTimeout = [this] { m_console.tmrRefresh_Timer(); };
    }
    return *m_timer;
}

void RefreshLoop::demarrer()
{
    // Runs one tick at once through the console's handler instead of waiting a first interval.
    m_console.tmrRefresh_Timer();
}

void RefreshLoop::arreter()
{
    if (m_timer)
        m_timer->stop();
}

bool RefreshLoop::connexionACD(const QString& serveur)
{
    ConsoleState& state = m_console.state;
    state.serveurACD = serveur;
    S_ACD picture;
    // demandeImage is true only for a NO_ERROR status.
    state.boolConnexionOK = m_console.requests.demandeImage(state.serveurACD, picture);
    // A picture that could not be read (a date not of the server's form, a
    // Length short of the picture) is an answer all the same.
    m_imageIllisible = picture.Statut == ErrACD::UNKNOWN_ERROR;
    if (state.boolConnexionOK) {
        // A server that answers without an engine version counts as a failure, and the radar
        // session is closed.
        if (picture.versG.isEmpty()) {
            state.boolConnexionOK = false;
            m_console.host.RadarUZA().Disconnect();
        } else {
            // "712.3.1" gives {"712", "3", "1"}; 712 >= 700 turns the call log on, while "6.5"
            // turns it off.
            state.tabVersion = picture.versG.trimmed().split(QLatin1Char('.'));
            // A first part that is no whole number counts as 0.
            state.boolJournal = enEntier(state.tabVersion.constFirst()).value_or(0) >= kMajeurJournal;
        }
    }
    return state.boolConnexionOK;
}

QString RefreshLoop::texteEchec() const
{
    return m_console.files.getTexte(m_imageIllisible ? QStringLiteral("ImageIllisible") : QStringLiteral("L3"),
                                    QStringLiteral("Suvelo"));
}

QString RefreshLoop::titre() const
{
    return m_console.files.getTexte(QStringLiteral("TitreAPP"), QStringLiteral("SUVELO_8"));
}

void RefreshLoop::montrerDeconnexion()
{
    ConsoleMainWindow& main = m_console.mainWindow();
    const QString deco =
        m_console.files.getTexte(QStringLiteral("lblDeco"), QStringLiteral("SUVELO_8")) + QStringLiteral(" - ") + titre();
    // Caption and icon are written only when they differ from what is shown.
    if (main.caption() != deco)
        main.setCaption(deco);
    if (main.icone() != 1)
        main.setIcone(1);
}

void RefreshLoop::step()
{
    ConsoleState& state = m_console.state;
    ConsoleMainWindow& main = m_console.mainWindow();
    ConsoleTimer& t = timer();
    // The timer is off for the whole step and on again at its end, with the interval chosen by the
    // branch taken.
    t.setEnabled(false);

    if (state.boolConnecte) {
        t.setInterval(kIntervalleConnecte);
        // A failed table refresh marks the link lost, so the next tick runs the connection test
        // instead.
        state.boolConnecte = m_console.tables.majGrpAgts();
        if (state.boolConnecte) {
            nbEchecs = 0;
            if (main.caption() != titre())
                main.setCaption(titre());
            if (main.icone() != 0)
                main.setIcone(0);
            main.majGrille();
        } else {
            // The grid is not redrawn from now on: the caption and the icon
            // say so at once, and until a connection test succeeds.
            ++nbEchecs;
            montrerDeconnexion();
        }
    } else {
        // nbEchecs is left alone here; only a good refresh in the connected branch resets it.
        state.boolConnecte = connexionACD(state.serveurACD);
        if (!state.boolConnecte) {
            t.setInterval(kIntervalleDeconnecte);
        } else {
            t.setInterval(kIntervalleConnecte);
            main.setCaption(titre());
            main.setIcone(0);
        }
    }

    t.setEnabled(true);
}

void RefreshLoop::changerEtatAgent(qint32 agent, qint32 ordre, const QString& groupes, const QString& rangs)
{
    // The agent order is cast as given, unlike the group order below.
    m_console.requests.setEtatAgent(agent, static_cast<t_ordre_agent>(ordre), groupes, rangs);
}

void RefreshLoop::changerEtatGroupe(qint32 groupe, qint32 ordre)
{
    // An order of -1 or 5 sends 0.
    if (ordre < 0 || ordre > 2)
        ordre = 0;
    m_console.requests.setEtatGroupe(groupe, static_cast<t_ordre_groupe>(ordre));
}
