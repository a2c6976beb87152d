/*
 * Runs the groups statistics window: it builds its controls from the kControls table, restores the
 * saved choices, loads the newest day, draws a chart, and reloads on Apply or OK. The shared state
 * is m_model.state. The click handlers write the request (groups, hours, slot length), the chosen
 * days and the chart choices into it, and m_loader and m_charts read them from there. m_loader
 * fills the three grids of m_model.Grille, and m_charts draws m_model.Graph1. Through the model's
 * view, both reach the window's busy, status, heading, caption and progress methods. Form_Load
 * prepares everything and returns false when no data source is found. Closes go through
 * m_closeGuard, so a close that comes during a load waits for the load to end.
 */
#include "fstatgrphvo.h"

#include "viewers/agents/agentgrids.h"
#include "viewers/common/viewerside.h"
#include "viewers/groups/groupsstart.h"
#include "viewers/kit/chartoptions.h"
#include "viewers/kit/codeselection.h"
#include "viewers/kit/daychoicecontrols.h"
#include "viewers/kit/daylists.h"
#include "viewers/kit/hourrange.h"
#include "viewers/kit/keyedstatusbar.h"
#include "viewers/kit/loadchoices.h"
#include "viewers/kit/pictures.h"
#include "viewers/kit/settingstext.h"

#include "statmanager/common/frmicon32.h"

#include "support/frmbarreload.h"
#include "support/mdlgetrep.h"
#include "support/mdlimprimantes.h"
#include "support/timetexts.h"

#include "platform/formtable.h"
#include "platform/graphlibview.h"
#include "platform/printdevice.h"
#include "platform/regionalformats.h"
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
#include <QStyle>
#include <QTabBar>
#include <QTableView>

