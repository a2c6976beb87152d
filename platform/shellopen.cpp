#include "shellopen.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace ShellOpen {
namespace {
Recorder& recorder()
{
    static Recorder r;
    return r;
}
} // namespace

bool open(const QString& path)
{
    if (recorder()) {
        recorder()(path);
        return true;
    }
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

void setRecorder(Recorder r)
{
    recorder() = std::move(r);
}

} // namespace ShellOpen
