// The main window's layout and the grid's scrolling as arithmetic: sizes,
// scroll ranges, steps and arrows.

#include "console/gridlayout.h"

#include <gtest/gtest.h>

namespace {

using namespace GridLayout;

// The cell picture of a grid position in the grid area: 1695 twips a side,
// 100 between cells and before the first.
QRect cellule(int ligne, int colonne)
{
    // Column c starts at (c - 1) * 1795 + 100 and row r likewise, so cell (2, 1) spans tops 1895
    // to 3590 and cell (1, 33) ends at right edge 59235.
    return QRect((colonne - 1) * 1795 + 100, (ligne - 1) * 1795 + 100, 1695, 1695);
}

// The facts of a grid that is not a project and whose last occupied cell is (ligne, colonne).
LayoutFacts occupe(int ligne, int colonne)
{
    return {.boolProjet = false, .derniereLigne = ligne, .derniereColonne = colonne,
            .derniereCellule = cellule(ligne, colonne)};
}

// A window as the main window's design makes it.
MainLayout fenetre(int width, int height)
{
    // Only sizes are set; every left and top starts at 0, so the positions the tests check come
    // from formResize.
    MainLayout l;
    l.width = width;
    l.height = height;
    l.menuHeight = 655;
    l.closeWidth = 300;
    l.vscroll = {.left = 0, .top = 0, .width = 255, .height = 1000};
    l.hscroll = {.left = 0, .top = 0, .width = 1000, .height = 255};
    l.picUp = {.left = 0, .top = 0, .width = 195, .height = 135};
    l.picDown = l.picUp;
    l.picGauche = {.left = 0, .top = 0, .width = 135, .height = 195};
    l.picDroite = l.picGauche;
    return l;
}

// The bottom of the occupied grid for a last occupied row.
int bas(int ligne)
{
    // For row 2 the cell's bottom is 1895 + 1695 = 3590, so bas(2) = 655 + 3590 + 600 = 4845; a
    // window 1000 twips shorter than that overflows by exactly 1000.
    const QRect c = cellule(ligne, 1);
    return 655 + c.top() + c.height() + 600;
}

TEST(MainLayoutResize, MinimumSizeTitleBarAndOrigin)
{
    struct Case {
        int width, height;
        int expectedWidth, expectedHeight;
    };
    // One case below both minimums, one a twip below each, one above both, where nothing is
    // raised.
    const Case cases[] = {
        {5000, 500, 8715, 1000},
        {8714, 999, 8715, 1000},
        {12000, 9000, 12000, 9000},
    };
    for (const Case& c : cases) {
        MainLayout l = fenetre(c.width, c.height);
        l.grilleTop = -400;
        l.grilleLeft = -900;
        const LayoutOutcome out = formResize(l, {});
        EXPECT_EQ(l.width, c.expectedWidth) << c.width;
        EXPECT_EQ(l.height, c.expectedHeight) << c.height;
        EXPECT_EQ(l.menuWidth, c.expectedWidth - 30);
        EXPECT_EQ(l.closeLeft, c.expectedWidth - 30 - 300 - 100);
        EXPECT_EQ(l.stretchWidth, l.menuWidth);
        // The grid area is sized from the size before the minimum.
        EXPECT_EQ(l.grilleWidth, c.width - 130);
        // For the 500-twip case 500 - 770 = -270, which gives 0; for 999 it gives 229.
        EXPECT_EQ(l.grilleHeight, std::max(0, c.height - 655 - 115)) << "a negative height is refused";
        EXPECT_EQ(l.grilleTop, 655);
        EXPECT_EQ(l.grilleLeft, 15);
        EXPECT_FALSE(out.hide);
        EXPECT_EQ(out.boolMaximise, false);
    }
}

TEST(MainLayoutResize, EmptyGridStaysAtOriginWithoutArrows)
{
    // Eight columns and six rows overflow a 9000 by 3000 window both ways, so both forward arrows
    // appear and the step below leaves the grid scrolled before the empty facts come in.
    MainLayout l = fenetre(9000, 3000);
    // Arrows left over from an earlier overflow go.
    formResize(l, occupe(6, 8));
    ASSERT_TRUE(l.picDown.visible);
    ASSERT_TRUE(l.picDroite.visible);
    picDown_Click(l);

    // Default facts, and facts with a last row but column 0 and no last cell, must both count as
    // an empty grid.
    for (const LayoutFacts& vide : {LayoutFacts{}, LayoutFacts{.derniereLigne = 3, .derniereColonne = 0,
                                                                  .derniereCellule = std::nullopt}}) {
        formResize(l, vide);
        EXPECT_EQ(l.grilleTop, 655);
        EXPECT_EQ(l.grilleLeft, 15);
        EXPECT_FALSE(l.picUp.visible || l.picDown.visible || l.picGauche.visible || l.picDroite.visible);
    }
}

TEST(MainLayoutResize, VerticalOverflowOfThousandTwips)
{
    // With bas(2) = 4845 the window is 3845 high, so the range runs from the top 655 to 655 +
    // 1000.
    MainLayout l = fenetre(9000, bas(2) - 1000);
    formResize(l, occupe(2, 1));
    EXPECT_EQ(l.vscroll.min, 655);
    EXPECT_EQ(l.vscroll.max, 1655);
    EXPECT_EQ(l.vscroll.smallChange, 828);
    EXPECT_EQ(l.vscroll.largeChange, 828);
    EXPECT_EQ(l.vscroll.value, 655);
    // 9000 - 255 - 115 = 8630; the bar's height is 3845 - 935 = 2910, which puts the down arrow at
    // 2775.
    EXPECT_EQ(l.vscroll.left, 9000 - 255 - 115);
    EXPECT_EQ(l.vscroll.height, l.height - 680 - 255);
    EXPECT_EQ(l.picDown.left, l.vscroll.left);
    EXPECT_EQ(l.picDown.top, l.vscroll.height - 135);
    EXPECT_EQ(l.picUp.top, 0);
    EXPECT_TRUE(l.picDown.visible);
    EXPECT_FALSE(l.picUp.visible);
    EXPECT_FALSE(l.picDroite.visible) << "one column fits";

    // The grid moves up by 1000 twips at most.
    picDown_Click(l);
    // grilleTop is 2 * 655 - value, so value 655 + 828 = 1483 gives 655 - 828; the next step would
    // reach 2311 and is held at Max 1655.
    EXPECT_EQ(l.grilleTop, 655 - 828);
    picDown_Click(l);
    EXPECT_EQ(l.vscroll.value, 1655);
    EXPECT_EQ(l.grilleTop, 655 - 1000);
    EXPECT_FALSE(l.picDown.visible);
    EXPECT_TRUE(l.picUp.visible);
    picDown_Click(l);
    EXPECT_EQ(l.grilleTop, 655 - 1000);

    // And back.
    picUp_Click(l);
    picUp_Click(l);
    EXPECT_EQ(l.vscroll.value, 655);
    EXPECT_EQ(l.grilleTop, 655);
    EXPECT_FALSE(l.picUp.visible);
    EXPECT_TRUE(l.picDown.visible);
}

TEST(MainLayoutScroll, StepsStopAtTheirLimit)
{
    struct Case {
        const char* name;
        void (*click)(MainLayout&);
        bool vertical;
        int min, max, value, step, expected;
        bool backVisible, forwardVisible;
    };
    // Each case sets only Min, Max, Value and LargeChange; the expected value is value + step, or
    // value - step, clamped to [Min, Max], e.g. 32700 + 25260 = 57960 held at 50520.
    const Case cases[] = {
        {"down from Max - 100 stops at Max", picDown_Click, true, 655, 5000, 4900, 500, 5000, true, false},
        {"down inside the range", picDown_Click, true, 655, 5000, 1000, 500, 1500, true, true},
        {"down at Max does nothing", picDown_Click, true, 655, 5000, 5000, 500, 5000, true, false},
        {"up from Min + 100 stops at Min", picUp_Click, true, 655, 5000, 755, 500, 655, false, true},
        {"right past 32767 keeps going to Max", picDroite_Click, false, 0, 50520, 32700, 25260, 50520, true, false},
        {"left from 300 stops at 0", picGauche_Click, false, 0, 5000, 300, 500, 0, false, true},
    };
    for (const Case& c : cases) {
        MainLayout l = fenetre(9000, 3000);
        ScrollBarPlace& bar = c.vertical ? l.vscroll : l.hscroll;
        bar.min = c.min;
        bar.max = c.max;
        bar.value = c.value;
        bar.largeChange = c.step;
        c.click(l);
        EXPECT_EQ(bar.value, c.expected) << c.name;
        const ArrowPlace& back = c.vertical ? l.picUp : l.picGauche;
        const ArrowPlace& forward = c.vertical ? l.picDown : l.picDroite;
        EXPECT_EQ(back.visible, c.backVisible) << c.name;
        EXPECT_EQ(forward.visible, c.forwardVisible) << c.name;
        // A vertical value v puts the grid's top at 2 * 655 - v; a horizontal value v puts its
        // left at -v.
        if (c.vertical)
            EXPECT_EQ(l.grilleTop, 2 * 655 - c.expected) << c.name;
        else
            EXPECT_EQ(l.grilleLeft, -c.expected) << c.name;
    }
}

TEST(MainLayoutResize, ResizeAfterScrollingPutsBothValuesBackAtTheirMinimum)
{
    MainLayout l = fenetre(9000, 4000);
    formResize(l, occupe(6, 8));
    // The loops stop when the forward arrows hide, which the asserts below take to mean both
    // values sit at Max.
    while (l.picDown.visible)
        picDown_Click(l);
    while (l.picDroite.visible)
        picDroite_Click(l);
    ASSERT_EQ(l.vscroll.value, l.vscroll.max);
    ASSERT_EQ(l.hscroll.value, l.hscroll.max);

    l.width = 9500;
    l.height = 4500;
    // The same facts in a bigger window reset vscroll to its Min 655 and hscroll to 0, not to
    // their old Max.
    formResize(l, occupe(6, 8));
    EXPECT_EQ(l.vscroll.value, l.vscroll.min);
    EXPECT_EQ(l.hscroll.value, 0);
    EXPECT_EQ(l.grilleTop, 655);
    EXPECT_EQ(l.grilleLeft, 15);
    EXPECT_TRUE(l.picDown.visible);
    EXPECT_FALSE(l.picUp.visible);

    // The next step moves by one step from the origin, and the way back is
    // open.
    picDown_Click(l);
    EXPECT_EQ(l.vscroll.value, 655 + l.vscroll.largeChange);
    EXPECT_EQ(l.grilleTop, 655 - l.vscroll.largeChange);
    EXPECT_TRUE(l.picUp.visible);
}

TEST(MainLayoutResize, Minimised)
{
    for (bool projet : {false, true}) {
        MainLayout l = fenetre(9000, 4000);
        formResize(l, occupe(6, 8));
        picDown_Click(l);
        // A copy from before the minimised resize, to show that the scroll value and grid top stay
        // as they were.
        const MainLayout before = l;
        l.etat = EtatFenetre::Minimise;
        LayoutFacts facts = occupe(6, 8);
        facts.boolProjet = projet;
        const LayoutOutcome out = formResize(l, facts);
        // The window is hidden only when it is not a project, and boolMaximise stays unset either
        // way.
        EXPECT_EQ(out.hide, !projet);
        EXPECT_FALSE(out.boolMaximise.has_value()) << "boolMaximise is left as it was";
        EXPECT_EQ(l.vscroll.value, before.vscroll.value);
        EXPECT_EQ(l.grilleTop, before.grilleTop);
    }
    MainLayout l = fenetre(9000, 4000);
    l.etat = EtatFenetre::Maximise;
    // A maximised window reports boolMaximise true even with an empty grid.
    EXPECT_EQ(formResize(l, {}).boolMaximise, true);
}

TEST(MainLayoutResize, WideGridScrollsToItsLastColumn)
{
    // 33 columns, as a 3840-pixel screen gives, in a window of the minimum
    // width: the scroll range is far beyond 32767 twips.
    MainLayout l = fenetre(8715, 4000);
    formResize(l, occupe(1, 33));
    // right = 57440 + 1695 = 59235, so Max = 59235 - 8715 = 50520, well past 32767.
    const int right = cellule(1, 33).right() + 1;
    EXPECT_EQ(l.hscroll.max, right - 8715);
    EXPECT_GT(l.hscroll.max, 32767);
    // 4000 - 255 - 695 = 3050; the width 8715 - 370 = 8345 puts the right arrow at 8345 - 135 + 15
    // = 8225.
    EXPECT_EQ(l.hscroll.top, 4000 - 255 - 695);
    EXPECT_EQ(l.hscroll.width, 8715 - 115 - 255);
    EXPECT_EQ(l.picDroite.left, l.hscroll.width - 135 + 15);
    EXPECT_EQ(l.picGauche.left, 0);
    int clicks = 0;
    // The cap of 10 clicks ends the loop even if the right arrow never hides.
    while (l.picDroite.visible && clicks < 10) {
        picDroite_Click(l);
        ++clicks;
    }
    EXPECT_EQ(l.hscroll.value, l.hscroll.max);
    // At Max the grid's left is -50520, and -50520 + 59235 = 8715.
    EXPECT_EQ(l.grilleLeft + right, 8715) << "the last column's right edge at the window's";
}

TEST(MainLayoutResize, StepBelowOneKeepsTheLastStep)
{
    // One twip too narrow: half of Max rounds to 0, which a bar refuses.
    MainLayout l = fenetre(9000, 20000);
    // Five columns end at 8975, so a window 8974 wide leaves a horizontal range of 1 twip.
    const int right = cellule(1, 5).right() + 1;
    l.width = right - 1;
    formResize(l, occupe(1, 5));
    EXPECT_EQ(l.hscroll.max, 1);
    EXPECT_EQ(l.hscroll.largeChange, 1);
    picDroite_Click(l);
    EXPECT_EQ(l.hscroll.value, 1);
    EXPECT_FALSE(l.picDroite.visible);
}

} // namespace
