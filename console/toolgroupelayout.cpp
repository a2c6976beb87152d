#include "toolgroupelayout.h"

namespace ToolLayout {

namespace {

constexpr int kRowGap = 50;          // between two pictures of a column
constexpr int kRowGrowth = 580;      // the window's height for each row of the first column
constexpr int kColumnStep = 1600;    // from one column's pictures to the next
constexpr int kColumnGrowth = 1500;  // the window's width for each new column
constexpr int kNameRight = 105;      // the name's left, past the picture
constexpr int kNameDown = 120;
constexpr int kBoxLeft = -85;
constexpr int kBoxDown = 145;
constexpr int kPointerGap = 100;
constexpr int kTwipsPerPixel = 15;

} // namespace

Layout layout(int agents)
{
    Layout d;
    int width = kWidth;
    int height = kHeight;
    int left = kFirstLeft;
    int top = kFirstTop;
    int row = 1;
    int column = 1;
    bool newColumn = false;
    for (int k = 0; k < agents; ++k) {
        d.rows << Row{QPoint(left, top), QPoint(left + kPicture + kNameRight, top + kNameDown),
                      QPoint(left + kBoxLeft, top + kBoxDown)};
        if (row < kRowsPerColumn) {
            top += kPicture + kRowGap;
            ++row;
            if (column == 1)
                height += kRowGrowth;
            continue;
        }
        // The sixth row is filled: a new column, even when no agent is left for it.
        if (column == kMaxColumns)
            break;
        left += kColumnStep;
        width += kColumnGrowth;
        row = 1;
        top = kFirstTop;
        ++column;
        newColumn = true;
    }
    if (!newColumn)
        height -= kRowGrowth;
    d.window = QSize(width, height);
    return d;
}

QPoint position(QPoint pointer, QSize window, QSize screen)
{
    const int screenWidth = screen.width() * kTwipsPerPixel;
    const int screenHeight = screen.height() * kTwipsPerPixel;
    int left = pointer.x() * kTwipsPerPixel + kPointerGap;
    if (left + window.width() > screenWidth)
        left = screenWidth - window.width();
    int top = pointer.y() * kTwipsPerPixel + kPointerGap;
    if (top + window.height() > screenHeight)
        top = screenHeight - window.height();
    return QPoint(left, top);
}

} // namespace ToolLayout
