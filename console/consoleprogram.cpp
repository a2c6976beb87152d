#include "consoleprogram.h"

#include "console/frmapropos.h"
#include "console/frmjournal.h"
#include "console/suvelo.h"

#include <QCheckBox>

ConsoleProgram::ConsoleProgram(Suvelo& console)
    : m_dialogs(console.state, console.standInDialogs)
    , m_toolGroupe(console.state)
    , m_popup(console)
    , m_mainWindow(console)
    // The grid area's layout, scrolling, cell windows and drops, and the
    // grid's redraw.
    , m_grid(new MainGrid(m_mainWindow, console, m_toolGroupe, console.detailWindows))
    , m_drawingView(m_mainWindow, *m_grid)
    , m_drawing(console, m_drawingView)
{
    // The modal windows the main window's buttons and the cells open.
    console.actions.setDialogs(m_dialogs);
    m_mainWindow.setDialogs(m_dialogs);
    m_mainWindow.setMiniature(m_popup);
    console.detailWindows.toujoursVisible = [this] { return m_mainWindow.chkTjsVisible->isChecked(); };
    console.detailWindows.icone = [this] { return m_mainWindow.windowIcon(); };
    m_dialogs.frmAPropos = [&console, this] {
        auto* box = new frmAPropos(console, m_mainWindow.chkTjsVisible->isChecked());
        box->exec();
    };
    m_dialogs.frmJournal = [&console, this] { afficheJournal(console, m_mainWindow); };
    m_mainWindow.dessinerGrille = [this] { m_drawing.majGrille(); };
    // The main window the connection opens and the exit closes.
    console.setMainWindow(&m_mainWindow);
    console.setExitWindows(&m_mainWindow);
}

ConsoleProgram::~ConsoleProgram() = default;
