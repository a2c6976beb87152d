#pragma once
// Stand-in for the common save dialog: the user picks the file to write.
// Tests answer it instead of a user; offscreen without an answerer it is
// cancelled at once, so that nothing waits for a click that cannot come.
// The dialog asks nothing about an existing file: the caller does.

#include "apphook.h"

#include <QString>

#include <functional>

class QWidget;

namespace SaveDialog {

struct Request {
    QString filter;   // a pattern such as "*.txt"
    QString fileName; // proposed in the dialog
    bool operator==(const Request&) const = default;
};

// The chosen path, or "" when the dialog was cancelled.
QString show(QWidget* parent, const Request& request);

using Answerer = std::function<QString(const Request&)>;
struct AnswererKind {
    using Value = Answerer;
};
// While one lives, its answerer answers the dialog instead of a user.
using Answering = AppHook<AnswererKind>;

} // namespace SaveDialog
