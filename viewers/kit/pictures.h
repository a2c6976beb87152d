#pragma once
// The help and print pictures that sit in the strip picCache over the left of
// a viewer's status bar, and the rule that widens the strip with the window.
// The top of a printed chart page too.

#include <QString>

#include <functional>
#include <optional>

class QWidget;

class GraphModel;

namespace ViewerKit {

class KeyedStatusBar;

// Runs handler on each mouse click released over widget (a picture, a label).
void onClick(QWidget* widget, const std::function<void()>& handler);

// The strip's width in twips when the window resizes: the widths of status
// panels 1 to 5 together, less the strip's left and 500. Nothing when that is
// below 0 (the strip then keeps its width).
std::optional<int> picCacheWidth(const KeyedStatusBar& bar, int picCacheLeftTwips);
// Applies that rule to the strip. The strip takes the mouse only over its
// pictures: a click beside them reaches the status panel under it.
void resizePicCache(QWidget* picCache, const KeyedStatusBar& bar);

// The help picture's click: the program's help file at the window's help
// context.
void openHelp(const QString& helpFile, int helpContext);

// Binds picPrint to print and picAide to the help file at helpContext, and
// gives them their tool tips.
void bindPictures(QWidget* picPrint, QWidget* picAide, const std::function<void()>& print,
                  const std::function<QString()>& helpFile, int helpContext,
                  const QString& printTip, const QString& helpTip);

// The top of a printed chart page on the current printer: an empty text in
// "MS Sans Serif" size 10 (the document begins), the caption in upper case
// centred at the top, then the chart's picture written (action 6) and painted
// from (500, 500), page width - 1400 wide and page height / 2.5 high; last,
// size 8 at (1000, page height / 2), where the criteria block goes.
void printChartPageTop(const QString& caption, GraphModel& chart);

} // namespace ViewerKit
