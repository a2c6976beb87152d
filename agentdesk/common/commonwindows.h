#pragma once
// The window helpers the agent desktop and the supervisor console share.

#include <QString>

class QLabel;

// Sets the label's caption only when it differs.
void majLabel(QLabel* label, const QString& text);

// True while the program shows a window: a program whose start-up left none
// open has nothing to run.
bool fenetreAffichee();
