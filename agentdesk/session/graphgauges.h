#pragma once
// The live group graphs without their window: one row per group of the
// agent, each a gauge of 20 places for the group's waiting calls within its
// queue capacity, and one green dot per answered call to the right of the
// gauge. The rows remember what they last drew, so that a profile redraws
// only the dots whose colour changed. Drawing goes to a GaugeCanvas, the
// window's persistent picture (or a recording in tests).

#include "acdcontrol/groupsprofile.h"

#include <QList>
#include <QString>

#include <array>
#include <functional>

// What the gauges draw on; coordinates in pixels, colours as colour values
// (0x00BBGGRR, see agentdesk/common/couleurs.h).
class GaugeCanvas {
public:
    virtual ~GaugeCanvas() = default;
    // A dot at (x, y): the square from (x + 1, y + 1) to (x + 7, y + 7) filled
    // and a circle of radius 4 centred on (x + 4, y + 4), both in colour.
    virtual void dot(int x, int y, quint32 colour) = 0;
    // The box from (x1, y1) to (x2, y2), both corners included, filled.
    virtual void box(int x1, int y1, int x2, int y2, quint32 colour) = 0;
};

// One row of the graphs: places 1 to 20 (index 0 unused).
struct typGraph {
    qint32 idGroupe = 0;              // group number, 1 to 8
    std::array<quint32, 21> couleur{}; // the colour last drawn at each place
    std::array<int, 21> x{};           // top-left corner of each place's dot
    std::array<int, 21> y{};
    qint32 nbServis = 0;               // answered calls last drawn as green dots
};

class GraphGauges {
public:
    static constexpr int kPlaces = 20;
    static constexpr int kPas = 16;          // pixels from one place to the next
    static constexpr int kXOrigine = 150;    // x of place 1
    static constexpr int kYPremiereLigne = 4;
    static constexpr int kHauteurLigne = 15; // pixels
    // The window's height: 60 twips, and 225 more per row.
    static constexpr int kHauteurVideTwips = 60;
    static constexpr int kHauteurLigneTwips = 225;

    // The colours the graphs use.
    static quint32 couleurFond();    // "#cecfd0": background, empty place, erased dot
    static quint32 couleurS2();      // "#f91919": beyond the second threshold
    static quint32 couleurS1();      // "#FF7700": beyond the first threshold
    static quint32 couleurAttente(); // bright white: another waiting call
    static quint32 couleurLibre();   // "#a5a6a6": free place within the capacity
    static quint32 couleurServi();   // "#50b100": an answered call

    // The rows of the agent's groups: each group number 1 to nbGroupes that
    // is in groupesAgent, with its label text g + ". " + the group's name.
    struct Ligne {
        qint32 groupe = 0;
        QString libelle;
    };
    static QList<Ligne> lignes(const QString& groupesAgent, int nbGroupes,
                               const std::function<QString(qint32)>& libGroupe);
    static int hauteurTwips(int nbLignes)
    {
        return kHauteurVideTwips + kHauteurLigneTwips * nbLignes;
    }

    // The colour of each place (1 to 20) of a gauge: from place 20 leftwards
    // the calls beyond the second threshold, beyond the first, the other
    // waiting calls, then the free places up to the capacity; nothing at all
    // with a capacity of 0.
    static std::array<quint32, 21> couleursJauge(qint32 attente, qint32 s1, qint32 s2, qint32 capacite);

    // No row; the next one at the top.
    void vide();
    // Adds a row for group g at the current line (dessineGraph): its places
    // are set out and drawn in the background colour. Returns the row's top.
    int ajouteLigne(qint32 g, GaugeCanvas& canvas);
    // The next row goes one line lower.
    void ligneSuivante() { m_yLigne += kHauteurLigne; }

    // Redraws every row from profil (verifEtatsGraph): only the gauge dots
    // whose colour changed, and only the green dots added or removed since
    // the last count. A row whose group number is not 1 to 8 is skipped.
    void dessine(const SGroupsProfile& profil, GaugeCanvas& canvas);

    const QList<typGraph>& tabGraph() const { return m_tabGraph; }
    int nbGraph() const { return int(m_tabGraph.size()); }
    int yLigne() const { return m_yLigne; }
    int xOrigine() const { return m_xOrigine; }

private:
    QList<typGraph> m_tabGraph;
    int m_xOrigine = kXOrigine;
    int m_yLigne = kYPremiereLigne;
};
