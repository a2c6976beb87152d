#pragma once
// The days a statistics viewer offers, without any window: the local listing
// of its day files, the day lists made from it, the chosen days of the day,
// period and month views, the status texts of those views, and the
// conversions of a long date label back to a date and to a day file key.
//
// Every viewer fills the same lists the same way; the window copies these
// values into its list controls and keeps the picked positions.

#include "support/dayindex.h"

#include <QLocale>
#include <QString>
#include <QStringList>

#include <optional>

namespace ViewerKit {

// The days of a local data folder, as "yyyy/mm/dd" texts, oldest first, each
// once. A name matching pattern (wildcards, exact letter case, such as "*.lgn"
// or "*.ech*") gives the day its characters 1-4, 6-7 and 9-10 name when they
// are a real date in digits; the day is kept only when the file the loaders
// open for it, "yyyy_mm_dd" followed by dayFileSuffix (".lgn", ".ech",
// ".sta"), is in the folder. So a ".gz" twin alone, another spelling of the
// date, 2012_02_31 or a month 13 gives no day, and a day with a twin is listed
// once.
QStringList listLocalDays(const QString& folder, const QString& pattern, const QString& dayFileSuffix);

// The lists a window's day controls hold, all from one run over the day texts.
struct DayLists {
    QStringList Combo1;     // "yyyy/mm/dd", oldest first
    QStringList longLabels; // the same days as long labels: liste_jour, list_mensuel(0) and (1)
    QStringList list_mois;  // one entry per month, oldest first: month name & " " & year
    QStringList lstNumMois; // the same months as "yyyy/mm", in step with list_mois

    int dayCount() const { return int(Combo1.size()); }
};

// The day lists of dayTexts ("yyyy/mm/dd", in the order given; a text that is
// no date is skipped), each day also recorded in days ("yyyy_mm_dd" key, long
// and short label). Labels and month names follow locale.
DayLists buildDayLists(const QStringList& dayTexts, DayTable& days, const QLocale& locale);

// The day views, as the option buttons option_jour number them.
enum DayMode { DayView = 0, PeriodView = 1, MonthView = 2 };

// What the window's day controls have picked.
struct DayChoice {
    int mode = DayView;      // option_jour
    int day = -1;            // position picked in liste_jour
    int periodFrom = 0;      // PeriodFromIndex: position picked in list_mensuel(0)
    int periodTo = 0;        // PeriodToIndex: position picked in list_mensuel(1)
    int month = -1;          // position picked in list_mois
};

// The chosen days (Choix_Jour) and the text of the day status panel; no text
// leaves the panel as it is.
struct ChosenDays {
    QStringList Choix_Jour;
    std::optional<QString> status;
};

// FillChosenDays: the day view lists the day picked in liste_jour (an empty
// entry when none is) and shows its long label; the period view every day
// between the two bounds, in list order whichever bound is lower, and the
// period status; the month view the days of the picked month and its shown
// text. Another mode lists nothing and leaves the panel.
ChosenDays FillChosenDays(const DayLists& lists, const DayChoice& choice, const DayTable& days);

// ShowPeriodStatus: the short labels of the first and last chosen days,
// joined by " - "; a day the table lacks gives an empty part.
QString ShowPeriodStatus(const QStringList& chosen, const DayTable& days);

// The removal of a chosen day (remove button, or a double-click on the list):
// the day at selected goes when more than one is listed (never the last
// one, nor anything when no day is selected). Returns the day status text
// after it: the one remaining day's label, or the period status.
QString removeChosenDay(QStringList& chosen, int selected, const DayTable& days);

// LongLabelToDate: the short date of a long date label, empty when it is no
// date. A label that does not start with a day number of one digit, or of two
// digits with a single leading zero, first loses its first word (the weekday),
// in the caller's text too.
QString LongLabelToDate(QString& label, const QLocale& locale);
// Conv_DateLongFile: the "yyyy_mm_dd" key of a long date label; empty when
// it is no date.
QString Conv_DateLongFile(QString& label, const QLocale& locale);

} // namespace ViewerKit
