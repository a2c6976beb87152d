#pragma once
// The automatic-printing store: the two applications of the per-user settings
// store that the statistics manager writes and the print scheduler and the
// print program read ("Sentamir\Print_Agent" and "Sentamir\Print_Groupe"),
// their sections, keys and defaults, the "Job" value of a job slot and the
// registration of the jobs of one server.
//
// Names compare without regard to case in the store, so the scheduler's
// "sentamir\Print_Agent" is the same application.

#include <QString>
#include <QStringList>

namespace AutoPrint {

// The kind of statistics a job prints.
enum class Kind { Agents, Groups };

// "Sentamir\Print_Agent" or "Sentamir\Print_Groupe".
QString applicationName(Kind kind);

// Section names.
inline const QString GeneralSection = QStringLiteral("General");
inline const QString JobSection = QStringLiteral("Job");
// "Profil1" to "Profil4" for number 1 to 4.
QString profileSection(int number);
// "Profil" followed by the text of a slot's "Profil" value.
QString profileSection(const QString& profil);

// Keys of "General".
inline const QString ValImpKey = QStringLiteral("Val_Imp");
inline const QString Opt1HeureKey = QStringLiteral("Opt_1_Heure");
inline const QString Opt24HeureKey = QStringLiteral("Opt_24_Heure");
inline const QString HHMinKey = QStringLiteral("HH_Min");
inline const QString HHMaxKey = QStringLiteral("HH_Max");
inline const QString Opt2DGraphKey = QStringLiteral("Opt_2D_Graph");
inline const QString NBKey = QStringLiteral("N/B");
inline const QString ModificationKey = QStringLiteral("Modification");

// The default of a "General" key when the store lacks it; "" for another key.
QString generalDefault(const QString& key);
// A "General" value of kind, or its default.
QString readGeneral(Kind kind, const QString& key);

// Boolean values are the words "True" and "False"; only the exact text
// "True" reads as true.
inline const QString TrueText = QStringLiteral("True");
inline const QString FalseText = QStringLiteral("False");
inline QString boolText(bool value) { return value ? TrueText : FalseText; }
inline bool isTrue(const QString& text) { return text == TrueText; }

// "Val_Imp" reads "True" in either application: automatic printing is
// allowed, and the scheduler keeps running.
bool printingAllowed();

// The screen keys of a kind's profiles: 31 for agents ("00-Tab_Val_Abs" to
// "30-Syn_Cir_DurQualif"), 25 for groups ("00-Tab_Val_Abs" to
// "24-His_Nbr_Report"), in order.
const QStringList& screenKeys(Kind kind);

// The server key of a statistics server: "$IP$" followed by its address;
// "$IP$" alone in local mode (no address). It also names the server's
// section of "Sentamir\IP".
inline const QString ServerMarker = QStringLiteral("$IP$");
QString IpSectionName(const QString& serverAddress);

// The job slots of a server: "Hour1" to "Hour8".
constexpr int SlotCount = 8;
// "Hour" slot "-" serverKey, e.g. "Hour3-$IP$10.0.0.5".
QString slotSectionName(int slot, const QString& serverKey);

// Keys of a slot section.
inline const QString HourKey = QStringLiteral("Hour");
inline const QString ProfilKey = QStringLiteral("Profil");
inline const QString AgentKey = QStringLiteral("Agent");
inline const QString RefKey = QStringLiteral("Ref");
inline const QString GroupKey = QStringLiteral("Group");
// The "Group" value that selects no group (eight "False" joined by ",").
extern const QString NoGroups;

// The values of one job slot, as the manager writes them.
struct JobSlot {
    QString hour;              // "0830", or ""
    QString profil;            // "1" to "4", or ""
    QString agent;             // agents: "01" to "32" or "99", or ""
    QString ref;               // free text without "["
    QString group = NoGroups;  // eight "True"/"False" joined by ","

    bool operator==(const JobSlot&) const = default;
};

// A slot section read back, with the defaults ("" and NoGroups).
JobSlot readSlot(Kind kind, const QString& section);

// The slot is filled: hour, groups, profile, and for agents the agent. The
// profile section must also hold a value before the slot is registered.
bool isFilled(Kind kind, const JobSlot& slot);

// The "Job" value of a slot, e.g.
//   "0830 Daily[ G:True,False,False,False,False,False,False,False P:1 Ag:05 Agt"
//   "1700 [ G:True,True,False,False,False,False,False,False P:2 Grp"
QString jobValue(Kind kind, const JobSlot& slot);

struct Registration {
    bool written = false;         // every write and delete went through
    bool printingAllowed = false; // "Val_Imp" reads "True" in either application
};

// Registers the jobs of the server's eight slots of kind: the "Job" value of
// a complete slot is written under the slot section's name, that of an
// incomplete slot or of one whose profile section is empty is deleted. The
// slots of other servers stay untouched.
//
// It starts nothing: the caller runs it inside the transaction of a save and
// starts the scheduler (StartScheduler) once that transaction has committed
// and printingAllowed holds, so that the scheduler reads the committed
// "Val_Imp".
Registration registerPrintJobs(Kind kind, const QString& serverKey);

} // namespace AutoPrint
