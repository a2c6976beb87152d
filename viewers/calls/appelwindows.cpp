/*
 * Implements the calls viewer's start-up windows: the splash runs the given load with this
 * program's texts, and the load creates FstatApl only once before running its Form_Load.
 */
#include "viewers/calls/appelwindows.h"

#include "viewers/calls/fstatapl.h"

#include "statmanager/common/fdemar.h"

namespace {

// The splash of this program keeps its task-bar entry.
constexpr SplashProgram kCallsSplash{true};

} // namespace

AppelWindows::~AppelWindows()
{
    unloadMainWindow();
}

void AppelWindows::showSplash(const std::function<void()>& loadMainWindow)
{
    Fdemar::showSplash(kCallsSplash, m_program.texts, loadMainWindow);
}

void AppelWindows::loadMainWindow(CallsProgram& program)
{
    if (!m_window)
        m_window = new FstatApl(program);
    m_window->Form_Load();
}

void AppelWindows::showMainWindow()
{
    if (m_window)
        m_window->show();
}

void AppelWindows::unloadMainWindow()
{
    if (m_window) {
        delete m_window->iconWindow();
        // The icon window goes first, then the window itself, after which the QPointer reads null.
        delete m_window.data();
    }
}
