#pragma once
// What the main menu computes without a window: its title and entry texts,
// which entries the data source offers and the working folder, the working
// folder as the band shows it, and the Ctrl+F12 rule of its key poll.

#include "statmanager/common/managersettings.h"

#include "support/listcontrol.h"

#include <QString>

// The main menu's entries by button index.
enum MainMenuButton : int {
    kLinesEntry = 0,
    kCallsEntry = 1,
    kAcdEntry = 2,
    kConfigEntry = 3,
    kExportEntry = 4,
    kAboutEntry = 5,
    kExitEntry = 10,
};

struct MainMenuCaptions {
    QString title;
    // Tool tips of the buttons 0 to 5, then of 10; each label copies its button's.
    QString lines, calls, acd, configuration, exportation, about, exit;
};

// setMenuCaptions: the title "[" + server address or dataFolder + "] " and
// [Stat] "B0mi"; the entries' texts, "&" removed from about and exit.
MainMenuCaptions MainMenuCaptionsOf(const ManagerSettings& settings);

// What refreshDataSources leaves: the offered entries and the working folder.
struct DataSources {
    bool lines = false;
    bool calls = false;
    bool acd = false;
    bool exportation = false;
    bool configHidden = false; // once hidden, hidden for the rest of the run
    QString workCaption;       // lblLibTravail
    QString workFolder;        // lblTravail
};

// refreshDataSources(serverOK) over sources, the state of the previous run
// (its working folder and captions stay where the run ends early). In local
// mode the "trace" folders of dataFolder are looked for without regard to
// case (dataFolder empty: at the root). In server mode the listings go into
// list (the main menu's hidden combo box); the per-server working folder is
// created, and DirEntries then holds the listings of "acd_csv_arch/",
// "voie/", "appel/", "acd_stat/" and "acd_qualif/". A working folder that
// cannot be created empties dataFolder and ends the run there.
void refreshDataSources(ManagerSettings& settings, bool serverOK, ListControl list, DataSources& sources);

// The working folder as the band shows it: whole below 39 characters, else
// its first 21, " (...) " and its last 13.
QString AbbreviatedWorkFolder(const QString& folder);

// Ctrl+F12 from four key readings taken in a row (F12, Ctrl, F12, Ctrl): the
// first two both non-zero, and neither of the last two exactly 1.
bool IsCtrlF12(qint16 f12, qint16 ctrl, qint16 f12Again, qint16 ctrlAgain);

// The message of an entry that needs a data source when none is set: the
// program's string 6, or 106 when the language is not 0.
QString NoDataSourceText(const QString& language);
