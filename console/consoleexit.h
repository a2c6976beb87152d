#pragma once
// The console's way out (finProgramme) and the windows it acts on. Every step
// goes on when an earlier one fails.

#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>

struct ConsoleState;
struct ProgramFiles;

// What the exit does to the console's windows; the main window implements
// it, and until it exists a stand-in does.
class ConsoleExitWindows {
public:
    virtual ~ConsoleExitWindows() = default;
    virtual void stopRefreshTimer() = 0;
    // Gives the main window its own window procedure back.
    virtual void decrocheFenetre() = 0;
    virtual void removeTrayIcon() = 0;
    virtual bool isMinimised() const = 0;
    // Left, top, width and height in twips.
    virtual QRect placeTwips() const = 0;
    // 0 normal, 1 minimised, 2 maximised.
    virtual int windowState() const = 0;
    // The cell window of that grid position and its detail window when it has one.
    virtual void unloadCell(int row, int column) = 0;
    // The settings pop-up menu, the group tool window and the tray miniature.
    virtual void unloadToolWindows() = 0;
    virtual void unloadMainWindow() = 0;
};

// A main window that is not there: it answers with the values a test sets,
// keeps the steps asked of it in order, and fails (throws) at the step named
// in failAt.
class StandInExitWindows : public ConsoleExitWindows {
public:
    bool minimised = false;
    QRect place;
    int state = 0;
    QString failAt;
    QStringList steps;

    void stopRefreshTimer() override { step(QStringLiteral("stopRefreshTimer")); }
    void decrocheFenetre() override { step(QStringLiteral("decrocheFenetre")); }
    void removeTrayIcon() override { step(QStringLiteral("removeTrayIcon")); }
    bool isMinimised() const override { return minimised; }
    QRect placeTwips() const override { return place; }
    int windowState() const override { return state; }
    void unloadCell(int row, int column) override
    {
        step(QStringLiteral("unloadCell %1,%2").arg(row).arg(column));
    }
    void unloadToolWindows() override { step(QStringLiteral("unloadToolWindows")); }
    void unloadMainWindow() override { step(QStringLiteral("unloadMainWindow")); }

private:
    void step(const QString& name);
};

// The exit's steps up to the end of the process, which is the caller's:
// stops the refresh, gives back the window procedure (unless "/PROJET:1"),
// removes the tray icon, writes X, Y, W, H (unless minimised) and WS of
// [SUVELO], unloads every cell's windows rows then columns, then the tool
// windows and the main window.
void finProgramme(const ConsoleState& state, const ProgramFiles& files, ConsoleExitWindows& windows);
