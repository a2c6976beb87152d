#pragma once
// What the calls viewer's engine reads of its main window (the criteria and
// options its handlers keep) and the texts it writes back beside the grids
// and the chart. The window assigns the state afresh from its controls.

#include "callprocedures.h"

#include <QString>
#include <QStringList>

#include <array>

struct CallsViewState {
    static constexpr int lineCount = 32;

    // 1 per line, 0 per application.
    int criteriaMode = 1;
    bool perLine() const { return criteriaMode == 1; }

    // The ticked lines as two-digit numbers "01" to "32", sorted.
    QStringList List_voie;
    // The chosen applications: the number on three digits, a blank, the name; sorted.
    QStringList List_reel_appli;
    // The long date labels of the chosen days, in list order.
    QStringList Choix_Jour;
    // The line boxes: S_voie[k] stands for line k + 1.
    std::array<bool, lineCount> S_voie{};

    HourRange hours;
    // Thresholds in whole seconds, 0 meaning not used.
    int T1 = 0;
    int T2 = 0;

    // Captions of the line criteria label SQL(0), the application criteria
    // label SQL(1) and the hour-range frame SSFramePH.
    QString lineCriteriaCaption;
    QString applicationCriteriaCaption;
    QString hourFrameCaption;

    // The synthesis grid's column charted, 1 to 7.
    int chartedColumn = 1;

    QString criteriaCaption() const { return perLine() ? lineCriteriaCaption : applicationCriteriaCaption; }
    const QStringList& selection() const { return perLine() ? List_voie : List_reel_appli; }
};

// The header boxes above the two grids and the chart's title label.
struct CallsViewTexts {
    QString Text1;
    QString TextAP1;
    QString lblTitre;
};
