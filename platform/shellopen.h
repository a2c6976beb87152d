#pragma once
// Stand-in for the shell's "open" action: a file opens with the desktop's
// handler for its kind, a folder in the desktop's file manager. While a
// test's recording lives, nothing opens, and each request goes to it.

#include "apphook.h"

#include <QString>

#include <functional>

namespace ShellOpen {

// Opens path with the desktop's handler. False when no handler took it.
bool open(const QString& path);

using Recorder = std::function<void(const QString& path)>;
struct RecorderKind {
    using Value = Recorder;
};
// While one lives, every request goes to its recorder and nothing opens.
using Recording = AppHook<RecorderKind>;

} // namespace ShellOpen
