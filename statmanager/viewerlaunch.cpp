/*
 * Starts one of the four viewer programs from the program folder and hides the menu while it runs.
 * The connection values go on the command line with both password items left empty; the passwords
 * travel in the child's environment. A random window tag names the viewer, and the launch waits
 * until the viewer answers the handshake for that tag or ends, then shows the menu again. A
 * missing program only raises a message in the current language.
 */
#include "viewerlaunch.h"

#include "platform/messagebox.h"
#include "platform/messageloop.h"
#include "platform/shellfolders.h"
#include "platform/viewerhandshake.h"
#include "support/mdlftp.h"
#include "support/procedur.h"

#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QWidget>

namespace ViewerLaunch {

namespace {

// The missing-program text's number in language 0; other languages add 100.
int missingProgramText(Viewer viewer)
{
    switch (viewer) {
    case Viewer::Lines: return 2;
    case Viewer::Calls: return 3;
    case Viewer::Agents: return 4;
    case Viewer::Groups: return 5;
    }
    // Reached only for a value outside the enum; it falls back to the lines text.
    return 2;
}

QString item(const char* key, const QString& value)
{
    return QLatin1Char('/') + QLatin1String(key) + QLatin1Char(':') + value;
}

} // namespace

QString programFile(Viewer viewer)
{
    switch (viewer) {
    case Viewer::Lines: return QStringLiteral("voie");
    case Viewer::Calls: return QStringLiteral("Appel");
    case Viewer::Agents: return QStringLiteral("agent");
    case Viewer::Groups: return QStringLiteral("groupe");
    }
    return QString();
}

QString MakeWindowTag()
{
    QString tag = QStringLiteral("AfficheSTAT");
    for (int i = 0; i < 6; ++i)
        tag += QChar(u'0' + QRandomGenerator::global()->bounded(10));
    return tag;
}

QStringList ViewerCommandLine(const ManagerSettings& m, const QString& tag)
{
    const TransferSettingsType& t = m.transfer->TransferSettings;
    // The order of the items is fixed. The items "/PPASS:" and "/PASS:" are always sent empty; the
    // real values go through ViewerEnvironment.
    return {
        item("LANG", m.language),
        item("TITREF", tag),
        item("GTV", m.dataFolder),
        item("FADDR", t.ftpHost),
        item("FPORT", t.ftpPort),
        item("FPASSIVE", t.passiveMode),
        item("HADDR", m.httpHost),
        item("HPORT", QString::number(m.httpPort)),
        item("PADDR", m.proxyAddress),
        item("PPORT", QString::number(m.proxyPort)),
        item("PLOGIN", m.proxyUser),
        item("PPASS", QString()),
        item("TEMP", m.tempFolder),
        item("HTTP", t.httpSwitch),
        item("HADDR_FTP", t.gatewayAddress),
        item("HPORT_FTP", t.gatewayPort),
        item("PASS", QString()),
        item("USER", t.httpUser),
    };
}

QProcessEnvironment ViewerEnvironment(const ManagerSettings& m, QProcessEnvironment base)
{
    const auto put = [&base](const char* name, const QString& secret) {
        // An empty secret removes the variable, so a value inherited from the manager's own
        // environment does not reach the viewer.
        if (secret.isEmpty())
            base.remove(QString::fromLatin1(name));
        else
            base.insert(QString::fromLatin1(name), secret);
    };
    put(ViewerHandshake::kHttpPasswordVariable, m.transfer->TransferSettings.httpPassword);
    put(ViewerHandshake::kProxyPasswordVariable, m.proxyPassword);
    return base;
}

bool WaitViewerWindow(const QString& tag, QProcess& process)
{
    // There is no time limit: the loop stops only when the handshake succeeds or the process ends,
    // pumping messages for 50 ms between tries so the interface stays alive.
    for (;;) {
        if (process.state() == QProcess::NotRunning)
            return false;
        if (ViewerHandshake::sendEnd(tag))
            return true;
        MessageLoop::PumpFor(50);
    }
}

void Launch(Viewer viewer, ManagerSettings& settings, QWidget* menu)
{
    const QString path = ShellFolders::programFolder() + QLatin1Char('/') + programFile(viewer);
    if (!QFileInfo::exists(path)) {
        int number = missingProgramText(viewer);
        // The language as a number: "00" and " 0" are language 0.
        if (settings.language.trimmed().toInt() != 0)
            number += 100;
        MsgBox(GetUiText(settings.texts, QStringLiteral("Lancement"), QString::number(number)), Msg::vbExclamation,
               QStringLiteral("INFO"));
        return;
    }
    const QString tag = MakeWindowTag();
    // The process object lives until the viewer has ended (its destructor
    // would kill a viewer still ending).
    auto* process = new QProcess;
    process->setProgram(path);
    process->setArguments(ViewerCommandLine(settings, tag));
    process->setProcessEnvironment(ViewerEnvironment(settings));
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->setInputChannelMode(QProcess::ForwardedInputChannel);
    process->start();
    // The wait has no timeout. A start that fails frees the process and returns with the menu
    // still visible.
    if (!process->waitForStarted(-1)) {
        delete process;
        return;
    }
    // The menu is hidden only once the viewer has actually started.
    if (menu)
        menu->hide();
    WaitViewerWindow(tag, *process);
    // A viewer that has already ended is freed at once. A running one frees its process object
    // when it finishes.
    if (process->state() == QProcess::NotRunning)
        delete process;
    else
        QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    // The menu comes back as soon as the wait returns: when the viewer has answered the handshake
    // or has ended.
    if (menu)
        menu->show();
}

} // namespace ViewerLaunch
