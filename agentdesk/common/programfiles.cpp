/*
 * The helpers behind ProgramFiles: paths under the per-user data folder, language texts, settings
 * reads and writes, and a size-capped debug log. ecritIni, logErreur and portSetting report
 * through ecritDebug, which finds its file through getFichierDebug and dossier.
 */
#include "programfiles.h"

#include "mdlcommun.h"

#include "support/mdllangues.h"
#include "support/timetexts.h"

#include "platform/ansicodepage.h"
#include "platform/privateprofile.h"
#include "platform/shellfolders.h"
#include "platform/windowspath.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

QString ProgramFiles::dossier() const
{
    return WindowsPath::toNative(GetAppDataFolderEnv() + sousDossier);
}

void ProgramFiles::chargeLangue(int n)
{
    langue.langueCourante = n;
    // With prefix "tav_lg", n = 3 loads "tav_lg03.txt" from the program folder.
    langue.fichier = LoadLanguageFile(WindowsPath::toNative(ShellFolders::programFolder() + QLatin1Char('\\')
                                                            + languePrefixe + twoDigits(n) + QStringLiteral(".txt")));
}

QString ProgramFiles::getTexte(const QString& key, const QString& section) const
{
    QString text = GetLanguageText(section, key, QStringLiteral("*"), langue.fichier.text, langue.fichier.upper);
    // The line break is put in first; every double quote is then removed from the whole text.
    text.replace(QLatin1String("$CRLF$"), QLatin1String("\r\n"));
    text.remove(QLatin1Char('"'));
    return text;
}

QString ProgramFiles::litIni(const QString& key, const QString& defaultValue, const QString& section) const
{
    QString value;
    GetPrivateProfileString(section, key, defaultValue, value, 255, cheminIni);
    // Anything from the first NUL character on is dropped.
    const qsizetype nul = value.indexOf(QChar(0));
    if (nul >= 0)
        value.truncate(nul);
    return value;
}

void ProgramFiles::ecritIni(const QString& key, const QString& value, const QString& section) const
{
    // Without a per-user copy the settings are read from the program
    // folder's seed, which is never written: it seeds every new user.
    if (QFileInfo(cheminIni).absoluteDir() == QDir(ShellFolders::programFolder())) {
        ecritDebug(QStringLiteral("ecritIni - ") + section + QLatin1Char('/') + key + QStringLiteral(" not saved: ")
                   + cheminIni + QStringLiteral(" is the program's own file"));
        return;
    }
    WritePrivateProfileString(section, key, value, cheminIni);
}

QString ProgramFiles::getFichierDebug() const
{
    const QString folder = dossier();
    // This runs on each request, so the folder is made again if it was removed in the meantime.
    ShellFolders::makePrivateFolder(folder);
    return folder + QStringLiteral("debug.log");
}

void ProgramFiles::ecritDebug(const QString& text) const
{
    const QString path = getFichierDebug();
    const QFileInfo info(path);
    // A log over kDebugLogMaxBytes is deleted, so the line below starts a new file.
    if (info.isFile() && info.size() > kDebugLogMaxBytes)
        QFile::remove(path);
    QFile f(path);
    // The owner-only permissions apply when the file is created; a file that cannot be opened
    // drops the line without a report.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return;
    const QDateTime now = QDateTime::currentDateTime();
    // Each line reads short date, " - ", long time, " - ", the text and CR LF, encoded in the ANSI
    // code page.
    const QString line = shortDateText(now.date()) + QStringLiteral(" - ") + longTimeText(now.time())
                       + QStringLiteral(" - ") + text + QStringLiteral("\r\n");
    f.write(AnsiCodePage::encode(line));
}

void ProgramFiles::logErreur(const QString& context)
{
    if (Err.number == 0)
        return;
    ecritDebug(context + QStringLiteral(" (Erreur n°") + QString::number(Err.number) + QStringLiteral(" - ")
               + QStringLiteral(" - ") + Err.description + QLatin1Char(')'));
    // Clearing means a second call without a new error writes nothing.
    Err.clear();
}

qint32 ProgramFiles::portSetting(const QString& key, qint32 defaultPort) const
{
    const QString found = litIni(key, QString::number(defaultPort), sectionPorts);
    bool isNumber = false;
    // A missing key comes back as the default's text and parses to it; " 70000", "0" or "abc" fail
    // the number or range test, are logged, and give the default.
    const int port = found.trimmed().toInt(&isNumber);
    if (isNumber && port > 0 && port <= 65535)
        return port;
    ecritDebug(QLatin1Char('[') + sectionPorts + QStringLiteral("] ") + key + QStringLiteral(" = \"") + found
               + QStringLiteral("\" is no port: ") + QString::number(defaultPort) + QStringLiteral(" used"));
    return defaultPort;
}
