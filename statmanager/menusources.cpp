/*
 * Works out the main menu's contents without any window. Captions come from the language texts.
 * refreshDataSources then decides which entries to offer: in local mode it checks the "trace"
 * folders under dataFolder, and in server mode it lists the server's folders into the menu's list.
 * The server listings also fill DirEntries and the per-server working folder that later screens
 * read. The remaining helpers format the working folder, read the Ctrl+F12 poll, and pick the
 * no-source message.
 */
#include "menusources.h"

#include "statmanager/common/serveraccess.h"

#include "support/mdlftp.h"
#include "support/procedur.h"

#include "platform/caselesspath.h"
#include "platform/shellfolders.h"

#include <QFileInfo>

namespace {

QString text(const LanguageFile& language, const char* section, const char* key)
{
    return GetUiText(language, QLatin1String(section), QLatin1String(key));
}

QString withoutAmpersands(QString s)
{
    return s.remove(QLatin1Char('&'));
}

} // namespace

MainMenuCaptions MainMenuCaptionsOf(const ManagerSettings& settings)
{
    const QString& server = settings.transfer->TransferSettings.ftpHost;
    MainMenuCaptions c;
    // The server address wins whenever one is set. For example, with an empty ftpHost and
    // dataFolder "D:/stat", the title starts with "[D:/stat] ".
    c.title = QLatin1Char('[') + (server.isEmpty() ? settings.dataFolder : server) + QStringLiteral("] ")
              + text(settings.texts, "Stat", "B0mi");
    c.lines = text(settings.texts, "Fstatvoie", "Form");
    c.calls = text(settings.texts, "FAppel", "F0");
    c.acd = text(settings.texts, "FMenuHVO", "Form");
    c.configuration = text(settings.texts, "Stat", "Configuration");
    c.exportation = text(settings.texts, "Exportation", "Configuration");
    c.about = withoutAmpersands(text(settings.texts, "Bouton", "Version"));
    c.exit = withoutAmpersands(text(settings.texts, "Menu", "Exit"));
    return c;
}

void refreshDataSources(ManagerSettings& settings, bool serverOK, ListControl list, DataSources& sources)
{
    // Every flag is cleared first, so an entry offered in a previous run is never carried over
    // when its source is gone.
    sources.lines = sources.calls = sources.acd = sources.exportation = false;
    sources.workCaption = text(settings.texts, "Exportation", "L1");
    StatTransfer& transfer = *settings.transfer;
    // DirEntries is reset before the server branch fills it again with the listings of the folders
    // below.
    ResetDirEntries(transfer);

    if (transfer.TransferSettings.ftpHost.isEmpty() || !serverOK) {
        const auto found = [&](const char* path) {
            return CaselessPath::exists(settings.dataFolder, QLatin1String(path));
        };
        sources.lines = found("trace/voie");
        sources.calls = found("trace/appel");
        sources.acd = found("trace/acd_stat");
        sources.workFolder = settings.dataFolder;
    } else {
        const auto offered = [&](const char* folder, const char* extension) {
            // A listing that finds nothing (an empty folder, a server gone)
            // leaves the list as it was: the previous folder's names must
            // not offer this one.
            list.clear();
            return ListFolderWithGz(transfer, QLatin1String(folder), QLatin1String(extension), list, false, true) > 0;
        };
        sources.lines = offered("voie/", ".ech");
        sources.calls = offered("appel/", ".lgn");
        sources.acd = offered("acd_stat/", ".sta");
        sources.exportation = offered("acd_csv/", ".csv");
        // The archive folder is listed even when "acd_csv/" already had files, because the call
        // sits on the left of the "||". The export entry is offered when either folder has a
        // ".csv" file.
        sources.exportation = offered("acd_csv_arch/", ".csv") || sources.exportation;

        const QString folder = transfer.GetServerIdFolder(settings.tempFolder);
        // Only a folder that is missing and cannot be created stops the run. In that case
        // workFolder keeps its previous value, and the configuration check below is skipped.
        if (!QFileInfo(folder).isDir() && !ShellFolders::makePrivatePath(folder)) {
            settings.dataFolder.clear();
            return;
        }
        sources.workFolder = folder;
        for (const char* remote : {"acd_csv_arch/", "voie/", "appel/", "acd_stat/", "acd_qualif/"})
            transfer.LoadRemoteFolder(QLatin1String(remote));
    }

    // Only ever set to true, so a hidden configuration button never comes back during the run.
    if (settings.configButton == QLatin1String("0"))
        sources.configHidden = true;
}

QString AbbreviatedWorkFolder(const QString& folder)
{
    if (folder.size() < 39)
        return folder;
    // The result is 21 + 7 + 13 = 41 characters. For example, a 50-character path shows its first
    // 21 characters, " (...) ", and its last 13.
    return folder.left(21) + QStringLiteral(" (...) ") + folder.right(13);
}

bool IsCtrlF12(qint16 f12, qint16 ctrl, qint16 f12Again, qint16 ctrlAgain)
{
    // The first pair of readings must both be non-zero. A second reading of exactly 1 in either
    // place rejects the keystroke.
    return f12 != 0 && ctrl != 0 && f12Again != 1 && ctrlAgain != 1;
}

QString NoDataSourceText(const QString& language)
{
    // Strings 6 and 106 of the program's resources.
    if (language.trimmed().toInt() == 0)
        return QStringLiteral("Aucune source de statistiques n'est définie : donnez l'adresse du serveur au "
                              "démarrage, ou un dossier de statistiques dans le fichier de paramètres.");
    return QStringLiteral("No statistics source is set: give the server address at start-up, or a statistics "
                          "folder in the settings file.");
}
