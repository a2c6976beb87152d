/*
 * Computes, in twips, where the docked windows go against the main bar, and moves them there. The
 * place functions are pure arithmetic on the bar's rectangle, the window's height and the screen's
 * foot. enTwips and piedEcran turn pixel geometry into those inputs, and applique turns a Place
 * back into pixels on a real widget.
 */
#include "livedocking.h"

#include "platform/twips.h"

#include <QScreen>
#include <QWidget>

#include <climits>

namespace LiveDocking {

namespace {

// Under the bar, or over it when the window would go past the screen's foot.
int sousOuSurBarre(const QRect& barre, int hauteur, int ecranHauteur)
{
    // Example: a bar at top 1000 and height 400, a window of 600 and a screen foot of 1800. The
    // top is 1400, and 1400+600 = 2000 passes 1800, so the window goes to 1000-600+30 = 430, its
    // foot 30 twips into the bar.
    const int top = barre.top() + barre.height();
    if (top + hauteur > ecranHauteur)
        return barre.top() - hauteur + kChevauchement;
    return top;
}

} // namespace

Place graphs(const QRect& barre, int hauteur, int ecranHauteur)
{
    return {barre.left() + kRetrait, sousOuSurBarre(barre, hauteur, ecranHauteur), barre.width() - kMoinsLargeur};
}

Place queue(const QRect& barre, int hauteur, int ecranHauteur, const std::optional<QRect>& graphes)
{
    Place p{barre.left() + kRetrait, 0, barre.width() - kMoinsLargeur};
    if (!graphes) {
        p.top = sousOuSurBarre(barre, hauteur, ecranHauteur);
    } else if (graphes->top() >= barre.top()) {
        p.top = graphes->top() + graphes->height();
        if (p.top + hauteur > ecranHauteur)
            p.top = barre.top() - hauteur + kChevauchement;
    } else {
        // Graphs above the bar: the list sits right on top of them, with no overlap.
        p.top = graphes->top() - hauteur;
    }
    return p;
}

Place preferences(const QRect& barre, int hauteur, int ecranHauteur)
{
    Place p{barre.left() + kRetrait, barre.top() + barre.height(), barre.width() - kMoinsLargeur};
    if (p.top + hauteur > ecranHauteur)
        p.top = barre.top() - hauteur;
    return p;
}

Place journal(const QRect& barre, int hauteur, int ecranHauteur)
{
    return preferences(barre, hauteur, ecranHauteur);
}

QRect enTwips(const QRect& pixels)
{
    return QRect(Twips::fromPixels(pixels.x()), Twips::fromPixels(pixels.y()), Twips::fromPixels(pixels.width()),
                 Twips::fromPixels(pixels.height()));
}

int piedEcran(const QWidget* bar)
{
    const QScreen* screen = bar->screen();
    // With no screen there is no foot, so the room-below test keeps the windows under the bar.
    if (!screen)
        return INT_MAX;
    const QRect g = screen->geometry();
    return Twips::fromPixels(g.y() + g.height());
}

void applique(QWidget* window, const Place& place)
{
    const int largeur = Twips::toPixels(place.width);
    if (largeur != window->width() && largeur > 0)
        window->resize(largeur, window->height());
    const QPoint pos(Twips::toPixels(place.left), Twips::toPixels(place.top));
    if (pos != window->pos())
        window->move(pos);
}

} // namespace LiveDocking
