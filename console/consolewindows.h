#pragma once
// Helpers of the console's windows.

class QLabel;

// Gives target the picture of source when the two differ (compared by the
// picture's identity); nothing otherwise, so that nothing repaints.
void copierImage(QLabel* target, const QLabel* source);
