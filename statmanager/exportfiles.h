#pragma once
// What the export window does apart from its controls: the kinds of day
// file and where each comes from and goes, the cleaning and the date range
// of the server's names, the status text, the CSV trigger and the copy of
// the chosen names into the destination.

#include "statmanager/common/managersettings.h"

#include <QDate>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <functional>

namespace ExportFiles {

// One kind of file: the extension found in its name, its folder on the
// server and its folder under the destination.
struct Kind {
    const char* extension;
    const char* serverFolder;
    const char* localFolder; // "" for the destination itself
};

// The kinds, in the order a name is matched against them: CSV archives,
// then the four raw kinds.
const QList<Kind>& Kinds();

// The first kind whose extension the name holds; nullptr when none does.
const Kind* KindOf(const QString& name);

// The names in the order of the window's sorted lists: ascending, letter
// case ignored.
void SortNames(QStringList& names);

// verifListeTmp: drops the names that are shorter than 10 characters or
// whose characters 1-4, 6-7 and 9-10 are not all non-negative whole
// numbers, and the names that hold "/", "\" or a NUL (server names become
// local paths); then, of a plain name directly followed by its ".gz" twin,
// only the twin stays.
void CleanNames(QStringList& names);

// The date text of a name, "yyyy/mm/dd" from its characters 1-4, 6-7, 9-10.
QString DateText(const QString& name);
// That date; invalid when it is no date.
QDate DateOf(const QString& name);

// The names, in order, whose date lies from first to last, both included.
QStringList SelectRange(const QStringList& names, const QDate& first, const QDate& last);

// The status of a list: caption, " ", the first name's date in the long
// date format, " -> " and the last one's; a name that is no date shows its
// date text. Empty for an empty list.
QString StatusText(const QStringList& names, const QString& caption, const QLocale& locale);

// The destination of the working folder: "bin" under it.
QString InitialDestination(const QString& workingFolder);
// The destination with its last three characters replaced by word ("bin" or "csv").
QString DestinationFor(const QString& destination, const QString& word);

// The local file is free to be replaced: nothing exists at the path, or it
// can be opened for writing with no other process holding a lock on it.
bool notOuvert(const QString& path);

// The CSV trigger through the HTTP component: the proxy when the manager
// uses one, the manager's HTTP server and port with the area "acd_stat" and
// the HTTP account, then the trigger 1. Failures are left to the listing
// that follows.
void SendCsvTrigger(const ManagerSettings& settings);

// The progress of an export, one step a name.
struct Progress {
    std::function<void(int steps)> begin;
    std::function<void(const QString& label)> label;
    std::function<void()> step;
    std::function<void()> end;
};

// Copies the names from the server into the destination: each into its
// kind's folder (created when missing), without a final ".gz", through
// GetFileIfNewer (not forced, ".gz" twin preferred); a local file in use, or
// a name of no known kind, is passed over. raw creates "trace" under the
// destination first. A folder that cannot be created, or that takes no
// file, stops the export: its path is returned; empty when the export ran
// through.
QString ExportNames(StatTransfer& transfer, const QStringList& names, const QString& destination, bool raw,
                    const Progress& progress, const QLocale& locale);

} // namespace ExportFiles
