#pragma once
// One run of the print program: the printer check, the language file, the
// job and today's files, the profile, then the profile's reports as one A4
// document on the default printer. The program's main() only builds the
// application, runs this and turns its end into an exit code.

#include "autoprint/runstate.h"

#include "platform/messagebox.h"

#include <QString>

class StatTransfer;

namespace Imprelo {

enum class RunEnd {
    NoPrinter,    // no default printer: nothing read, nothing printed
    JobEnded,     // the job could not be printed (its error page, if any, is printed)
    EmptyProfile, // the profile names no report
    Printed,      // the document was printed
    Failed,       // a chart picture could not be written: the document is abandoned
};

// Orderly ends give 0, a failure the run does not foresee 1.
int exitCodeOf(RunEnd end);

// The language number from [CONFIG] "Langue" of the state's settings file
// (the per-user config.ini, UserSettingsFile, when the state names none),
// the program folder's "ihm_lgNN.txt" (or "ihm_lg00.txt" and language 0
// when that file is missing) as the run's language, and the group label.
void SelectLanguageFile(PrintRunState& state);

// The run of one job text through the program's transfer, whose settings
// file is the run's (located when it names none).
RunEnd RunPrintJob(const QString& jobText, StatTransfer& transfer, const TodayClock& today = systemToday());

// The message box of a failed FTP connection, shown and closed by itself
// after [CONFIG] "Error_box_seconds" of the transfer's settings file (the
// per-user config.ini while the run has located none; 60 when missing or not
// a positive number), so that an unattended run never waits for a click: the
// answerer that the program puts in place (Notifier::Answering) where boxes
// can be shown. transfer outlives it.
Notifier::Answerer SelfClosingBoxes(const StatTransfer& transfer);
int ErrorBoxSeconds(const QString& configFile);

} // namespace Imprelo
