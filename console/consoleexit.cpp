/*
 * Runs the exit's steps in a fixed order, each inside attempt, so that a std::exception thrown by
 * one window step is swallowed and the next step still runs. StandInExitWindows records each
 * step's name and throws at failAt, which lets a test check that the later steps go on.
 */
#include "consoleexit.h"

#include "consolestate.h"

#include "agentdesk/common/programfiles.h"

#include <exception>
#include <stdexcept>

namespace {

// Runs one step of the exit; a failure does not stop the next.
void attempt(const std::function<void()>& step)
{
    // Only std::exception and its subclasses are caught; anything else leaves finProgramme at that
    // step.
    try {
        step();
    } catch (const std::exception&) {
    }
}

} // namespace

void StandInExitWindows::step(const QString& name)
{
    steps << name;
    if (name == failAt)
        throw std::runtime_error(name.toStdString());
}

void finProgramme(const ConsoleState& state, const ProgramFiles& files, ConsoleExitWindows& windows)
{
    const QString section = QStringLiteral("SUVELO");
    attempt([&] { windows.stopRefreshTimer(); });
    if (!state.boolProjet)
        attempt([&] { windows.decrocheFenetre(); });
    attempt([&] { windows.removeTrayIcon(); });
    // The four place writes share one attempt, so a failure while writing Y leaves W and H
    // unwritten, while WS below is still written.
    attempt([&] {
        // When the window is minimised, the place saved earlier stays in the file.
        if (windows.isMinimised())
            return;
        const QRect place = windows.placeTwips();
        files.ecritIni(QStringLiteral("X"), QString::number(place.x()), section);
        files.ecritIni(QStringLiteral("Y"), QString::number(place.y()), section);
        files.ecritIni(QStringLiteral("W"), QString::number(place.width()), section);
        files.ecritIni(QStringLiteral("H"), QString::number(place.height()), section);
    });
    attempt([&] { files.ecritIni(QStringLiteral("WS"), QString::number(windows.windowState()), section); });
    // Rows are the outer loop and both counts start at 1: with 2 rows and 2 columns the order is
    // 1,1 1,2 2,1 2,2. Each cell has its own attempt, and a count of 0 unloads no cell.
    for (int row = 1; row <= state.nbLignes; ++row) {
        for (int column = 1; column <= state.nbColonnes; ++column)
            attempt([&] { windows.unloadCell(row, column); });
    }
    attempt([&] { windows.unloadToolWindows(); });
    attempt([&] { windows.unloadMainWindow(); });
}
