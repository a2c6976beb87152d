#pragma once
// FTauxVoie, the lines viewer's window: the occupation chart, the saturation
// chart with its hour scroll bar, the saturation-period list, the statistics
// panel (days, lines, hours, slots) and the chart-options panel, a tab strip
// and a status bar of keyed panels. Its load lists the days and restores the
// saved choices; its handlers drive the computations of LinesComputation and
// the kit's day and hour controls; its close saves the choices in section
// "Voies" and ends through the manager's handshake.

#include "viewers/lines/linescomputation.h"
#include "viewers/lines/linesprint.h"
#include "viewers/lines/linesstartup.h"

#include "viewers/common/viewerside.h"
#include "viewers/kit/chartwindow.h"

#include <QRadioButton>
#include <QStringList>
#include <QWidget>

#include <array>
#include <memory>

struct TextRef;
class GraphView;
class QAbstractButton;
class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QScrollBar;
class QTabBar;
class QTableView;

namespace ViewerKit {
class SpinButton;
} // namespace ViewerKit

class FTauxVoie : public QWidget {
    Q_OBJECT
public:
    // The settings section of the window's choices.
    static const QString section;

    // program outlives the window; the load makes its temporary folder the work folder.
    explicit FTauxVoie(LinesProgram& program, QWidget* parent = nullptr);
    ~FTauxVoie() override;

    // The load, before the window is shown. False when it ended the program
    // (no data folder or day file in local mode, no server in server mode).
    bool Form_Load();
    // What the start-up does once the load is through: the window shown with
    // the occupation chart and its title in front.
    void showLoaded();

    // ---- handlers --------------------------------------------------------
    void TabStrip1_Click();
    void StatusBar1_PanelClick(const QString& key);
    void option_jour_Click(int index);
    void Bouton_del_Click();
    void S_voie_Click(int index);
    void boutons_Click(int index);
    void HScroll1_Change();
    void HScroll1_Scroll(int value);
    void HScroll1_GotFocus();
    void Option_graph_Click(int index);
    void Option_couleur_Click(int index);
    void Opt_line_Click(int index);
    void stat_Click(int index);
    // The settings the close writes, in their order.
    void saveChoices();
    void Impression();
    // What Impression prints, as the controls stand.
    LinesPrintView printView();

    // ---- state the handlers keep ---------------------------------------
    int DisplayMode() const { return m_displayMode; }
    int ChartChoice() const { return m_chartChoice; }
    int StatOverlays() const { return m_statOverlays; }
    QString AxisTitle() const { return m_axisTitle; }
    QString LinesLabel() const { return m_linesLabel; }
    const QStringList& List_voie() const { return m_listVoie; }
    const QStringList& Combo1() const { return m_combo1; }
    QString sampleFolder() const { return m_sampleFolder; }
    QString workFolder() const { return m_program.tempFolder; }
    LinesComputation& computation() { return m_lines; }

