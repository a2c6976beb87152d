/*
 * Prints the calls viewer's criteria block on the current printer, line by line. After each line a
 * page check runs and returns the print position to x, so a page break restarts the block at (x,
 * y). The chart and synthesis kinds print the line or application heading and the thresholds line
 * built by ThresholdsText. Other kinds print only the SQL(0) caption. The block ends with the hour
 * range or period heading and the chosen days.
 */
#include "viewers/calls/callscriteriaprint.h"

#include "viewers/calls/callprocedures.h"

#include "support/print_grille.h"

#include "platform/printdevice.h"
#include "platform/twips.h"

namespace {

void blankLine(PrintDevice& p)
{
    // A line holding one blank separates the parts of the block.
    p.Print(QStringLiteral(" "));
}

// The page check, then back to the left edge.
void checkPage(PrintDevice& p, std::int16_t x, std::int16_t y)
{
    PrintPageFrame(x, y);
    p.setCurrentX(x);
}

QString thresholdDuration(const QString& box)
{
    bool ok = false;
    // "90" gives "0:01:30"; "1.5", "abc" or an empty box throw PrintFailure.
    const qint64 seconds = box.trimmed().toLongLong(&ok);
    if (!ok)
        throw PrintFailure("threshold is not a whole number of seconds");
    return SecondsToText(seconds);
}

} // namespace

QString ThresholdsText(const CallsCriteriaView& view)
{
    const QString blank = QStringLiteral(" ");
    QString text = view.LabelT[0] + blank;
    // With boxes "60" and "300" the line reads LabelT(0), " 0:01:00 & ", then LabelT(1) and "
    // 0:05:00"; an empty first box gives "0:00:00 - " instead.
    if (view.Seuil[0].isEmpty())
        text += QStringLiteral("0:00:00") + QStringLiteral(" - ");
    else
        text += thresholdDuration(view.Seuil[0]) + QStringLiteral(" & ");
    text += view.LabelT[1] + blank;
    if (!view.Seuil[1].isEmpty())
        text += thresholdDuration(view.Seuil[1]);
    return text;
}

void PrintCriteriaHeader(const CallsCriteriaView& view, std::int16_t x, std::int16_t y, std::int16_t kind)
{
    PrintDevice& p = Printers::current();
    PrintPageFrame(x, y);
    p.setCurrentX(x);
    // The position is rounded to whole twips (half to even), then moved 500 twips lower.
    p.setCurrentY(double(Twips::roundHalfEven(p.CurrentY())) + 500);

    QString criteria;
    if (kind != ChartCriteria && kind != SynthesisCriteria) {
        criteria = view.SQL0;
    } else {
        const QString head = view.synthesisHeading.toUpper() + QStringLiteral(" : ");
        // Per application, the heading is followed by the real applications four to a row. Per
        // line, the heading and every line name share one line, two blanks apart.
        if (view.criteriaMode == 0) {
            p.Print(head);
            blankLine(p);
            checkPage(p, x, y);
            PrintFourToARow(view.List_reel_appli, x, y);
        } else {
            QString line = head;
            for (const QString& voie : view.List_voie)
                line += voie + QStringLiteral("  ");
            p.Print(line);
            blankLine(p);
        }
        checkPage(p, x, y);
        criteria = ThresholdsText(view);
    }
    p.Print(criteria);
    blankLine(p);
    checkPage(p, x, y);

    // Exactly one chosen day prints the hour frame with its two hour labels; none or several print
    // the period heading. With no day, the block ends there without a trailing blank line.
    if (view.Choix_Jour.size() == 1)
        p.Print(view.SSFramePH.toUpper() + QStringLiteral(" : ") + view.Lheure[0] + QStringLiteral(" - ")
                + view.Lheure[1]);
    else
        p.Print(view.periodOption.toUpper() + QStringLiteral(" : "));
    if (view.Choix_Jour.isEmpty())
        return;
    blankLine(p);
    checkPage(p, x, y);
    PrintFourToARow(view.Choix_Jour, x, y);
}
