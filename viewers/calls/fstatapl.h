#pragma once
// FstatApl, the calls viewer's one window: the tab strip, the statistics,
// criteria and chart-options panels, the synthesis and lost-calls views and
// the chart, the status bar of seven panels and the help and print strip.
// It is built from its control tables; the routines it runs on its controls
// are in callswindowroutines.h and the window kit, and it closes through the
// manager's handshake.

#include "viewers/calls/calldaytable.h"
#include "viewers/calls/callsstartup.h"
#include "viewers/calls/callsviewstate.h"

#include "viewers/common/viewerside.h"

#include "viewers/kit/chartwindow.h"
#include "viewers/kit/daylists.h"

#include "support/frmbarreload.h"

#include "platform/graphlib.h"
#include "platform/gridmodel.h"

#include <QList>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QTabBar;
class QTableView;
struct CallsPrintView;

class FstatApl : public QWidget {
    Q_OBJECT
public:
    // Status panels of the chosen days and of the criteria.
    static constexpr int dayPanel = 6;
    static constexpr int criteriaPanel = 7;
    static constexpr int helpContext = 210;

    explicit FstatApl(CallsProgram& program, QWidget* parent = nullptr);
    ~FstatApl() override;

    // The window's load: icons, help context and status bar; the data
    // source, its work folder and "schema.ini"; the day lists and the one-day
    // view of the newest day; the saved hour range, slot size, lines and
    // thresholds; the applications of the newest days; the first synthesis,
    // lost calls and chart with the saved chart options; last, the program's
    // loaded flag set. With no day file the flag stays 0, and in server mode
    // a server that cannot be used ends the program.
    void Form_Load();

    // The handlers of the panels (index: the control's index in its array).
    void boutonsOJ_Click(int index);
    void boutonsOC_Click(int index);
    void boutons_Click(int index);
    void Option_critere_Click(int index);
    void S_voie_Click(int index);
    void List_Appli_Click();
    void List_reel_appli_DblClick();
    void List_reel_appli_KeyDown(int keyCode);
    void Seuil_GotFocus(int index);
    void Option_graph_Click(int index);
    void Option_col_Click(int index);
    void Option_couleur_Click(int index);
    void Opt_line_Click(int index);
    // The current day file over the table file; false on any failure.
    bool copieFileVoies();

    // The routines on the window's controls.
    void InitSynthesisGrid();
    void InitLostCallsGrid();
    void RemoveDuplicateApplis();
    void InitVoieKeys();
    void init_SQL_Voie();
    void init_SQL_Appli();
    void ShowCriteriaStatus();
    void ShowPeriodStatus();
    void FillChosenDays(int mode);
    static QString LongLabelToDate(QString& label);
    static QString Conv_DateLongFile(QString& label);
    void Form_Resize();
    void picAide_Click();
    void picPrint_Click();
    // Prints what the selected tab shows, after the print dialog.
    void Impression();
    // What printing reads of the window: its caption and tabs, the grids,
    // the chart and the criteria controls.
    CallsPrintView printView();

    // The navigation of the tab strip and the status bar, by key.
    void TabStrip1_Click(const QString& key);
    void StatusBar1_PanelClick(const QString& key);

    // The chart options written at closing, in their order: "line0" to
    // "line3", "couleur0" to "couleur2", "graph0" to "graph4", "stat0" to
    // "stat2", "col0" to "col6".
    void saveChartOptions();

    // What the engine and the handlers read and write.
    CallsViewState& state() { return m_state; }
    GridModel& Grille() { return m_grille; }
    GridModel& GrilleAP() { return m_grilleAP; }
    GraphModel& Graph2() { return m_graph; }
    ViewerKit::KeyedStatusBar& StatusBar1() { return *m_ui.StatusBar1; }
    ViewerKit::DayChoiceControls& days() { return *m_ui.dayControls; }
    ViewerKit::HourRangeControls& hourRange() { return *m_ui.hourControls; }
    const std::array<QString, 32>& voieKeys() const { return m_voieKeys; }
    DayTable& dayTable() { return m_calls.DayIndex(); }
    CallDayTable& callDays() { return m_calls; }
    int ChartChoice() const { return m_chartChoice; }
    // The pause between two tries of the load's day copy and table opening
    // (1 s pumping the event loop; tests count them instead).
    void setRetryPause(std::function<void()> pause) { m_retryPause = std::move(pause); }
    QWidget* iconWindow() const { return m_iconWindow; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void bindControls();
    template <typename T>
    QList<T*> controlArray(const char* name, int count) const;
    void bringToFront(QWidget* panel);
    QWidget* control(const char* name) const;
    bool loadDays();
    void restoreChoices();
    void syncState();
    // Each Apply and OK: the day or period synthesis, the lost calls and the
    // chart the options choose, from state's choices.
    void computeChosen(const CallsViewState& state, bool dayView);
    // An Apply or OK of either panel (thresholds: the criteria panel's, which
    // takes its thresholds too): the grids of the choices made as it starts,
    // then after; nothing while a load already runs.
    void loadChosen(bool thresholds, const std::function<void()>& after);
    void showTexts();
    void drawChosenChart();
    void saveStatisticsChoices();
    void saveCriteriaChoices();
    QStringList listItems(const char* name) const;
    void setListItems(const char* name, const QStringList& items);

    CallsProgram& m_program;
    CallsViewState m_state;
    GridModel m_grille;
    GridModel m_grilleAP;
    GraphModel m_graph;
    CallDayTable m_calls; // the work folder, the day table (DayIndex) and the text database
    CallsViewTexts m_texts;
    int m_chartChoice = 2;
    std::function<void()> m_retryPause;
    frmBarreLoad m_barreLoad;
    ViewerSide::CloseAfterLoad m_closeGuard; // a close during a panel's load waits for its end
    std::array<QString, 32> m_voieKeys;

    QPlainTextEdit* m_text1 = nullptr;
    QPlainTextEdit* m_textAP1 = nullptr;
    QTableView* m_grilleView = nullptr;
    QTableView* m_grilleAPView = nullptr;
    QWidget* m_graphView = nullptr;
    QWidget* m_iconWindow = nullptr;
    QListWidget* m_chosenApplications = nullptr; // List_reel_appli
    QList<QLineEdit*> m_thresholds;               // Seuil(0), Seuil(1)
    QList<QWidget*> m_panels;

    ViewerKit::WindowControls m_ui; // last: its day and hour choices go before the rest
};
