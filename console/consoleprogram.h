#pragma once
// The console's windows as the program puts them together: the main window,
// the modal windows of its buttons and cells, the grid area's cells and
// drops, the grid's redraw, the list of a group's agents, the detail windows,
// the tray miniature and the display settings. The
// program makes one beside its Suvelo; the drawing benchmark makes the same.

#include "console/cellservices.h"
#include "console/frmmain.h"
#include "console/frmparametres.h"
#include "console/frmpopup.h"
#include "console/frmtoolgroupe.h"
#include "console/griddrawing.h"
#include "console/maingrid.h"
#include "console/windowdialogs.h"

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
    // The list of a group's agents, which the cells open.
    frmToolGroupe m_toolGroupe;
    // The tray miniature outlives the main window, which holds its pictures.
    frmPopup m_popup;
    frmMain m_mainWindow;
    MainGrid* m_grid = nullptr; // owned by the main window
    MainWindowDrawingView m_drawingView;
    GridDrawing m_drawing;
    // The display settings dialog and its list menu.
    SettingsDialogOpener m_parametres;
};
