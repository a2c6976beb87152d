/*
 * Checks that the help file exists, then gives the request to the recorder in place or, with none,
 * opens the file with the desktop's handler.
 */
#include "helplauncher.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace HelpLauncher {

bool open(const QString& file, int context)
{
    const QFileInfo info(file);
    if (file.isEmpty() || !info.isFile())
        return false;
    if (const Recorder* record = Recording::current()) {
        (*record)({info.absoluteFilePath(), context});
        return true;
    }
    return QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
}

} // namespace HelpLauncher
