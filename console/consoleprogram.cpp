#include "consoleprogram.h"

#include "console/maingrid.h"
#include "console/suvelo.h"

ConsoleProgram::ConsoleProgram(Suvelo& console)
    : m_dialogs(console.state, console.standInDialogs)
    , m_toolGroupe(console.state)
    , m_mainWindow(console)
    // The grid area's layout, scrolling, cell windows and drops.
    , m_grid(new MainGrid(m_mainWindow, console, m_toolGroupe, m_details))
{
    // The modal windows the main window's buttons and the cells open.
    console.actions.setDialogs(m_dialogs);
    m_mainWindow.setDialogs(m_dialogs);
    // The main window the connection opens and the exit closes.
    console.setMainWindow(&m_mainWindow);
    console.setExitWindows(&m_mainWindow);
}

ConsoleProgram::~ConsoleProgram() = default;
