#pragma once
// Helpers of the console's windows.

class QLabel;
class QPixmap;

// Gives target the picture of source when the two differ (compared by the
// picture's identity); nothing otherwise, so that nothing repaints.
void copierImage(QLabel* target, const QLabel* source);
// The same with the picture itself.
void copierImage(QLabel* target, const QPixmap& picture);
