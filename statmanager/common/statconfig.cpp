/*
 * Reads the statistics settings file through the Key table, with each key's default used when the
 * value is missing or empty. It turns the "Path" setting into a usable folder and checks the two
 * port settings against the port range. numberOr is the shared number parser used by the port
 * readers.
 */
#include "statconfig.h"

#include "support/mdlgetrep.h"
#include "support/procedur.h"

#include "platform/shellfolders.h"
#include "platform/windowspath.h"

namespace StatConfig {

namespace {

int portOr(const QString& configFile, const Key& key)
{
    // The fallback comes from the key's own default text, for example "8892" for ForcedHttpPort.
    const int fallback = QString::fromLatin1(key.defaultValue).toInt();
    const qint32 port = numberOr(read(configFile, key), -1);
    // Text that is not a number gives -1 and so the default. Example: "70000" gives 8892, while "
    // 8080 " gives 8080 because numberOr trims it.
    return port >= 1 && port <= 65535 ? port : fallback;
}

} // namespace

QString read(const QString& configFile, const Key& key)
{
    return read(configFile, key, QString::fromLatin1(key.defaultValue));
}

QString read(const QString& configFile, const Key& key, const QString& defaultValue)
{
    return ReadConfigValue(configFile, QString::fromLatin1(key.section), QString::fromLatin1(key.key), defaultValue);
}

QString folderOf(const QString& value)
{
    QString folder = WindowsPath::toNative(value.trimmed());
    // Trailing separators are dropped but one character is kept, so "C:\TEMP\\" compares as
    // "c:/temp" in any case.
    while (folder.size() > 1 && WindowsPath::isSeparator(folder.back()))
        folder.chop(1);
    if (folder.compare(QLatin1String("c:/temp"), Qt::CaseInsensitive) != 0)
        return value;
    const QString temp = GetAppDataFolder() + QStringLiteral("Q.R.N/Temp");
    // The folder is created private when missing, then returned either way.
    ShellFolders::makePrivatePath(temp);
    return temp;
}

bool IsUserSettingsFile(const QString& path)
{
    const QString appData = GetAppDataFolder();
    // An empty vendor folder gives false, so no path counts as the user's own.
    return !appData.isEmpty() && WindowsPath::toNative(path).startsWith(appData + QStringLiteral("Q.R.N/"));
}

QString LocalDataFolder(const QString& configFile)
{
    return folderOf(read(configFile, Path));
}

int ForcedHttpPortSetting(const QString& configFile)
{
    return portOr(configFile, ForcedHttpPort);
}

int FallbackHttpPortSetting(const QString& configFile)
{
    return portOr(configFile, FallbackHttpPort);
}

qint32 numberOr(const QString& text, qint32 fallback)
{
    bool ok = false;
    // Blanks around the number are allowed; "12a" or an empty text gives the fallback.
    const qint32 n = text.trimmed().toInt(&ok);
    return ok ? n : fallback;
}

} // namespace StatConfig
