#pragma once
// Stand-in for Windows path texts. The settings files and the seeded values
// write paths with "\"; every routine that builds or cleans a path turns them
// into native ones here, so one rule holds everywhere.

#include <QString>

namespace WindowsPath {

// The native separator ("/").
inline constexpr QChar separator = QLatin1Char('/');

// "\" turned into "/", runs of separators folded into one (a leading "//" of a
// network path is kept). Nothing else changes: no resolution of "." or "..".
QString toNative(const QString& path);

// True for "\" and "/": both end a folder in the texts the programs read.
bool isSeparator(QChar c);

// path with a native separator appended unless it already ends with one.
QString withTrailingSeparator(const QString& path);

} // namespace WindowsPath
