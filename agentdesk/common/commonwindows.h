#pragma once
// The window helpers the agent desktop and the supervisor console share.

#include <QString>

class QLabel;

// Sets the label's caption only when it differs.
void majLabel(QLabel* label, const QString& text);
