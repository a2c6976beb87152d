#pragma once
// Where the graphs window and the waiting-calls window sit against the main
// bar: as wide as the bar less 280 twips, 170 twips in from its left, just
// under it, or above it (overlapping it by 30 twips) when there is no room
// below the bar on the screen. The waiting-calls window goes under the
// graphs window when the graphs sit under the bar, and above them when they
// sit above it. Everything in twips (1/1440 inch).

#include <QRect>

#include <optional>

class QWidget;

namespace LiveDocking {

inline constexpr int kMoinsLargeur = 280; // the bar's width less this
inline constexpr int kRetrait = 170;      // in from the bar's left
inline constexpr int kChevauchement = 30; // overlap with the bar when above it

struct Place {
    int left = 0;
    int top = 0;
    int width = 0;
    bool operator==(const Place&) const = default;
};

// The graphs window of height hauteur under (or over) the bar; ecranHauteur is
// the screen's height.
Place graphs(const QRect& barre, int hauteur, int ecranHauteur);

// The waiting-calls window of height hauteur; graphes is the graphs window's
// rectangle when it is shown.
Place queue(const QRect& barre, int hauteur, int ecranHauteur, const std::optional<QRect>& graphes);

// The agent's preferences window of height hauteur: as the graphs, but
// right above the bar (no overlap) when there is no room below it.
Place preferences(const QRect& barre, int hauteur, int ecranHauteur);
// The call journal of height hauteur: as the preferences window.
Place journal(const QRect& barre, int hauteur, int ecranHauteur);

// A window's rectangle in pixels as twips, and the other way.
QRect enTwips(const QRect& pixels);

// The foot of the bar's screen, in twips (no screen: no foot).
int piedEcran(const QWidget* bar);

// Gives a docked window its place: the width, then the left and top, each
// only when it differs.
void applique(QWidget* window, const Place& place);

} // namespace LiveDocking
