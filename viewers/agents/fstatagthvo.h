#pragma once
// FstatAgtHVO, the agents viewer's one window: the tab strip over the chart,
// the five result grids and the choice panels; the status bar; the load
// that prepares everything from the data source and the saved choices; the
// selection and option handlers; printing; and the close that saves the
// choices and ends through the handshake with the manager.

#include "viewers/agents/agentcharts.h"
#include "viewers/agents/agentgrids.h"
#include "viewers/agents/agentload.h"
#include "viewers/agents/agentprint.h"
#include "viewers/agents/agentsource.h"

#include "viewers/common/viewerside.h"
#include "viewers/kit/chartwindow.h"

#include "support/dayindex.h"
#include "support/print_grille.h"

#include "platform/graphlib.h"

#include <QList>
#include <QWidget>

#include <array>
#include <memory>

struct AgentProgram;
class QAbstractButton;
class QComboBox;
class QLabel;
class QTableView;
struct TextRef;

class FstatAgtHVO : public QWidget, public GridPrintViewer {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 250;

    explicit FstatAgtHVO(AgentProgram& program, QWidget* parent = nullptr);
    ~FstatAgtHVO() override;

    // The load; false when it ended the program (no server, no data folder,
    // no day file).
    bool Form_Load();

    // The handlers.
    void TabStrip1_Click();
    void StatusBar1_PanelClick(int panel);
    void liste_agents_Click();
    void Groupe_Click(int index);
    void option_heure_Click(int index);
    void Option_graph_Click(int index);
    void Option_visu_Click(int index);
    void Option_valeur_Click(int index);
    void Option_duree_Click(int index);
    void Option_couleur_Click(int index);
    void boutons_Click(int index);
    // Prints what the selected tab shows.
    void Impression();
    // Lays the five grids' columns out from width twips.
    void layOutGrids(int width);
    // The close's settings, in their order.
    void saveChoices();

    // Selects the tab with that key (its click runs when that changes it).
    void selectTab(const QString& key);
    QString selectedTabKey() const;

    const StatRequest& request() const { return m_request; }
    int ChartChoice() const { return m_ChartChoice; }
    int ChosenColumn() const { return m_ChosenColumn; }
    int ChosenStatistic() const { return m_ChosenStatistic; }
    int ValueFamily() const { return m_ValueFamily; }
    QString AxisTitle() const { return m_AxisTitle; }
    const QualifTable& qualifTable() const { return m_qualif; }
    const AgentDataSource& dataSource() const { return m_source; }
    const DayTable& days() const { return m_days; }
    QStringList chosenDays() const;
    ViewerKit::KeyedStatusBar& statusBar() { return *m_ui.StatusBar1; }
    GraphModel& graph() { return m_graph; }
    AgentGrids& grids() { return m_grids; }
    // What the printed criteria block shows now.
    AgentCriteria criteria() const;

    // GridPrintViewer.
    GridPrintStyle gridPrintStyle() const override { return GridPrintStyle::Agents; }
    QString caption() const override;
    QString tabCaption(int tab) const override;
    QString tabappelOptionCaption(int index) const override;
    QString tabdureeOptionCaption(int index) const override;
    void printCriteriaHeader(std::int16_t x, std::int16_t y, std::int16_t kind) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QString text(const TextRef& ref) const;
    void buildControls();
    void setTexts();
    void bindHandlers();
    void loadChoices();
    void DrawChart();
    AgentChartState chartState() const;
    void syncHours();
    void viewChosen(int mode);
    void printChartPage();
    // After a panel's button hid it: the tab strip shows the tab of the view
    // now seen, without running that tab's click.
    void selectTabOfFrontView();
    bool checked(QAbstractButton* button) const;

    AgentProgram& m_program;
    DayTable m_days;
    AgentGrids m_grids;
    GraphModel m_graph;
    AgentCharts m_charts;
    std::unique_ptr<AgentLoader> m_loader;
    AgentDataSource m_source;
    QualifTable m_qualif;
    StatRequest m_request{};

    int m_ValueFamily = 0;
    int m_ChosenColumn = 1;
    int m_ChosenStatistic = 0;
    int m_ChartChoice = 2;
    QString m_AxisTitle;

    ViewerKit::ChartWindowControls m_ui;
    std::array<QTableView*, AgentGrid::count> m_Grille{};
    ViewerSide::CloseAfterLoad m_closeGuard; // a close during Apply's load waits for its end
    QWidget* m_Cadre_Tabappel = nullptr;
    QWidget* m_Cadre_Tabduree = nullptr;
    QComboBox* m_liste_agents = nullptr;
    QList<QAbstractButton*> m_Tabappel_option, m_Tabduree_option;
};
