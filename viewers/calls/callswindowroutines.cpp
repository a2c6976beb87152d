/*
 * Builds the calls window's grid layouts and criteria texts from values the window passes in, and
 * keeps no state between calls. The two grid initialisers share prepare and writeHeadings: each
 * sets eight columns, keeps at least two rows and writes seven language-file headings into row 0.
 * The caption helpers turn the chosen lines or applications into the two criteria labels and the
 * status text. Rows from 2 on are never touched here.
 */
#include "viewers/calls/callswindowroutines.h"

#include "support/procedur.h"

#include "platform/gridmodel.h"
#include "platform/twips.h"

namespace CallsWindow {

namespace {

constexpr Qt::Alignment centred = Qt::AlignCenter;

// Rounds through Twips::roundHalfEven, then converts the result to int.
int rounded(double value)
{
    return int(Twips::roundHalfEven(value));
}

// At least two rows stay, so row 0 (headings) and row 1 (the total row of Grille) always exist. A
// grid that already has more rows keeps them.
void prepare(GridModel& grid)
{
    grid.setCols(8);
    if (grid.Rows() < 2)
        grid.setRows(2);
}

// headings[k] goes to column k + 1. QStringList::value gives an empty string past the end, so a
// short list leaves the later headings empty instead of failing.
void writeHeadings(GridModel& grid, const QStringList& headings)
{
    grid.setRow(0);
    for (int col = 1; col <= 7; ++col) {
        grid.setCol(col);
        grid.setText(headings.value(col - 1));
    }
}

// "?", the one item, or the first and last joined by " - "; each cut to
// width characters (-1: whole).
QString chosenRange(const QStringList& chosen, int width)
{
    // Examples: lines {"03", "07", "12"} with width -1 give "03 - 12", since left(-1) keeps the
    // whole string. Applications {"004 A", "017 B"} with width 3 give "004 - 017".
    if (chosen.isEmpty())
        return QStringLiteral("?");
    QString range = chosen.first().left(width);
    if (chosen.size() > 1)
        range += QStringLiteral(" - ") + chosen.last().left(width);
    return range;
}

} // namespace

// The width is rounded first and then divided by 8 with the remainder dropped. For example, 9006
// twips gives 1125.
int synthesisUnit(double widthTwips)
{
    return int(Twips::intDiv(Twips::roundHalfEven(widthTwips), 8));
}

// The width is divided first and rounded after. For example, 9006 twips gives 1125.75, so 1126,
// where synthesisUnit gives 1125.
int lostCallsUnit(double widthTwips)
{
    return rounded(widthTwips / 8);
}

void InitSynthesisGrid(GridModel& Grille, double widthTwips, const LanguageFile& language)
{
    prepare(Grille);
    const int a = synthesisUnit(widthTwips);
    Grille.setFixedAlignment(0, centred);
    // With a = 1125, column 0 gets 843.75, rounded to 844.
    Grille.setColWidth(0, rounded(a * 0.75));
    for (int col = 1; col <= 7; ++col) {
        Grille.setColWidth(col, a);
        Grille.setFixedAlignment(col, centred);
    }
    for (int col = 1; col <= 7; ++col)
        Grille.setColAlignment(col, centred);
    // Triples the height row 0 has now, so a second call makes it nine times the first height.
    Grille.setRowHeight(0, Grille.RowHeight(0) * 3);
    const QString l6 = GetUiText(language, QStringLiteral("FAppel"), QStringLiteral("L6"));
    // Columns 2 and 3 share the L6 text and differ only by the " <= T1" and " >= T2" suffixes.
    // These match the short and long counts that CountByThresholds gives.
    writeHeadings(Grille, {
                              GetUiText(language, QStringLiteral("FAppel"), QStringLiteral("L5")),
                              l6 + QStringLiteral(" <= T1"),
                              l6 + QStringLiteral(" >= T2"),
                              GetUiText(language, QStringLiteral("FAppel"), QStringLiteral("L7")),
                              GetUiText(language, QStringLiteral("FAppel"), QStringLiteral("L8")),
                              GetUiText(language, QStringLiteral("FAppel"), QStringLiteral("L9")),
                              GetUiText(language, QStringLiteral("FAppel"), QStringLiteral("L10")),
                          });
    // Cell (1, 0) names the total row; writeTotalRow later fills columns 1 to 5 of that row.
    Grille.setTextMatrix(1, 0, GetUiText(language, QStringLiteral("Stat"), QStringLiteral("L23")));
}

void InitLostCallsGrid(GridModel& GrilleAP, double widthTwips, const LanguageFile& language)
{
    prepare(GrilleAP);
    GrilleAP.setFixedAlignment(0, centred);
    const int a = lostCallsUnit(widthTwips);
    // The factors add up to 7.6, so the eight columns take 7.6 a of the 8 a available. For
    // example, with a = 1126, column 7 gets 1576.4, rounded to 1576.
    const double factors[] = {0.6, 0.8, 0.8, 0.8, 0.8, 1.2, 1.2, 1.4};
    for (int col = 0; col < 8; ++col)
        GrilleAP.setColWidth(col, rounded(a * factors[col]));
    for (int col = 1; col <= 7; ++col) {
        GrilleAP.setFixedAlignment(col, centred);
        GrilleAP.setColAlignment(col, centred);
    }
    writeHeadings(GrilleAP, {
                                GetUiText(language, QStringLiteral("Stat"), QStringLiteral("T21")),
                                GetUiText(language, QStringLiteral("Stat"), QStringLiteral("T22")),
                                GetUiText(language, QStringLiteral("Stat"), QStringLiteral("T23")),
                                GetUiText(language, QStringLiteral("Stat"), QStringLiteral("T32")),
                                GetUiText(language, QStringLiteral("Stat"), QStringLiteral("T24")),
                                GetUiText(language, QStringLiteral("Stat"), QStringLiteral("T25")),
                                GetUiText(language, QStringLiteral("Stat"), QStringLiteral("T26")),
                            });
}

void RemoveDuplicateApplis(QStringList& List_Appli)
{
    int i = 0;
    // Only neighbours are compared, so only adjacent repeats go: {"A", "A", "B", "A"} becomes
    // {"A", "B", "A"}. i stays put after a removal, so a run of three equal items shrinks to one.
    // An empty or one-item list never enters the loop.
    while (i < List_Appli.size() - 1) {
        if (List_Appli.at(i + 1) == List_Appli.at(i))
            List_Appli.removeAt(i + 1);
        else
            ++i;
    }
}

std::array<QString, 32> InitVoieKeys()
{
    std::array<QString, 32> keys;
    // keys[n] is line n + 1's key, the same offset that S_voie uses.
    for (int n = 0; n < 32; ++n)
        keys[n] = QStringLiteral("Voie") + QString::number(n + 1);
    return keys;
}

QString init_SQL_Voie(const QStringList& List_voie, const LanguageFile& language)
{
    QString caption = GetUiText(language, QStringLiteral("FAppel"), QStringLiteral("L16")) + QStringLiteral(" = ");
    if (List_voie.isEmpty())
        return caption + QStringLiteral("?");
    // Every line is followed by two blanks, so the caption ends in two blanks. For example, {"01",
    // "05"} gives "<L16> = 01  05  ".
    for (const QString& line : List_voie)
        caption += line + QStringLiteral("  ");
    return caption;
}

QString init_SQL_Appli(const QStringList& List_reel_appli, const LanguageFile& language)
{
    QString caption = GetUiText(language, QStringLiteral("FParLine"), QStringLiteral("Label4")) + QStringLiteral(" = ");
    if (List_reel_appli.isEmpty())
        return caption + QStringLiteral("?");
    for (const QString& application : List_reel_appli)
        caption += application.left(3) + QStringLiteral("  ");
    return caption;
}

QString ShowCriteriaStatus(int criteriaMode, const QString& sql0, const QString& sql1,
                           const QStringList& List_voie, const QStringList& List_reel_appli)
{
    // Any criteria mode other than 1 falls through to the application text. left(4) keeps only the
    // caption's first four characters.
    if (criteriaMode == 1)
        return sql0.left(4) + QStringLiteral(": ") + chosenRange(List_voie, -1);
    return sql1.left(4) + QStringLiteral(": ") + chosenRange(List_reel_appli, 3);
}

} // namespace CallsWindow
