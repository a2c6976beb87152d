#pragma once
// Window icons read from icon files.

#include <QString>

class QWidget;

// Sets form's icon from folder + "/" + fileName (folder empty: the program
// folder) at the system's small (size 0) or large (size 1) icon size. On a
// failure nothing changes and one line goes to the debugger output.
void CustomizationReadIcon(QWidget* form, const QString& fileName, const QString& folder, int size);

// Gives target the icon of source (both windows of one program). On a
// failure nothing changes and one line goes to the debugger output.
void CustomizationSetFrmIcon(QWidget* target, QWidget* source);

// Gives the top window of form's owner chain form's icon.
void CustomizationSetTaskbarIcon(QWidget* form);

// The last window of form's owner chain; nullptr when form has no owner.
QWidget* GetTopOwnerWindow(QWidget* form);
