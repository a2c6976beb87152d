#pragma once
// The print program's run state: the values one run of Imprelo shares
// between reading the job, fetching today's files, filling the report tables
// and printing them. One PrintRunState per run, assigned afresh; the parts of
// the run take it by reference.

#include "support/mdllangues.h"

#include "platform/gridmodel.h"
#include "platform/zun32.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

namespace Imprelo {

// The run's "today": the file names of today's files and the date of the page
// header. Tests fix the day.
using TodayClock = std::function<QDate()>;
TodayClock systemToday();

// The two applications of the settings store whose "General" and "Profil1" to
// "Profil4" sections a run reads.
inline const QString GroupApplication = QStringLiteral("Sentamir\\Print_Groupe");
inline const QString AgentApplication = QStringLiteral("Sentamir\\Print_Agent");

struct PrintRunState {
    QString jobText;             // the command line's argument text
    QString settingsApplication; // GroupApplication or AgentApplication
    QString configFile;          // the per-user settings file (UserSettingsFile)
    LanguageFile language;       // the language file SelectLanguageFile loaded

    StatRequest request{};       // agent, groups, slots, hour range, Continued 0
    qint16 hourFrom = 0;         // copies of request.HourFrom and HourTo
    qint16 hourTo = 0;
    int profileIndex = -1;       // 0 to 3 for the profiles 1 to 4

    QString reportTitle;         // printed upper-cased at the top of every page
    QString hoursText;
    QString secondsText;
    QString minutesText;         // agent jobs only
    QString groupLabel;          // [Stat] "L0" followed by " :"
    QString agentLabel;          // agent jobs: [Stat_agt] "L3" followed by " : "
    QString allAgentsText;       // agent jobs: [Commun] "tous"
    QString languageNumber = QStringLiteral("0"); // [CONFIG] "Langue" as the language file was chosen

    int barChartType = 3;        // 3 flat, 4 three-dimensional
    int pieChartType = 1;        // 1 flat, 2 three-dimensional
    int colourFlag = 0;          // 0 black and white, 1 colour

    QString imageFilePath;       // the chart picture the charts write and the page paints
    double pageWidth = 21;       // centimetres, A4 upright
    double pageHeight = 29.7;
    int pageNumber = 0;          // the run sets 1 once the job is read
    bool printToPrinter = false;

    QString serverText;          // the job's statistics server; empty in local mode
    QString tempFolder;          // remote mode: where today's files are fetched to
    QString localDataFolder;     // local mode: [CONFIG] "Path"
    QString statFilePath;        // today's ".sta" as the run reads it
    QString qualifFilePath;      // today's ".qlf" as the run reads it

    QStringList profileItems;    // List_Prof: the profile's report keys, sorted without regard to case
};

// The grids of the print window, which the report tables fill and the page
// layer prints.
struct PrintGrids {
    // The qualification tables have their time column and ten columns from
    // the start; the other grids get their column counts from the job.
    PrintGrids()
    {
        for (GridModel& grid : Grid_qual)
            grid.setCols(11);
    }

    GridModel Grid_Abs;
    GridModel Grid1;
    GridModel Grid_Dur;
    std::array<GridModel, 3> Grid_qual;
};

} // namespace Imprelo