namespace {

// The window's fixed size in twips, turned into pixels in the constructor; the status bar also
// spans kWidth.
constexpr int kWidth = 9480;
constexpr int kHeight = 6795;
// The rectangle the chart, the grids and the two panels share.
constexpr int kAreaLeft = 120, kAreaTop = 360, kAreaWidth = 9375, kAreaHeight = 5895;
// Evaluates to 805 twips, the chart's top edge.
constexpr int kTitleBandBottom = 375 + 430; // picTitre's top and height

// Every setting this window reads or writes lies under this section of the statistics settings.
const QString kSection = QStringLiteral("Groupe");

// Built by FormTable::build: the last field names a child's container, and the child's position is
// taken within that container, as picPrint sits at 3060 inside picCache.
const ControlSpec kControls[] = {
    // The selection panel.
    {"cadre_statis", ControlKind::Frame, kAreaLeft, kAreaTop, kAreaWidth, kAreaHeight},
    {"Choix_Jour", ControlKind::ListBox, 120, 240, 2175, 4935, {}, nullptr, "cadre_statis"},
    {"SSCommand1", ControlKind::CommandButton, 120, 5400, 1335, 255, ihmText("Bouton", "Supprimer"), nullptr, "cadre_statis"},
    {"cadre_0", ControlKind::Frame, 5280, 240, 2415, 1455, ihmText("Stat", "B0"), nullptr, "cadre_statis"},
    {"option_jour0", ControlKind::OptionButton, 120, 360, 1575, 255, ihmText("Stat", "L20"), nullptr, "cadre_0"},
    {"option_jour1", ControlKind::OptionButton, 120, 720, 1575, 255, ihmText("Stat", "L5"), nullptr, "cadre_0"},
    {"option_jour2", ControlKind::OptionButton, 120, 1080, 1575, 255, ihmText("Stat", "L22"), nullptr, "cadre_0"},
    {"SSFrame4", ControlKind::Frame, 2520, 240, 2415, 1455, ihmText("Stat", "L0"), nullptr, "cadre_statis"},
    {"Groupe0", ControlKind::CheckBox, 480, 360, 615, 255, {}, "1", "SSFrame4"},
    {"Groupe1", ControlKind::CheckBox, 480, 600, 615, 255, {}, "2", "SSFrame4"},
    {"Groupe2", ControlKind::CheckBox, 480, 840, 615, 255, {}, "3", "SSFrame4"},
    {"Groupe3", ControlKind::CheckBox, 480, 1080, 615, 255, {}, "4", "SSFrame4"},
    {"Groupe4", ControlKind::CheckBox, 1320, 360, 615, 255, {}, "5", "SSFrame4"},
    {"Groupe5", ControlKind::CheckBox, 1320, 600, 615, 255, {}, "6", "SSFrame4"},
    {"Groupe6", ControlKind::CheckBox, 1320, 840, 615, 255, {}, "7", "SSFrame4"},
    {"Groupe7", ControlKind::CheckBox, 1320, 1080, 615, 255, {}, "8", "SSFrame4"},
    {"boutons0", ControlKind::CommandButton, 7920, 5400, 1215, 255, ihmText("Bouton", "Appliquer"), nullptr, "cadre_statis"},
    {"boutons1", ControlKind::CommandButton, 2520, 5400, 1215, 255, ihmText("Bouton", "OK"), nullptr, "cadre_statis"},
    {"boutons2", ControlKind::CommandButton, 5640, 5400, 1215, 255, ihmText("Bouton", "Annuler"), nullptr, "cadre_statis"},
    {"cadre_horaire", ControlKind::Frame, 2520, 1800, 6615, 1935, {}, nullptr, "cadre_statis"},
    {"liste_jour", ControlKind::ComboBox, 120, 480, 2295, 315, {}, nullptr, "cadre_horaire"},
    {"Cadre_stat_1", ControlKind::Frame, 120, 840, 2295, 855, ihmText("Stat", "L2"), nullptr, "cadre_horaire"},
    {"option_heure0", ControlKind::OptionButton, 360, 240, 1695, 255, ihmText("Stat", "L3"), nullptr, "Cadre_stat_1"},
    {"option_heure1", ControlKind::OptionButton, 360, 480, 1695, 255, ihmText("Stat", "L4"), nullptr, "Cadre_stat_1"},
    {"SSFrame1", ControlKind::Frame, 2520, 360, 3975, 1335, ihmText("Commun", "Hor"), nullptr, "cadre_horaire"},
    {"Option_periode0", ControlKind::OptionButton, 120, 360, 1575, 255, ihmText("Stat", "L6"), nullptr, "SSFrame1"},
    {"Option_periode1", ControlKind::OptionButton, 120, 600, 1575, 255, ihmText("Stat", "L7"), nullptr, "SSFrame1"},
    {"Lheure0", ControlKind::Label, 120, 960, 1450, 300, {}, nullptr, "SSFrame1"},
    {"Lheure1", ControlKind::Label, 2040, 960, 1455, 300, {}, nullptr, "SSFrame1"},
    {"cadre_hebdo", ControlKind::Frame, 2520, 1800, 5175, 1935, {}, nullptr, "cadre_statis"},
    {"Label1_2", ControlKind::Label, 360, 600, 1200, 255, ihmText("Commun", "De"), nullptr, "cadre_hebdo"},
    {"list_mensuel0", ControlKind::ComboBox, 1680, 600, 2775, 315, {}, nullptr, "cadre_hebdo"},
    {"Label1_3", ControlKind::Label, 360, 1080, 1200, 255, ihmText("Commun", "A"), nullptr, "cadre_hebdo"},
    {"list_mensuel1", ControlKind::ComboBox, 1680, 1080, 2775, 315, {}, nullptr, "cadre_hebdo"},
    {"cadre_mensuel", ControlKind::Frame, 2520, 1800, 5175, 1935, {}, nullptr, "cadre_statis"},
    {"Label1_4", ControlKind::Label, 600, 840, 800, 255, ihmText("Commun", "Mois"), nullptr, "cadre_mensuel"},
    {"list_mois", ControlKind::ComboBox, 1440, 780, 2655, 315, {}, nullptr, "cadre_mensuel"},
    // The options panel.
    {"Cadre_Options", ControlKind::Frame, kAreaLeft, kAreaTop, kAreaWidth, kAreaHeight},
    {"SSFrame3", ControlKind::Frame, 120, 120, 2295, 975, {}, nullptr, "Cadre_Options"},
    {"Option_couleur0", ControlKind::OptionButton, 120, 120, 2000, 255, ihmText("Stat", "L8"), nullptr, "SSFrame3"},
    {"Option_couleur1", ControlKind::OptionButton, 120, 360, 2000, 255, ihmText("Stat", "L9"), nullptr, "SSFrame3"},
    {"Option_couleur2", ControlKind::OptionButton, 120, 600, 2000, 255, ihmText("Stat", "L10"), nullptr, "SSFrame3"},
    {"SSFrame2_0", ControlKind::Frame, 120, 1080, 2295, 1215, {}, nullptr, "Cadre_Options"},
    {"Option_graph0", ControlKind::OptionButton, 120, 120, 2000, 255, ihmText("Stat", "L11"), nullptr, "SSFrame2_0"},
    {"Option_graph1", ControlKind::OptionButton, 120, 360, 2000, 255, ihmText("Stat", "L12"), nullptr, "SSFrame2_0"},
    {"Option_graph2", ControlKind::OptionButton, 120, 600, 2000, 255, ihmText("Stat", "L13"), nullptr, "SSFrame2_0"},
    {"Option_graph3", ControlKind::OptionButton, 120, 840, 2000, 255, ihmText("Stat", "L14"), nullptr, "SSFrame2_0"},
    {"fraSynthese", ControlKind::Frame, 120, 2400, 2295, 1215, ihmText("Stat", "L16"), nullptr, "Cadre_Options"},
    {"Option_visu1", ControlKind::OptionButton, 120, 360, 2100, 255, {}, nullptr, "fraSynthese"},
    {"Option_visu2", ControlKind::OptionButton, 120, 700, 2100, 255, {}, nullptr, "fraSynthese"},
    {"Option_visu3", ControlKind::OptionButton, 120, 840, 2100, 255, {}, "libre", "fraSynthese"},
    {"fraNombre", ControlKind::Frame, 120, 3720, 2295, 1335, ihmText("Stat", "L15"), nullptr, "Cadre_Options"},
    {"Option_visu0", ControlKind::OptionButton, 120, 360, 2100, 255, ihmText("Stat", "T0"), nullptr, "fraNombre"},
    {"Option_visu4", ControlKind::OptionButton, 120, 720, 2100, 255, ihmText("Stat", "T2"), nullptr, "fraNombre"},
    {"Cadre_Valeur", ControlKind::Frame, 3000, 240, 6015, 4815, ihmText("Stat", "T0"), nullptr, "Cadre_Options"},
    {"Option_valeur0", ControlKind::OptionButton, 120, 360, 5500, 495, {}, nullptr, "Cadre_Valeur"},
    {"Option_valeur1", ControlKind::OptionButton, 120, 840, 5500, 495, {}, nullptr, "Cadre_Valeur"},
    {"Option_valeur2", ControlKind::OptionButton, 120, 1320, 5500, 495, {}, nullptr, "Cadre_Valeur"},
    {"Option_valeur3", ControlKind::OptionButton, 120, 1800, 5500, 495, {}, nullptr, "Cadre_Valeur"},
    {"Option_valeur4", ControlKind::OptionButton, 120, 2280, 5500, 495, {}, nullptr, "Cadre_Valeur"},
    {"Option_valeur5", ControlKind::OptionButton, 120, 2760, 5500, 495, {}, nullptr, "Cadre_Valeur"},
    {"Option_valeur6", ControlKind::OptionButton, 120, 3240, 5500, 495, {}, nullptr, "Cadre_Valeur"},
    {"Option_valeur7", ControlKind::OptionButton, 120, 3720, 5500, 495, {}, nullptr, "Cadre_Valeur"},
    {"Option_valeur8", ControlKind::OptionButton, 120, 4200, 5500, 495, {}, nullptr, "Cadre_Valeur"},
    {"boutons8", ControlKind::CommandButton, 240, 4080, 1215, 255, {}, nullptr, "Cadre_Valeur"},
    {"Cadre_duree", ControlKind::Frame, 3000, 240, 6015, 4815, ihmText("Stat", "T2"), nullptr, "Cadre_Options"},
    {"Option_duree0", ControlKind::OptionButton, 120, 360, 5500, 495, {}, nullptr, "Cadre_duree"},
    {"Option_duree1", ControlKind::OptionButton, 120, 840, 5500, 495, {}, nullptr, "Cadre_duree"},
    {"Option_duree2", ControlKind::OptionButton, 120, 1320, 5500, 495, {}, nullptr, "Cadre_duree"},
    {"Option_duree3", ControlKind::OptionButton, 120, 1800, 5500, 495, {}, nullptr, "Cadre_duree"},
    {"Option_duree4", ControlKind::OptionButton, 120, 2280, 5500, 495, {}, nullptr, "Cadre_duree"},
    {"Option_duree5", ControlKind::OptionButton, 120, 2760, 5500, 495, {}, nullptr, "Cadre_duree"},
    {"Option_duree6", ControlKind::OptionButton, 120, 3240, 5500, 495, {}, nullptr, "Cadre_duree"},
    {"Option_duree7", ControlKind::OptionButton, 120, 3720, 5500, 495, {}, nullptr, "Cadre_duree"},
    {"Option_duree8", ControlKind::OptionButton, 120, 4200, 5500, 495, {}, nullptr, "Cadre_duree"},
    {"boutons9", ControlKind::CommandButton, 240, 4440, 1215, 255, {}, nullptr, "Cadre_duree"},
    {"boutons5", ControlKind::CommandButton, 120, 5520, 1815, 255, {}, nullptr, "Cadre_Options"},
    // The chart's title band, and the print and help pictures.
    {"picTitre", ControlKind::Label, 130, 375, 9360, 430},
    {"picCache", ControlKind::PictureBox, 0, 6360, 4215, 435},
    // Print and help sit over the status bar's "Print" panel (3000 to 3900).
    {"picPrint", ControlKind::PictureBox, 3060, 45, 360, 360, {}, nullptr, "picCache"},
    {"picAide", ControlKind::PictureBox, 3480, 45, 360, 360, {}, nullptr, "picCache"},
};

// The tab strip's tabs: caption text and fixed key.
const ViewerKit::TabSpec kTabs[] = {
    {ihmText("Stat", "T3"), "Graphique"}, {ihmText("Stat", "B0"), "Statistiques"}, {ihmText("Stat", "T43"), "Options"},
    {ihmText("Stat", "T0"), "Absolue"},   {ihmText("Stat", "T1"), "Pourcentage"},  {ihmText("Stat", "T2"), "Durée"},
};

// The status bar's panels: key and width in twips.
const ViewerKit::PanelSpec kPanels[] = {{"Statistique", 1500}, {"Option", 1500}, {"Print", 900},
                         {"Aide", 900},         {"Date", 2400},   {"", 2280}};


// group must run from 1 to 8, mapping onto Group1 to Group8.
qint32& groupFlag(StatRequest& request, int group)
{
    qint32* flags[] = {&request.Group1, &request.Group2, &request.Group3, &request.Group4,
                       &request.Group5, &request.Group6, &request.Group7, &request.Group8};
    return *flags[group - 1];
}

// Reads a key of the Groupe section as a whole number, with defaultValue used when the key is
// missing.
int storedNumber(const QString& key, const QString& defaultValue)
{
    return ViewerKit::wholeNumber(
        SettingsStore::GetSetting(ViewerKit::statisticsSettings, kSection, key, defaultValue));
}

} // namespace

