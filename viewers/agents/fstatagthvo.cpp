/*
 * Builds and runs the agents viewer's window: a tab strip over a chart, five grids and option
 * panels laid out from a control table, with a status bar whose panels show the loaded day, the
 * agent and the groups. Form_Load prepares the source, reads the qualification table, creates the
 * loader, fills the agent list, restores the saved choices and loads the newest day. The clicks
 * keep m_request and the chart choices up to date. Apply and OK give a snapshot of them to the
 * loader, then redraw through m_charts. The close saves the choices, and printing lays the grids
 * out for paper only while it prints.
 */
#include "fstatagthvo.h"

#include "viewers/agents/agentchoices.h"
#include "viewers/agents/agentstart.h"
#include "viewers/common/viewerside.h"
#include "viewers/kit/chartoptions.h"
#include "viewers/kit/codeselection.h"
#include "viewers/kit/daychoicecontrols.h"
#include "viewers/kit/daylists.h"
#include "viewers/kit/hourrange.h"
#include "viewers/kit/keyedstatusbar.h"
#include "viewers/kit/loadchoices.h"
#include "viewers/kit/pictures.h"

#include "statmanager/common/frmicon32.h"

#include "support/frmbarreload.h"
#include "support/loadprogress.h"
#include "support/mdlftp.h"
#include "support/mdlgetrep.h"
#include "support/mdlimprimantes.h"
#include "support/procedur.h"
#include "support/timetexts.h"

#include "platform/formtable.h"
#include "platform/graphlibview.h"
#include "platform/printdevice.h"
#include "platform/registrysettings.h"
#include "platform/twips.h"
#include "platform/waitcursor.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabBar>
#include <QTableView>

#include <algorithm>

