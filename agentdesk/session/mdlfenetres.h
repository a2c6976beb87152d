#pragma once
// The desktop's helper routines that work on controls: list search, list-row
// colouring, the hour-entry check and the mouse-over test. The rules they
// apply to texts are in mdlmain.h.

#include <QColor>
#include <QString>

class QComboBox;
class QLineEdit;
class QListWidget;
class QTreeWidget;
class QWidget;

// Index of the first entry equal to text without regard to case, else -1.
int chercheListe(const QComboBox* list, const QString& text);
int chercheListe(const QListWidget* list, const QString& text);

// Colours one row (from 1) of a list view; see the .cpp for the column rule.
void coloreLigne(QTreeWidget* list, int row, const QColor& colour, bool bold, int column);

// Checks and normalises the hour ("hh:mm") typed in box; the box's "tag"
// property keeps the last valid value.
void verifHeure(QLineEdit* box, const QColor& warning);

// True when the mouse cursor lies on control (placed on window).
bool sourisSurObjet(const QWidget* control, const QWidget* window);
