#pragma once
// FstatGrpHVO, the groups viewer's one window: the tab strip over the chart,
// the three result grids and the two choice panels; the status bar; the load
// that prepares everything from the data source and the saved choices; the
// selection and option handlers; printing; and the close that saves the
// choices and ends through the handshake with the manager.

#include "viewers/groups/groupcharts.h"
#include "viewers/groups/groupsprint.h"
#include "viewers/groups/groupssource.h"
#include "viewers/groups/groupstatsloader.h"
#include "viewers/groups/groupswindowmodel.h"

#include "viewers/common/viewerside.h"
#include "viewers/kit/chartwindow.h"

#include "support/print_grille.h"

#include <QList>
#include <QWidget>

#include <array>
#include <memory>

struct GroupsProgram;
class QAbstractButton;
class QLabel;
class QTableView;
struct TextRef;

class FstatGrpHVO : public QWidget, public GridPrintViewer, private GroupsWindowView {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 230;

    explicit FstatGrpHVO(GroupsProgram& program, QWidget* parent = nullptr);
    ~FstatGrpHVO() override;

    // The load; false when it ended the program (no server, no data folder,
    // no day file).
    bool Form_Load();
    // Shows the loaded window on the chart.
    void showLoaded();

    // The handlers.
    void TabStrip1_Click();
    void StatusBar1_PanelClick(int panel);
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
    // The close's settings, in their order.
    void saveChoices();

    // Selects the tab with that key (its click runs when that changes it).
    void selectTab(const QString& key);
    QString selectedTabKey() const;

    GroupsWindowModel& model() { return m_model; }
    const GroupsDataSource& dataSource() const { return m_source; }
    QStringList chosenDays() const;
    ViewerKit::KeyedStatusBar& statusBar() { return *m_ui.StatusBar1; }
    // What the printed criteria block shows now.
    GroupCriteria criteria() const;

    // GridPrintViewer.
    GridPrintStyle gridPrintStyle() const override { return GridPrintStyle::Groups; }
    QString caption() const override;
    void printCriteriaHeader(std::int16_t x, std::int16_t y, std::int16_t kind) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Under a pie, a column is shown as flat bars: selects them (their click
    // draws) and answers true; false when no pie is shown.
    bool leavePieForFlatBars();

    // GroupsWindowView.
    void setBusy(bool busy) override;
    void setDayStatus(const QString& text) override;
    void headingChanged() override;
    void captionsChanged() override;
    void progressShow(int steps) override;
    void progressLabel(const QString& text) override;
    void progressStep() override;
    void progressHide() override;

    QString text(const TextRef& ref) const;
    void buildControls();
    void buildChoiceControls();
    void setTexts();
    void bindHandlers();
    void loadGroups();
    void loadChartOptions();
    void syncHours();
    void viewChosen(int mode);
    void printChartPage();
    void setPiesEnabled(bool enabled);
    bool dayView() const;

    GroupsProgram& m_program;
    GroupsWindowModel m_model;
    GroupStatsLoader m_loader;
    GroupCharts m_charts;
    GroupsDataSource m_source;
    int m_busy = 0;
    ViewerSide::CloseAfterLoad m_closeGuard; // Apply's load; a close meanwhile waits for its end

    ViewerKit::ChartWindowControls m_ui;
    std::array<QTableView*, 3> m_Grille{};
};
