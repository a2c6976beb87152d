#include "viewers/calls/callsstartup.h"

#include "support/mdlftp.h"
#include "support/mdlgetrep.h"
#include "support/mdllangues.h"
#include "support/procedur.h"

#include "platform/messagebox.h"
#include "platform/waitcursor.h"

#include <QFileInfo>

namespace {

QString languageDigits(const QString& language)
{
    bool number = false;
    const int n = language.toInt(&number);
    if (!number)
        return language;
    return (n < 0 ? QStringLiteral("-") : QString()) + QStringLiteral("%1").arg(std::abs(n), 2, 10, QLatin1Char('0'));
}

QString programFile(const QString& name)
{
    return GetAppFolder() + QLatin1Char('/') + name;
}

} // namespace

QString callsLanguageFile(const QString& language)
{
    return programFile(QStringLiteral("ihm_lg") + languageDigits(language) + QStringLiteral(".txt"));
}

QString callsHelpFile(const QString& language)
{
    return programFile(QStringLiteral("Sta_Hp") + languageDigits(language) + QStringLiteral(".chm"));
}

CallsStartupOutcome CallsMain(const QStringList& arguments, CallsProgram& program, CallsStartupWindows& windows)
{
    // Everything afresh but the transfer's server objects and cached listing.
    const std::shared_ptr<StatTransfer> transfer = program.transfer;
    program = CallsProgram();
    program.transfer = transfer;

    // The settings file, the FTP account it names, then the switches.
    const WaitCursor pointer;
    program.start = ViewerSide::readSettingsAndCommandLine(arguments, *transfer);
    program.configFile = transfer->configFile;

    // The language, 00 when its file is missing; the help file follows it.
    QString language = program.start.language;
    program.languageFile = callsLanguageFile(language);
    if (!QFileInfo(program.languageFile).isFile()) {
        program.languageFile = callsLanguageFile(QStringLiteral("0"));
        language = QStringLiteral("0");
    }
    program.languageNumber = language.toInt();
    program.texts = LoadLanguageFile(program.languageFile);
    program.helpFile = callsHelpFile(language);
    if (!QFileInfo(program.helpFile).isFile())
        program.helpFile = callsHelpFile(QStringLiteral("0"));

    // The splash; its timer loads the main window.
    windows.showSplash([&windows, &program] { windows.loadMainWindow(program); });

    if (program.loaded != 0) {
        windows.showMainWindow();
        return CallsStartupOutcome::WindowShown;
    }
    MsgBox(GetUiText(program.texts, QStringLiteral("Stat"), QStringLiteral("fichier")), Msg::vbExclamation,
           GetUiText(program.texts, QStringLiteral("FAppel"), QStringLiteral("F0")));
    windows.unloadMainWindow();
    return CallsStartupOutcome::Ended;
}
