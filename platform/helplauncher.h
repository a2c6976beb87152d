#pragma once
// Stand-in for the compiled help viewer: a help file named by a program opens
// with the desktop's handler for its kind of file, on a topic given as a
// context number. Nothing happens when the file is missing. While a test's
// recording lives, nothing opens, and each request goes to its recorder.

#include "apphook.h"

#include <QString>

#include <functional>

namespace HelpLauncher {

struct Request {
    QString file;
    int context = 0;
};

// Opens file (the help context is passed on only to a recorder: the desktop's
// handler opens the file at its start). False when the file is missing or no
// handler opened it.
bool open(const QString& file, int context = 0);

// A recorder sees only the requests for files that exist.
using Recorder = std::function<void(const Request&)>;
struct RecorderKind {
    using Value = Recorder;
};
// While one lives, help requests go to its recorder and nothing opens.
using Recording = AppHook<RecorderKind>;

} // namespace HelpLauncher
