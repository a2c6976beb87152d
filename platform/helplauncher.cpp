#include "helplauncher.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace {
HelpLauncher::Recorder g_recorder;
}

namespace HelpLauncher {

bool open(const QString& file, int context)
{
    const QFileInfo info(file);
    if (file.isEmpty() || !info.isFile())
        return false;
    if (g_recorder) {
        g_recorder({info.absoluteFilePath(), context});
        return true;
    }
    return QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
}

void setRecorder(Recorder recorder)
{
    g_recorder = std::move(recorder);
}

} // namespace HelpLauncher
