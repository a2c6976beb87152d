#pragma once
// One entry of a remote listing, and the time values the transfer routines
// carry: a file time (100-nanosecond intervals since 1601-01-01, as the
// platform's find data holds it) and calendar values (year to millisecond).
// A file time made from calendar values keeps them as they stand: no time
// zone is applied in either direction.

#include <QString>
#include <QtGlobal>

using FileTime = quint64;

struct CalendarTime {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;

    // A real date and time of the years 1601 to 30827.
    bool isValid() const;
    bool operator==(const CalendarTime&) const = default;
};

// 0 when the calendar values are not a valid time.
FileTime FileTimeFromCalendar(const CalendarTime& time);
// All zero for 0.
CalendarTime CalendarFromFileTime(FileTime time);

// The calendar values, in this machine's time zone, of an instant given in
// seconds since the epoch (UTC).
CalendarTime LocalCalendarFromEpoch(qint64 secondsSinceEpoch);

// File attributes as the platform's find data gives them.
enum : quint32 { FileAttributeDirectory = 0x10, FileAttributeNormal = 0x80 };

// The find-data record of one remote file. The transfer routines use its
// name, its size low word (0: the file counts as absent) and its last-write
// time. folder is the remote folder the entry was listed from ("appel/", the
// empty text for the top folder), so that files of the same name in two
// folders stay apart.
struct DirEntry {
    quint32 attributes = 0;
    FileTime creationTime = 0;
    FileTime lastAccessTime = 0;
    FileTime lastWriteTime = 0;
    quint32 sizeHigh = 0;
    quint32 sizeLow = 0;
    quint32 reserved0 = 0;
    quint32 reserved1 = 0;
    QString name;
    QString shortName;
    QString folder;

    bool operator==(const DirEntry&) const = default;
};
