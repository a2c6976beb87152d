#pragma once
// What the manager's two menu windows share: the column of picture buttons
// with their texts beside them, the optional background picture, and the
// cap on the window's outer size.

#include "statmanager/common/managersettings.h"

#include <QString>

class QKeyEvent;
class QPushButton;
class QWidget;

namespace MenuLook {

// The outer size a menu window never exceeds, in twips.
inline constexpr int kMaxOuterWidth = 9150;
inline constexpr int kMaxOuterHeight = 6420;

// An entry's picture button (no caption, a 24 × 24 icon) and its bold black label.
void styleEntry(QPushButton* button, int iconKind, QWidget* label);

// The picture folder + "/" + fileName as the window's background; false,
// with the window left as it was, when the file is missing or unreadable.
bool setBackgroundPicture(QWidget* window, const QString& folder, const QString& fileName);

// The band along the bottom of a menu: white, without a border.
void whiteBand(QWidget* band);

// F1 opens the manager's help file on topic; true when the key was F1 and
// the help file exists.
bool openHelpOnF1(const QKeyEvent* event, const ManagerSettings& settings, int topic);

// After a resize: a width or height of the outer frame above the cap is set
// back to it; smaller sizes are kept.
void capOuterSize(QWidget* window);

} // namespace MenuLook