    // The controls, for the program's start-up and for tests.
    QTabBar* TabStrip1() const { return m_ui.TabStrip1; }
    ViewerKit::KeyedStatusBar* StatusBar1() const { return m_ui.StatusBar1; }
    ViewerKit::DayChoiceControls* dayControls() const { return m_ui.dayControls.get(); }
    ViewerKit::HourRangeControls* hourControls() const { return m_ui.hourControls.get(); }
    QRadioButton* option_jour(int i) const { return qobject_cast<QRadioButton*>(m_ui.option_jour.at(std::size_t(i))); }
    QRadioButton* option_heure(int i) const { return qobject_cast<QRadioButton*>(m_ui.option_heure.at(std::size_t(i))); }
    QRadioButton* Option_periode(int i) const { return m_optionPeriode.at(std::size_t(i)); }
    QRadioButton* Option_graph(int i) const { return m_optionGraph.at(std::size_t(i)); }
    QRadioButton* Option_couleur(int i) const { return m_optionCouleur.at(std::size_t(i)); }
    QRadioButton* Opt_line(int i) const { return m_optLine.at(std::size_t(i)); }
    QCheckBox* stat(int i) const { return m_stat.at(std::size_t(i)); }
    QCheckBox* S_voie(int i) const { return m_sVoie.at(std::size_t(i)); }
    QPushButton* boutons(int i) const;
    QPushButton* Bouton_del() const { return m_boutonDel; }
    QListWidget* Choix_Jour() const { return m_ui.Choix_Jour; }
    QListWidget* List_Sat() const { return m_listSat; }
    QLabel* Lheure(int i) const { return m_lheure.at(std::size_t(i)); }
    QLabel* LabelScroll() const { return m_labelScroll; }
    QScrollBar* HScroll1() const { return m_hscroll; }
    QWidget* cadre_statis() const { return m_ui.cadre_statis; }
    QWidget* Cadre_Options() const { return m_ui.Cadre_Options; }
    QWidget* cadre_sat() const { return m_cadreSat; }
    QGroupBox* SSFrame5() const { return m_ssFrame5; }
    GraphView* Graph1() const { return m_graph1; }
    GraphView* Graph2() const { return m_graph2; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString uiText(const TextRef& ref) const;
    void buildControls();
    void bindControls();
    void setTexts();
    bool listDays();
    void restoreLines();
    void restoreChartOptions();
    // The window's choices copied into the computation's selection.
    void syncSelection();
    // The computation's results shown: grid, chart titles, the period list.
    void showResults();
    void drawSaturationChart();
    void drawOccupationByChoice(bool oneDay);
    void pieRule();
    void selectTabFromCode(int index);
    QString selectedTabKey() const;
    bool oneDayMode() const;
    void showLinesStatus();
    void redrawCharts();

    LinesProgram& m_program;
    LinesComputation m_lines;
    std::unique_ptr<PeriodProgress> m_progress;
    QString m_sampleFolder;
    QStringList m_combo1;
    QStringList m_listVoie;
    int m_displayMode = 0;
    ViewerSide::CloseAfterLoad m_closeGuard; // a close during Apply's load waits for its end
    int m_chartChoice = 2;
    int m_statOverlays = 0;
    QString m_axisTitle;
    QString m_linesLabel;

    QWidget* m_area = nullptr;
    GraphView* m_graph1 = nullptr;
    GraphView* m_graph2 = nullptr;
    QWidget* m_picTitre = nullptr;
    QWidget* m_picTitre2 = nullptr;
    QLabel* m_lblTitre = nullptr;
    QLabel* m_lblTitre2 = nullptr;
    QScrollBar* m_hscroll = nullptr;
    QLabel* m_labelScroll = nullptr;
    QWidget* m_cadreSat = nullptr;
    QListWidget* m_listSat = nullptr;
    std::array<QLabel*, 2> m_label3{};
    QTableView* m_grille = nullptr;
    QWidget* m_picPrint = nullptr;
    QWidget* m_picAide = nullptr;

    std::array<QRadioButton*, 2> m_optionPeriode{};
    std::array<QRadioButton*, 5> m_optionGraph{};
    std::array<QRadioButton*, 3> m_optionCouleur{};
    std::array<QRadioButton*, 4> m_optLine{};
    std::array<QCheckBox*, 3> m_stat{};
    std::array<QCheckBox*, 32> m_sVoie{};
    std::array<QLabel*, 2> m_lheure{};
    std::array<ViewerKit::SpinButton*, 2> m_spin{};
    QPushButton* m_boutonDel = nullptr;
    QGroupBox* m_ssFrame1 = nullptr;
    QGroupBox* m_ssFrame4 = nullptr;
    QGroupBox* m_ssFrame5 = nullptr;

    ViewerKit::ChoicePanelControls m_ui; // last: its day and hour choices go before the rest
};
