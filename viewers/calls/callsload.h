#pragma once
// What the calls window's load does apart from its controls: the saved
// choices it restores, the work folder of the day files (the server's cache
// folder, or the local data folder), the table definition "schema.ini" copied
// there, the days on offer, and the applications met in the newest days.

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

class CallDayTable;
class StatTransfer;
struct LanguageFile;

namespace CallsLoad {

// The viewer's section of the statistics settings.
inline const QString section = QStringLiteral("Appels");

// The saved choices of the statistics and criteria panels, each with its
// fallback: a value that does not read as a number reads as its default.
struct SavedChoices {
    bool wholeDay = true;         // "Periode_24H" reads 1 (absent: 1)
    bool hourSlots = true;        // "ParHeure" reads 1 (absent: 1)
    std::array<bool, 32> lines{}; // "Voie1" to "Voie32" read 1; lines 01 to 04 when none does
    QString T1;                   // "T1 = ", "T2 = ": the threshold boxes' texts
    QString T2;
};
SavedChoices readSavedChoices(const std::array<QString, 32>& voieKeys);

// A threshold box's text as whole seconds: 0 when it is empty or holds
// anything but digits.
int thresholdSeconds(const QString& text);

// Server mode: tempFolder becomes the server's cache folder (tempFolder,
// the server identity, "bin"), created with its "trace/appel" folder; the
// day files an earlier run left there are deleted. Returns the work folder
// "…/bin/trace/appel/". An empty tempFolder stands for the per-user
// vendor folder's "Temp", the folder the manager itself passes.
QString prepareServerFolder(StatTransfer& transfer, QString& tempFolder);

// Copies the program folder's "schema.ini" over the work folder's; false,
// leaving the work folder's copy as it was, when the program folder has none
// (a copy that fails otherwise is not told).
bool copySchema(const QString& programFolder, const QString& workFolder);
// The warning shown then, titled "INFO".
QString schemaWarning(const QString& programFolder);

// The days on offer as "yyyy/mm/dd" texts, oldest first, each once: the
// server's calls folder (".gz" twins included) or the local work folder's
// "*.lgn" files.
QStringList serverDays(StatTransfer& transfer);
QStringList localDays(const QString& workFolder);

// One entry of the application list: the number on three digits (empty when
// the row has none), a blank and the name (a "$" name through its language
// text).
QString applicationEntry(std::optional<int> number, const QString& heading, const LanguageFile& language);

// The limits of the application list's reading.
inline constexpr int applicationDays = 8;
inline constexpr int applicationRowsPerDay = 1001;
inline constexpr int copyTries = 6;

// The applications of the newest days (longLabels oldest first): with c
// days, the c − 1 newest, at most 8, and the one day when c is 1; the first
// 1001 rows of each. Each day file is fetched in server mode when missing,
// copied over the work copy and the folder opened as the table, each in up to
// six tries with pause() between them; a day that fails is skipped. In the
// order read, repeats included.
QStringList readApplications(CallDayTable& days, const QStringList& longLabels, const LanguageFile& language,
                             const std::function<void()>& pause);

} // namespace CallsLoad
