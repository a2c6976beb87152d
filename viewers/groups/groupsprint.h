#pragma once
// The groups viewer's printed criteria block: the chosen groups, the hour
// range of one day or the period caption, and the chosen days four to a row,
// under a printed chart or grid. It prints on the current printer from the
// print position down, going on to a new page at (x, y) whenever it comes
// within 1000 of the printable bottom.

#include <QString>
#include <QStringList>

#include <cstdint>

// What the block prints, as the window shows it.
struct GroupCriteria {
    QString groups;       // status panel 6
    QString hourFrame;    // the hour-range frame's caption (SSFrame1)
    QString hourFrom;     // Lheure(0)
    QString hourTo;       // Lheure(1)
    QString periodOption; // the caption of option_jour(1)
    QStringList days;     // Choix_Jour
};

void PrintGroupCriteriaHeader(const GroupCriteria& criteria, std::int16_t x, std::int16_t y);
