#pragma once
// Stand-in for a value of the user's Run key (a program started at every
// log-on): an XDG autostart entry named after the value, in the user's
// autostart folder ($XDG_CONFIG_HOME/autostart).

#include <QString>

namespace Autostart {

// The entry's file: the autostart folder, name and ".desktop".
QString entryPath(const QString& name);

// Writes (or replaces) the entry name that starts program without arguments.
// False when the folder or the file cannot be written, or when the path holds
// a line break, which an entry cannot carry.
bool writeEntry(const QString& name, const QString& program);

// The Exec value that starts program without arguments: the path as it is,
// or quoted with its reserved characters escaped when it has any.
QString execValue(const QString& program);

} // namespace Autostart