namespace {

// The window's size in twips, turned into pixels in the constructor; the status bar is placed 420
// above this bottom.
constexpr int kWidth = 11700;
constexpr int kHeight = 7860;
// The area under the tab strip that the views and panels cover.
constexpr int kAreaLeft = 60, kAreaTop = 420, kAreaWidth = 11580, kAreaHeight = 6840;
// The chart lies this far below the area's top, under picTitre, which starts at the area's own
// top.
constexpr int kTitleHeight = 300;
// The width from which the five grids' columns are laid out for printing:
// every column, widened as the printout widens it, then lies on a portrait
// A4 sheet. On screen they are laid out from the grids' own width, so that
// their headings fit.
constexpr int kPrintedGridWidth = 9255;

// Positions and sizes are in twips; an entry naming a parent frame is placed inside that control.
// cadre_horaire, cadre_hebdo and cadre_mensuel take the same rectangle in cadre_statis, as do
// Cadre_Valeur and Cadre_duree in Cadre_Options.
const ControlSpec kControls[] = {
    // The statistics panel.
    {"cadre_statis", ControlKind::Frame, 60, 420, 11580, 6840},
    {"Label1_0", ControlKind::Label, 240, 300, 2000, 255, ihmText("Stat_agt", "L3"), nullptr, "cadre_statis"},
    {"liste_agents", ControlKind::ComboBox, 240, 600, 3200, 315, {}, nullptr, "cadre_statis"},
    {"SSFrame4", ControlKind::Frame, 240, 1080, 3200, 1140, ihmText("Stat", "L0"), nullptr, "cadre_statis"},
    {"Groupe0", ControlKind::CheckBox, 120, 300, 650, 315, {}, "1", "SSFrame4"},
    {"Groupe1", ControlKind::CheckBox, 870, 300, 650, 315, {}, "2", "SSFrame4"},
    {"Groupe2", ControlKind::CheckBox, 1620, 300, 650, 315, {}, "3", "SSFrame4"},
    {"Groupe3", ControlKind::CheckBox, 2370, 300, 650, 315, {}, "4", "SSFrame4"},
    {"Groupe4", ControlKind::CheckBox, 120, 720, 650, 315, {}, "5", "SSFrame4"},
    {"Groupe5", ControlKind::CheckBox, 870, 720, 650, 315, {}, "6", "SSFrame4"},
    {"Groupe6", ControlKind::CheckBox, 1620, 720, 650, 315, {}, "7", "SSFrame4"},
    {"Groupe7", ControlKind::CheckBox, 2370, 720, 650, 315, {}, "8", "SSFrame4"},
    {"cadre_0", ControlKind::Frame, 3660, 300, 2700, 1920, ihmText("Stat", "B0"), nullptr, "cadre_statis"},
    {"option_jour0", ControlKind::OptionButton, 180, 300, 2300, 315, ihmText("Stat", "L20"), nullptr, "cadre_0"},
    {"option_jour1", ControlKind::OptionButton, 180, 780, 2300, 315, ihmText("Stat", "L5"), nullptr, "cadre_0"},
    {"option_jour2", ControlKind::OptionButton, 180, 1260, 2300, 315, ihmText("Stat", "L22"), nullptr, "cadre_0"},
    {"cadre_horaire", ControlKind::Frame, 240, 2400, 6120, 3600, {}, nullptr, "cadre_statis"},
    {"liste_jour", ControlKind::ComboBox, 180, 300, 3900, 315, {}, nullptr, "cadre_horaire"},
    {"Cadre_stat_1", ControlKind::Frame, 180, 840, 2600, 1200, ihmText("Stat", "L2"), nullptr, "cadre_horaire"},
    {"option_heure0", ControlKind::OptionButton, 150, 300, 2300, 315, ihmText("Stat", "L3"), nullptr, "Cadre_stat_1"},
    {"option_heure1", ControlKind::OptionButton, 150, 720, 2300, 315, ihmText("Stat", "L4"), nullptr, "Cadre_stat_1"},
    {"SSFrame1", ControlKind::Frame, 2940, 840, 3000, 2400, ihmText("Commun", "Hor"), nullptr, "cadre_horaire"},
    {"Option_periode0", ControlKind::OptionButton, 150, 300, 2700, 315, ihmText("Stat", "L6"), nullptr, "SSFrame1"},
    {"Option_periode1", ControlKind::OptionButton, 150, 720, 2700, 315, ihmText("Stat", "L7"), nullptr, "SSFrame1"},
    {"Lheure0", ControlKind::Label, 450, 1260, 1500, 255, {}, nullptr, "SSFrame1"},
    {"Lheure1", ControlKind::Label, 450, 1800, 1500, 255, {}, nullptr, "SSFrame1"},
    {"cadre_hebdo", ControlKind::Frame, 240, 2400, 6120, 3600, {}, nullptr, "cadre_statis"},
    {"Label1_2", ControlKind::Label, 180, 360, 600, 255, ihmText("Commun", "De"), nullptr, "cadre_hebdo"},
    {"list_mensuel0", ControlKind::ComboBox, 840, 300, 3900, 315, {}, nullptr, "cadre_hebdo"},
    {"Label1_3", ControlKind::Label, 180, 840, 600, 255, ihmText("Commun", "A"), nullptr, "cadre_hebdo"},
    {"list_mensuel1", ControlKind::ComboBox, 840, 780, 3900, 315, {}, nullptr, "cadre_hebdo"},
    {"cadre_mensuel", ControlKind::Frame, 240, 2400, 6120, 3600, {}, nullptr, "cadre_statis"},
    {"Label1_4", ControlKind::Label, 180, 360, 600, 255, ihmText("Commun", "Mois"), nullptr, "cadre_mensuel"},
    {"list_mois", ControlKind::ComboBox, 840, 300, 3900, 315, {}, nullptr, "cadre_mensuel"},
    {"Choix_Jour", ControlKind::ListBox, 6600, 300, 4700, 5100, {}, nullptr, "cadre_statis"},
    {"SSCommand1", ControlKind::CommandButton, 6600, 5520, 1800, 375, ihmText("Bouton", "Supprimer"), nullptr, "cadre_statis"},
    {"boutons0", ControlKind::CommandButton, 240, 6240, 1500, 375, ihmText("Bouton", "Appliquer"), nullptr, "cadre_statis"},
    {"boutons1", ControlKind::CommandButton, 1920, 6240, 1500, 375, ihmText("Bouton", "OK"), nullptr, "cadre_statis"},
    {"boutons2", ControlKind::CommandButton, 3600, 6240, 1500, 375, ihmText("Bouton", "Annuler"), nullptr, "cadre_statis"},
    // The chart options.
    {"Cadre_Options", ControlKind::Frame, 60, 420, 11580, 6840},
    {"SSFrame2", ControlKind::Frame, 240, 300, 2700, 1560, {}, nullptr, "Cadre_Options"},
    {"Option_couleur0", ControlKind::OptionButton, 150, 300, 2400, 315, ihmText("Stat", "L8"), nullptr, "SSFrame2"},
    {"Option_couleur1", ControlKind::OptionButton, 150, 720, 2400, 315, ihmText("Stat", "L9"), nullptr, "SSFrame2"},
    {"Option_couleur2", ControlKind::OptionButton, 150, 1140, 2400, 315, ihmText("Stat", "L10"), nullptr, "SSFrame2"},
    {"SSFrame3", ControlKind::Frame, 240, 2040, 2700, 1980, {}, nullptr, "Cadre_Options"},
    {"Option_graph0", ControlKind::OptionButton, 150, 300, 2400, 315, ihmText("Stat", "L11"), nullptr, "SSFrame3"},
    {"Option_graph1", ControlKind::OptionButton, 150, 720, 2400, 315, ihmText("Stat", "L12"), nullptr, "SSFrame3"},
    {"Option_graph2", ControlKind::OptionButton, 150, 1140, 2400, 315, ihmText("Stat", "L13"), nullptr, "SSFrame3"},
    {"Option_graph3", ControlKind::OptionButton, 150, 1560, 2400, 315, ihmText("Stat", "L14"), nullptr, "SSFrame3"},
    {"fraSynthese", ControlKind::Frame, 3180, 300, 3600, 2340, ihmText("Stat", "L16"), nullptr, "Cadre_Options"},
    {"Option_visu1", ControlKind::OptionButton, 150, 300, 3300, 315, {}, nullptr, "fraSynthese"},
    {"Option_visu2", ControlKind::OptionButton, 150, 700, 3300, 315, {}, nullptr, "fraSynthese"},
    {"Option_visu3", ControlKind::OptionButton, 150, 1100, 3300, 315, {}, nullptr, "fraSynthese"},
    {"Option_visu5", ControlKind::OptionButton, 150, 1500, 3300, 315, {}, nullptr, "fraSynthese"},
    {"Option_visu6", ControlKind::OptionButton, 150, 1900, 3300, 315, {}, nullptr, "fraSynthese"},
    {"fraDetail", ControlKind::Frame, 3180, 2820, 3600, 1200, ihmText("Stat", "T39"), nullptr, "Cadre_Options"},
    {"Option_visu0", ControlKind::OptionButton, 150, 300, 3300, 315, {}, nullptr, "fraDetail"},
    {"Option_visu4", ControlKind::OptionButton, 150, 720, 3300, 315, {}, nullptr, "fraDetail"},
    {"Cadre_Valeur", ControlKind::Frame, 7020, 300, 4320, 4800, ihmText("Stat", "T38"), nullptr, "Cadre_Options"},
    {"Option_valeur0", ControlKind::OptionButton, 150, 300, 4000, 315, {}, nullptr, "Cadre_Valeur"},
    {"Option_valeur1", ControlKind::OptionButton, 150, 720, 4000, 315, {}, nullptr, "Cadre_Valeur"},
    {"Option_valeur2", ControlKind::OptionButton, 150, 1140, 4000, 315, {}, nullptr, "Cadre_Valeur"},
    {"Option_valeur3", ControlKind::OptionButton, 150, 1560, 4000, 315, {}, nullptr, "Cadre_Valeur"},
    {"Option_valeur4", ControlKind::OptionButton, 150, 1980, 4000, 315, {}, nullptr, "Cadre_Valeur"},
    {"Option_valeur5", ControlKind::OptionButton, 150, 2400, 4000, 315, {}, nullptr, "Cadre_Valeur"},
    {"Option_valeur6", ControlKind::OptionButton, 150, 2820, 4000, 315, {}, nullptr, "Cadre_Valeur"},
    {"Option_valeur7", ControlKind::OptionButton, 150, 3240, 4000, 315, {}, nullptr, "Cadre_Valeur"},
    {"boutons8", ControlKind::CommandButton, 150, 4260, 1500, 375, {}, nullptr, "Cadre_Valeur"},
    {"Cadre_duree", ControlKind::Frame, 7020, 300, 4320, 4800, ihmText("Stat", "T2"), nullptr, "Cadre_Options"},
    {"Option_duree0", ControlKind::OptionButton, 150, 300, 4000, 315, {}, nullptr, "Cadre_duree"},
    {"Option_duree1", ControlKind::OptionButton, 150, 700, 4000, 315, {}, nullptr, "Cadre_duree"},
    {"Option_duree2", ControlKind::OptionButton, 150, 1100, 4000, 315, {}, nullptr, "Cadre_duree"},
    {"Option_duree3", ControlKind::OptionButton, 150, 1500, 4000, 315, {}, nullptr, "Cadre_duree"},
    {"Option_duree4", ControlKind::OptionButton, 150, 1900, 4000, 315, {}, nullptr, "Cadre_duree"},
    {"Option_duree5", ControlKind::OptionButton, 150, 2300, 4000, 315, {}, nullptr, "Cadre_duree"},
    {"Option_duree6", ControlKind::OptionButton, 150, 2700, 4000, 315, {}, nullptr, "Cadre_duree"},
    {"Option_duree7", ControlKind::OptionButton, 150, 3100, 4000, 315, {}, nullptr, "Cadre_duree"},
    {"Option_duree8", ControlKind::OptionButton, 150, 3500, 4000, 315, {}, nullptr, "Cadre_duree"},
    {"boutons9", ControlKind::CommandButton, 150, 4260, 1500, 375, {}, nullptr, "Cadre_duree"},
    {"boutons5", ControlKind::CommandButton, 240, 6240, 1500, 375, {}, nullptr, "Cadre_Options"},
    // The table options of the two grid tabs.
    {"Cadre_Tabappel", ControlKind::Frame, 60, 420, 11580, 6840},
    {"Tabappel_option0", ControlKind::OptionButton, 240, 360, 5000, 315, ihmText("Stat", "T37"), nullptr, "Cadre_Tabappel"},
    {"Tabappel_option1", ControlKind::OptionButton, 240, 780, 5000, 315, ihmText("Stat", "T28"), nullptr, "Cadre_Tabappel"},
    {"boutons3", ControlKind::CommandButton, 240, 1380, 1500, 375, {}, nullptr, "Cadre_Tabappel"},
    {"Cadre_Tabduree", ControlKind::Frame, 60, 420, 11580, 6840},
    {"Tabduree_option0", ControlKind::OptionButton, 240, 360, 5000, 315, ihmText("Stat", "T37"), nullptr, "Cadre_Tabduree"},
    {"Tabduree_option1", ControlKind::OptionButton, 240, 780, 5000, 315, ihmText("Stat", "T29"), nullptr, "Cadre_Tabduree"},
    {"Tabduree_option2", ControlKind::OptionButton, 240, 1200, 5000, 315, ihmText("Stat", "T30"), nullptr, "Cadre_Tabduree"},
    {"boutons4", ControlKind::CommandButton, 240, 1800, 1500, 375, {}, nullptr, "Cadre_Tabduree"},
    // The title strip over the chart, and the print and help pictures.
    {"picTitre", ControlKind::Label, 60, 420, 11580, 300},
    {"picCache", ControlKind::PictureBox, 0, 7080, 1200, 330},
    {"picPrint", ControlKind::PictureBox, 60, 15, 300, 300, {}, nullptr, "picCache"},
    {"picAide", ControlKind::PictureBox, 420, 15, 300, 300, {}, nullptr, "picCache"},
};

// The tab strip's tabs: caption text and fixed key.
const ViewerKit::TabSpec kTabs[] = {
    {ihmText("Stat", "T3"), "Graphique"}, {ihmText("Stat", "B0"), "Statistiques"},
    {ihmText("Stat", "T43"), "Options"},  {ihmText("Stat", "T35"), "Absolue"},
    {ihmText("Stat", "T36"), "Durée"},
};

// The status bar's panels: key and width in twips.
const ViewerKit::PanelSpec kPanels[] = {{"Statistique", 1500}, {"Option", 1500}, {"Print", 900}, {"Aide", 900},
                         {"Date", 2200},        {"Agent", 2100},  {"", 1800}};

// Listed in button order, one caption for each Option_visu button; setTexts indexes it by the
// button's position.
const TextRef kVisuCaptions[] = {ihmText("Stat", "T38"),     ihmText("Stat_agt", "E17"), ihmText("Stat_agt", "E18"),
                                 ihmText("Stat_agt", "E19"), ihmText("Stat", "T2"),      ihmText("Stat", "T28"),
                                 ihmText("Stat", "T29")};



} // namespace

