/*
 * Prints the criteria block on the current printer, from the print position down. Between lines,
 * PrintPageFrame may start a new page at (x, y), and the next text then begins back at x. Days are
 * printed four to a row, 2500 apart. When hasLegend accepts the print kind, the block ends with
 * the ten qualification codes, laid out as five rows of two columns.
 */
#include "agentprint.h"

#include "viewers/agents/agentsource.h"

#include "support/print_grille.h"

#include "platform/printdevice.h"
#include "platform/twips.h"

namespace AgentPrintKind {

bool hasLegend(std::int16_t kind)
{
    // Kinds 2, 4 and 5 come from the qualification grids in the window's printout, and kind 99
    // from a qualification chart.
    return kind == 2 || kind == 4 || kind == 5 || kind == QualifChart;
}

} // namespace AgentPrintKind

namespace {

// The page check, then the print position back at the left edge.
void nextLine(PrintDevice& p, std::int16_t x, std::int16_t y)
{
    PrintPageFrame(x, y, kAgentPageMargin);
    // Only x is reset here; y is whatever PrintPageFrame and the last Print left.
    p.setCurrentX(x);
}

double roundedY(const PrintDevice& p)
{
    // Each printed row reads its y once through this rounding, so every text placed on that row
    // shares the same whole position.
    return double(Twips::roundHalfEven(p.CurrentY()));
}

void printAt(PrintDevice& p, double x, double y, const QString& text)
{
    p.setCurrentX(x);
    p.setCurrentY(y);
    p.Print(text);
}

QString codeText(const QualifCodeEntry& entry)
{
    // A code of -1 prints as an empty cell rather than as "-1".
    return entry.code == -1 ? QString() : QString::number(entry.code);
}

QString labelText(const QualifCodeEntry& entry)
{
    return IsBlankQualifLabel(entry.label) ? QString() : entry.label;
}

} // namespace

void PrintAgentCriteriaHeader(const AgentCriteria& c, std::int16_t x, std::int16_t y, std::int16_t kind)
{
    PrintDevice& p = Printers::current();
    PrintPageFrame(x, y, kAgentPageMargin);
    p.setCurrentX(x);
    // The block starts 200 below the current print position, beginning with the groups line.
    p.setCurrentY(roundedY(p) + 200);
    p.Print(c.groups);

    nextLine(p, x, y);
    p.Print(c.agentLabel + QLatin1Char(' ') + c.agent);

    nextLine(p, x, y);
    // A single chosen day prints the hour range after the frame's caption; a period prints only
    // the period option's caption, with the days listed below.
    if (c.days.size() == 1)
        p.Print(c.hourFrame.toUpper() + QStringLiteral(" : ") + c.hourFrom + QStringLiteral(" - ") + c.hourTo);
    else
        p.Print(c.periodOption.toUpper() + QStringLiteral(" : "));

    if (!c.days.isEmpty()) {
        nextLine(p, x, y);
        double rowY = roundedY(p);
        int column = 0;
        for (const QString& day : c.days) {
            // Columns 0 to 3 fall at x + 100, 2600, 5100 and 7600; the fifth day goes to a new
            // line at column 0.
            printAt(p, x + 100 + 2500 * column, rowY, day);
            if (++column == 4) {
                nextLine(p, x, y);
                rowY = roundedY(p);
                column = 0;
            }
        }
    }

    if (!AgentPrintKind::hasLegend(kind))
        return;
    nextLine(p, x, y);
    p.Print(c.legendTitle.toUpper() + QStringLiteral(" : "));
    for (int row = 0; row < 5; ++row) {
        PrintPageFrame(x, y, kAgentPageMargin);
        const double rowY = roundedY(p);
        for (int side = 0; side < 2; ++side) {
            // The numbers run across and then down: row 0 gives N°1 and N°2, and row 4 gives N°9
            // and N°10. The right-hand entry starts 5000 to the right.
            const int number = 2 * row + side + 1;
            const QualifCodeEntry& entry = c.table[number - 1];
            const int left = x + 5000 * side;
            printAt(p, left + 100, rowY, QStringLiteral("N°") + QString::number(number));
            printAt(p, left + 550, rowY, codeText(entry));
            printAt(p, left + 1000, rowY, labelText(entry));
        }
    }
}
