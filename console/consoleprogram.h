#pragma once
// The console's windows as the program puts them together: the main window,
// the modal windows of its buttons and cells, and the grid area's cells and
// drops. The program makes one beside its Suvelo; the drawing benchmark
// makes the same.

#include "console/cellservices.h"
#include "console/frmmain.h"
#include "console/windowdialogs.h"

class MainGrid;
class Suvelo;

class ConsoleProgram {
public:
    explicit ConsoleProgram(Suvelo& console);
    ~ConsoleProgram();
    ConsoleProgram(const ConsoleProgram&) = delete;
    ConsoleProgram& operator=(const ConsoleProgram&) = delete;

    frmMain& mainWindow() { return m_mainWindow; }

private:
    WindowDialogs m_dialogs;
    // The windows the cells open besides the change dialogs: stand-ins
    // until they exist.
    StandInToolGroupe m_toolGroupe;
    StandInDetailWindows m_details;
    frmMain m_mainWindow;
    MainGrid* m_grid = nullptr; // owned by the main window
};
