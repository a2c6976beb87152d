#pragma once
// Starting a statistics viewer from the manager's menus: the viewer program
// in the program folder, started with the viewer command line; the menu
// that started it is hidden while it runs and shown again when it has ended,
// which the closing handshake tells.

#include "statmanager/common/managersettings.h"

#include <QProcessEnvironment>
#include <QStringList>

class QProcess;
class QWidget;

namespace ViewerLaunch {

enum class Viewer { Lines, Calls, Agents, Groups };

// The viewer's program file in the program folder ("voie", "Appel", "agent",
// "groupe").
QString programFile(Viewer viewer);

// "AfficheSTAT" and six random digits, drawn anew for each call.
QString MakeWindowTag();

// The 18 arguments "/KEY:value" in the order the viewers expect them. The
// HTTP and proxy passwords are left empty: ViewerEnvironment carries them.
QStringList ViewerCommandLine(const ManagerSettings& settings, const QString& tag);

// The manager's environment with the HTTP and proxy passwords added (and
// taken out when empty).
QProcessEnvironment ViewerEnvironment(const ManagerSettings& settings,
                                      QProcessEnvironment base = QProcessEnvironment::systemEnvironment());

// Polls every 50 ms, pumping the event loop, until the viewer listens under
// tag, then sends it "END" and returns true; returns false without sending
// once the viewer process has ended.
bool WaitViewerWindow(const QString& tag, QProcess& process);

// A launcher: the missing-program message ("INFO") when the program file is
// missing; otherwise the viewer started, menu hidden, the wait, menu shown.
// A process that cannot be started shows nothing and leaves menu as it is.
void Launch(Viewer viewer, ManagerSettings& settings, QWidget* menu);

} // namespace ViewerLaunch
