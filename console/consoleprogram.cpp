#include "consoleprogram.h"

#include "console/frmapropos.h"
#include "console/frmjournal.h"
#include "console/frmmodifagent.h"
#include "console/frmmodifgroupe.h"
#include "console/suvelo.h"

#include <QCheckBox>
#include <QLabel>

ConsoleProgram::ConsoleProgram(Suvelo& console)
    : m_dialogs(console.state, console.standInDialogs)
    , m_toolGroupe(console)
    , m_popup(console)
    , m_mainWindow(console)
    // The grid area's layout, scrolling, cell windows and drops, and the
    // grid's redraw.
    , m_grid(new MainGrid(m_mainWindow, console, m_toolGroupe, console.detailWindows))
    , m_drawingView(m_mainWindow, *m_grid)
    , m_drawing(console, m_drawingView)
    , m_parametres(console)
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
    // The settings dialog reaches the main window's box and the detail
    // windows its cells hold.
    m_parametres.brancher(m_mainWindow);
    m_dialogs.frmParametres = [this] { m_parametres.afficher(); };
    // The change dialogs, topmost after the main window's box.
    m_dialogs.frmModifAgent = [&console, this](qint32 n) {
        frmModifAgent::afficher(console, n, m_mainWindow.chkTjsVisible->isChecked());
    };
    m_dialogs.frmModifGroupe = [&console, this](qint32 n) {
        frmModifGroupe::afficher(console, n, m_mainWindow.chkTjsVisible->isChecked());
    };
    // The list of a group's agents shows the main window's state pictures,
    // and goes with the exit.
    m_toolGroupe.picEtat = [this](qint32 image) {
        const QLabel* picture = m_mainWindow.picEtat.value(image);
        return picture ? picture->pixmap() : QPixmap();
    };
    m_mainWindow.unloadMenuAndTool = [this] { m_toolGroupe.cacheF(); };
    // The main window the connection opens and the exit closes.
    console.setMainWindow(&m_mainWindow);
    console.setExitWindows(&m_mainWindow);
}

ConsoleProgram::~ConsoleProgram() = default;
