/*
 * Backs the calls window's load with work that needs no controls. It reads the saved choices with
 * their fallbacks and prepares the server's cache folder, clearing old day files. It copies
 * "schema.ini" and lists the days on offer from the server or the local folder. readApplications
 * then walks the newest days through the CallDayTable. Each day's file is fetched, copied and
 * opened with retries, and its first rows are read into application entries.
 */
#include "viewers/calls/callsload.h"

#include "viewers/calls/calldaytable.h"
#include "viewers/calls/callprocedures.h"

#include "viewers/kit/daylists.h"
#include "viewers/kit/hourrange.h"
#include "viewers/kit/settingstext.h"

#include "support/dayindex.h"
#include "support/mdlftp.h"
#include "support/mdlgetrep.h"

#include "platform/registrysettings.h"
#include "platform/windowspath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>

namespace CallsLoad {

namespace {

QString saved(const QString& key, const QString& fallback)
{
    // Every choice comes from the statistics settings, under the "Appels" section.
    return SettingsStore::GetSetting(ViewerKit::statisticsSettings, section, key, fallback);
}

// Retries step until it succeeds, at most copyTries times, pausing between
// two tries.
bool tried(const std::function<bool()>& step, const std::function<void()>& pause)
{
    // With copyTries 6 there are at most six calls of step and five pauses between them; a null
    // pause retries at once.
    for (int attempt = 1;; ++attempt) {
        if (step())
            return true;
        if (attempt >= copyTries)
            return false;
        if (pause)
            pause();
    }
}

} // namespace

SavedChoices readSavedChoices(const std::array<QString, 32>& voieKeys)
{
    SavedChoices choices;
    // The fallback is 1, so a missing or non-numeric value reads as chosen; only another number
    // such as 0 unchecks it.
    choices.wholeDay = ViewerKit::numberOr(saved(QStringLiteral("Periode_24H"), QStringLiteral("1")), 1) == 1;
    choices.hourSlots = ViewerKit::numberOr(saved(QStringLiteral("ParHeure"), QStringLiteral("1")), 1) == 1;
    bool any = false;
    for (std::size_t i = 0; i < voieKeys.size(); ++i) {
        choices.lines[i] = ViewerKit::numberOr(saved(voieKeys[i], QStringLiteral("0")), 0) == 1;
        any = any || choices.lines[i];
    }
    if (!any)
        for (std::size_t i = 0; i < 4; ++i)
            choices.lines[i] = true;
    // The keys include the trailing " = ", matching the threshold labels.
    choices.T1 = saved(QStringLiteral("T1 = "), QString());
    choices.T2 = saved(QStringLiteral("T2 = "), QString());
    return choices;
}

int thresholdSeconds(const QString& text)
{
    const QString digits = text.trimmed();
    // Only ASCII digits pass after trimming: "-5" and "1.5" give 0, an empty text fails toInt and
    // gives 0, and so does a number too large for int.
    for (QChar c : digits)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return 0;
    bool ok = false;
    const int seconds = digits.toInt(&ok);
    return ok ? seconds : 0;
}

QString prepareServerFolder(StatTransfer& transfer, QString& tempFolder)
{
    // A blank folder falls back to a folder under the per-user application data folder.
    if (tempFolder.trimmed().isEmpty())
        tempFolder = GetAppDataFolder() + QStringLiteral("Q.R.N/Temp");
    // tempFolder is overwritten, so the caller sees the server's "bin" folder.
    tempFolder = transfer.GetServerIdFolder(tempFolder) + QStringLiteral("/bin");
    const QString work = WindowsPath::withTrailingSeparator(WindowsPath::toNative(tempFolder + QStringLiteral("/trace/appel")));
    QDir().mkpath(work);
    const QDir folder(work);
    // Day files are fetched only when missing, so removing the files of an earlier run makes each
    // day come fresh from the server. Only lowercase ".lgn" names match.
    for (const QString& name : folder.entryList({QStringLiteral("*.lgn")}, QDir::Files | QDir::CaseSensitive))
        QFile::remove(folder.filePath(name));
    return work;
}

bool copySchema(const QString& programFolder, const QString& workFolder)
{
    const QString source = QDir(programFolder).filePath(QStringLiteral("schema.ini"));
    if (!QFileInfo(source).isFile())
        return false;
    // A copy that fails (no work folder) is no fault of the program's file:
    // the day files' absence is what the load reports then.
    CopyFileOrFalse(source, QDir(workFolder).filePath(QStringLiteral("schema.ini")));
    return true;
}

QString schemaWarning(const QString& programFolder)
{
    return QStringLiteral("The  '") + programFolder + QStringLiteral("/schema.ini'  file isn't up to date");
}

QStringList serverDays(StatTransfer& transfer)
{
    // A throwaway list widget takes the server listing so KeepDateItems can filter it. The texts
    // are then sorted, and "yyyy/mm/dd" texts sort oldest first.
    QListWidget combo1;
    transfer.ListFolder(QStringLiteral("appel/"), QStringLiteral(".lgn"), ListControl(&combo1), true);
    KeepDateItems(ListControl(&combo1));
    QStringList days;
    for (int i = 0; i < combo1.count(); ++i)
        days.append(combo1.item(i)->text());
    days.sort();
    return days;
}

QStringList localDays(const QString& workFolder)
{
    return ViewerKit::listLocalDays(workFolder, QStringLiteral("*.lgn"), QStringLiteral(".lgn"));
}

QString applicationEntry(std::optional<int> number, const QString& heading, const LanguageFile& language)
{
    QString digits;
    if (number)
        digits = (*number < 0 ? QStringLiteral("-") : QString())
                 + QStringLiteral("%1").arg(std::abs(*number), 3, 10, QLatin1Char('0'));
    return digits + QLatin1Char(' ') + TranslateAppName(language, heading);
}

QStringList readApplications(CallDayTable& days, const QStringList& longLabels, const LanguageFile& language,
                             const std::function<void()>& pause)
{
    QStringList applications;
    const int count = int(longLabels.size());
    // With 10 days, min(9, 8) reads the 8 newest. One day gives 0, raised to 1, which reads that
    // day. No days gives −1, and the loop never runs.
    int newest = std::min(count - 1, applicationDays);
    if (newest == 0)
        newest = 1;
    const QStringList columns{CallColumn::Application, CallColumn::Heading};
    // j counts back from the newest label; count − j ≥ 0 keeps the index inside longLabels.
    for (int j = 1; j <= newest && count - j >= 0; ++j) {
        const QString key = FindDayKey(days.DayIndex(), longLabels.at(count - j));
        if (key.isEmpty())
            continue;
        const QString fileName = key + QStringLiteral(".lgn");
        // The path is set here instead of through prepareDay so that the copy and the opening can
        // each be retried with pauses.
        days.setDayFilePath(QDir(days.workFolder()).filePath(fileName));
        if (days.serverMode() && !QFileInfo::exists(days.dayFilePath()))
            days.fetchDayFile(QStringLiteral("appel/") + fileName);
        // A day whose copy or opening fails six times is skipped, and the next older day is read.
        if (!tried([&days] { return days.copyDayFile(); }, pause))
            continue;
        if (!tried([&days] { return days.OpenStatTable(); }, pause))
            continue;
        if (!days.OpenQuery(QStringLiteral("select Application,Heading from voie.txt"), columns))
            continue;
        int rows = 0;
        // Rows past the 1001st are still read but ignored, since the callback returns before
        // appending.
        days.table().read(columns, [&](const CallRow& row) {
            if (++rows > applicationRowsPerDay)
                return;
            applications.append(applicationEntry(row.application, row.heading, language));
        });
    }
    return applications;
}

} // namespace CallsLoad
