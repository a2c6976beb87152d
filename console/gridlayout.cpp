/*
 * Turns the window's size and the place of the last occupied cell into the places of the title
 * bar, the grid, its hidden scroll bars and its arrows, all in twips on a MainLayout. formResize
 * puts the grid back at its origin and gives each overflowing direction a scroll range and step.
 * An arrow click steps its bar; VScroll_Change or HScroll_Change then moves the grid to follow the
 * value, and the arrows are recomputed. An assignment that could fall out of range goes through a
 * guarded setter, which leaves the property unchanged.
 */
#include "gridlayout.h"

#include "platform/twips.h"

#include <algorithm>

namespace GridLayout {

namespace {

// A size property refuses a negative value.
void setSize(int& property, qint64 value)
{
    // Callers compute in 64 bits so that an overflowing difference is refused here rather than
    // wrapped; e.g. a window width of 100 gives a grid width of -30, and the old grid width stays.
    if (value >= 0 && value <= INT32_MAX)
        property = int(value);
}

// A scroll step below 1 is refused.
void setStep(int& property, qint64 value)
{
    if (value >= 1 && value <= INT32_MAX)
        property = int(value);
}

void setPos(int& property, qint64 value)
{
    if (value >= INT32_MIN && value <= INT32_MAX)
        property = int(value);
}

// Half of max, halves to the even number.
qint64 demiPas(int max)
{
    // For example, a max of 3110 gives 1555 exactly, while a max of 5 gives 2.5, which rounds to
    // 2.
    return Twips::roundHalfEven(max / 2.0);
}

// Sets min and max; a value outside moves into the range.
void setRange(ScrollBarPlace& bar, qint64 min, qint64 max)
{
    setPos(bar.min, min);
    setPos(bar.max, max);
    // The clamp orders the two bounds itself, so the value lands between them even if max ended
    // below min.
    bar.value = std::clamp(bar.value, std::min(bar.min, bar.max), std::max(bar.min, bar.max));
}

void arrows(ArrowPlace& back, ArrowPlace& forward, const ScrollBarPlace& bar)
{
    back.visible = bar.value > bar.min;
    forward.visible = bar.value < bar.max;
}

// One step forward (+1) or back (-1) of a bar, not past its limit.
void step(ScrollBarPlace& bar, int direction)
{
    const qint64 next = qint64(bar.value) + qint64(direction) * bar.largeChange;
    // The limit test comes before the move, so a bar already at its end stays put; otherwise the
    // move is cut at the limit. For example, value 655, step 1555 and max 3110 give 2210 and then
    // 3110.
    if (direction > 0 && bar.value < bar.max)
        bar.value = int(std::min<qint64>(next, bar.max));
    else if (direction < 0 && bar.value > bar.min)
        bar.value = int(std::max<qint64>(next, bar.min));
}

} // namespace

LayoutOutcome formResize(MainLayout& l, const LayoutFacts& facts)
{
    LayoutOutcome outcome;

    setSize(l.grilleWidth, qint64(l.width) - 130);
    setSize(l.grilleHeight, qint64(l.height) - l.menuHeight - 115);

    // When minimised, only the hide decision is made; the bars, the arrows and boolMaximise stay
    // as they were.
    if (l.etat == EtatFenetre::Minimise) {
        outcome.hide = !facts.boolProjet;
        return outcome;
    }

    l.height = std::max(l.height, kMinHeight);
    l.width = std::max(l.width, kMinWidth);
    outcome.boolMaximise = l.etat == EtatFenetre::Maximise;

    setSize(l.menuWidth, qint64(l.width) - 30);
    setPos(l.closeLeft, qint64(l.menuWidth) - l.closeWidth - 100);
    setSize(l.stretchWidth, l.menuWidth);

    // The grid at its origin, and the bars with it.
    l.grilleTop = l.menuHeight;
    l.grilleLeft = 15;

    qint64 bottom = 0;
    qint64 right = 0;
    if (facts.derniereCellule) {
        const QRect& c = *facts.derniereCellule;
        // Leaves a 600-twip margin below the last cell; e.g. menuHeight 655 and a cell at top 5000
        // with height 1200 give a bottom of 7455.
        bottom = qint64(l.menuHeight) + c.top() + c.height() + 600;
        right = qint64(c.left()) + c.width();
    }

    // With no occupied row or column, or with no picture for the last cell (bottom and right stay
    // 0), neither direction overflows.
    const bool vide = facts.derniereColonne < 1 || facts.derniereLigne < 1;
    ScrollBarPlace& v = l.vscroll;
    ScrollBarPlace& h = l.hscroll;
    bool debordeV = false;
    bool debordeH = false;
    if (!vide) {
        if (l.height < bottom) {
            debordeV = true;
            setPos(v.left, qint64(l.width) - v.width - 115);
            v.top = 0;
            setSize(v.height, qint64(l.height) - 680 - h.height);
            // The range starts at menuHeight because VScroll_Change puts the grid at 2*menuHeight
            // minus the value, so the minimum is the grid's origin. For example, height 5000 and
            // bottom 7455 give a range of 655 to 3110.
            setRange(v, l.menuHeight, bottom - l.height + l.menuHeight);
            setStep(v.smallChange, demiPas(v.max));
            setStep(v.largeChange, v.smallChange);
            l.picDown.left = v.left;
            setPos(l.picDown.top, qint64(v.top) + v.height - l.picDown.height);
            l.picUp.top = 0;
            l.picUp.left = l.picDown.left;
        }
        if (l.width < right) {
            debordeH = true;
            h.left = 0;
            setPos(h.top, qint64(l.height) - h.height - 695);
            setSize(h.width, qint64(l.width) - 115 - v.width);
            // HScroll_Change puts the grid at minus the value, so the range runs from 0 to the
            // amount by which the last cell passes the window.
            setRange(h, 0, right - l.width);
            setStep(h.smallChange, demiPas(h.max));
            setStep(h.largeChange, h.smallChange);
            setPos(l.picDroite.left, qint64(h.left) + h.width - l.picDroite.width + 15);
            l.picDroite.top = h.top;
            l.picGauche.top = l.picDroite.top;
            l.picGauche.left = 0;
        }
    }

    // Back at the origin: both values at their minimum, the arrows that way.
    v.value = v.min;
    h.value = h.min;
    if (debordeV) {
        arrows(l.picUp, l.picDown, v);
    } else {
        l.picUp.visible = false;
        l.picDown.visible = false;
    }
    if (debordeH) {
        arrows(l.picGauche, l.picDroite, h);
    } else {
        l.picGauche.visible = false;
        l.picDroite.visible = false;
    }
    return outcome;
}

void VScroll_Change(MainLayout& l)
{
    setPos(l.grilleTop, 2 * qint64(l.menuHeight) - l.vscroll.value);
}

void HScroll_Change(MainLayout& l)
{
    setPos(l.grilleLeft, -qint64(l.hscroll.value));
}

namespace {

// One arrow's step on its bar; the grid follows and both arrows of the
// direction show what is still possible.
void pas(MainLayout& l, bool vertical, int direction)
{
    ScrollBarPlace& bar = vertical ? l.vscroll : l.hscroll;
    step(bar, direction);
    if (vertical) {
        VScroll_Change(l);
        arrows(l.picUp, l.picDown, bar);
    } else {
        HScroll_Change(l);
        arrows(l.picGauche, l.picDroite, bar);
    }
}

} // namespace

void picDown_Click(MainLayout& l) { pas(l, true, +1); }
void picUp_Click(MainLayout& l) { pas(l, true, -1); }
void picDroite_Click(MainLayout& l) { pas(l, false, +1); }
void picGauche_Click(MainLayout& l) { pas(l, false, -1); }

} // namespace GridLayout
