// The borderless window's sizing by its edges and move by its top strip:
// the codes and pointers as tables, and the binding to the window system.

#include "console/mdlmain.h"
#include "console/modresize.h"

#include "platform/cursorposition.h"
#include "platform/windowsystem.h"

#include <QWidget>

#include <gtest/gtest.h>

using namespace modResize;

namespace {

// Window size in twips that every sizing case is measured against.
const QSize kWide(12000, 8000);

} // namespace

// The codes are 10 left, 11 right, 12 top, 13 to 14 the top corners, 15 bottom, 16 to 17 the
// bottom corners, and 0 none. The bands lie strictly within 300 twips of an edge, so 11701 > 12000
// - 300 gives 11 while 300 and 11700 give 0. In the top strip, kCaption follows the edge code.
TEST(BorderSizing, CodesAndPointerFollowThePlaceOfThePress)
{
    const struct {
        const char* name;
        int x, y;
        QList<int> codes;
        Qt::CursorShape pointer;
    } cases[] = {
        {"100 twips from the right at mid-height", 11900, 4000, {11}, Qt::SizeHorCursor},
        {"near the bottom-left corner", 100, 7900, {16}, Qt::SizeBDiagCursor},
        {"top strip of a wide window", 1000, 100, {12, kCaption}, Qt::SizeAllCursor},
        {"middle", 6000, 4000, {0}, Qt::ArrowCursor},
        {"left band", 100, 4000, {10}, Qt::SizeHorCursor},
        {"top band below the strip", 6000, 250, {12}, Qt::SizeVerCursor},
        {"top-left corner", 100, 100, {13}, Qt::SizeFDiagCursor},
        {"top-right corner", 11900, 100, {14}, Qt::SizeBDiagCursor},
        {"bottom band", 6000, 7900, {15}, Qt::SizeVerCursor},
        {"bottom-right corner", 11900, 7900, {17}, Qt::SizeFDiagCursor},
        {"strip's left end is the corner", 150, 100, {13}, Qt::SizeFDiagCursor},
        {"strip's first twip", 151, 1, {13, kCaption}, Qt::SizeAllCursor},
        {"top edge itself is not the strip", 1000, 0, {12}, Qt::SizeVerCursor},
        {"band edges are outside", 300, 4000, {0}, Qt::ArrowCursor},
        {"right band starts past width - 300", 11700, 4000, {0}, Qt::ArrowCursor},
        {"one twip into the right band", 11701, 4000, {11}, Qt::SizeHorCursor},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(bordureRedim(WindowState::Normal, Qt::LeftButton, kWide, c.x, c.y), c.codes) << c.name;
        EXPECT_EQ(curseurRedim(WindowState::Normal, kWide, c.x, c.y), c.pointer) << c.name;
    }
}

// A right or middle press, or a maximised or minimised window, gives no codes. A window in those
// two states also gives no pointer.
TEST(BorderSizing, OnlyTheLeftButtonOnANormalWindowActs)
{
    EXPECT_TRUE(bordureRedim(WindowState::Normal, Qt::RightButton, kWide, 11900, 4000).isEmpty());
    EXPECT_TRUE(bordureRedim(WindowState::Normal, Qt::MiddleButton, kWide, 11900, 4000).isEmpty());
    for (WindowState state : {WindowState::Maximised, WindowState::Minimised}) {
        EXPECT_TRUE(bordureRedim(state, Qt::LeftButton, kWide, 11900, 4000).isEmpty());
        EXPECT_EQ(curseurRedim(state, kWide, 11900, 4000), std::nullopt);
    }
}

// Each code maps to the window edges it drags. 0 and kCaption drag none.
TEST(BorderSizing, EveryCodeSizesItsEdges)
{
    const struct {
        int code;
        Qt::Edges edges;
    } cases[] = {
        {10, Qt::LeftEdge},
        {11, Qt::RightEdge},
        {12, Qt::TopEdge},
        {13, Qt::TopEdge | Qt::LeftEdge},
        {14, Qt::TopEdge | Qt::RightEdge},
        {15, Qt::BottomEdge},
        {16, Qt::BottomEdge | Qt::LeftEdge},
        {17, Qt::BottomEdge | Qt::RightEdge},
        {0, {}},
        {kCaption, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(edgesOf(c.code), c.edges) << c.code;
}

// A kCaption in the list starts one move and no resize, even with 12 before it. A single edge code
// starts one resize on its edges. Both 0 and an empty list start nothing. A fresh recording per
// case keeps the calls from piling up.
TEST(BorderSizing, BindingStartsOneMoveInTheStripAndOneResizeInABand)
{
    QWidget window;
    window.setObjectName(QStringLiteral("frmMain"));
    using WindowSystem::Action;
    const struct {
        const char* name;
        QList<int> codes;
        QList<WindowSystem::Call> calls;
    } cases[] = {
        {"top strip", {12, kCaption}, {{QStringLiteral("frmMain"), Action::Move, {}}}},
        {"left band", {10}, {{QStringLiteral("frmMain"), Action::Resize, Qt::LeftEdge}}},
        {"bottom-right", {17}, {{QStringLiteral("frmMain"), Action::Resize, Qt::BottomEdge | Qt::RightEdge}}},
        {"middle", {0}, {}},
        {"right button", {}, {}},
    };
    for (const auto& c : cases) {
        WindowSystem::Recording recording;
        appliquer(&window, c.codes);
        EXPECT_EQ(recording.calls(), c.calls) << c.name;
    }
}

// Alpha is percent * 255 / 100, with halves rounded to even: 70 gives 178.5, which becomes 178; 50
// gives 127.5, which becomes 128; 10 gives 25.5, which becomes 26. The translucent window uses the
// 70 % value.
TEST(WindowOpacity, PercentBecomesAlphaWithHalvesToEven)
{
    const struct {
        int percent, alpha;
    } cases[] = {{70, 178}, {100, 255}, {0, 0}, {50, 128}, {10, 26}};
    for (const auto& c : cases)
        EXPECT_EQ(alphaOpacite(c.percent), c.alpha) << c.percent;

    QWidget window;
    fenetreTranslucide(&window);
    EXPECT_DOUBLE_EQ(window.windowOpacity(), 178 / 255.0);
    fenetreOpaque(&window);
    EXPECT_DOUBLE_EQ(window.windowOpacity(), 1.0);
}

TEST(PointerOverWindow, EdgesCount)
{
    // The right and bottom edges count as inside at x + width and y + height. That is one pixel
    // further out than QRect::contains.
    const QRect place(100, 50, 200, 80); // right edge at 300, bottom at 130
    const struct {
        QPoint cursor;
        bool over;
    } cases[] = {
        {{100, 50}, true}, {{300, 130}, true}, {{300, 90}, true}, {{200, 130}, true},
        {{301, 90}, false}, {{200, 131}, false}, {{99, 90}, false}, {{200, 49}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pointSurRectangle(place, c.cursor), c.over) << c.cursor.x() << "," << c.cursor.y();

    QWidget window;
    window.setGeometry(place);
    const QRect frame = window.frameGeometry();
    {
        CursorPosition::Override corner([frame] { return QPoint(frame.x() + frame.width(), frame.y() + frame.height()); });
        EXPECT_TRUE(sourisSurFenetre(&window));
    }
    CursorPosition::Override outside([frame] { return QPoint(frame.x() + frame.width() + 1, frame.y()); });
    EXPECT_FALSE(sourisSurFenetre(&window));
}