// m_loader and m_charts are given m_model, so the member order must construct m_model before them.
// The loader gets the server's day fetch only in server mode, and an empty Fetch otherwise.
FstatGrpHVO::FstatGrpHVO(GroupsProgram& program, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_program(program)
    , m_loader(m_model, program.serverMode() ? program.transfer->dayFileFetch() : GroupStatsLoader::Fetch{})
    , m_charts(m_model)
{
    setObjectName(QStringLiteral("FstatGrpHVO"));
    setFixedSize(Twips::toPixels(kWidth), Twips::toPixels(kHeight));
    // From here on, the model's loaders and charts can call back into this window.
    m_model.setView(this);
    GroupsViewerState& state = m_model.state;
    // Copied from the program before any load, since the loaders and charts read these values from
    // the state.
    state.language = program.texts;
    state.remoteMode = program.serverMode();
    state.ClosureOption = program.ClosureOption;
    state.SecondsUnitText = program.SecondsUnitText;
    // The controls come before the handlers, which bind to them.
    buildControls();
    bindHandlers();
}

FstatGrpHVO::~FstatGrpHVO()
{
    // Cleared so the model never calls back into a destroyed window.
    m_model.setView(nullptr);
}

QString FstatGrpHVO::text(const TextRef& ref) const
{
    return m_program.text(QLatin1String(ref.section), QLatin1String(ref.key));
}

void FstatGrpHVO::buildControls()
{
    m_ui.TabStrip1 = ViewerKit::buildTabStrip(this, 120, 0, 9375, 375, kTabs);

    // The views: the three grids, the chart over them under its title band.
    for (int g = 0; g < 3; ++g) {
        auto* view = new QTableView(this);
        view->setObjectName(QStringLiteral("Grille%1").arg(g));
        FormTable::place(view, kAreaLeft, kAreaTop, kAreaWidth, kAreaHeight);
        // Each view shows the model grid of the same index and fills the whole shared area.
        bindGridView(view, &m_model.Grille[std::size_t(g)]);
        m_Grille[std::size_t(g)] = view;
    }
    // The chart's height works out to 360 + 5895 - 805 = 5450 twips, so its bottom meets the
    // grids' bottom at 6255.
    auto* chart = new GraphView(m_model.Graph1, this);
    chart->setObjectName(QStringLiteral("Graph1"));
    // The chart starts under the title band, which would otherwise cut its
    // own title in half.
    FormTable::place(chart, kAreaLeft, kTitleBandBottom, kAreaWidth, kAreaTop + kAreaHeight - kTitleBandBottom);
    // Opaque: the panels it is brought in front of stay behind it.
    chart->setAutoFillBackground(true);
    chart->viewport()->setAutoFillBackground(true);
    // Hidden here; Form_Load and showLoaded bring it forward through chartToFront.
    chart->hide();
    m_ui.Graph1 = chart;

    // The table's controls are made after the grids and chart, so the panels start above them in
    // the stacking order.
    FormTable::build(this, kControls, [this](const TextRef& ref) { return text(ref); });
    ViewerKit::takePictures(this, m_ui);
    // The title band gets a white background and starts hidden.
    QPalette white = m_ui.picTitre->palette();
    white.setColor(QPalette::Window, Qt::white);
    m_ui.picTitre->setPalette(white);
    m_ui.picTitre->hide();

    m_ui.StatusBar1 = ViewerKit::buildStatusBar(this, 0, 6360, kWidth, 435, kPanels);
    // Raised over the status bar made just before it, so the print and help pictures sit on its
    // panels.
    m_ui.picCache->raise();

    ViewerKit::takeChoiceControls(this, m_ui, 5, 9, 9);
    // Only Apply shows; OK, Cancel and the panels' closing buttons stay hidden.
    for (int i : {1, 2, 5, 8, 9})
        ViewerKit::formChild<QWidget>(this, QStringLiteral("boutons%1").arg(i))->hide();
    // Kept but hidden; setTexts still sets its caption.
    ViewerKit::formChild<QWidget>(this, QStringLiteral("Option_visu3"))->hide();
    m_ui.Choix_Jour->setBackgroundRole(QPalette::Button);
    // The day, hour and range controls are built after the table, because they take controls from
    // it.
    buildChoiceControls();
}

void FstatGrpHVO::buildChoiceControls()
{
    // Choosing day or period goes to viewChosen.
    ViewerKit::buildDayControls(this, m_ui, m_model.state.days, [this](int mode) { viewChosen(mode); });
    m_ui.dayControls->setRemoveButtonCut(CutMode::EmptyWhenMissing);
    // The chosen days are copied into the state whenever they change, and the first load and Apply
    // read them there as Choix_Jour.
    m_ui.dayControls->setChosenDaysHook([this](const QStringList& chosen) { m_model.state.Choix_Jour = chosen; });

    // The request follows the range, whose labels and spins wait for a range
    // to be chosen.
    const ViewerKit::HourRangeWidgets hours = ViewerKit::buildHourRange(
        this, m_ui, kSection, {QRect(1560, 960, 255, 300), QRect(3480, 960, 255, 300)}, [this] { syncHours(); });
    for (std::size_t i = 0; i < 2; ++i) {
        hours.Lheure[i]->setAlignment(Qt::AlignCenter);
        hours.Lheure[i]->setFrameShape(QFrame::Box);
        hours.Lheure[i]->setEnabled(false);
        hours.SpinButton1[i]->setEnabled(false);
    }
}

void FstatGrpHVO::bindHandlers()
{
    ViewerKit::bindTabClick(m_ui.TabStrip1, [this] { TabStrip1_Click(); });
    ViewerKit::bindChoiceHandlers(m_ui, this, ViewerKit::choiceHandlersOf(this));
    // Only these six indexes are bound; boutons_Click ignores any other.
    ViewerKit::bindIndexedClicks(this, "boutons", {0, 1, 2, 5, 8, 9}, [this](int i) { boutons_Click(i); });
}

void FstatGrpHVO::setTexts()
{
    ViewerKit::setWindowTexts(this, m_ui, [this](const TextRef& ref) { return text(ref); }, ihmText("FMenuHVO", "ACD1"), kTabs,
                              ihmText("Stat", "B1"), [this] { Impression(); }, m_program.helpFile, kHelpContext);
    // Views 1 to 3 take their captions from the Stat_agt section, not from Stat.
    m_ui.Option_visu[1]->setText(m_program.text(QStringLiteral("Stat_agt"), QStringLiteral("E17")));
    m_ui.Option_visu[2]->setText(m_program.text(QStringLiteral("Stat_agt"), QStringLiteral("E18")));
    m_ui.Option_visu[3]->setText(m_program.text(QStringLiteral("Stat_agt"), QStringLiteral("E19")));
    // The hidden closing buttons 5, 8 and 9 are still captioned as OK.
    ViewerKit::captionAsOk(this, {5, 8, 9});
}

bool FstatGrpHVO::Form_Load()
{
    // The wait cursor is held through the whole load, whichever step returns.
    WaitCursor pointer;
    GroupsViewerState& state = m_model.state;

    // 1. Icons, help, panels 5 and 6 sharing the help panel's width, texts.
    TakeProgramIcon(this);
    ViewerKit::shareHelpPanel(*m_ui.StatusBar1, 5, 6);
    setTexts();

    // 2. The chart's image file.
    m_model.Graph1.setImageFile(GetAppDataFolder() + QStringLiteral("Q.R.N/image.wmf"));

    // 3. The data folder and the available days.
    const std::optional<GroupsDataSource> source = PrepareGroupsSource(m_program);
    // Without a source, Form_Load returns before any list, setting or load is touched.
    if (!source)
        return false;
    m_source = *source;
    state.dayFileFolder = m_source.statFolder;

    // 4 and 5. The day and month lists, each on its newest entry.
    const ViewerKit::DayLists lists = ViewerKit::buildDayLists(m_source.dayTexts, state.days, Regional::current().locale);
    m_ui.dayControls->setLists(lists);
    // Both ends of the period start on the newest day: with 30 days listed, position 29.
    state.PeriodFromPos = state.PeriodToPos = qint16(lists.dayCount() - 1);

    // 6. The saved groups.
    loadGroups();

    // 7. One day.
    ViewerKit::restoreDayView(m_ui);

    // 8 and 9. The hour range and the slot length.
    ViewerKit::chooseHours(m_ui, storedNumber(QStringLiteral("Periode_24H"), QStringLiteral("1")) == 1,
                           storedNumber(QStringLiteral("ParHeure"), QStringLiteral("1")) == 1 ? 1 : 0,
                           [this] { syncHours(); }, [this](int slot) { option_heure_Click(slot); });

    // 10 and 11. The first load.
    state.request.AgentNum = 0;
    // The first load uses the counts column with item 1; the view is replaced for the first chart
    // below.
    state.ViewIndex = GroupsView::CountsColumn;
    state.ChartItem = 1;
    // The counts and percentages grids share the same headers; durations have their own.
    m_loader.SetCountHeaders(m_model.Grille[GroupsWindowModel::Counts]);
    m_loader.SetCountHeaders(m_model.Grille[GroupsWindowModel::Percentages]);
    m_loader.SetDurationHeaders();
    // Rows are laid out from the request's hours and slot length before LoadDay fills them.
    m_loader.InitSlotRows(state.request);
    m_loader.LoadDay(state.request, state.Choix_Jour);

    // 12. 3-D bars of the incoming-call synthesis, as their options show.
    state.ChartKind = GroupsView::Bars3D;
    state.ViewIndex = GroupsView::IncomingSynthesis;
    // Chart types are numbered from 1, one above the option index, as in Option_graph_Click.
    m_model.Graph1.setChartType(GroupsView::Bars3D + 1);
    m_ui.Option_graph[GroupsView::Bars3D]->setChecked(true);
    m_ui.Option_visu[GroupsView::IncomingSynthesis]->setChecked(true);

    // 13 and 14. The saved chart options, then the first chart.
    loadChartOptions();
    m_charts.DrawChart();
    ViewerKit::chartToFront(m_ui);
    return true;
}

void FstatGrpHVO::showLoaded()
{
    show();
    // The chart is brought to the front after the window is shown.
    ViewerKit::chartToFront(m_ui, true);
}

void FstatGrpHVO::loadGroups()
{
    // Box g is ticked when its key's stored value is exactly 1 (default 0); Groupe_Click keeps the
    // request's flags and the status text in step.
    const QStringList keys = InitGroupKeys();
    ViewerKit::loadGroupBoxes(
        m_ui.Groupe, [&keys](int g) { return storedNumber(keys[g], QStringLiteral("0")) == 1; },
        [this](int g) { Groupe_Click(g); });
}

void FstatGrpHVO::loadChartOptions()
{
    // Each option is stored as "True" or "False" under its word and index, e.g. "graph2"; anything
    // other than "True" counts as unset.
    const auto stored = [](const QString& word, int index) {
        return SettingsStore::GetSetting(ViewerKit::statisticsSettings, kSection, word + QString::number(index),
                                         QStringLiteral("False")) == QLatin1String("True");
    };
    const auto choose = [](QAbstractButton* button, const std::function<void()>& click) {
        ViewerKit::selectFromCode(button, click);
    };
    // Saved options replace the defaults Form_Load set just before, through their click handlers.
    for (int n = 0; n < 3; ++n)
        if (stored(QStringLiteral("couleur"), n))
            choose(m_ui.Option_couleur[n], [this, n] { Option_couleur_Click(n); });
    for (int n = 0; n < 4; ++n)
        if (stored(QStringLiteral("graph"), n))
            choose(m_ui.Option_graph[n], [this, n] { Option_graph_Click(n); });
    // The counts column is chosen before its item because Option_visu_Click clears the item
    // options; the reverse order would lose the saved item.
    for (int n = 0; n < 9; ++n)
        if (stored(QStringLiteral("valeur"), n)) {
            choose(m_ui.Option_visu[0], [this] { Option_visu_Click(0); });
            choose(m_ui.Option_valeur[n], [this, n] { Option_valeur_Click(n); });
        }
    for (int n = 0; n < 9; ++n)
        if (stored(QStringLiteral("duree"), n)) {
            choose(m_ui.Option_visu[4], [this] { Option_visu_Click(4); });
            choose(m_ui.Option_duree[n], [this, n] { Option_duree_Click(n); });
        }
    // Views come last, so a saved view overrides the column chosen along with a saved item.
    for (int n = 0; n < 5; ++n)
        if (stored(QStringLiteral("visu"), n))
            choose(m_ui.Option_visu[n], [this, n] { Option_visu_Click(n); });
}

QStringList FstatGrpHVO::chosenDays() const
{
    return m_ui.dayControls->chosenDays();
}

bool FstatGrpHVO::dayView() const
{
    return m_ui.option_jour[0]->isChecked();
}

QString FstatGrpHVO::selectedTabKey() const
{
    return ViewerKit::selectedTabKey(m_ui.TabStrip1);
}

void FstatGrpHVO::selectTab(const QString& key)
{
    ViewerKit::selectTab(m_ui.TabStrip1, key);
}

void FstatGrpHVO::TabStrip1_Click()
{
    const QString key = selectedTabKey();
    const auto grid = [this](int g) {
        ViewerKit::toFront(m_Grille[std::size_t(g)]);
        // The grids have no chart options, so the status bar's Option panel is disabled for them.
        m_ui.StatusBar1->setPanelEnabled(2, false);
    };
    // showChoiceTab returns true for a tab it handles; other keys fall through to the grid tabs,
    // and an unknown key does nothing.
    if (ViewerKit::showChoiceTab(m_ui, key)) {
        // The chart's options panel opens from the status bar; the grids' does not.
        if (key == QLatin1String("Graphique"))
            m_ui.StatusBar1->setPanelEnabled(2, true);
    } else if (key == QLatin1String("Absolue")) {
        grid(GroupsWindowModel::Counts);
    } else if (key == QLatin1String("Pourcentage")) {
        grid(GroupsWindowModel::Percentages);
    } else if (key == QStringLiteral("Durée")) {
        grid(GroupsWindowModel::Durations);
    }
}

void FstatGrpHVO::StatusBar1_PanelClick(int panel)
{
    // A panel click opens the option panels or prints.
    ViewerKit::statusPanelClick(m_ui, panel, [this] { ViewerKit::showOptionPanels(m_ui); }, [this] { Impression(); });
}

void FstatGrpHVO::Groupe_Click(int index)
{
    StatRequest& request = m_model.state.request;
    // Boxes are numbered from 0 and groups from 1, so box 2 sets Group3.
    groupFlag(request, index + 1) = m_ui.Groupe[std::size_t(index)]->isChecked() ? 1 : 0;
    QString status = m_program.GroupLabelText;
    // The status is rebuilt from all eight flags, not just the one that changed: with groups 1 and
    // 3 ticked it reads the label followed by "1 3 ".
    for (int g = 1; g <= 8; ++g)
        if (groupFlag(request, g) == 1)
            status += QString::number(g) + QLatin1Char(' ');
    // Panel 6 holds the group list, and criteria() reads it back for printing.
    m_ui.StatusBar1->setPanelText(6, status);
}

void FstatGrpHVO::option_heure_Click(int index)
{
    // index is the slot choice that chooseHours passes: 1 for hour slots, which saveChoices stores
    // as ParHeure.
    m_model.state.request.ByHour = index;
}

void FstatGrpHVO::syncHours()
{
    m_model.state.request.HourFrom = m_ui.hourControls->hours().HourMin;
    m_model.state.request.HourTo = m_ui.hourControls->hours().HourMax;
}

void FstatGrpHVO::viewChosen(int mode)
{
    GroupsViewerState& state = m_model.state;
    // The day view changes only the axis title; the hours and slot length stay as the user set
    // them.
    state.dayView = mode == ViewerKit::DayView;
    if (state.dayView) {
        state.AxisTitle = m_program.DayAxisTitle;
        return;
    }
    // A period is read over the whole day, by hour.
    ViewerKit::chooseHours(m_ui, true, 1, [this] { syncHours(); }, [this](int slot) { option_heure_Click(slot); });
    state.AxisTitle = m_program.PeriodAxisTitle;
}

void FstatGrpHVO::setPiesEnabled(bool enabled)
{
    m_ui.Option_graph[GroupsView::FlatPie]->setEnabled(enabled);
    m_ui.Option_graph[GroupsView::Pie3D]->setEnabled(enabled);
}

void FstatGrpHVO::Option_couleur_Click(int index)
{
    m_model.Graph1.setPalette(index);
    // A palette change is shown by redrawing at once.
    m_model.Graph1.draw();
}

void FstatGrpHVO::Option_graph_Click(int index)
{
    GroupsViewerState& state = m_model.state;
    // Chart types are numbered from 1, so index 0 is type 1.
    m_model.Graph1.setChartType(index + 1);
    state.ChartKind = qint16(index);
    // A pie has no column item, so any chosen count or duration item is cleared.
    if (GroupsView::isPie(index)) {
        ViewerKit::clearOptions(m_ui.valeurGroup, m_ui.Option_valeur);
        ViewerKit::clearOptions(m_ui.dureeGroup, m_ui.Option_duree);
    }
    // Synthesis views run from IncomingSynthesis to Hidden; a pie picked while a column view is
    // shown is not drawn.
    const bool synthesis = state.ViewIndex >= GroupsView::IncomingSynthesis && state.ViewIndex <= GroupsView::Hidden;
    if (synthesis || !GroupsView::isPie(index))
        m_charts.DrawChart();
}

void FstatGrpHVO::Option_visu_Click(int index)
{
    GroupsViewerState& state = m_model.state;
    state.ViewIndex = qint16(index);
    // Views other than the two columns can be pies, and both column panels are hidden for them.
    if (index != GroupsView::CountsColumn && index != GroupsView::DurationsColumn) {
        setPiesEnabled(true);
        m_charts.DrawChart();
        m_ui.Cadre_duree->hide();
        m_ui.Cadre_Valeur->hide();
        return;
    }
    const bool counts = index == GroupsView::CountsColumn;
    // The matching column panel comes to the front, and the item resets to 1 with its options
    // cleared until the user picks one.
    ViewerKit::toFront(counts ? m_ui.Cadre_Valeur : m_ui.Cadre_duree, true);
    state.ChartItem = 1;
    if (counts)
        ViewerKit::clearOptions(m_ui.valeurGroup, m_ui.Option_valeur);
    else
        ViewerKit::clearOptions(m_ui.dureeGroup, m_ui.Option_duree);
    setPiesEnabled(false);
    // A column is drawn as bars only; under bars it waits for a column choice.
    leavePieForFlatBars();
}

bool FstatGrpHVO::leavePieForFlatBars()
{
    // Returns true when it switched, in which case Option_graph_Click has already redrawn; callers
    // then skip their own draw.
    if (!GroupsView::isPie(m_model.state.ChartKind))
        return false;
    // Selected from code, so the button shows flat bars and its click handler runs as if it had
    // been clicked.
    ViewerKit::selectFromCode(m_ui.Option_graph[GroupsView::FlatBars], [this] { Option_graph_Click(GroupsView::FlatBars); });
    return true;
}

void FstatGrpHVO::Option_valeur_Click(int index)
{
    GroupsViewerState& state = m_model.state;
    // Items are numbered from 1, one above the option index.
    state.ChartItem = qint16(index + 1);
    // Only one item stays chosen across the counts and durations panels.
    ViewerKit::clearOptions(m_ui.dureeGroup, m_ui.Option_duree);
    if (leavePieForFlatBars())
        return;
    // A day is charted by slot, a period from the first grid.
    dayView() ? m_charts.DrawCountsBySlot() : m_charts.ChartFirstGrid();
}

void FstatGrpHVO::Option_duree_Click(int index)
{
    GroupsViewerState& state = m_model.state;
    state.ChartItem = qint16(index + 1);
    ViewerKit::clearOptions(m_ui.valeurGroup, m_ui.Option_valeur);
    if (leavePieForFlatBars())
        return;
    // A day is charted by slot, a period by day.
    dayView() ? m_charts.DrawDurationsBySlot() : m_charts.DrawDurationsByDay();
}

void FstatGrpHVO::boutons_Click(int index)
{
    switch (index) {
    case 0:
    // Apply (0) and OK (1) share the same load.
    case 1: {
        // The load reads the request, days and view chosen when it starts.
        struct Chosen {
            StatRequest request;
            QStringList days;
            bool dayView;
            QString status;
        };
        const GroupsViewerState& state = m_model.state;
        // loadAsChosen takes the Chosen snapshot first and hands it to the load lambda, with
        // m_closeGuard passed in so a close during the load waits for its end.
        ViewerKit::loadAsChosen(
            m_closeGuard, this,
            [&] { return Chosen{state.request, state.Choix_Jour, dayView(), m_ui.dayControls->chosenStatus()}; },
            [&](Chosen& chosen) {
                WaitCursor pointer;
                // The day view lays out slot rows from the request, the period view lays out day
                // rows from the chosen days, and each load then fills its rows.
                if (chosen.dayView) {
                    m_loader.InitSlotRows(chosen.request);
                    m_loader.LoadDay(chosen.request, chosen.days);
                    chosen.status = chosen.days.value(0); // as the load wrote it before its fetch
                } else {
                    m_loader.InitDayRows(chosen.request, chosen.days);
                    m_loader.LoadPeriod(chosen.request, chosen.days);
                }
                m_ui.dayControls->showLoadedStatus(chosen.status);
                m_charts.DrawChart();
                // Only OK hides the selection panel after loading; Apply leaves it open.
                if (index == 1)
                    m_ui.cadre_statis->hide();
            });
        break;
    }
    // Cancel only hides the panel; the choices the handlers already wrote into the state are kept.
    case 2: m_ui.cadre_statis->hide(); break;
    case 5: m_ui.Cadre_Options->hide(); break;
    case 8: ViewerKit::closeColumnPanel(m_ui, 0); break;
    case 9: ViewerKit::closeColumnPanel(m_ui, 4); break;
    default: break;
    }
}

void FstatGrpHVO::saveChoices()
{
    // The hours, groups and chart options are all written in one WriteGroup call.
    SettingsStore::WriteGroup([&] {
        const StatRequest& request = m_model.state.request;
        // Here "ParHeure" is 1 for the hour slots.
        ViewerKit::saveHourChoices(kSection, m_ui.hourControls->wholeDay(), request.HourFrom, request.HourTo,
                                   m_ui.option_heure[1]->isChecked());
        ViewerKit::saveGroupBoxes(kSection, InitGroupKeys(), m_ui.Groupe);
        // Chart options are saved with the count of duration options, 9.
        ViewerKit::saveChartOptions(kSection, m_ui, int(m_ui.Option_duree.size()));
        return true;
    });
}

void FstatGrpHVO::closeEvent(QCloseEvent* event)
{
    // The load lets events run: a close that comes meanwhile waits for its end.
    m_closeGuard.close(event, this, nullptr, m_program.start.windowTag, ViewerSide::WaitTurn::NoPause,
                       [this] { saveChoices(); });
}

void FstatGrpHVO::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The status bar is null until buildControls makes it, so earlier resizes skip the picture
    // strip.
    if (m_ui.StatusBar1)
        ViewerKit::resizePicCache(m_ui.picCache, *m_ui.StatusBar1);
}