FstatAgtHVO::FstatAgtHVO(AgentProgram& program, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_program(program)
    , m_grids([&program](const QString& section, const QString& key) { return program.text(section, key); })
    , m_charts(m_graph, m_grids)
{
    // Only the controls are built and bound here; nothing is read until Form_Load.
    setObjectName(QStringLiteral("FstatAgtHVO"));
    resize(Twips::toPixels(kWidth), Twips::toPixels(kHeight));
    buildControls();
    bindHandlers();
}

FstatAgtHVO::~FstatAgtHVO() = default;

QString FstatAgtHVO::text(const TextRef& ref) const
{
    return m_program.text(QLatin1String(ref.section), QLatin1String(ref.key));
}

void FstatAgtHVO::buildControls()
{
    // The strip is 375 high, so the views' area, which starts at 420, lies under it.
    m_ui.TabStrip1 = ViewerKit::buildTabStrip(this, 0, 0, kWidth, 375, kTabs);

    // The views: the chart under its title strip, the five grids.
    auto* chart = new GraphView(m_graph, this);
    chart->setObjectName(QStringLiteral("Graph1"));
    // The chart takes the area less the title strip, so picTitre stays visible above it.
    FormTable::place(chart, kAreaLeft, kAreaTop + kTitleHeight, kAreaWidth, kAreaHeight - kTitleHeight);
    m_ui.Graph1 = chart;
    for (int g = 0; g < AgentGrid::count; ++g) {
        auto* view = new QTableView(this);
        view->setObjectName(QStringLiteral("Grille%1").arg(g));
        // All five grids share the one rectangle; which of them is seen depends on toFront.
        FormTable::place(view, kAreaLeft, kAreaTop, kAreaWidth, kAreaHeight);
        bindGridView(view, &m_grids.grid(g));
        m_Grille[g] = view;
    }

    // These controls are created after the views, so the panels start out above the chart and the
    // grids.
    FormTable::build(this, kControls, [this](const TextRef& ref) { return text(ref); });
    ViewerKit::takePictures(this, m_ui);

    m_ui.StatusBar1 = ViewerKit::buildStatusBar(this, 0, kHeight - 420, kWidth, 360, kPanels);

    ViewerKit::takeChoiceControls(this, m_ui, 7, 8, 9);
    m_Cadre_Tabappel = ViewerKit::formChild<QWidget>(this, QStringLiteral("Cadre_Tabappel"));
    m_Cadre_Tabduree = ViewerKit::formChild<QWidget>(this, QStringLiteral("Cadre_Tabduree"));
    // Opaque like the other panels: the grid they are opened over does not
    // show through.
    for (QWidget* panel : {m_Cadre_Tabappel, m_Cadre_Tabduree}) {
        panel->setAutoFillBackground(true);
        panel->hide();
    }
    m_liste_agents = ViewerKit::formChild<QComboBox>(this, QStringLiteral("liste_agents"));
    // Tabappel_option0 and 1, then Tabduree_option0 to 2, from the control table.
    m_Tabappel_option = ViewerKit::formButtons(this, "Tabappel_option", 2);
    m_Tabduree_option = ViewerKit::formButtons(this, "Tabduree_option", 3);
    // The general tables are chosen at first, so that each table tab prints
    // the grid it shows.
    m_Tabappel_option[0]->setChecked(true);
    m_Tabduree_option[0]->setChecked(true);

    // Changing the day view calls viewChosen, which sets the axis title and, for a period, forces
    // whole-day hours.
    ViewerKit::buildDayControls(this, m_ui, m_days, [this](int mode) { viewChosen(mode); });
    // The request follows the range.
    ViewerKit::buildHourRange(this, m_ui, AgentChoices::section(), {QRect(2100, 1200, 300, 420), QRect(2100, 1740, 300, 420)},
                              [this] { syncHours(); });
}

void FstatAgtHVO::bindHandlers()
{
    ViewerKit::bindTabClick(m_ui.TabStrip1, [this] { TabStrip1_Click(); });
    ViewerKit::bindChoiceHandlers(m_ui, this, ViewerKit::choiceHandlersOf(this));
    // activated fires only on a user choice; code that selects an agent calls liste_agents_Click
    // itself, as loadChoices does.
    connect(m_liste_agents, &QComboBox::activated, this, [this] { liste_agents_Click(); });
    // The table options take effect at the next click on their tab.
    ViewerKit::bindIndexedClicks(this, "boutons", {0, 1, 2, 3, 4, 5, 8, 9}, [this](int i) { boutons_Click(i); });
}

void FstatAgtHVO::setTexts()
{
    ViewerKit::setWindowTexts(this, m_ui, [this](const TextRef& ref) { return text(ref); }, ihmText("FMenuHVO", "ACD2"), kTabs,
                              ihmText("Stat", "T43"), [this] { Impression(); }, m_program.helpFile, kHelpContext);
    // The two table panels take the captions of tabs 3 and 4, Absolue and Durée, so each panel
    // reads as the options of its tab.
    static_cast<QGroupBox*>(m_Cadre_Tabappel)->setTitle(m_ui.TabStrip1->tabText(3));
    static_cast<QGroupBox*>(m_Cadre_Tabduree)->setTitle(m_ui.TabStrip1->tabText(4));
    for (int i = 0; i < m_ui.Option_visu.size(); ++i)
        m_ui.Option_visu[i]->setText(text(kVisuCaptions[i]));

    ViewerKit::KeyedStatusBar& bar = *m_ui.StatusBar1;
    // Panels count from 1 in kPanels' order: 5 is Date, 6 is Agent and 7, the last one without a
    // key, shows the groups.
    bar.setPanelToolTip(6, m_program.units.agentLabel);
    bar.setPanelToolTip(7, m_program.units.groupLabel);
    // Buttons 3, 4, 5, 8 and 9 have no caption in kControls and get theirs here.
    ViewerKit::captionAsOk(this, {3, 4, 5, 8, 9});
}

// A false result means no data source was found; nothing after that point runs, and no loader
// exists.
bool FstatAgtHVO::Form_Load()
{
    WaitCursor pointer;
    TakeProgramIcon(this);

    // Panels 5 to 7 share the help panel's width; help stays on its picture.
    ViewerKit::KeyedStatusBar& bar = *m_ui.StatusBar1;
    ViewerKit::shareHelpPanel(bar, 5, 7);

    setTexts();

    const std::optional<AgentDataSource> source = PrepareAgentSource(m_program);
    if (!source)
        return false;
    m_source = *source;
    m_qualif = ReadQualifTable(m_source.paramFile);
    m_graph.setImageFile(GetAppDataFolder() + QStringLiteral("Q.R.N/image.wmf"));

    // refresh stays empty in local mode, so the loader then reads the local files as they are.
    AgentDayFiles files{m_source.statFolder, m_source.qualifFolder, {}};
    if (m_source.serverMode)
        files.refresh = AgentDayFiles::fromServer(*m_program.transfer);
    // The loader keeps references to m_grids and m_days; both are members of this window, which
    // outlives it.
    m_loader = std::make_unique<AgentLoader>(m_grids, m_days, files);

    const ViewerKit::DayLists lists = ViewerKit::buildDayLists(m_source.dayTexts, m_days, Regional::current().locale);
    m_ui.dayControls->setLists(lists);

    // The agents, named from the newest day's file.
    QString dayFile;
    // With no days, dayFile stays empty. The file then cannot be opened, so the list gets
    // allAgents and bare numbers only.
    if (lists.dayCount() > 0) {
        const DayEntry* newest = m_days.find(lists.longLabels.last());
        // If the newest label is not in the day table, the key is empty and the path names no
        // day's file.
        const QString key = newest ? newest->fileKey : QString();
        dayFile = files.statPath(key);
        if (m_source.serverMode)
            m_program.transfer->GetFileIfNewer(QStringLiteral("acd_stat/") + key + QStringLiteral(".sta"), dayFile, false, true);
    }
    {
        const QSignalBlocker quiet(m_liste_agents);
        m_liste_agents->clear();
        m_liste_agents->addItems(AgentListEntries(dayFile, m_program.text(QStringLiteral("Commun"), QStringLiteral("tous"))));
        // Index -1 leaves no agent chosen until loadChoices selects the stored one.
        m_liste_agents->setCurrentIndex(-1);
    }

    // Set before loadChoices, because the option handlers it runs read these values.
    m_ValueFamily = 0;
    m_ChosenStatistic = 0;
    m_ChosenColumn = 1;
    loadChoices();

    // The grids, the newest day and its chart.
    ViewerKit::toFront(m_Grille[AgentGrid::Calls]);
    // On screen the columns are laid out from the area's width; Impression lays them out again
    // from kPrintedGridWidth while it prints.
    layOutGrids(kAreaWidth);
    const QStringList values = m_grids.valueCaptions();
    for (int i = 0; i < m_ui.Option_valeur.size(); ++i)
        m_ui.Option_valeur[i]->setText(values.value(i));
    const QStringList durations = m_grids.durationCaptions();
    for (int i = 0; i < m_ui.Option_duree.size(); ++i)
        m_ui.Option_duree[i]->setText(durations.value(i));
    // LoadDay writes into the slot rows, so they are laid out from the request first.
    m_grids.InitSlotRows(m_request);
    if (lists.dayCount() > 0)
        bar.setPanelText(5, m_loader->LoadDay(m_request, chosenDays()));
    m_grids.grid(AgentGrid::Calls).setCol(m_ChosenColumn);
    DrawChart();
    ViewerKit::chartToFront(m_ui);
    return true;
}

void FstatAgtHVO::loadChoices()
{
    using namespace AgentChoices;
    const QStringList groupKeys = InitGroupKeys();
    ViewerKit::loadGroupBoxes(
        m_ui.Groupe, [&groupKeys](int g) { return storedNumber(groupKeys[g], 0) == 1; }, [this](int g) { Groupe_Click(g); });

    // Passing the handler makes m_request.AgentNum and panel 6 follow the restored index.
    ViewerKit::selectFromCode(m_liste_agents, storedAgentIndex(), [this] { liste_agents_Click(); });

    ViewerKit::restoreDayView(m_ui);
    // Stored half-hour slots choose option_heure 0, whose handler sets ByHour to 0. saveChoices
    // writes option 0's state back, so the two stay paired.
    ViewerKit::chooseHours(m_ui, storedWholeDay(), storedHalfHours() ? 0 : 1, [this] { syncHours(); },
                           [this](int slot) { option_heure_Click(slot); });

    const QString s = section();
    ViewerKit::readOptionGroup(s, QStringLiteral("couleur"), m_ui.Option_couleur, [this](int i) { Option_couleur_Click(i); }, 0);
    ViewerKit::readOptionGroup(s, QStringLiteral("graph"), m_ui.Option_graph, [this](int i) { Option_graph_Click(i); }, 2);
    ViewerKit::readOptionGroup(s, QStringLiteral("visu"), m_ui.Option_visu, [this](int i) { Option_visu_Click(i); }, 1);
    ViewerKit::readOptionGroup(s, QStringLiteral("valeur"), m_ui.Option_valeur, [this](int i) { Option_valeur_Click(i); }, -1);
    // Option_duree has nine buttons, and only the first eight take part in the stored group.
    ViewerKit::readOptionGroup(s, QStringLiteral("duree"), m_ui.Option_duree.mid(0, 8),
                               [this](int i) { Option_duree_Click(i); }, -1);
}

QStringList FstatAgtHVO::chosenDays() const
{
    return m_ui.dayControls->chosenDays();
}

// Walks the children from the front to the first visible one that is a known view and selects its
// tab. The strip's signals are blocked, so TabStrip1_Click does not bring another view forward.
void FstatAgtHVO::selectTabOfFrontView()
{
    const std::pair<const QWidget*, const char*> views[] = {
        {m_ui.Graph1, "Graphique"},          {m_ui.picTitre, "Graphique"},
        {m_ui.cadre_statis, "Statistiques"}, {m_ui.Cadre_Options, "Options"},
        {m_Cadre_Tabappel, "Absolue"},    {m_Cadre_Tabduree, "Durée"},
        {m_Grille[AgentGrid::Calls], "Absolue"},     {m_Grille[AgentGrid::QualifCalls], "Absolue"},
        {m_Grille[AgentGrid::Durations], "Durée"},   {m_Grille[AgentGrid::QualifDurations], "Durée"},
        {m_Grille[AgentGrid::QualifMeans], "Durée"},
    };
    // The window's children run from the back to the front.
    const QObjectList& stack = children();
    for (auto it = stack.crbegin(); it != stack.crend(); ++it) {
        const auto* w = qobject_cast<const QWidget*>(*it);
        if (!w || w->isHidden())
            continue;
        for (const auto& [view, key] : views) {
            if (view == w) {
                const QSignalBlocker quiet(m_ui.TabStrip1);
                selectTab(QString::fromUtf8(key));
                m_ui.TabStrip1->update();
                return;
            }
        }
    }
}

bool FstatAgtHVO::checked(QAbstractButton* button) const
{
    return button && button->isChecked();
}

QString FstatAgtHVO::selectedTabKey() const
{
    return ViewerKit::selectedTabKey(m_ui.TabStrip1);
}

void FstatAgtHVO::selectTab(const QString& key)
{
    ViewerKit::selectTab(m_ui.TabStrip1, key);
}

void FstatAgtHVO::TabStrip1_Click()
{
    const QString key = selectedTabKey();
    // Tabs that showChoiceTab handles stop here. The two table tabs bring forward the grid that
    // their table option picks.
    if (ViewerKit::showChoiceTab(m_ui, key))
        return;
    if (key == QLatin1String("Absolue")) {
        ViewerKit::toFront(m_Grille[checked(m_Tabappel_option[1]) ? AgentGrid::QualifCalls : AgentGrid::Calls]);
    } else if (key == QStringLiteral("Durée")) {
        // Option 2 is tested before option 1; when neither is checked, the general durations grid
        // is shown.
        const int grid = checked(m_Tabduree_option[2])   ? AgentGrid::QualifMeans
                         : checked(m_Tabduree_option[1]) ? AgentGrid::QualifDurations
                                                         : AgentGrid::Durations;
        ViewerKit::toFront(m_Grille[grid]);
    }
}

void FstatAgtHVO::StatusBar1_PanelClick(int panel)
{
    // The help panel stays disabled: help is on its picture.
    const auto options = [this] {
        const QString tab = selectedTabKey();
        if (tab == QLatin1String("Absolue"))
            ViewerKit::toFront(m_Cadre_Tabappel, true);
        else if (tab == QStringLiteral("Durée"))
            ViewerKit::toFront(m_Cadre_Tabduree, true);
        else if (tab == QLatin1String("Graphique"))
            ViewerKit::showOptionPanels(m_ui);
    };
    ViewerKit::statusPanelClick(m_ui, panel, options, [this] { Impression(); });
}

void FstatAgtHVO::liste_agents_Click()
{
    // The agent number follows the list index and the Agent panel shows the entry's text; both
    // take effect at the next load.
    m_request.AgentNum = AgentChoices::agentNumber(m_liste_agents->currentIndex());
    m_ui.StatusBar1->setPanelText(6, m_liste_agents->currentText());
}

void FstatAgtHVO::Groupe_Click(int index)
{
    // Group n, counting from 1, gets bit n-1 when checked. For example, checking Groupe2 writes 4
    // into group field 3, and unchecking writes 0.
    AgentChoices::groupField(m_request, index + 1) = m_ui.Groupe[index]->isChecked() ? (1 << index) : 0;
    m_ui.StatusBar1->setPanelText(7, AgentChoices::groupStatus(m_program.units.groupLabel, m_request));
}

void FstatAgtHVO::option_heure_Click(int index)
{
    m_request.ByHour = index;
}

void FstatAgtHVO::syncHours()
{
    // The request takes the hour controls' range whenever it changes; the loader uses these as
    // slot indexes.
    m_request.HourFrom = m_ui.hourControls->hours().HourMin;
    m_request.HourTo = m_ui.hourControls->hours().HourMax;
}

void FstatAgtHVO::viewChosen(int mode)
{
    if (mode == ViewerKit::DayView) {
        m_AxisTitle = m_program.units.hours;
        return;
    }
    // A period is read over the whole day, by hour.
    ViewerKit::chooseHours(m_ui, true, 1, [this] { syncHours(); }, [this](int slot) { option_heure_Click(slot); });
    m_AxisTitle = m_program.units.days;
}

AgentChartState FstatAgtHVO::chartState() const
{
    // A snapshot for the chart calls. oneDay is taken from the first day option, and the visu
    // captions are read from the buttons as they now stand.
    AgentChartState state;
    state.ChosenStatistic = m_ChosenStatistic;
    state.ChosenColumn = m_ChosenColumn;
    state.ChartChoice = m_ChartChoice;
    state.oneDay = checked(m_ui.option_jour[0]);
    state.ByHour = m_request.ByHour;
    state.AxisTitle = m_AxisTitle;
    state.minutesText = m_program.units.minutes;
    state.secondsText = m_program.units.seconds;
    for (QAbstractButton* b : m_ui.Option_visu)
        state.visuCaptions.append(b->text());
    return state;
}

void FstatAgtHVO::DrawChart()
{
    m_charts.DrawChart(chartState());
    m_ui.picTitre->setText(m_charts.lblTitre());
}

void FstatAgtHVO::Option_couleur_Click(int index)
{
    m_graph.setPalette(index);
    m_graph.draw();
}

void FstatAgtHVO::Option_graph_Click(int index)
{
    // The chart type counts from 1, the options from 0.
    m_graph.setChartType(index + 1);
    m_ChartChoice = index;
    // Options 0 and 1 clear both column choices. With statistic 0 or 4, nothing is drawn until a
    // column is chosen again.
    const bool pie = index == 0 || index == 1;
    if (pie) {
        ViewerKit::clearOptions(m_ui.valeurGroup, m_ui.Option_valeur);
        ViewerKit::clearOptions(m_ui.dureeGroup, m_ui.Option_duree.mid(0, 8));
        if (m_ChosenStatistic == 0 || m_ChosenStatistic == 4)
            return; // the detail statistics are drawn as bars only
    }
    DrawChart();
}

void FstatAgtHVO::Option_visu_Click(int index)
{
    m_ChosenStatistic = index;
    // Statistics 0 and 4 need a column: 0 opens the value panel, and 4 opens the duration panel
    // with m_ValueFamily set to 1. The column goes back to 1, and chart options 0 and 1 are
    // disabled. Any other statistic enables them again and draws at once.
    if (index == 0 || index == 4) {
        m_ValueFamily = index == 0 ? 0 : 1;
        ViewerKit::toFront(index == 0 ? m_ui.Cadre_Valeur : m_ui.Cadre_duree, true);
        m_ChosenColumn = 1;
        if (index == 0) {
            ViewerKit::clearOptions(m_ui.valeurGroup, m_ui.Option_valeur);
            ViewerKit::clearOptions(m_ui.dureeGroup, m_ui.Option_duree.mid(0, 8));
        } else {
            // Only here are all nine duration buttons cleared; case 0 clears the first eight.
            ViewerKit::clearOptions(m_ui.dureeGroup, m_ui.Option_duree);
        }
        m_ui.Option_graph[0]->setEnabled(false);
        m_ui.Option_graph[1]->setEnabled(false);
        return; // drawn once a column is chosen
    }
    m_ui.Option_graph[0]->setEnabled(true);
    m_ui.Option_graph[1]->setEnabled(true);
    DrawChart();
}

void FstatAgtHVO::Option_valeur_Click(int index)
{
    m_ValueFamily = 0;
    // For example, the fourth value button, index 3, selects column 4.
    m_ChosenColumn = index + 1;
    if (m_ChartChoice == 0 || m_ChartChoice == 1) {
        // Chart options 0 and 1 cannot show a column. Choosing option 2 runs
        // Option_graph_Click(2), which redraws with the new column.
        ViewerKit::selectFromCode(m_ui.Option_graph[2], [this] { Option_graph_Click(2); });
        return;
    }
    // One day is charted by slot and a period by day, both from the first grid.
    checked(m_ui.option_jour[0]) ? m_charts.ChartFirstGridBySlot(chartState()) : m_charts.ChartFirstGrid(chartState());
    m_ui.picTitre->setText(m_charts.lblTitre());
}

void FstatAgtHVO::Option_duree_Click(int index)
{
    m_ValueFamily = 1;
    m_ChosenColumn = index + 1;
    if (m_ChartChoice == 0 || m_ChartChoice == 1) {
        ViewerKit::selectFromCode(m_ui.Option_graph[2], [this] { Option_graph_Click(2); });
        return;
    }
    // The durations are charted by slot for one day and by day for a period.
    checked(m_ui.option_jour[0]) ? m_charts.ChartDurationsBySlot(chartState()) : m_charts.ChartDurationsByDay(chartState());
    m_ui.picTitre->setText(m_charts.lblTitre());
}

void FstatAgtHVO::boutons_Click(int index)
{
    switch (index) {
    case 0:
    case 1: {
        // The load reads the request, days and view chosen when it starts
        // (a close that comes meanwhile waits for its end).
        struct Chosen {
            StatRequest request;
            QStringList days;
            bool oneDay;
            QString status;
        };
        ViewerKit::loadAsChosen(
            m_closeGuard, this,
            [this] {
                // A copy is taken, so changes to the choices during the load do not reach it.
                return Chosen{m_request, chosenDays(), checked(m_ui.option_jour[0]), m_ui.dayControls->chosenStatus()};
            },
            [&](Chosen& chosen) {
                WaitCursor pointer;
                if (chosen.oneDay) {
                    // The rows are laid out before reading: slot rows for one day, and a row per
                    // chosen day for a period.
                    m_grids.InitSlotRows(chosen.request);
                    m_ui.StatusBar1->setPanelText(5, m_loader->LoadDay(chosen.request, chosen.days));
                } else {
                    m_grids.InitDayRows(chosen.request, chosen.days, m_days);
                    BarreLoadProgress progress(ViewerKit::progressBar(m_ui), this);
                    m_loader->LoadPeriod(chosen.request, chosen.days, progress);
                    // After a period, the day controls show the status taken at the start instead
                    // of a single day's label.
                    m_ui.dayControls->showLoadedStatus(chosen.status);
                }
                DrawChart();
                // OK also closes the statistics panel and selects the tab of whatever is now in
                // front.
                if (index == 1) {
                    m_ui.cadre_statis->hide();
                    selectTabOfFrontView();
                }
            });
        break;
    }
    case 2: m_ui.cadre_statis->hide(); break;
    case 3: m_Cadre_Tabappel->hide(); break;
    case 4: m_Cadre_Tabduree->hide(); break;
    case 5: m_ui.Cadre_Options->hide(); break;
    case 8:
        // The empty handler unchecks statistic 0 without running Option_visu_Click, so no panel
        // opens again.
        ViewerKit::setCheckedFromCode(m_ui.Option_visu[0], false, {});
        ViewerKit::closeColumnPanel(m_ui, 0);
        break;
    case 9: ViewerKit::closeColumnPanel(m_ui, 4); break;
    default: break;
    }
    // Once a panel is closed, the tab strip follows what is now in front. For Apply nothing
    // changes, and OK does this inside the load.
    if (index >= 2)
        selectTabOfFrontView();
}

void FstatAgtHVO::saveChoices()
{
    const QString s = AgentChoices::section();
    SettingsStore::WriteGroup([&] {
        // Here "ParHeure" is 1 for the half-hour slots.
        ViewerKit::saveHourChoices(s, m_ui.hourControls->wholeDay(), m_request.HourFrom, m_request.HourTo,
                                   checked(m_ui.option_heure[0]));
        ViewerKit::saveGroupBoxes(s, InitGroupKeys(), m_ui.Groupe);
        // With no agent chosen, index -1, the setting stores "0".
        SettingsStore::SaveSetting(ViewerKit::statisticsSettings, s, QStringLiteral("Index_agent"),
                                   QString::number(std::max(0, m_liste_agents->currentIndex())));
        ViewerKit::saveChartOptions(s, m_ui, 8);
        return true;
    });
}

void FstatAgtHVO::closeEvent(QCloseEvent* event)
{
    // The close goes through the same guard as the loads, with saveChoices handed to it for the
    // close.
    m_closeGuard.close(event, this, nullptr, m_program.start.windowTag, ViewerSide::WaitTurn::Pause50ms,
                       [this] { saveChoices(); });
}

void FstatAgtHVO::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The picture strip is placed again from the status bar's new geometry.
    ViewerKit::resizePicCache(m_ui.picCache, *m_ui.StatusBar1);
}

