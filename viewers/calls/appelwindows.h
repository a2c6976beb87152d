#pragma once
// The calls viewer's start-up windows: the wait splash with this program's
// row, and the main window FstatApl.

#include "viewers/calls/callsstartup.h"
#include "viewers/calls/fstatapl.h"

#include <QPointer>

class AppelWindows : public CallsStartupWindows {
public:
    explicit AppelWindows(CallsProgram& program) : m_program(program) {}
    ~AppelWindows() override;

    void showSplash(const std::function<void()>& loadMainWindow) override;
    void loadMainWindow(CallsProgram& program) override;
    void showMainWindow() override;
    void unloadMainWindow() override;

    // The main window once loaded; null before and after.
    FstatApl* mainWindow() const { return m_window; }

private:
    CallsProgram& m_program;
    QPointer<FstatApl> m_window;
};
