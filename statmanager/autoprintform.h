#pragma once
// What the two automatic-printing windows edit, without the windows: the
// tables both windows keep, the load of one kind's general options, profiles
// and job rows of the server in use, the rules of their fields, and the save
// of OK and Apply.
//
// One OK or Apply is one store transaction: the window's values, the "Job"
// values and the print connection land together, so the scheduler reads a
// save whole or not at all. The scheduler starts after that transaction has
// committed.

#include "statmanager/common/autoprintstore.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <span>

struct TransferSettingsType;

namespace AutoPrint {

constexpr int ProfileCount = 4;
constexpr int GroupCount = 8;

// The tables the statistics manager keeps for both windows until it ends.
// The profile choices being edited are kept apart for each kind.
struct AutoPrintTables {
    QStringList profileSectionNames; // "Profil1" to "Profil4"
    QStringList jobSlotNames;        // "Hour1" to "Hour8"
    int currentProfile = 0;          // the profile (0 to 3) on the profile page
    QString focusValue;              // an hour or agent field's value when it got the focus

    QStringList agentScreenKeys;
    std::array<std::array<bool, 32>, ProfileCount> agentProfileFlags{};
    QStringList groupScreenKeys;
    std::array<std::array<bool, 26>, ProfileCount> groupProfileFlags{};

    // The screen keys and one profile's flags of kind (as many as its keys).
    const QStringList& screenKeysOf(Kind kind) const;
    std::span<bool> profileFlags(Kind kind, int profile);
    std::span<const bool> profileFlags(Kind kind, int profile) const;
};

void fillProfileSectionNames(AutoPrintTables& tables);
void fillJobNames(AutoPrintTables& tables);
void fillAgentScreenKeys(AutoPrintTables& tables);
void fillGroupScreenKeys(AutoPrintTables& tables);

// The options of the general page.
struct GeneralOptions {
    bool printingAllowed = false; // SSauto
    bool oneHour = true;          // Opt_heure(0), else half an hour
    bool flatCharts = true;       // Opt_graph(0), else 3D
    bool wholeDay = true;         // Opt_periode(0), else the hour range
    bool monochrome = true;       // Opt_col(0), else colour
    QString firstHour = QStringLiteral("00"); // Plage_Hor(0)
    QString lastHour = QStringLiteral("23");  // Plage_Hor(1)

    bool operator==(const GeneralOptions&) const = default;
};

// One job row as its fields hold it: the values of masked fields are their
// digits alone ("0830", "1", "05"), "" when empty.
struct JobRow {
    QString hour;
    QString ref;
    std::array<bool, GroupCount> groups{};
    QString profil;
    QString agent; // agents only

    bool operator==(const JobRow&) const = default;
};

struct AutoPrintForm {
    GeneralOptions general;
    std::array<JobRow, SlotCount> jobs;
};

// The load of a window of kind: the profile flags into tables, then the
// general options and the job rows of serverSection ("$IP$" and the server's
// address). A "General" value that is neither "True" nor "False" reads as
// that key's default.
void loadPrintProfiles(Kind kind, AutoPrintTables& tables);
GeneralOptions loadGeneralSettings(Kind kind);
std::array<JobRow, SlotCount> loadPrintJobs(Kind kind, const AutoPrintTables& tables, const QString& serverSection);

// Field rules. Each takes the field's value when it loses the focus and
// gives the value it is to hold.
struct HourCheck {
    QString value;
    bool beep = false; // the hour was refused and the previous value restored
};
// An hour "hhmm": minutes above 59 or hours above 23 are refused. An empty
// value passes unchanged.
HourCheck CheckHourValue(const QString& value, const QString& previous);
// Maskheure: checked only when it differs from the value it had on getting
// the focus; the value as a number written on four digits.
HourCheck hourFieldLeft(const QString& value, const QString& focusValue);
// MaskAgt: when changed and not empty, 0 becomes 01, above 32 becomes 99,
// written on two digits.
QString agentFieldLeft(const QString& value, const QString& focusValue);
// MaskProf: 0 empties the field, above 4 becomes "4".
QString profileFieldLeft(const QString& value);
// Plage_Hor: empty becomes "0", above 23 becomes "23", written on two digits.
QString rangeFieldLeft(const QString& value);
// Ref: "[" is entered as "(".
QString refText(const QString& text);

// The hour range as the save writes it: the first always below the last.
// Swapped when the first is greater; widened by an hour when equal.
void orderHourRange(QString& first, QString& last);

// saveAutoPrintSettings: the four profiles, "General" (the hour range put in
// order in form first), the eight slots of serverSection ("Agent" for agents
// only) and "Modification" "True". A write that fails is skipped. False when
// any failed.
bool saveAutoPrintSettings(Kind kind, const AutoPrintTables& tables, AutoPrintForm& form, const QString& serverSection);

struct ApplyResult {
    bool committed = false;        // the transaction went through
    bool schedulerStarted = false; // a scheduler process was started
    bool passwordNotScrambled = false; // "Pass" was written empty: tell the user
};

// OK and Apply: in one store transaction the save, registerPrintJobs and
// SavePrintConnection; after the commit, StartScheduler when the
// registration found printing allowed. beforeCommit, when set, runs inside
// the transaction after the last write.
ApplyResult applyAutoPrintSettings(Kind kind, const AutoPrintTables& tables, AutoPrintForm& form,
                                   const QString& serverSection, const TransferSettingsType& transfer, int httpPort,
                                   const QString& scramblerKey, const std::function<void()>& beforeCommit = {});

} // namespace AutoPrint
