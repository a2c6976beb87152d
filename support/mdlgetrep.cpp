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
    if (!QFileInfo(base).isDir() && !QDir().mkdir(base))
        return programFile;

    const QString folder = WindowsPath::toNative(base + WindowsPath::separator + subFolder + WindowsPath::separator);
    const QString target = folder + WindowsPath::toNative(fileName);
    if (!QFileInfo(target).isFile()) {
        if (!QFileInfo(folder).isDir() && !QDir().mkdir(folder))
            return programFile;
        if (QFileInfo(programFile).isFile()) {
            if (!QFile::copy(programFile, target))
                return programFile;
        } else if (create) {
            QFile f(target);
            if (!f.open(QIODevice::WriteOnly) || f.write(" \r\n") != 3)
                return programFile;
        }
    }
    if (QFileInfo(target).isFile()) {
        // Normal attributes: a copy of a read-only installed file becomes writable.
        QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                          | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    }
    return target;
}

QString GetAppFolder()
{
    return QDir::cleanPath(ShellFolders::programFolder());
}
