#pragma once
// The calls viewer's criteria block, printed below a chart or a grid on the
// current printer (Printers::current()): the chosen lines or applications
// with the thresholds, the hour range or the period heading, and the chosen
// days. It reads the window through a CallsCriteriaView, taken when the
// printout starts.

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

struct CallsCriteriaView {
    // 0 per application (Option_critere(0) chosen), 1 per line.
    int criteriaMode = 1;
    // The caption of the line criteria label SQL(0).
    QString SQL0;
    // The synthesis grid's cell (0, 0): the per-line or per-application heading.
    QString synthesisHeading;
    QStringList List_voie;
    QStringList List_reel_appli;
    // The captions of LabelT(0) and LabelT(1), and the texts of the threshold boxes Seuil(0) and Seuil(1).
    std::array<QString, 2> LabelT;
    std::array<QString, 2> Seuil;
    // The hour frame SSFramePH's caption and the hour labels Lheure(0) and Lheure(1).
    QString SSFramePH;
    std::array<QString, 2> Lheure;
    // The caption of the period option option_jour(1).
    QString periodOption;
    // The chosen days' long labels.
    QStringList Choix_Jour;
};

// Which printout the block goes under.
enum CriteriaKind : std::int16_t { ChartCriteria = 0, SynthesisCriteria = 1, LostCallsCriteria = 2 };

// Prints the block from the print position, 500 twips lower, at x; a page
// break goes on at (x, y). Kinds 0 and 1 print the lines or applications
// and the thresholds, any other kind the line criteria SQL(0) alone. A
// threshold box that holds no whole number fails with PrintFailure, as does
// any failing print operation; the block traps nothing.
void PrintCriteriaHeader(const CallsCriteriaView& view, std::int16_t x, std::int16_t y, std::int16_t kind);

// The thresholds line: "T1 = " and the first threshold as a duration and
// " & ", or "0:00:00 - " when its box is empty; "T2 = " and the second,
// nothing when its box is empty.
QString ThresholdsText(const CallsCriteriaView& view);
