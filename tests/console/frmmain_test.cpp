// The console's main window: its load on an 8 x 6 grid, the placement it
// restores, its tool bar, the tray icon and the exit.

#include "mainwindowfixture.h"

#include "platform/twips.h"

#include <QCheckBox>
#include <QLabel>

namespace {

// A place in twips as the window system gets it.
QRect pixels(const QRect& twips)
{
    return {Twips::toPixels(twips.x()), Twips::toPixels(twips.y()), Twips::toPixels(twips.width()),
            Twips::toPixels(twips.height())};
}

} // namespace

using MainWindowLoad = MainWindowTest;

TEST_F(MainWindowLoad, PutsEveryGridPositionWithItsCellMiniatureAndDropImage)
{
    load();
    ASSERT_EQ(main->picCellule.size(), 1 + 48);
    ASSERT_EQ(main->imgCellule.size(), 1 + 48);
    ASSERT_EQ(main->imgCelluleMiniature.size(), 48);
    const struct {
        int row, column, index;
        QRect cell, miniature, drop; // twips
        QRect cellPixels;
    } cases[] = {
        {1, 1, 1, {100, 100, 1695, 1695}, {30, 250, 255, 255}, {85, 85, 1725, 1725}, {7, 7, 113, 113}},
        {3, 4, 20, {5485, 3690, 1695, 1695}, {885, 820, 255, 255}, {5470, 3675, 1725, 1725}, {366, 246, 113, 113}},
        {6, 8, 48, {12665, 9075, 1695, 1695}, {2025, 1675, 255, 255}, {12650, 9060, 1725, 1725}, {844, 605, 113, 113}},
    };
    for (const auto& c : cases) {
        const QString tag = QStringLiteral("%1;%2").arg(c.row).arg(c.column);
        QLabel* pic = main->picCellule[c.index];
        EXPECT_EQ(pic->geometry(), pixels(c.cell)) << qPrintable(tag);
        EXPECT_EQ(pic->geometry(), c.cellPixels) << qPrintable(tag);
        EXPECT_EQ(frmMain::tag(pic), tag);
        EXPECT_EQ(console->tabGrille(c.row, c.column).index, c.index);
        QLabel* mini = main->imgCelluleMiniature[c.index - 1];
        EXPECT_EQ(mini->geometry(), pixels(c.miniature)) << qPrintable(tag);
        EXPECT_EQ(frmMain::tag(mini), tag);
        QLabel* drop = main->imgCellule[c.index];
        EXPECT_EQ(drop->geometry(), pixels(c.drop)) << qPrintable(tag);
        EXPECT_EQ(frmMain::tag(drop), tag);
        // The cell window is the picture box's child and fills it, with its
        // group lights' texts.
        QWidget* cel = main->frmCel(c.row, c.column);
        ASSERT_NE(cel, nullptr);
        EXPECT_EQ(cel->parentWidget(), pic);
        EXPECT_EQ(cel->geometry(), QRect(QPoint(0, 0), pic->size()));
        auto* dissu = cel->findChild<QLabel*>(QStringLiteral("lblDissu"));
        ASSERT_NE(dissu, nullptr);
        EXPECT_EQ(dissu->text(), QStringLiteral("D"));
        EXPECT_EQ(dissu->toolTip(), QStringLiteral("Dissuasion"));
        EXPECT_EQ(cel->findChild<QLabel*>(QStringLiteral("imgD"))->toolTip(), QStringLiteral("Dissuasion"));
    }
    // The miniature window ends one pixel past its last picture.
    EXPECT_EQ(main->miniature().fenetre()->size(), QSize(Twips::toPixels(2025 + 255 + 15), Twips::toPixels(1675 + 255 + 15)));
}
