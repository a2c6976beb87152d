#pragma once
// Const_scheduler: the start of the print program Imprelo, which lies in
// the scheduler's own program folder.

#include <QString>

// The print program: Imprelo in the program folder.
QString printProgramPath();

// Starts the print program with jobText as its one argument, never through
// a shell, and waits for it to end without a time limit and without handling
// any event meanwhile. A missing program or a failed start returns at once.
// The program's output goes where the scheduler's own goes; its exit code is
// not read.
void lancerImpression(const QString& jobText);
