/*
 * Turns the groups profile into the gauge colours and draws them on a GaugeCanvas. lignes picks
 * the agent's groups, couleursJauge turns one group's counters into 20 place colours, and vide,
 * ajouteLigne and ligneSuivante lay the rows out one line apart. dessine then compares each row
 * with the colours and green-dot count it remembers, so only changes reach the canvas.
 */
#include "graphgauges.h"

#include "agentdesk/common/couleurs.h"
#include "mdlmain.h"

quint32 GraphGauges::couleurFond()
{
    return ParseHtmlColour(QStringLiteral("#cecfd0"));
}

quint32 GraphGauges::couleurS2()
{
    return ParseHtmlColour(QStringLiteral("#f91919"));
}

quint32 GraphGauges::couleurS1()
{
    return ParseHtmlColour(QStringLiteral("#FF7700"));
}

quint32 GraphGauges::couleurAttente()
{
    return 0xFFFFFF; // colour 15 of the 16-colour palette
}

quint32 GraphGauges::couleurLibre()
{
    return ParseHtmlColour(QStringLiteral("#a5a6a6"));
}

quint32 GraphGauges::couleurServi()
{
    return ParseHtmlColour(QStringLiteral("#50b100"));
}

QList<GraphGauges::Ligne> GraphGauges::lignes(const QString& groupesAgent, int nbGroupes,
                                              const std::function<QString(qint32)>& libGroupe)
{
    QList<Ligne> out;
    // Groups are taken in number order; with no libGroupe the text is only the number, as "3. ".
    for (qint32 g = 1; g <= nbGroupes; ++g)
        if (estDansListe(groupesAgent, g))
            out.append({g, QString::number(g) + QStringLiteral(". ") + (libGroupe ? libGroupe(g) : QString())});
    return out;
}

std::array<quint32, 21> GraphGauges::couleursJauge(qint32 attente, qint32 s1, qint32 s2, qint32 capacite)
{
    // Place 0 is filled too but never drawn.
    std::array<quint32, 21> c{};
    c.fill(couleurFond());
    if (capacite == 0)
        return c;
    // A call beyond the second threshold also counts as beyond the first and as waiting, hence the
    // three decrements. With attente 5, s1 2, s2 1 and capacity 8: place 20 is red, 19 orange, 18
    // to 16 white, 15 to 13 grey, 12 to 1 background. A capacity above 20 makes every remaining
    // place free.
    for (int i = kPlaces; i >= 1; --i) {
        if (s2 >= 1) {
            c[i] = couleurS2();
            --s2;
            --s1;
            --attente;
        } else if (s1 >= 1) {
            c[i] = couleurS1();
            --s1;
            --attente;
        } else if (attente > 0) {
            // Counters that do not add up (more calls beyond a threshold than
            // waiting) leave no white place rather than a gauge all white.
            c[i] = couleurAttente();
            --attente;
        } else if (i > kPlaces - capacite) {
            c[i] = couleurLibre();
        }
    }
    return c;
}

void GraphGauges::vide()
{
    m_tabGraph.clear();
    m_xOrigine = kXOrigine;
    m_yLigne = kYPremiereLigne;
}

int GraphGauges::ajouteLigne(qint32 g, GaugeCanvas& canvas)
{
    typGraph row;
    row.idGroupe = g;
    row.nbServis = 0;
    const quint32 fond = couleurFond();
    for (int i = 1; i <= kPlaces; ++i) {
        row.x[i] = m_xOrigine + kPas * (i - 1);
        row.y[i] = m_yLigne + 2;
        row.couleur[i] = fond;
        // Drawn at once so that the remembered colours match the canvas.
        canvas.dot(row.x[i], row.y[i], fond);
    }
    m_tabGraph.append(row);
    return m_yLigne;
}

void GraphGauges::dessine(const SGroupsProfile& profil, GaugeCanvas& canvas)
{
    for (typGraph& row : m_tabGraph) {
        const qint32 g = row.idGroupe;
        if (g < 1 || g > 8)
            continue; // not a group of the profile
        // The profile's groups 1 to 8 sit at indexes 0 to 7.
        const SGroups& groupe = profil.GroupsProfile[static_cast<std::size_t>(g - 1)];
        const qint32 servis = groupe.AnsweredCallsNb;
        const std::array<quint32, 21> jauge =
            couleursJauge(groupe.WaitingCallsNb + groupe.GroupWaitingCallsNb, groupe.S1WaitingCallsNb,
                          groupe.S2WaitingCallsNb, groupe.QueueCapacity);
        for (int i = kPlaces; i >= 1; --i) {
            if (jauge[i] == row.couleur[i])
                continue;
            row.couleur[i] = jauge[i];
            canvas.dot(row.x[i], row.y[i], jauge[i]);
        }

        if (servis == row.nbServis)
            continue;
        // Green dot k lies k steps right of place 20; place 20 is at x 454, so the first green dot
        // is at 470.
        const int x20 = row.x[kPlaces];
        const int y20 = row.y[kPlaces];
        if (servis > row.nbServis) {
            for (qint32 k = row.nbServis + 1; k <= servis; ++k)
                canvas.dot(x20 + kPas * k, y20, couleurServi());
        } else {
            // Removed from the highest down; each 9 x 9 box covers a dot's square and its circle
            // of radius 4.
            for (qint32 k = row.nbServis; k >= servis + 1; --k)
                canvas.box(x20 + kPas * k, y20, x20 + kPas * k + 8, y20 + 8, couleurFond());
        }
        row.nbServis = servis;
    }
}
