/*
 * Answers the per-user and program folder questions that Windows code puts to the shell and the
 * registry, using the environment and the platform state. appData() relies on makePrivatePath() so
 * that a data folder that was missing is created with owner-only access. RegistryStringValue()
 * maps exactly two registry values onto these folders and answers every other one empty.
 */
#include "shellfolders.h"

#include "platformstate.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace ShellFolders {

QString appData()
{
    QString folder = qEnvironmentVariable("APPDATA");
    // A blank or whitespace-only APPDATA counts as unset.
    if (folder.trimmed().isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    folder = QDir::cleanPath(QDir::fromNativeSeparators(folder));
    // The result is not checked: the path is returned whether or not it could be created.
    makePrivatePath(folder);
    return folder;
}

QString programFolder()
{
    // A non-empty folder set in the platform state wins; otherwise the running program's own
    // folder is used.
    if (const PlatformState* state = PlatformState::current()) {
        QString folder = state->programFolder();
        if (!folder.isEmpty())
            return folder;
    }
    return QCoreApplication::applicationDirPath();
}

namespace {
constexpr QFileDevice::Permissions kOwnerFolder =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
}

bool makePrivateFolder(const QString& folder)
{
    if (QFileInfo(folder).isDir())
        return true;
    // The second check covers another process creating the folder between the check above and
    // mkdir.
    return QDir().mkdir(folder, kOwnerFolder) || QFileInfo(folder).isDir();
}

bool makePrivatePath(const QString& folder)
{
    const QString clean = QDir::cleanPath(QDir::fromNativeSeparators(folder));
    if (clean.isEmpty())
        return false;
    if (QFileInfo(clean).isDir())
        return true;
    // Parents are made first by recursion: "a/b/c" makes "a", then "a/b", then "a/b/c". A slash at
    // index 0 stops the recursion at the root's child, and a name without a slash makes only
    // itself.
    const qsizetype slash = clean.lastIndexOf(QLatin1Char('/'));
    if (slash > 0 && !makePrivatePath(clean.left(slash)))
        return false;
    return makePrivateFolder(clean);
}

bool restrictToOwner(const QString& file)
{
    return QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace ShellFolders

QString RegistryStringValue(RegistryHive hive, const QString& subKey, const QString& valueName)
{
    // Backslashes and case are normalised, so "Software\Microsoft\.NETFramework" matches the
    // second key below.
    const QString key = QString(subKey).replace(QLatin1Char('\\'), QLatin1Char('/')).toLower();
    if (hive == RegistryHive::CurrentUser
        && key == QLatin1String("software/microsoft/windows/currentversion/explorer/shell folders")
        && valueName.compare(QLatin1String("AppData"), Qt::CaseInsensitive) == 0)
        return ShellFolders::appData();
    if (hive == RegistryHive::LocalMachine && key == QLatin1String("software/microsoft/.netframework")
        && valueName.compare(QLatin1String("InstallRoot"), Qt::CaseInsensitive) == 0)
        return ShellFolders::programFolder();
    return QString();
}