// Printing.

QString FstatAgtHVO::caption() const
{
    return windowTitle();
}

QString FstatAgtHVO::tabCaption(int tab) const
{
    // Tabs count from 1 here: tabCaption(1) is the text of tab 0.
    return m_ui.TabStrip1->tabText(tab - 1);
}

QString FstatAgtHVO::tabappelOptionCaption(int index) const
{
    // value gives a null pointer past the list's end, so an unknown index gives an empty caption.
    const QAbstractButton* b = m_Tabappel_option.value(index);
    return b ? b->text() : QString();
}

QString FstatAgtHVO::tabdureeOptionCaption(int index) const
{
    const QAbstractButton* b = m_Tabduree_option.value(index);
    return b ? b->text() : QString();
}

AgentCriteria FstatAgtHVO::criteria() const
{
    AgentCriteria c;
    // Groups and agent are taken as the status panels show them, so the printout matches the
    // screen.
    c.groups = m_ui.StatusBar1->panelText(7);
    c.agentLabel = m_program.units.agentLabel;
    c.agent = m_ui.StatusBar1->panelText(6);
    ViewerKit::takeHourCriteria(c, this, m_ui);
    c.days = chosenDays();
    c.legendTitle = m_program.text(QStringLiteral("Stat"), QStringLiteral("T27"));
    c.table = m_qualif;
    return c;
}

