#pragma once
// The calls window's own routines, without the window, their texts from the
// viewer's language file: the layout and
// headings of the synthesis grid Grille and the lost-calls grid GrilleAP, the
// application list's repeats, the line key table, the two criteria labels and
// the criteria status text. The window passes its controls' values in and
// shows what comes back.

#include <QString>
#include <QStringList>

#include <array>

class GridModel;
struct LanguageFile;

namespace CallsWindow {

// InitSynthesisGrid: eight columns; with a the width in twips divided by 8
// (whole division), column 0 three quarters of a, columns 1 to 7 a each;
// row 0 three times as high, holding the seven headings; cell (1, 0) the
// total row's name.
void InitSynthesisGrid(GridModel& Grille, double widthTwips, const LanguageFile& language);
// InitLostCallsGrid: eight columns; with a the width in twips divided by 8,
// rounded, column 0 0.6 a, columns 1 to 4 0.8 a, 5 and 6 1.2 a, 7 1.4 a;
// row 0 holding the seven headings.
void InitLostCallsGrid(GridModel& GrilleAP, double widthTwips, const LanguageFile& language);

// The units the two layouts start from.
int synthesisUnit(double widthTwips);
int lostCallsUnit(double widthTwips);

// RemoveDuplicateApplis: each item equal (exact case) to the one before it
// goes, so a sorted list keeps one copy of each application.
void RemoveDuplicateApplis(QStringList& List_Appli);

// InitVoieKeys: the settings keys of lines 1 to 32, "Voie1" to "Voie32".
std::array<QString, 32> InitVoieKeys();

// init_SQL_Voie: SQL(0)'s caption, [FAppel] "L16" & " = " & each ticked
// line followed by two blanks, or "?" when none is.
QString init_SQL_Voie(const QStringList& List_voie, const LanguageFile& language);
// init_SQL_Appli: SQL(1)'s caption, [FParLine] "Label4" & " = " & the
// number (first three characters) of each chosen application followed by two
// blanks, or "?" when none is.
QString init_SQL_Appli(const QStringList& List_reel_appli, const LanguageFile& language);

// ShowCriteriaStatus: the criteria status panel's text. Per line (criteria
// mode 1): the first four characters of SQL(0)'s caption, ": ", then "?",
// the one line, or the first and last lines joined by " - "; per application
// the same from SQL(1)'s caption and the chosen applications' numbers.
QString ShowCriteriaStatus(int criteriaMode, const QString& sql0, const QString& sql1,
                           const QStringList& List_voie, const QStringList& List_reel_appli);

} // namespace CallsWindow
