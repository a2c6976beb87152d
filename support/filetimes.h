#pragma once
// The small path and file-time routines of the statistics-file transfer.
// Paths may be written with "\" or "/"; both separate folders. Calendar
// times of local files are in this machine's time zone, with the zone's rule
// for the date in question (summer or winter time).

#include "support/direntry.h"

#include <QString>

// "/" appended when path ends with no separator; "*", "?", '"', "<", ">" and
// "|" removed; then each missing folder along path created, from the left.
// False when a creation fails.
bool MakeNestedFolders(QString& path);

// The empty text when nothing exists at path; "-1" when looking fails;
// otherwise a non-empty text (the name found).
QString FolderExists(const QString& path);

// The text before the last separator; empty when path has none.
QString ParentFolder(const QString& path);
// The text after the last separator.
QString FileNamePart(const QString& path);

// An open file for reading the times (forWrite false) or setting them
// (true), held by this process alone; -1 when it cannot be opened.
int OpenFileForTimes(const QString& path, bool forWrite);

// The creation, last-access and last-write times of an existing file.
bool GetLocalFileTimes(const QString& path, CalendarTime& creation, CalendarTime& lastAccess,
                       CalendarTime& lastWrite);
// Sets the times of an existing file (the system keeps no settable creation
// time: last access and last write are set).
bool SetLocalFileTimes(const QString& path, const CalendarTime& creation, const CalendarTime& lastAccess,
                       const CalendarTime& lastWrite);

// True when the file can be opened for reading with no other process holding
// a lock on it (the message loop is pumped afterwards).
bool WaitFileReadable(const QString& path);