void FstatAgtHVO::printCriteriaHeader(std::int16_t x, std::int16_t y, std::int16_t kind)
{
    PrintAgentCriteriaHeader(criteria(), x, y, kind);
}

void FstatAgtHVO::layOutGrids(int width)
{
    m_grids.SetCallHeaders(width);
    m_grids.SetDurationHeaders(width);
    m_grids.SetQualifHeaders(width, m_qualif);
}

void FstatAgtHVO::Impression()
{
    // If no printer is chosen, nothing is printed and the grids keep their on-screen layout.
    if (!ChoosePrinterForPrinting())
        return;
    WaitCursor pointer;
    layOutGrids(kPrintedGridWidth);
    // The guard lays the grids out for the screen again on any way out, including an exception
    // from PrintGrid.
    const auto onScreenAgain = qScopeGuard([this] { layOutGrids(kAreaWidth); });
    const QString key = selectedTabKey();
    if (key == QLatin1String("Graphique")) {
        printChartPage();
    } else if (key == QLatin1String("Absolue")) {
        // Print kinds 1 to 5 follow the grids. For example, kind 2 prints QualifCalls with the
        // code legend, because hasLegend accepts it.
        if (checked(m_Tabappel_option[0]))
            PrintGrid(*this, m_grids.grid(AgentGrid::Calls), 1);
        else
            PrintGrid(*this, m_grids.grid(AgentGrid::QualifCalls), 2);
    } else if (key == QStringLiteral("Durée")) {
        if (checked(m_Tabduree_option[0]))
            PrintGrid(*this, m_grids.grid(AgentGrid::Durations), 3);
        else if (checked(m_Tabduree_option[1]))
            PrintGrid(*this, m_grids.grid(AgentGrid::QualifDurations), 4);
        else
            PrintGrid(*this, m_grids.grid(AgentGrid::QualifMeans), 5);
    }
}

void FstatAgtHVO::printChartPage()
{
    try {
        ViewerKit::printChartPageTop(caption(), m_graph);
        // Statistics 5 and 6 print with kind 99, which adds the code legend; any other chart
        // prints with kind 0 and no legend.
        const bool qualif = checked(m_ui.Option_visu[5]) || checked(m_ui.Option_visu[6]);
        // A new page started by the criteria block begins at (1000, 500).
        PrintAgentCriteriaHeader(criteria(), 1000, 500, qualif ? AgentPrintKind::QualifChart : AgentPrintKind::Chart);
        ViewerKit::printPageNumberAndEnd();
    } catch (...) {
        // A printout that fails stops where it failed, without a message.
    }
}
