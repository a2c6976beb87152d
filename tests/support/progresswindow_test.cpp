/*
 * Checks the progress window: each Incremente widens a 275-pixel bar by 275 divided by the
 * announced step count, and AfficheBarreLoad restarts the bar and disables the owner until
 * CacheBarreLoad. setLabel and Incremente re-centre the window over the owner's frame, while
 * showing leaves its position alone. Owner supplies a shown 600 by 400 window at (100, 80) for the
 * tests that need an owner.
 */
#include "support/frmbarreload.h"

#include "platform/messageloop.h"

#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

struct Owner {
    QWidget window;
    Owner()
    {
        window.setGeometry(100, 80, 600, 400);
        window.show();
    }
};

} // namespace

TEST(ProgressWindow, StepsWidenTheBarAndTheLastAnnouncedStepFillsIt)
{
    // Each case shows the bar afresh with stepCount steps and then counts increments, so the width
    // is increments × 275 / stepCount; 3 steps and 2 increments give 2 × 91.667 = 183.333.
    const struct {
        int stepCount;
        int increments;
        float width;
    } cases[] = {
        {0, 5, 0},                  // no step width: the bar stays empty
        {1, 1, 275},
        {3, 1, 275.0f / 3},
        {3, 2, 183.333f},
        {3, 3, 275},                // exactly full, whatever the earlier rounding
        {3, 4, 275 + 275.0f / 3},   // beyond the count: not held at 275
        {7, 7, 275},
    };
    Owner owner;
    frmBarreLoad bar;
    // One bar serves every case, so this relies on AfficheBarreLoad clearing width and count on
    // each show.
    for (const auto& c : cases) {
        bar.AfficheBarreLoad(&owner.window, c.stepCount);
        for (int i = 0; i < c.increments; ++i)
            bar.Incremente();
        EXPECT_NEAR(bar.barWidth(), c.width, 0.01) << c.stepCount << " steps, " << c.increments << " done";
        EXPECT_EQ(bar.stepsDone(), c.increments);
    }
    // Hiding re-enables the owner before it is destroyed.
    bar.CacheBarreLoad();
}

TEST(ProgressWindow, ShowingRestartsAndDisablesTheOwnerUntilHidden)
{
    Owner owner;
    frmBarreLoad bar;
    bar.AfficheBarreLoad(&owner.window, 4);
    bar.Incremente();
    bar.setLabel(QStringLiteral("reading 2025_03_03"));
    EXPECT_EQ(bar.labelText(), QStringLiteral("> reading 2025_03_03"));
    EXPECT_FALSE(owner.window.isEnabled());
    EXPECT_TRUE(bar.isVisible());

    // Showing again while visible restarts from zero and clears width, steps and label.
    bar.AfficheBarreLoad(&owner.window, 4);
    EXPECT_EQ(bar.barWidth(), 0);
    EXPECT_EQ(bar.stepsDone(), 0);
    EXPECT_EQ(bar.labelText(), QString());
    bar.setLabel(QStringLiteral("x"));
    bar.setLabel(QString()); // an empty text empties the line, no "> "
    EXPECT_EQ(bar.labelText(), QString());

    bar.CacheBarreLoad();
    EXPECT_FALSE(bar.isVisible());
    EXPECT_TRUE(owner.window.isEnabled());
}

TEST(ProgressWindow, CentresOverTheOwnerOnlyOnceItWorks)
{
    Owner owner;
    frmBarreLoad bar;
    EXPECT_EQ(bar.size(), QSize(288, 40)); // 4320 x 600 twips
    bar.move(5, 6);
    bar.AfficheBarreLoad(&owner.window, 2);
    // Lets pending show and move events run so the position read next is settled.
    MessageLoop::DoEvents();
    EXPECT_EQ(bar.pos(), QPoint(5, 6)); // showing does not move it

    // Centred over the owner's outer rectangle, frame included.
    const auto centred = [&] {
        const QRect r = owner.window.frameGeometry();
        return QPoint(r.x() + r.width() / 2 - 144, r.y() + r.height() / 2 - 20);
    };
    // Setting the label is what re-centres the window.
    bar.setLabel(QStringLiteral("step"));
    EXPECT_EQ(bar.pos(), centred());
    EXPECT_EQ(bar.pos(), QPoint(256, 260)); // ((700 - 100) / 2 + 100 - 288 / 2, (480 - 80) / 2 + 80 - 40 / 2)

    owner.window.move(300, 200);
    MessageLoop::DoEvents();
    // Incrementing also re-centres, picking up the owner's new place.
    bar.Incremente();
    EXPECT_EQ(bar.pos(), centred());
    EXPECT_NE(bar.pos(), QPoint(256, 260));
    bar.CacheBarreLoad();
}

TEST(ProgressWindow, IsBuiltFromItsDesign)
{
    frmBarreLoad bar;
    // The label comes from the form design and is found by its object name.
    const auto* label = bar.findChild<QLabel*>(QStringLiteral("lblProgress"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->geometry(), QRect(8, 24, 279, 13));
    EXPECT_TRUE(bar.windowFlags().testFlag(Qt::FramelessWindowHint));
}
