#pragma once
// The agent desktop's main module: the small routines every window of the
// desktop (and of the records windows) shares: list and number tests, dates,
// the agent-state label index, entry-box filters, the hour-entry check and
// file helpers. Those the supervisor console shares too (language texts, the
// settings file, the debug log, durations) are in agentdesk/common. Start-up itself is in
// startup.h, the database in localdatabase.h, the reference tables in
// referencetables.h.

#include <QColor>
#include <QDate>
#include <QLocale>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QTime>

#include "agentdesk/common/mdlcommun.h"
#include "agentdesk/common/programfiles.h"

#include "support/timetexts.h"



// ---------------------------------------------------------------------------
// List and number tests.

// True when one element of the ","-separated list is the number n.
bool estDansListe(const QString& list, long n);
// True when text converts to a 32-bit whole number and holds no ",".
bool estNumerique(const QString& text);

// ---------------------------------------------------------------------------
// Display.

// Index 1..14 of an agent state's label in the main bar's state texts.
int indexEtat(const QString& state);
// The date as "#mm/dd/yyyy#", for display only: statements bind their dates.
QString dateSQL(const QDate& date);
// A time text as the sortable "hh:mm:ss" of the journal.
QString normaliseHeure(const QString& timeText);

// ---------------------------------------------------------------------------
// Input.

// True for Enter, Backspace, the digits and the characters of extra.
bool filtreTouche(int keyCode, const QString& extra);
bool texteAutorise(const QString& text, const QString& extra);
// The rule of verifHeure on a text: the normalised hour, or "" when invalid.
// A one-digit minute is read as tens (the hour filters: 9h5 is 09:50), or as
// units (the administrator's reset hour: 7h5 is 07:05).
enum class UneMinute { Dizaines, Unites };
QString normaliseSaisieHeure(const QString& text, UneMinute uneMinute = UneMinute::Dizaines);
// The mouse-over test (sourisSurObjet) in twips, with the cursor in screen
// pixels; the window helpers' overload takes the control and the window.
bool sourisSurObjet(const QPoint& cursorPixels, const QRect& controlTwips, const QPoint& windowTwips);

// ---------------------------------------------------------------------------
// Files.

bool supprimeFichier(const QString& path);
QString supprimeZeros(const QString& text);

