/*
 * Finds the user's application-data folder through the registry and places per-user copies of
 * program-folder files. GetUserFilePath makes the private base and sub-folder, copies or creates
 * the file once, then restricts it to its owner. On every failure it falls back to the program
 * folder's own path.
 */
#include "mdlgetrep.h"

#include "mdlbaseregistres.h"

#include "platform/shellfolders.h"
#include "platform/windowspath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QString GetAppDataFolder()
{
    const QString value = RegReadString(RegistryHive::CurrentUser,
                                        QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders"),
                                        QStringLiteral("AppData"));
    // An absent or empty registry value gives the empty text rather than a lone separator, which
    // AddBackslash would make from an empty path.
    return value.isEmpty() ? QString() : AddBackslash(value);
}

QString AddBackslash(const QString& path)
{
    return WindowsPath::withTrailingSeparator(path);
}

QString GetUserFilePath(const QString& fileName, const QString& subFolder, const QString& programDir,
                        const QString& userBase, bool create)
{
    const QString programFile = WindowsPath::toNative(programDir + fileName);
    if (userBase.trimmed().isEmpty())
        return programFile;

    const QString base = WindowsPath::toNative(userBase);
    // The base is made before the sub-folder beneath it; if either cannot be made, the program
    // folder's file is used instead.
    if (!ShellFolders::makePrivateFolder(base))
        return programFile;

    const QString folder = WindowsPath::toNative(base + WindowsPath::separator + subFolder + WindowsPath::separator);
    const QString target = folder + WindowsPath::toNative(fileName);
    // An existing user copy is returned as it is and is never replaced by the program-folder file,
    // so the user's changes to it survive.
    if (!QFileInfo(target).isFile()) {
        if (!ShellFolders::makePrivateFolder(folder))
            return programFile;
        if (QFileInfo(programFile).isFile()) {
            if (!QFile::copy(programFile, target))
                return programFile;
        } else if (create) {
            QFile f(target);
            // The placeholder is exactly three bytes (a blank, CR and LF), and a shorter write
            // counts as failure; the new file is opened readable and writable by its owner only.
            if (!f.open(QIODevice::WriteOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner) || f.write(" \r\n") != 3)
                return programFile;
        }
        // The copy of an installed file (read-only, or readable by all)
        // becomes the user's own, writable and private. A file that was
        // already there keeps its permissions.
        ShellFolders::restrictToOwner(target);
    }
    return target;
}

QString GetAppFolder()
{
    return QDir::cleanPath(ShellFolders::programFolder());
}
