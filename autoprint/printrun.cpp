/*
 * Runs one print job from start to end. RunPrintJob checks that a printer is set, loads the
 * language file, and lets PrintJob read the job, fill the grids and load the profile's report
 * keys. It then sets up the chart model, begins the A4 document and hands the printing to
 * ReportDispatch before ending the document. Each step that stops the run maps to a RunEnd, and
 * only Failed gives a nonzero exit code. The message boxes shown during the run close themselves
 * after a configured number of seconds.
 */
#include "printrun.h"

#include "autoprint/macroprint.h"
#include "autoprint/printjob.h"
#include "autoprint/reportcharts.h"
#include "autoprint/reportdispatch.h"
#include "autoprint/reporttables.h"

#include "support/mdlftp.h"
#include "support/mdlgetrep.h"
#include "support/mdllangues.h"
#include "support/procedur.h"

#include "platform/graphlib.h"
#include "platform/messagebox.h"
#include "platform/printdevice.h"

#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>

#include <cmath>

namespace Imprelo {

namespace {

// The printed charts are drawn at one and a half times the screen size of the picture box's
// inner area (10 twips a pixel): the 24 hour labels of a day fit under the
// bars at the charts' text size.
QSize chartPictureSize()
{
    // (9135 - 60) / 10 = 907.5 and (6015 - 60) / 10 = 595.5, so the picture is drawn at 907 x 595.
    return QSize(int((PictureWidthTwips - 2 * PictureBorderTwips) / 10),
                 int((PictureHeightTwips - 2 * PictureBorderTwips) / 10));
}

// A language number with at least two digits; a text that is no number stays as it is.
QString twoDigits(const QString& number)
{
    // "3" gives "03", " 12 " gives "12", and "2.6" rounds to "03".
    bool ok = false;
    const double value = number.trimmed().toDouble(&ok);
    if (!ok)
        return number;
    return QStringLiteral("%1").arg(qlonglong(std::llround(value)), 2, 10, QLatin1Char('0'));
}

} // namespace

int exitCodeOf(RunEnd end)
{
    return end == RunEnd::Failed ? 1 : 0;
}

void SelectLanguageFile(PrintRunState& state)
{
    if (state.configFile.isEmpty())
        state.configFile = UserSettingsFile();
    state.languageNumber = ReadConfigValue(state.configFile, QStringLiteral("CONFIG"), QStringLiteral("Langue"), QStringLiteral("0"));
    const QString folder = GetAppFolder() + QLatin1Char('/');
    QString path = folder + QStringLiteral("ihm_lg") + twoDigits(state.languageNumber) + QStringLiteral(".txt");
    // When the numbered file is missing, the fallback file is loaded and the language number is
    // set to "0" to match it.
    if (!QFileInfo(path).isFile()) {
        path = folder + QStringLiteral("ihm_lg00.txt");
        state.languageNumber = QStringLiteral("0");
    }
    state.language = LoadLanguageFile(path);
    state.groupLabel = GetUiText(state.language, QStringLiteral("Stat"), QStringLiteral("L0")) + QStringLiteral(" :");
}

RunEnd RunPrintJob(const QString& jobText, StatTransfer& transfer, const TodayClock& today)
{
    PrintDevice& printer = Printers::current();
    // A printer without a device name ends the run before any state is read or anything is
    // printed.
    if (printer.DeviceName().isEmpty())
        return RunEnd::NoPrinter;

    PrintRunState state;
    state.jobText = jobText;
    state.configFile = transfer.configFile;
    SelectLanguageFile(state);
    // The located config file goes back to the transfer, so later reads, such as the error boxes'
    // delay, use the same file.
    transfer.configFile = state.configFile;

    PrintGrids grids;
    ReportTables tables(state);
    MacroPrint out(printer);
    PrintJob job(state, transfer, grids, tables, out, today);
    // Every outcome other than Ready becomes JobEnded; the error page of a refused HTTP server has
    // already been printed and ended by then.
    if (job.ReadJobAndServer() != JobOutcome::Ready)
        return RunEnd::JobEnded;
    if (!job.LoadProfileItems())
        return RunEnd::EmptyProfile;

    GraphModel chart;
    // The same path goes to the chart model and to the run state, from which PrintChartPicture
    // reads the picture.
    state.imageFilePath = GetAppDataFolder() + QStringLiteral("Q.R.N/image.wmf");
    chart.set(Graph::ImageFile, state.imageFilePath);
    chart.setPictureSize(chartPictureSize());
    state.pageHeight = 29.7;
    state.pageWidth = 21;
    state.pageNumber = 1;
    state.printToPrinter = true;
    out.InitPrintPage(state.printToPrinter, state.pageWidth, state.pageHeight);

    PrintPages pages(out, state, today);
    ReportCharts charts(chart, state, grids);
    ReportDispatch dispatch(state, grids, tables, out, pages, charts);
    if (!dispatch.DispatchReports())
        return RunEnd::Failed;
    out.EndPrintDocument();
    return RunEnd::Printed;
}

int ErrorBoxSeconds(const QString& configFile)
{
    bool ok = false;
    const int seconds =
        ReadConfigValue(configFile, QStringLiteral("CONFIG"), QStringLiteral("Error_box_seconds"), QStringLiteral("60"))
            .trimmed()
            .toInt(&ok);
    // A missing, non-numeric, zero or negative value gives 60 seconds.
    return ok && seconds > 0 ? seconds : 60;
}

Notifier::Answerer SelfClosingBoxes(const StatTransfer& transfer)
{
    // The transfer is captured by reference and must outlive the answerer. The config file is
    // looked up for each box, so one set later by RunPrintJob is used.
    return [&transfer](const MsgBoxCall& call) {
        QMessageBox box;
        Notifier::setIconOf(box, call.style);
        box.setWindowTitle(call.title);
        box.setText(call.prompt);
        box.setStandardButtons(QMessageBox::Ok);
        const QString configFile = transfer.configFile.isEmpty() ? UserSettingsFile() : transfer.configFile;
        // The box is the timer's context, so the pending close is dropped if the box goes first.
        // The answer is always OK.
        QTimer::singleShot(ErrorBoxSeconds(configFile) * 1000, &box, [&box] { box.done(QMessageBox::Ok); });
        box.exec();
        return int(Msg::vbOK);
    };
}

} // namespace Imprelo