// What the loaders and charts ask of the window.

void FstatGrpHVO::setBusy(bool busy)
{
    if (busy) {
        // Busy calls nest: two sets and one clear keep the wait cursor, only the last clear
        // restores it, and clears at zero are ignored.
        if (m_busy++ == 0)
            QApplication::setOverrideCursor(Qt::WaitCursor);
    } else if (m_busy > 0 && --m_busy == 0) {
        QApplication::restoreOverrideCursor();
    }
}

void FstatGrpHVO::setDayStatus(const QString& text)
{
    // Panel 5 is the Date panel.
    m_ui.StatusBar1->setPanelText(5, text);
}

void FstatGrpHVO::headingChanged()
{
    m_ui.picTitre->setText(m_model.lblTitre);
}

void FstatGrpHVO::captionsChanged()
{
    const GroupsOptionCaptions& captions = m_model.state.captions;
    // All nine item captions of both panels are replaced on every change.
    for (int i = 0; i < 9; ++i) {
        m_ui.Option_valeur[i]->setText(captions.Option_valeur[std::size_t(i)]);
        m_ui.Option_duree[i]->setText(captions.Option_duree[std::size_t(i)]);
    }
    // Views 1 and 2 keep the captions setTexts gave them when the model provides none.
    for (int i : {1, 2})
        if (!captions.Option_visu[std::size_t(i)].isEmpty())
            m_ui.Option_visu[i]->setText(captions.Option_visu[std::size_t(i)]);
}

