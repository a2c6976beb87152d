/*
 * Shared helpers that need no window: the per-user data folder, "hh:mm:ss" durations, a
 * readable-file test, the locale's short date and the value of a "/KEY:" switch. They keep no
 * state, and formatDuree builds its three fields with twoDigits.
 */
#include "mdlcommun.h"

#include "support/mdlgetrep.h"

#include "platform/shellfolders.h"
#include "platform/windowspath.h"

#include <QFile>
#include <QFileInfo>

QString GetAppDataFolderEnv()
{
    QString folder = qEnvironmentVariable("APPDATA");
    // The platform folder is asked only when APPDATA is unset or empty; if both are empty the
    // caller gets "" with no separator.
    if (folder.isEmpty())
        folder = ShellFolders::appData();
    if (folder.isEmpty())
        return QString();
    return AddBackslash(folder);
}

QString twoDigits(qint64 n)
{
    if (n < 0)
        return QLatin1Char('-') + twoDigits(-n);
    // Without arg(), which looks the locale up at each call: lists of many
    // durations are built from this.
    QString text = QString::number(n);
    if (text.size() < 2)
        text.prepend(QLatin1Char('0'));
    return text;
}

QString formatDuree(qint64 seconds)
{
    qint64 hours = 0;
    qint64 minutes = 0;
    qint64 rest = seconds;
    if (rest >= 3600) {
        // For 3725 s, 1 hour leaves 125, then 2 minutes leave 5, giving "01:02:05".
        hours = rest / 3600;
        rest -= hours * 3600;
    }
    if (rest >= 60) {
        minutes = rest / 60;
        rest -= minutes * 60;
    }
    return twoDigits(hours) + QLatin1Char(':') + twoDigits(minutes) + QLatin1Char(':') + twoDigits(rest);
}

bool fichierExiste(const QString& path)
{
    QFile f(WindowsPath::toNative(path));
    if (!QFileInfo(f).isFile() || !f.open(QIODevice::ReadOnly))
        return false;
    f.close();
    return true;
}

QString shortDateText(const QDate& date, const QLocale& locale)
{
    return locale.toString(date, locale.dateFormat(QLocale::ShortFormat));
}

QString valeurSwitch(const QString& commandLine, const QString& key, const QString& fallback)
{
    const QString marker = QLatin1Char('/') + key + QLatin1Char(':');
    const qsizetype slash = commandLine.indexOf(marker);
    if (slash < 0)
        return fallback;
    const qsizetype start = slash + marker.size();
    // On "/WS:a b /DEBUG:1 /" with key WS, start is 4 and the " /" is at 7, so the value is "a b".
    const qsizetype end = commandLine.indexOf(QLatin1String(" /"), slash);
    return commandLine.mid(start, end - start);
}
