#pragma once
// Stand-in for the shell's "open" action: a file opens with the desktop's
// handler for its kind, a folder in the desktop's file manager. Tests install
// a recorder: then nothing opens, and each request is kept.

#include <QString>

#include <functional>

namespace ShellOpen {

// Opens path with the desktop's handler. False when no handler took it.
bool open(const QString& path);

// Installs a recorder (none: the desktop's handler again).
using Recorder = std::function<void(const QString& path)>;
void setRecorder(Recorder recorder);

} // namespace ShellOpen