void FstatGrpHVO::progressShow(int steps)
{
    // The other progress calls check barreLoad and do nothing while it is null.
    ViewerKit::progressBar(m_ui).AfficheBarreLoad(this, steps);
}

void FstatGrpHVO::progressLabel(const QString& text)
{
    if (m_ui.barreLoad)
        m_ui.barreLoad->setLabel(text);
}

void FstatGrpHVO::progressStep()
{
    if (m_ui.barreLoad)
        m_ui.barreLoad->Incremente();
}

void FstatGrpHVO::progressHide()
{
    if (m_ui.barreLoad)
        m_ui.barreLoad->CacheBarreLoad();
}

// Printing.

QString FstatGrpHVO::caption() const
{
    return windowTitle();
}

// Built fresh for each print from the status bar, the hour controls and the chosen days.
GroupCriteria FstatGrpHVO::criteria() const
{
    GroupCriteria c;
    // The groups come from status panel 6, so the printout shows the same list as the status bar.
    c.groups = m_ui.StatusBar1->panelText(6);
    ViewerKit::takeHourCriteria(c, this, m_ui);
    c.days = chosenDays();
    return c;
}

void FstatGrpHVO::printCriteriaHeader(std::int16_t x, std::int16_t y, std::int16_t)
{
    // The third coordinate is not used.
    PrintGroupCriteriaHeader(criteria(), x, y);
}

void FstatGrpHVO::Impression()
{
    // Nothing prints unless a printer is chosen.
    if (!ChoosePrinterForPrinting())
        return;
    WaitCursor pointer;
    const QString key = selectedTabKey();
    try {
        // Only the chart and grid tabs print; the choice tabs print nothing.
        if (key == QLatin1String("Graphique"))
            printChartPage();
        else if (key == QLatin1String("Absolue"))
            PrintGrid(*this, m_model.Grille[GroupsWindowModel::Counts]);
        else if (key == QLatin1String("Pourcentage"))
            PrintGrid(*this, m_model.Grille[GroupsWindowModel::Percentages]);
        else if (key == QStringLiteral("Durée"))
            PrintGrid(*this, m_model.Grille[GroupsWindowModel::Durations]);
    } catch (...) {
        // A printout that fails stops where it failed, without a message.
    }
}

void FstatGrpHVO::printChartPage()
{
    ViewerKit::printChartPageTop(caption(), m_model.Graph1);
    // The criteria are placed at (1000, 500) on the chart page.
    PrintGroupCriteriaHeader(criteria(), 1000, 500);
    ViewerKit::printPageNumberAndEnd();
}
