/*
 * Opens a path with the desktop's handler unless a test recording is in place; the recording then
 * receives the path, and the call counts as opened.
 */
#include "shellopen.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace ShellOpen {
bool open(const QString& path)
{
    if (const Recorder* record = Recording::current()) {
        (*record)(path);
        return true;
    }
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

} // namespace ShellOpen
