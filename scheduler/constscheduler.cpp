/*
 * Locates the print program Imprelo in the program folder and runs it with one job text, blocking
 * until it ends.
 */
#include "constscheduler.h"

#include "platform/shellfolders.h"

#include <QFileInfo>
#include <QProcess>

QString printProgramPath()
{
    return ShellFolders::programFolder() + QStringLiteral("/Imprelo");
}

void lancerImpression(const QString& jobText)
{
    const QString path = printProgramPath();
    if (!QFileInfo(path).isFile())
        return;
    QProcess print;
    print.setProcessChannelMode(QProcess::ForwardedChannels);
    print.setInputChannelMode(QProcess::ForwardedInputChannel);
    print.start(path, {jobText});
    // With no time limit on the start, a failed start returns without waiting for a finish.
    if (!print.waitForStarted(-1))
        return;
    print.waitForFinished(-1);
}
