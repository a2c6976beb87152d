#include "viewers/calls/callsstartup.h"

#include "support/mdlftp.h"
#include "support/mdlgetrep.h"
#include "support/mdllangues.h"
#include "support/procedur.h"

#include "platform/messagebox.h"
#include "platform/waitcursor.h"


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
    const ViewerSide::LanguageChoice language = ViewerSide::chooseLanguage(program.start.language);
    program.languageNumber = language.number;
    program.languageFile = language.languageFile;
    program.texts = LoadLanguageFile(program.languageFile);
    program.helpFile = language.helpFile;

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
