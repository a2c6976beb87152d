#pragma once
// frmIcon32: the manager's window that is never shown, whose icon the
// task-bar entry of its start-up windows takes. It is made at its first use
// and lives until the program ends.

class QWidget;

QWidget* frmIcon32();

// What the start-up windows do when they load: frmIcon32 takes form's own
// icon, then form takes the small image of "stat16.ico" from the program
// folder (its separate small icon cleared), frmIcon32 its large image, and
// the task-bar entry frmIcon32's icon. A missing file changes nothing.
void TakeProgramIcon(QWidget* form);
