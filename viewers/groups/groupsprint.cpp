/*
 * Prints the groups viewer's criteria block on the current printer, starting 500 below the rounded
 * print position: the chosen groups, then the hour range when exactly one day is chosen or else
 * the period caption, then the chosen days four to a row.
 */
#include "groupsprint.h"

#include "support/print_grille.h"

#include "platform/printdevice.h"
#include "platform/twips.h"

namespace {

// The page check, then the print position back at the left edge.
void nextLine(PrintDevice& p, std::int16_t x, std::int16_t y)
{
    PrintPageFrame(x, y);
    p.setCurrentX(x);
}

double roundedY(const PrintDevice& p)
{
    return double(Twips::roundHalfEven(p.CurrentY()));
}

} // namespace

void PrintGroupCriteriaHeader(const GroupCriteria& c, std::int16_t x, std::int16_t y)
{
    PrintDevice& p = Printers::current();
    PrintPageFrame(x, y);
    p.setCurrentX(x);
    p.setCurrentY(roundedY(p) + 500);
    p.Print(c.groups);
    p.Print(QStringLiteral(" "));
    nextLine(p, x, y);
    if (c.days.size() == 1)
        p.Print(c.hourFrame.toUpper() + QStringLiteral(" : ") + c.hourFrom + QStringLiteral(" - ") + c.hourTo);
    else
        p.Print(c.periodOption.toUpper() + QStringLiteral(" : "));
    // With no chosen day the block stops after the caption, skipping the blank print and the line
    // break.
    if (c.days.isEmpty())
        return;
    p.Print(QStringLiteral(" "));
    nextLine(p, x, y);
    PrintFourToARow(c.days, x, y);
}
