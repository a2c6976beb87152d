#pragma once
// Reading one print job: the job text, the settings of the job's statistics
// server, the source of today's files (the server over FTP or HTTP, or the
// local data folder), today's statistics and qualification files, the print
// options of the job's kind and the report keys of its profile.
//
// Every way a run can end here is an outcome the program acts on, except an
// FTP server that cannot be reached: its message ends the program
// (ConnectOrEnd). Nothing is logged, and the server's clear password only ever lives in the transfer
// settings.

#include "autoprint/macroprint.h"
#include "autoprint/reporttables.h"
#include "autoprint/runstate.h"

#include <QString>

class StatTransfer;

namespace Imprelo {

enum class JobOutcome {
    Ready,              // the job can be printed
    NoServerMarker,     // the job text holds no "$IP$"
    UnknownMode,        // the mode is neither "GRP" nor "AGT"
    NoAgentNumber,      // an agent job without an agent number
    NoTempFolder,       // the temporary folder cannot be created
    ServerRefused,      // HTTP: the server cannot be listed; the error page is printed
    NoStatisticsFile,   // today's statistics file is not there
    NoCalls,            // today's day totals hold no call
    BadHourRange,       // "HH_Min" or "HH_Max" is no 16-bit number
};

// The per-user "config.ini", located (and seeded from the program folder).
QString UserSettingsFile();

// The clear password of a stored "Pass": empty when the text does not
// decode (not groups of digits, or a code outside 0 to 255).
QString DecryptPass(const QString& text, const QString& key);

class PrintJob {
public:
    // transfer: the run's transfer, whose connection values the job sets.
    PrintJob(PrintRunState& state, StatTransfer& transfer, PrintGrids& grids, ReportTables& tables, MacroPrint& out,
             TodayClock today);

    // Reads job and server, prepares the source, fetches today's files and
    // fills the tables; Ready when the job can be printed.
    JobOutcome ReadJobAndServer();

    // The job text's request, texts and count-table width; false when the
    // text holds no agent number for an agent job.
    bool ParseGroupJob();
    bool ParseAgentJob();
    // The print options of the settings application's "General" section;
    // "HH_Min" or "HH_Max" outside 0 to 23, or a first hour after the last,
    // gives the whole day. False when either is no 16-bit number.
    bool ReadGeneralOptions();
    // Sets both file paths; true when today's statistics file is there.
    bool FetchDayFiles();
    // Fills the profile's report keys; true when there is at least one.
    bool LoadProfileItems();

private:
    JobOutcome prepareRemote(bool httpMode);
    bool parseJob(bool agents);
    void printErrorPage();

    PrintRunState& m_state;
    StatTransfer& m_transfer;
    PrintGrids& m_grids;
    ReportTables& m_tables;
    MacroPrint& m_out;
    TodayClock m_today;
};

} // namespace Imprelo
