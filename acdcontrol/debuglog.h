#pragma once
// The control's optional debug log: one line per call, each behind the date,
// the time and the library's name and version; the file is deleted before
// writing once it has grown beyond 10,000,000 bytes.

#include "acdcontrol/quorvane_global.h"

#include <QDateTime>
#include <QString>

namespace DebugLog {

inline constexpr qint64 MaxFileSize = 10'000'000;

// "Quorvane.ocx (v2.1.0)" for the library's version 2.1.0.
QUORVANE_EXPORT QString libraryTag();

// date (the locale's short form) " - " time (its long form) " - " the
// library tag " - " text; without the line end.
QUORVANE_EXPORT QString formatLine(const QDateTime& now, const QString& text);

// Appends one line (ANSI, CR LF) to the file at path; "" writes nothing.
// Opens and closes the file for the line; any failure is ignored.
QUORVANE_EXPORT void append(const QString& path, const QString& text);

} // namespace DebugLog
