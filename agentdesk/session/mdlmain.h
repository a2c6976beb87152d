#pragma once
// The agent desktop's main module: the state that start-up sets for the whole
// process, and the small routines every window of the desktop (and of the
// records windows) shares: language texts, "tav.ini", list and number tests,
// durations and dates, the agent-state label index, the debug log, entry-box
// filters, the hour-entry check and file helpers. Start-up itself is in
// startup.h, the database in localdatabase.h, the reference tables in
// referencetables.h.

#include <QColor>
#include <QDate>
#include <QLocale>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QTime>

#include "support/timetexts.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QTreeWidget;
class QWidget;

// ---------------------------------------------------------------------------
// Module state set by start-up; lives for the whole process.

extern bool boolProjet;   // "/PROJET:1": test mode
extern bool boolMulti;    // "/MULTI:1": a further instance may start
extern bool boolDebug;    // "/DEBUG:1": the control logs into the desktop's "debug.log"
extern QString adresseWS; // "/WS:" value: the switch's web-service address ("" = the ACD server's)
extern QString cheminIni; // the per-user "tav.ini"
extern QString cheminBase; // the per-user "tav.mdb"
extern bool boolQuitte;   // set once, by quitteApplication

// Set by the log-on.
extern qint32 numAgent;   // the logged-on agent's id

// The loaded language (chargeLangue).
extern int langueCourante;
extern QString cheminLangue;
extern QString texteLangue;
extern QString texteLangueMaj;

// ---------------------------------------------------------------------------
// Trapped run-time errors. A routine that traps a failure records it in Err;
// logErreur at the routine's end writes it to the debug log and clears it.

struct ErrObject {
    long number = 0;
    QString description;
    void set(long errorNumber, const QString& errorDescription)
    {
        number = errorNumber;
        description = errorDescription;
    }
    void clear()
    {
        number = 0;
        description.clear();
    }
};
extern ErrObject Err;

// ---------------------------------------------------------------------------
// Per-user folder.

// $APPDATA with a trailing separator; when APPDATA is not set, the per-user
// application-data folder of the platform (the XDG data home). "" on an error.
QString GetAppDataFolderEnv();

// The desktop's per-user folder: GetAppDataFolderEnv() + "Q.R.N/TAV/".
QString dossierTav();

// ---------------------------------------------------------------------------
// Language and settings.

// Loads "tav_lg" + n on two digits + ".txt" of the program folder.
void chargeLangue(int n);
// The text of key in section of the loaded language, "$CRLF$" turned into
// CR LF and double quotes removed; "*" when missing.
QString getTexte(const QString& key, const QString& section);
// A value of "tav.ini" (at most 254 characters); the default when absent.
QString litIni(const QString& key, const QString& defaultValue, const QString& section);
void ecritIni(const QString& key, const QString& value, const QString& section);

// ---------------------------------------------------------------------------
// List and number tests.

// Index of the first entry equal to text without regard to case, else -1.
int chercheListe(const QComboBox* list, const QString& text);
int chercheListe(const QListWidget* list, const QString& text);
// True when one element of the ","-separated list is the number n.
bool estDansListe(const QString& list, long n);
// True when text converts to a 32-bit whole number and holds no ",".
bool estNumerique(const QString& text);

// ---------------------------------------------------------------------------
// Display.

// Sets the label's caption only when it differs.
void majLabel(QLabel* label, const QString& text);
// "hh:mm:ss", hours on two digits or more.
QString formatDuree(qint64 seconds);
// Index 1..14 of an agent state's label in the main bar's state texts.
int indexEtat(const QString& state);
// The date as "#mm/dd/yyyy#", for display only: statements bind their dates.
QString dateSQL(const QDate& date);
// A time text as the sortable "hh:mm:ss" of the journal.
QString normaliseHeure(const QString& timeText);
// Colours one row (from 1) of a list view; see the .cpp for the column rule.
void coloreLigne(QTreeWidget* list, int row, const QColor& colour, bool bold, int column);

// The system's short date text. Its long time text, which never carries a
// time-zone part, is longTimeText of support/timetexts.h.
QString shortDateText(const QDate& date, const QLocale& locale = QLocale::system());

// ---------------------------------------------------------------------------
// Logs.

// The debug log's path; creates the per-user folder's last level when missing.
QString getFichierDebug();
// Appends one dated line to the debug log; never fails.
void ecritDebug(const QString& text);
// Writes the pending error of Err with its context and clears it; nothing
// when no error is pending.
void logErreur(const QString& context);
// The debug log is deleted before a line is written when it is larger.
inline constexpr qint64 kDebugLogMaxBytes = 10'000'000;

// ---------------------------------------------------------------------------
// Input.

// True for Enter, Backspace, the digits and the characters of extra.
bool filtreTouche(int keyCode, const QString& extra);
bool texteAutorise(const QString& text, const QString& extra);
// Checks and normalises the hour ("hh:mm") typed in box; the box's "tag"
// property keeps the last valid value.
void verifHeure(QLineEdit* box, const QColor& warning);
// The rule of verifHeure on a text: the normalised hour, or "" when invalid.
// A one-digit minute is read as tens (the hour filters: 9h5 is 09:50), or as
// units (the administrator's reset hour: 7h5 is 07:05).
enum class UneMinute { Dizaines, Unites };
QString normaliseSaisieHeure(const QString& text, UneMinute uneMinute = UneMinute::Dizaines);
// True when the mouse cursor lies on control (placed on window).
bool sourisSurObjet(const QWidget* control, const QWidget* window);
// The same test in twips, with the cursor in screen pixels.
bool sourisSurObjet(const QPoint& cursorPixels, const QRect& controlTwips, const QPoint& windowTwips);

// ---------------------------------------------------------------------------
// Files.

bool fichierExiste(const QString& path);
bool supprimeFichier(const QString& path);
QString supprimeZeros(const QString& text);

