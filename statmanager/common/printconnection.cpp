/*
 * Keeps what the print program needs about the server in use in the per-user store, and starts the
 * print scheduler with its log-on entry. SavePrintConnection writes its six values in order. The
 * scheduler functions build on schedulerPath.
 */
#include "printconnection.h"

#include "autoprintstore.h"
#include "autostart.h"
#include "passscrambler.h"

#include "platform/registrysettings.h"
#include "platform/shellfolders.h"
#include "support/mdlftp.h"

#include <QFileInfo>
#include <QProcess>

namespace AutoPrint {

ConnectionSaved SavePrintConnection(const QString& serverSection, const TransferSettingsType& transfer, int httpPort,
                                    const QString& scramblerKey)
{
    // A password that cannot be scrambled does not stop the save: "Pass" is written empty, and the
    // result reports it.
    const std::optional<QString> pass = CryptPass(transfer.httpPassword, scramblerKey);
    const QList<QPair<QString, QString>> values = {
        {QStringLiteral("Addr"), transfer.ftpHost},
        {QStringLiteral("isHTTP"), boolText(transfer.httpMode)},
        {QStringLiteral("Port"), transfer.httpMode ? QString::number(httpPort) : transfer.ftpPort},
        {QStringLiteral("Passif_mode"), transfer.passiveMode},
        {QStringLiteral("User"), transfer.httpUser},
        {QStringLiteral("Pass"), pass.value_or(QString())},
    };
    // The loop stops at the first failed write. Values written before it are not undone here.
    for (const auto& [key, value] : values)
        if (!SettingsStore::SaveSetting(ConnectionApplication, serverSection, key, value))
            return ConnectionSaved::Failed;
    return pass ? ConnectionSaved::Saved : ConnectionSaved::PasswordNotScrambled;
}

QString schedulerPath()
{
    return ShellFolders::programFolder() + QStringLiteral("/Horlane");
}

QString schedulerAutostartPath()
{
    return Autostart::entryPath(AutostartName);
}

bool StartScheduler()
{
    const QString path = schedulerPath();
    // A missing scheduler file gives false, and no autostart entry is written.
    if (!QFileInfo(path).isFile())
        return false;
    if (!QProcess::startDetached(path, {}))
        return false;
    // The entry is written only after a process started. Its own result is ignored, so the return
    // value tells only about the start.
    SetSchedulerAutostart();
    return true;
}

bool SetSchedulerAutostart()
{
    return Autostart::writeEntry(AutostartName, schedulerPath());
}

} // namespace AutoPrint
