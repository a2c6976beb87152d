/*
 * A window that shows how busy 32 numbered lines are over chosen days, as charts, a grid and a
 * list of saturation periods, all computed by m_lines. buildControls makes the tab strip, the
 * stacked result views, three panels built from twips tables and a keyed status bar. bindControls
 * hands day and hour choice to kit controls and wires every handler. Form_Load lists the sample
 * days, restores saved choices and draws the first chart. Each draw first copies the window's
 * choices into m_lines.selection() through syncSelection. Apply and OK run through m_closeGuard.
 * m_displayMode (0 chart, 1 saturation, 2 period list) steers redraws and printing.
 */
#include "viewers/lines/ftauxvoie.h"

#include "viewers/common/viewerside.h"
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

#include "support/dayindex.h"
#include "support/frmbarreload.h"
#include "support/mdlftp.h"
#include "support/mdlgetrep.h"
#include "support/procedur.h"
#include "support/timetexts.h"

#include "platform/formtable.h"
#include "platform/graphlibview.h"
#include "platform/gridmodel.h"
#include "platform/messagebox.h"
#include "platform/registrysettings.h"
#include "platform/twips.h"
#include "platform/waitcursor.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QTabBar>
#include <QTableView>

#include <vector>

using ViewerKit::KeyedStatusBar;

// Every saved choice of this window is read from and written to this section, under
// ViewerKit::statisticsSettings; the hour controls are given it too.
const QString FTauxVoie::section = QStringLiteral("Voies");

namespace {

// The window's client area, in twips.
constexpr int kWidth = 11400;
constexpr int kHeight = 7800;
constexpr int kTabHeight = 360;
constexpr int kStatusHeight = 390;
// 7800 - 360 - 390 = 7050 twips, the height of every stacked panel and view between the tab strip
// and the status bar.
constexpr int kAreaHeight = kHeight - kTabHeight - kStatusHeight;
constexpr int kHelpContext = 220;

// The tabs, in order, by their fixed keys.
const char* const kTabKeys[] = {"Graphique", "Statistiques", "Options", "sature", "Periode"};
// The index of the tab shown again when the saturation tab can't be used or a period load leaves
// it.
constexpr int kTabGraphique = 0;

// The status panels: key and width in twips.
const ViewerKit::PanelSpec kPanels[] = {
    {"Statistique", 1500}, {"Option", 1500}, {"Print", 900}, {"Aide", 500}, {"Date", 3200}, {"", 3200},
};
// Panel numbers are 1-based positions in kPanels: Date is the fifth entry, the unnamed one the
// sixth and Option the second.
constexpr int kDatePanel = 5;
constexpr int kLinesPanel = 6;
constexpr int kOptionPanel = 2;


// The controls of the statistics panel cadre_statis, in twips from its corner.
const ControlSpec kStatisControls[] = {
    {"cadre0", ControlKind::Frame, 120, 60, 3100, 1260},
    {"option_jour0", ControlKind::OptionButton, 150, 270, 2800, 255, {}, "Journalière", "cadre0"},
    {"option_jour1", ControlKind::OptionButton, 150, 570, 2800, 255, {}, "Période", "cadre0"},
    {"option_jour2", ControlKind::OptionButton, 150, 870, 2800, 255, {}, "Mensuelle", "cadre0"},
    {"cadre_horaire", ControlKind::Frame, 120, 1380, 3100, 1700},
    {"liste_jour", ControlKind::ComboBox, 150, 300, 2800, 315, {}, nullptr, "cadre_horaire"},
    {"Cadre_stat1", ControlKind::Frame, 150, 750, 2800, 800, {}, nullptr, "cadre_horaire"},
    {"option_heure0", ControlKind::OptionButton, 120, 330, 1300, 255, {}, nullptr, "Cadre_stat1"},
    {"option_heure1", ControlKind::OptionButton, 1450, 330, 1300, 255, {}, "1 Heure", "Cadre_stat1"},
    {"cadre_hebdo", ControlKind::Frame, 120, 1380, 3100, 1700},
    {"Label1_2", ControlKind::Label, 150, 330, 600, 255, {}, "Du :", "cadre_hebdo"},
    {"list_mensuel0", ControlKind::ComboBox, 750, 300, 2250, 315, {}, nullptr, "cadre_hebdo"},
    {"Label1_3", ControlKind::Label, 150, 780, 600, 255, {}, "Au :", "cadre_hebdo"},
    {"list_mensuel1", ControlKind::ComboBox, 750, 750, 2250, 315, {}, nullptr, "cadre_hebdo"},
    {"cadre_mensuel", ControlKind::Frame, 120, 1380, 3100, 1700},
    {"Label1_4", ControlKind::Label, 150, 330, 600, 255, {}, nullptr, "cadre_mensuel"},
    {"list_mois", ControlKind::ComboBox, 750, 300, 2250, 315, {}, nullptr, "cadre_mensuel"},
    {"SSFrame1", ControlKind::Frame, 120, 3180, 3100, 1500},
    {"Option_periode0", ControlKind::OptionButton, 150, 300, 2800, 255, {}, "Sur 24 heures", "SSFrame1"},
    {"Option_periode1", ControlKind::OptionButton, 150, 600, 2800, 255, {}, "Entre", "SSFrame1"},
    {"Lheure0", ControlKind::Label, 300, 1020, 900, 255, {}, nullptr, "SSFrame1"},
    {"Lheure1", ControlKind::Label, 1650, 1020, 900, 255, {}, nullptr, "SSFrame1"},
    {"SSFrame4", ControlKind::Frame, 3400, 60, 4200, 3020},
    {"Label1_0", ControlKind::Label, 3400, 3150, 4200, 255},
    {"Choix_Jour", ControlKind::ListBox, 7800, 180, 3450, 3300},
    {"Bouton_del", ControlKind::CommandButton, 7800, 3600, 1600, 375},
    {"boutons0", ControlKind::CommandButton, 7800, 5900, 1100, 375},
    {"boutons1", ControlKind::CommandButton, 8950, 5900, 1100, 375},
    {"boutons2", ControlKind::CommandButton, 10100, 5900, 1100, 375},
};

// The chart-options panel Cadre_Options.
const ControlSpec kOptionControls[] = {
    {"Cadre_couleur", ControlKind::Frame, 120, 60, 3100, 1260},
    {"Option_couleur0", ControlKind::OptionButton, 150, 270, 2800, 255, {}, "Couleur", "Cadre_couleur"},
    {"Option_couleur1", ControlKind::OptionButton, 150, 570, 2800, 255, {}, "Pastel", "Cadre_couleur"},
    {"Option_couleur2", ControlKind::OptionButton, 150, 870, 2800, 255, {}, "Gris", "Cadre_couleur"},
    {"Cadre_graph", ControlKind::Frame, 3400, 60, 3100, 1860},
    {"Option_graph0", ControlKind::OptionButton, 150, 270, 2800, 255, {}, "Circulaire 2D", "Cadre_graph"},
    {"Option_graph1", ControlKind::OptionButton, 150, 570, 2800, 255, {}, "Circulaire 3D", "Cadre_graph"},
    {"Option_graph2", ControlKind::OptionButton, 150, 870, 2800, 255, {}, "Histogramme 2D", "Cadre_graph"},
    {"Option_graph3", ControlKind::OptionButton, 150, 1170, 2800, 255, {}, "Histogramme 3D", "Cadre_graph"},
    {"Option_graph4", ControlKind::OptionButton, 150, 1470, 2800, 255, {}, "Courbe", "Cadre_graph"},
    {"SSFrame6", ControlKind::Frame, 6680, 60, 3100, 1560},
    {"Opt_line0", ControlKind::OptionButton, 150, 270, 2800, 255, {}, "Aucun", "SSFrame6"},
    {"Opt_line1", ControlKind::OptionButton, 150, 570, 2800, 255, {}, "Horizontal", "SSFrame6"},
    {"Opt_line2", ControlKind::OptionButton, 150, 870, 2800, 255, {}, "Vertical", "SSFrame6"},
    {"Opt_line3", ControlKind::OptionButton, 150, 1170, 2800, 255, {}, "Les deux", "SSFrame6"},
    {"SSFrame5", ControlKind::Frame, 3400, 2040, 3100, 1260},
    {"stat0", ControlKind::CheckBox, 150, 270, 2800, 255, {}, "Moyenne", "SSFrame5"},
    {"stat1", ControlKind::CheckBox, 150, 570, 2800, 255, {}, "Min/Max", "SSFrame5"},
    {"stat2", ControlKind::CheckBox, 150, 870, 2800, 255, {}, "Approximation linéaire", "SSFrame5"},
    {"boutons5", ControlKind::CommandButton, 6680, 2040, 1100, 375},
};

// The saturation-period panel cadre_sat.
const ControlSpec kSatControls[] = {
    {"Label3_0", ControlKind::Label, 120, 120, 11000, 255},
    {"Label3_1", ControlKind::Label, 120, 420, 11000, 255},
    {"List_Sat", ControlKind::ListBox, 120, 780, 11100, kAreaHeight - 900},
};

// The progress window of a period computation, over the window.
class WindowProgress : public PeriodProgress {
public:
    // Adapts frmBarreLoad to the PeriodProgress interface that m_lines reports to; the constructor
    // hands it over before any computation runs.
    explicit WindowProgress(QWidget* owner) : m_owner(owner) {}
    void open(int steps) override { m_bar.AfficheBarreLoad(m_owner, steps); }
    void setLabel(const QString& label) override { m_bar.setLabel(label); }
    void step() override { m_bar.Incremente(); }
    void close() override { m_bar.CacheBarreLoad(); }

private:
    QWidget* m_owner;
    frmBarreLoad m_bar;
};

// Fills out[i] with the child named stem followed by i, for i from 0 to N - 1; a slot whose name
// finds no child of type T stays null. With stem "S_voie" and N 32 it looks up S_voie0 to
// S_voie31.
template <typename T, std::size_t N>
void findArray(QWidget* form, const char* stem, std::array<T*, N>& out)
{
    for (std::size_t i = 0; i < N; ++i)
        out[i] = form->findChild<T*>(QLatin1String(stem) + QString::number(i));
}

// Each panel covers the whole area and paints its own background, so raising one hides the views
// under it.
QWidget* panelWidget(QWidget* parent, const char* name)
{
    auto* w = new QWidget(parent);
    w->setObjectName(QLatin1String(name));
    w->setAutoFillBackground(true);
    FormTable::place(w, 0, 0, kWidth, kAreaHeight);
    return w;
}

} // namespace

// The progress adapter and the language reach m_lines before any control exists. bindControls must
// follow buildControls because it finds controls by name.
FTauxVoie::FTauxVoie(LinesProgram& program, QWidget* parent)
    : QWidget(parent)
    , m_program(program)
    , m_progress(std::make_unique<WindowProgress>(this))
{
    setObjectName(QStringLiteral("FTauxVoie"));
    setWindowTitle(QStringLiteral("Taux d'occupation des voies"));
    resize(Twips::toPixels(kWidth), Twips::toPixels(kHeight));
    m_lines.setProgress(m_progress.get());
    m_lines.setLanguage(m_program.languageFile);
    buildControls();
    bindControls();
}

// The explicit resets run before the members' own destruction, day controls first and then hour
// controls.
FTauxVoie::~FTauxVoie()
{
    // The kit's controls go before the widgets they bind.
    m_ui.dayControls.reset();
    m_ui.hourControls.reset();
}

void FTauxVoie::buildControls()
{
    // Each tab's data holds its fixed key from kTabKeys, which selectedTabKey reads, so the
    // captions setTexts puts in later don't affect the tab logic.
    m_ui.TabStrip1 = new QTabBar(this);
    m_ui.TabStrip1->setObjectName(QStringLiteral("TabStrip1"));
    // The design captions, which the load replaces; the keys stay.
    const char* const captions[] = {"Occupation", "Statistiques", "Options", "Saturation", "Période de saturation"};
    for (int i = 0; i < 5; ++i)
        m_ui.TabStrip1->setTabData(m_ui.TabStrip1->addTab(QString::fromUtf8(captions[i])), QLatin1String(kTabKeys[i]));
    FormTable::place(m_ui.TabStrip1, 0, 0, kWidth, kTabHeight);

    m_labelScroll = new QLabel(this);
    m_labelScroll->setObjectName(QStringLiteral("LabelScroll"));
    m_labelScroll->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Over the right of the charts' title strips.
    FormTable::place(m_labelScroll, kWidth - 1500, kTabHeight + 30, 1380, 300);
    // Hidden at first; TabStrip1_Click shows it for the saturation tab.
    m_labelScroll->hide();

    m_area = new QWidget(this);
    m_area->setObjectName(QStringLiteral("area"));
    FormTable::place(m_area, 0, kTabHeight, kWidth, kAreaHeight);

    // The result views, one over the other.
    m_grille = new QTableView(m_area);
    m_grille->setObjectName(QStringLiteral("Grille0"));
    bindGridView(m_grille, &m_lines.Grille());
    FormTable::place(m_grille, 0, 0, kWidth, kAreaHeight);
    m_grille->hide();

    m_graph1 = new GraphView(m_lines.Graph1(), m_area);
    m_graph1->setObjectName(QStringLiteral("Graph1"));
    // Graph1 starts 360 twips down, under its title strip picTitre.
    FormTable::place(m_graph1, 0, 360, kWidth, kAreaHeight - 360);
    m_picTitre = new QWidget(m_area);
    m_picTitre->setObjectName(QStringLiteral("picTitre"));
    m_picTitre->setAutoFillBackground(true);
    FormTable::place(m_picTitre, 0, 0, kWidth, 360);
    m_lblTitre = new QLabel(m_picTitre);
    m_lblTitre->setObjectName(QStringLiteral("lblTitre"));
    m_lblTitre->setAlignment(Qt::AlignCenter);
    FormTable::place(m_lblTitre, 0, 0, kWidth, 360);

    m_graph2 = new GraphView(m_lines.Graph2(), m_area);
    m_graph2->setObjectName(QStringLiteral("Graph2"));
    // Graph2 is also 330 twips shorter, leaving the bottom strip to HScroll1.
    FormTable::place(m_graph2, 0, 360, kWidth, kAreaHeight - 360 - 330);
    m_picTitre2 = new QWidget(m_area);
    m_picTitre2->setObjectName(QStringLiteral("picTitre2"));
    m_picTitre2->setAutoFillBackground(true);
    FormTable::place(m_picTitre2, 0, 0, kWidth, 360);
    m_lblTitre2 = new QLabel(m_picTitre2);
    m_lblTitre2->setObjectName(QStringLiteral("lblTitre2"));
    m_lblTitre2->setAlignment(Qt::AlignCenter);
    FormTable::place(m_lblTitre2, 0, 0, kWidth, 360);
    m_hscroll = new QScrollBar(Qt::Horizontal, m_area);
    m_hscroll->setObjectName(QStringLiteral("HScroll1"));
    // Values count half hours: value / 2 is the hour and an odd value adds 30 minutes, so 24 is
    // 12:00, 25 is 12:30 and 46 is 23:00. A page step of 2 is one hour.
    m_hscroll->setRange(0, 46);
    m_hscroll->setPageStep(2);
    m_hscroll->setValue(24);
    // A drag shows its hour in LabelScroll; the chart follows when it ends.
    m_hscroll->setTracking(false);
    m_hscroll->setFocusPolicy(Qt::StrongFocus);
    FormTable::place(m_hscroll, 0, kAreaHeight - 330, kWidth, 330);

    m_cadreSat = panelWidget(m_area, "cadre_sat");
    FormTable::build(m_cadreSat, kSatControls);
    m_listSat = m_cadreSat->findChild<QListWidget*>(QStringLiteral("List_Sat"));
    // Saturation periods fill one column top to bottom and then wrap into the next, laid out again
    // whenever the list resizes.
    m_listSat->setFlow(QListView::TopToBottom);
    m_listSat->setWrapping(true);
    m_listSat->setResizeMode(QListView::Adjust);
    findArray(m_cadreSat, "Label3_", m_label3);

    // The statistics panel, with its 32 line boxes in eight rows of four.
    m_ui.cadre_statis = panelWidget(m_area, "cadre_statis");
    FormTable::build(m_ui.cadre_statis, kStatisControls, [this](const TextRef& ref) { return uiText(ref); });
    // All 32 names are pushed before any pointer is taken, so the vector never grows while
    // ControlSpec entries hold constData pointers into it. It must outlive the FormTable::build
    // call below.
    std::vector<QByteArray> boxNames;
    std::vector<ControlSpec> boxes;
    for (int i = 0; i < 32; ++i)
        boxNames.push_back("S_voie" + QByteArray::number(i));
    for (int i = 0; i < 32; ++i) {
        static const char* const captions[] = {"01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11",
                                               "12", "13", "14", "15", "16", "17", "18", "19", "20", "21", "22",
                                               "23", "24", "25", "26", "27", "28", "29", "30", "31", "32"};
        // Column i / 8, row i % 8: box 10 (i = 9) lands in column 1 at x 1150 and in row 1 at y
        // 600, inside SSFrame4.
        boxes.push_back({boxNames[std::size_t(i)].constData(), ControlKind::CheckBox, 150 + (i / 8) * 1000,
                         270 + (i % 8) * 330, 900, 255, {}, captions[i], "SSFrame4"});
    }
    FormTable::build(m_ui.cadre_statis, boxes);
    findArray(m_ui.cadre_statis, "S_voie", m_sVoie);
    findArray(m_ui.cadre_statis, "option_jour", m_ui.option_jour);
    findArray(m_ui.cadre_statis, "option_heure", m_ui.option_heure);
    findArray(m_ui.cadre_statis, "Option_periode", m_optionPeriode);
    findArray(m_ui.cadre_statis, "Lheure", m_lheure);
    m_ssFrame1 = m_ui.cadre_statis->findChild<QGroupBox*>(QStringLiteral("SSFrame1"));
    m_ssFrame4 = m_ui.cadre_statis->findChild<QGroupBox*>(QStringLiteral("SSFrame4"));
    // SpinButton1_0 and SpinButton1_1 sit to the right of the hour labels Lheure0 (x 300) and
    // Lheure1 (x 1650) in SSFrame1.
    for (int i = 0; i < 2; ++i) {
        m_spin[std::size_t(i)] = new ViewerKit::SpinButton(m_ssFrame1);
        m_spin[std::size_t(i)]->setObjectName(QStringLiteral("SpinButton1_%1").arg(i));
        FormTable::place(m_spin[std::size_t(i)], i == 0 ? 1200 : 2550, 900, 300, 480);
    }
    m_ui.Choix_Jour = m_ui.cadre_statis->findChild<QListWidget*>(QStringLiteral("Choix_Jour"));
    m_boutonDel = m_ui.cadre_statis->findChild<QPushButton*>(QStringLiteral("Bouton_del"));

    m_ui.Cadre_Options = panelWidget(m_area, "Cadre_Options");
    FormTable::build(m_ui.Cadre_Options, kOptionControls, [this](const TextRef& ref) { return uiText(ref); });
    findArray(m_ui.Cadre_Options, "Option_couleur", m_optionCouleur);
    findArray(m_ui.Cadre_Options, "Option_graph", m_optionGraph);
    findArray(m_ui.Cadre_Options, "Opt_line", m_optLine);
    findArray(m_ui.Cadre_Options, "stat", m_stat);
    m_ssFrame5 = m_ui.Cadre_Options->findChild<QGroupBox*>(QStringLiteral("SSFrame5"));

    m_ui.StatusBar1 = new KeyedStatusBar(this);
    m_ui.StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    // The panels are added in kPanels order, so kDatePanel, kLinesPanel and kOptionPanel number
    // the intended entries.
    for (const auto& panel : kPanels)
        m_ui.StatusBar1->addPanel(QLatin1String(panel.key), panel.width);
    m_ui.StatusBar1->setPanelText(1, QStringLiteral("Statistiques"));
    m_ui.StatusBar1->setPanelText(2, QStringLiteral("Option"));

    // The print and help pictures over the print and help panels.
    m_ui.picCache = new QWidget(this);
    m_ui.picCache->setObjectName(QStringLiteral("picCache"));
    m_picPrint = new QLabel(m_ui.picCache);
    m_picPrint->setObjectName(QStringLiteral("picPrint"));
    static_cast<QLabel*>(m_picPrint)->setPixmap(style()->standardIcon(QStyle::SP_DialogSaveButton).pixmap(16, 16));
    m_picAide = new QLabel(m_ui.picCache);
    m_picAide->setObjectName(QStringLiteral("picAide"));
    static_cast<QLabel*>(m_picAide)->setPixmap(style()->standardIcon(QStyle::SP_DialogHelpButton).pixmap(16, 16));
    FormTable::place(m_picPrint, 60, 60, 300, 270);
    FormTable::place(m_picAide, 480, 60, 300, 270);

    // The state at creation.
    m_ui.option_jour[0]->setChecked(true);
    m_ui.option_heure[1]->setChecked(true);
    m_optionCouleur[0]->setChecked(true);
    m_optionGraph[2]->setChecked(true);
    m_optLine[1]->setChecked(true);
    boutons(1)->hide();
    boutons(2)->hide();
    m_boutonDel->setEnabled(false);
    m_ui.cadre_statis->hide();
    m_ui.Cadre_Options->hide();
    m_cadreSat->hide();
    m_ssFrame5->hide();
    m_graph2->hide();
    m_picTitre2->hide();
    m_hscroll->hide();
    // LabelScroll was created before the area, so it is raised to stay above it.
    m_labelScroll->raise();
}

void FTauxVoie::bindControls()
{
    ViewerKit::DayChoiceWidgets dayWidgets;
    findArray(m_ui.cadre_statis, "option_jour", dayWidgets.option_jour);
    dayWidgets.frames = {m_ui.cadre_statis->findChild<QWidget*>(QStringLiteral("cadre_horaire")),
                         m_ui.cadre_statis->findChild<QWidget*>(QStringLiteral("cadre_hebdo")),
                         m_ui.cadre_statis->findChild<QWidget*>(QStringLiteral("cadre_mensuel"))};
    dayWidgets.liste_jour = m_ui.cadre_statis->findChild<QComboBox*>(QStringLiteral("liste_jour"));
    findArray(m_ui.cadre_statis, "list_mensuel", dayWidgets.list_mensuel);
    dayWidgets.list_mois = m_ui.cadre_statis->findChild<QComboBox*>(QStringLiteral("list_mois"));
    dayWidgets.Choix_Jour = m_ui.Choix_Jour;
    dayWidgets.removeButton = m_boutonDel;
    m_ui.dayControls = std::make_unique<ViewerKit::DayChoiceControls>(dayWidgets, m_ui.StatusBar1, kDatePanel,
                                                               m_lines.DayIndex());
    m_ui.dayControls->setDayListWritesStatus(false);
    // Any view other than the single day forces hour slots (option_heure1) and switches the axis
    // title to the days title.
    m_ui.dayControls->setViewChosenHook([this](int mode) {
        if (mode != ViewerKit::DayView)
            m_ui.option_heure[1]->setChecked(true);
        m_axisTitle = mode == ViewerKit::DayView ? m_program.HoursTitle : m_program.DaysTitle;
    });
    // The removal button is this window's own; a double-click keeps the kit's.
    QObject::disconnect(m_boutonDel, &QAbstractButton::clicked, m_ui.dayControls.get(), nullptr);
    connect(m_boutonDel, &QAbstractButton::clicked, this, [this] { Bouton_del_Click(); });

    ViewerKit::HourRangeWidgets hourWidgets;
    hourWidgets.Option_periode = {m_optionPeriode[0], m_optionPeriode[1]};
    hourWidgets.Lheure = m_lheure;
    hourWidgets.SpinButton1 = m_spin;
    // The hour range choice is saved under this window's section, and its labels are shown in
    // 24-hour form.
    m_ui.hourControls = std::make_unique<ViewerKit::HourRangeControls>(hourWidgets, section,
                                                              [](const QString& t) { return FormatHourLabel24(t); });

    ViewerKit::bindTabClick(m_ui.TabStrip1, [this] { TabStrip1_Click(); });
    connect(m_ui.StatusBar1, &KeyedStatusBar::panelClicked, this, [this](const QString& key) { StatusBar1_PanelClick(key); });
    for (int i = 0; i < 32; ++i)
        connect(m_sVoie[std::size_t(i)], &QAbstractButton::clicked, this, [this, i] { S_voie_Click(i); });
    // Only boutons0, 1, 2 and 5 exist: Apply, OK and Cancel in the statistics panel, and OK in the
    // options panel.
    for (int i : {0, 1, 2, 5})
        connect(boutons(i), &QAbstractButton::clicked, this, [this, i] { boutons_Click(i); });
    connect(m_hscroll, &QScrollBar::valueChanged, this, [this] { HScroll1_Change(); });
    connect(m_hscroll, &QScrollBar::sliderMoved, this, [this](int v) { HScroll1_Scroll(v); });
    // The filter only watches for focus; eventFilter handles it.
    m_hscroll->installEventFilter(this);
    for (int i = 0; i < 5; ++i)
        connect(m_optionGraph[std::size_t(i)], &QAbstractButton::clicked, this, [this, i] { Option_graph_Click(i); });
    for (int i = 0; i < 3; ++i)
        connect(m_optionCouleur[std::size_t(i)], &QAbstractButton::clicked, this, [this, i] { Option_couleur_Click(i); });
    for (int i = 0; i < 4; ++i)
        connect(m_optLine[std::size_t(i)], &QAbstractButton::clicked, this, [this, i] { Opt_line_Click(i); });
    for (int i = 0; i < 3; ++i)
        connect(m_stat[std::size_t(i)], &QAbstractButton::clicked, this, [this, i] { stat_Click(i); });

    // The tool tips given here are empty, and setTexts fills them in. The help file name is read
    // at each click.
    ViewerKit::bindPictures(
        m_picPrint, m_picAide, [this] { Impression(); }, [this] { return m_program.helpFile; }, kHelpContext,
        QString(), QString());
}

QPushButton* FTauxVoie::boutons(int i) const
{
    // Looked up by name on each call; gives null for a number with no such button.
    return findChild<QPushButton*>(QStringLiteral("boutons%1").arg(i));
}

void FTauxVoie::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The status bar takes the bottom kStatusHeight of the window, at full width.
    const int statusTop = height() - Twips::toPixels(kStatusHeight);
    m_ui.StatusBar1->setGeometry(0, statusTop, width(), Twips::toPixels(kStatusHeight));
    // The strip starts where panel 3 (Print) begins: the sum of the widths of whichever of panels
    // 1 and 2 are visible, which is 3000 twips with both shown at their kPanels widths.
    int printLeft = 0;
    for (int panel = 1; panel < 3; ++panel)
        printLeft += m_ui.StatusBar1->isPanelVisible(panel) ? m_ui.StatusBar1->panelWidth(panel) : 0;
    // The strip is placed 1000 twips wide, and resizePicCache may then widen it. Raising it keeps
    // it over the status bar.
    m_ui.picCache->setGeometry(Twips::toPixels(printLeft), statusTop, Twips::toPixels(1000), Twips::toPixels(kStatusHeight));
    ViewerKit::resizePicCache(m_ui.picCache, *m_ui.StatusBar1);
    m_ui.picCache->raise();
}

// ---- load ------------------------------------------------------------------

QString FTauxVoie::uiText(const TextRef& ref) const
{
    // Looks a text up by section and key through m_program.text.
    return m_program.text(QString::fromUtf8(ref.section), QString::fromUtf8(ref.key));
}

// Replaces the design captions with the program's texts. Panels 1 and 2 use their caption as their
// tool tip too. The print and help tool tips go on both the panels and the pictures lying over
// them, since either one can be under the mouse.
void FTauxVoie::setTexts()
{
    setWindowTitle(uiText(ihmText("Fstatvoie", "Form")));
    const TextRef tabs[] = {ihmText("Fstatvoie", "L8"), ihmText("Stat", "B0"), ihmText("Stat", "T43"),
                            ihmText("Fstatvoie", "L9"), ihmText("Fstatvoie", "L10")};
    for (int i = 0; i < 5; ++i)
        m_ui.TabStrip1->setTabText(i, uiText(tabs[i]));
    for (int panel : {1, 2}) {
        const QString caption = panel == 1 ? uiText(ihmText("Stat", "B0")) : uiText(ihmText("Stat", "T43"));
        m_ui.StatusBar1->setPanelText(panel, caption);
        m_ui.StatusBar1->setPanelToolTip(panel, caption);
    }
    m_ui.StatusBar1->setPanelToolTip(3, uiText(ihmText("Stat", "B2")));
    m_picPrint->setToolTip(uiText(ihmText("Stat", "B2")));
    m_ui.StatusBar1->setPanelToolTip(4, uiText(ihmText("Bouton", "Aide")));
    m_picAide->setToolTip(uiText(ihmText("Bouton", "Aide")));
    // The prefix of the lines panel, which the first and last chosen lines follow.
    m_linesLabel = uiText(ihmText("Fstatvoie", "L4"));

    // Buttons take the caption as their text, labels as their text and group boxes as their title;
    // a missing name or any other kind of widget is passed over.
    auto setCaption = [this](const char* name, const QString& caption) {
        QWidget* w = findChild<QWidget*>(QLatin1String(name));
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            b->setText(caption);
        else if (auto* l = qobject_cast<QLabel*>(w))
            l->setText(caption);
        else if (auto* g = qobject_cast<QGroupBox*>(w))
            g->setTitle(caption);
    };
    const struct {
        const char* control;
        TextRef text;
    } captions[] = {
        {"Opt_line0", ihmText("FtauxAgt", "L6")},
        {"Opt_line1", ihmText("FtauxAgt", "L8")},
        {"Opt_line2", ihmText("FtauxAgt", "L7")},
        {"Opt_line3", ihmText("FtauxAgt", "L9")},
        {"SSFrame6", ihmText("FtauxAgt", "L5")},
        {"Option_couleur0", ihmText("Stat", "L8")},
        {"Option_couleur1", ihmText("Stat", "L9")},
        {"Option_couleur2", ihmText("Stat", "L10")},
        {"Option_graph0", ihmText("Stat", "L11")},
        {"Option_graph1", ihmText("Stat", "L12")},
        {"Option_graph2", ihmText("Stat", "L13")},
        {"Option_graph3", ihmText("Stat", "L14")},
        {"Option_graph4", ihmText("Fstatvoie", "L0")},
        {"SSFrame4", ihmText("Fstatvoie", "L5")},
        {"Label1_0", ihmText("Fstatvoie", "L5")},
        {"stat0", ihmText("Fstatvoie", "L1")},
        {"stat1", ihmText("Fstatvoie", "L2")},
        {"stat2", ihmText("Fstatvoie", "L3")},
        {"Label1_2", ihmText("Commun", "De")},
        {"Label1_3", ihmText("Commun", "A")},
        {"Label1_4", ihmText("Commun", "Mois")},
        {"cadre0", ihmText("Stat", "B0")},
        {"SSFrame5", ihmText("Stat", "B0")},
        {"Cadre_stat1", ihmText("Stat", "L2")},
        {"option_heure0", ihmText("Stat", "L3")},
        {"option_heure1", ihmText("Stat", "L4")},
        {"SSFrame1", ihmText("Commun", "Hor")},
        {"Option_periode0", ihmText("Stat", "L6")},
        {"Option_periode1", ihmText("Stat", "L7")},
        {"option_jour0", ihmText("Stat", "L20")},
        {"option_jour1", ihmText("Stat", "L5")},
        {"option_jour2", ihmText("Stat", "L22")},
        {"boutons0", ihmText("Bouton", "Appliquer")},
        {"boutons1", ihmText("Bouton", "OK")},
        {"boutons2", ihmText("Bouton", "Annuler")},
        {"boutons5", ihmText("Bouton", "OK")},
        {"Bouton_del", ihmText("Bouton", "Supprimer")},
    };
    for (const auto& c : captions)
        setCaption(c.control, uiText(c.text));
}

// Fills m_combo1 with the sample days and points m_lines at m_sampleFolder. In server mode the
// days come from the remote voie/ folder, listed through a scratch combo box, kept to dated items
// and sorted. Locally the trace folder must exist and hold *.ech files; otherwise a message is
// shown, the program is ended and false stops Form_Load.
bool FTauxVoie::listDays()
{
    QStringList days;
    StatTransfer& transfer = m_program.transfer;
    if (m_program.serverMode()) {
        QString trace;
        if (!ViewerSide::makeServerWorkFolders(transfer, m_program.tempFolder, {QStringLiteral("voie")}, trace))
            return false;
        const QString work = QFileInfo(trace).path();
        // m_program.tempFolder is replaced by the folder the trace path lies in, and the samples
        // are read from its trace/voie.
        m_program.tempFolder = work;
        QComboBox combo;
        transfer.ListFolder(QStringLiteral("voie/"), QStringLiteral(".ech"), ListControl(&combo), true);
        KeepDateItems(ListControl(&combo));
        for (int i = 0; i < combo.count(); ++i)
            days.append(combo.itemText(i));
        days.sort();
        m_sampleFolder = work + QStringLiteral("/trace/voie");
    } else {
        const QString folder =
            QDir::toNativeSeparators(ViewerSide::localTraceFolder(m_program.dataFolder, QStringLiteral("voie")));
        if (!QFileInfo(folder).isDir()) {
            MsgBox(QStringLiteral("No directory label exists ( ") + folder + QStringLiteral(" )"), Msg::vbExclamation,
                   QStringLiteral("NO DIRECTORY"));
            transfer.EndProgram();
            return false;
        }
        m_sampleFolder = folder;
        // CaseSensitive makes the pattern match only lower-case .ech names.
        if (QDir(folder).entryList({QStringLiteral("*.ech*")}, QDir::Files | QDir::CaseSensitive).isEmpty()) {
            MsgBox(uiText(ihmText("Stat", "fichier")), Msg::vbExclamation, folder + QStringLiteral("/*.ech"));
            transfer.EndProgram();
            return false;
        }
        days = ViewerKit::listLocalDays(folder, QStringLiteral("*.ech*"), QStringLiteral(".ech"));
    }
    m_combo1 = days;
    m_lines.setSource({m_sampleFolder, m_program.serverMode(), &transfer});
    return true;
}

void FTauxVoie::restoreLines()
{
    m_listVoie.clear();
    bool any = false;
    for (int n = 1; n <= 32; ++n) {
        const QString value = SettingsStore::GetSetting(ViewerKit::statisticsSettings, section,
                                                        QStringLiteral("Voie%1").arg(n), QStringLiteral("0"));
        // Only a text beginning with the number 1 ticks the box, as saveChoices writes it; "0" and
        // "2" don't.
        const bool ticked = ViewerKit::wholeNumber(value) == 1;
        any = any || ticked;
        ViewerKit::setCheckedFromCode(m_sVoie[std::size_t(n - 1)], ticked, [this, n] { S_voie_Click(n - 1); });
    }
    if (!any)
        for (int i = 0; i < 4; ++i)
            ViewerKit::setCheckedFromCode(m_sVoie[std::size_t(i)], true, [this, i] { S_voie_Click(i); });
}

// Restores the colour, chart and grid-line options through their click handlers, then the three
// overlay boxes the same way restoreLines does the lines.
void FTauxVoie::restoreChartOptions()
{
    auto group = [](const auto& buttons) {
        return QList<QAbstractButton*>(buttons.begin(), buttons.end());
    };
    ViewerKit::readOptionGroup(section, QStringLiteral("couleur"), group(m_optionCouleur),
                               [this](int i) { Option_couleur_Click(i); }, -1);
    ViewerKit::readOptionGroup(section, QStringLiteral("graph"), group(m_optionGraph),
                               [this](int i) { Option_graph_Click(i); }, -1);
    ViewerKit::readOptionGroup(section, QStringLiteral("line"), group(m_optLine), [this](int i) { Opt_line_Click(i); },
                               -1);
    for (int i = 0; i < 3; ++i) {
        const QString value = SettingsStore::GetSetting(ViewerKit::statisticsSettings, section,
                                                        QStringLiteral("stat%1").arg(i), QStringLiteral("0"));
        ViewerKit::setCheckedFromCode(m_stat[std::size_t(i)], ViewerKit::wholeNumber(value) == 1,
                                      [this, i] { stat_Click(i); });
    }
}

// Returns false, with nothing drawn, when listDays fails. Order matters here: the connection and
// remote folder come before the day listing, the day lists before option_jour_Click fills
// Choix_Jour, the lines before their status, and syncSelection before each computation of m_lines.
bool FTauxVoie::Form_Load()
{
    const WaitCursor pointer;
    TakeProgramIcon(this);
    // The date and lines panels share the help panel's width; help stays on its picture.
    ViewerKit::shareHelpPanel(*m_ui.StatusBar1, kDatePanel, kLinesPanel);
    setTexts();
    const QString image = GetAppDataFolder() + QStringLiteral("Q.R.N/image.wmf");
    m_lines.Graph1().setImageFile(image);
    m_lines.Graph2().setImageFile(image);

    m_program.transfer.EnsureConnection(true);
    m_program.transfer.LoadRemoteFolder(QStringLiteral("voie/"));
    if (!listDays())
        return false;

    // The day lists; each list then takes its newest day, as from code.
    m_ui.dayControls->setLists(ViewerKit::buildDayLists(m_combo1, m_lines.DayIndex(), Regional::current().locale));

    restoreLines();
    m_ui.StatusBar1->setPanelText(kLinesPanel, m_linesLabel + m_listVoie.value(0) + QStringLiteral(" - ")
                                               + m_listVoie.value(m_listVoie.size() - 1));

    // The day option is chosen at creation: its click runs here.
    m_ui.option_jour[0]->setChecked(true);
    option_jour_Click(0);

    // Periode_24H and ParHeure both default to "1", meaning the whole day and one-hour slots
    // unless saved otherwise.
    const bool wholeDay = ViewerKit::wholeNumber(SettingsStore::GetSetting(
                              ViewerKit::statisticsSettings, section, QStringLiteral("Periode_24H"), QStringLiteral("1")))
                          == 1;
    m_optionPeriode[wholeDay ? 0 : 1]->setChecked(true);
    // The hour controls' click is run directly, since checking a button from code does not emit
    // clicked.
    m_ui.hourControls->Option_periode_Click(wholeDay ? 0 : 1);
    const bool byHour = ViewerKit::wholeNumber(SettingsStore::GetSetting(
                            ViewerKit::statisticsSettings, section, QStringLiteral("ParHeure"), QStringLiteral("1")))
                        == 1;
    // Only the button changes here; syncSelection reads the choice from it.
    m_ui.option_heure[byHour ? 1 : 0]->setChecked(true);

    // This first sync lets the day computation below read the restored days, lines and hours.
    syncSelection();
    m_lines.InitLineColumns();
    m_lines.FillSlotRows();
    m_lines.ClearOccupationSums();
    m_lines.LoadOccupationSums(0);
    m_lines.FindSaturationPeriods();
    m_lines.FillDayOccupationGrid();

    m_lines.Graph1().setChartType(Graph::FlatBars);
    m_lines.Graph2().setChartType(Graph::FlatBars);
    // 3 takes the bar branch of drawOccupationByChoice until a restored chart option changes it.
    m_chartChoice = 3;
    restoreChartOptions();
    // The sum of the overlay bits of the ticked boxes. stat_Click then adds or removes one bit per
    // toggle, so this starting value must match the boxes.
    m_statOverlays = (m_stat[0]->isChecked() ? Graph::MeanLine : 0) + (m_stat[1]->isChecked() ? Graph::MinMaxLines : 0)
                     + (m_stat[2]->isChecked() ? Graph::LinearApproximation : 0);

    // Synced again because restoring the chart options may have changed m_chartChoice.
    syncSelection();
    m_lines.DrawDayOccupationChart();
    showResults();
    return true;
}

void FTauxVoie::showLoaded()
{
    show();
    m_graph1->show();
    m_graph1->raise();
    m_picTitre->show();
    m_picTitre->raise();
}

// ---- computation glue ------------------------------------------------------

void FTauxVoie::syncSelection()
{
    // m_lines computes from this selection, and every draw calls this method first.
    LinesSelection& s = m_lines.selection();
    // A load computes the days, lines and hours chosen when it started: its
    // fetches let events run, and what is chosen meanwhile waits for the
    // next Apply. The chart's own choices are taken at once.
    if (!m_closeGuard.loading()) {
        s.Choix_Jour = m_ui.dayControls->chosenDays();
        s.List_voie = m_listVoie;
        for (int k = 0; k < 32; ++k)
            s.S_voie[std::size_t(k)] = m_sVoie[std::size_t(k)]->isChecked();
        s.HourMin = m_ui.hourControls->hours().HourMin;
        s.HourMax = m_ui.hourControls->hours().HourMax;
        // A ticked option_heure0 means half-hour slots.
        s.halfHourSlots = m_ui.option_heure[0]->isChecked();
        s.dayMode = m_ui.dayControls->choice().mode;
        s.AxisTitle = m_axisTitle;
    }
    s.ChartChoice = m_chartChoice;
    s.HScroll1 = m_hscroll->value();
    s.caption = windowTitle();
    s.hourFrameCaption = m_ssFrame1->title();
    s.linesFrameCaption = m_ssFrame4->title();
}

// Copies the computed titles, saturation periods and their two captions from m_lines into the
// views; it computes nothing itself.
void FTauxVoie::showResults()
{
    m_lblTitre->setText(m_lines.lblTitre());
    m_lblTitre2->setText(m_lines.lblTitre2());
    m_listSat->clear();
    m_listSat->addItems(m_lines.List_Sat());
    m_label3[0]->setText(m_lines.Label3(0));
    m_label3[1]->setText(m_lines.Label3(1));
}

void FTauxVoie::drawSaturationChart()
{
    syncSelection();
    m_lines.DrawSaturationChart();
    m_labelScroll->setText(m_lines.LabelScroll());
    m_lblTitre2->setText(m_lines.lblTitre2());
    // Graph2, its title strip and HScroll1 are brought over whatever panel covers the area.
    for (QWidget* w : {static_cast<QWidget*>(m_graph2), m_picTitre2, static_cast<QWidget*>(m_hscroll)}) {
        w->show();
        w->raise();
    }
}

bool FTauxVoie::oneDayMode() const
{
    return m_ui.option_jour[0]->isChecked();
}

// m_chartChoice 0 or 1 draws the calls-per-line pie whatever oneDay is. 4 draws a curve, and 2 or
// 3 draws bars, each for one day or for a period.
void FTauxVoie::drawOccupationByChoice(bool oneDay)
{
    syncSelection();
    if (m_chartChoice <= 1)
        m_lines.DrawCallsPerLinePie();
    else if (m_chartChoice == 4)
        oneDay ? m_lines.DrawDayOccupationCurve() : m_lines.DrawPeriodOccupationCurve();
    else
        oneDay ? m_lines.DrawDayOccupationChart() : m_lines.DrawPeriodOccupationChart();
    m_lblTitre->setText(m_lines.lblTitre());
}

void FTauxVoie::redrawCharts()
{
    m_lines.Graph1().draw();
    // Graph2 is drawn only while the saturation view is up (m_displayMode 1).
    if (m_displayMode == 1)
        m_lines.Graph2().draw();
}

QString FTauxVoie::selectedTabKey() const
{
    return ViewerKit::selectedTabKey(m_ui.TabStrip1);
}

void FTauxVoie::selectTabFromCode(int index)
{
    // A tab chosen from code runs the strip's click only when it changes.
    m_ui.TabStrip1->setCurrentIndex(index);
}

void FTauxVoie::showLinesStatus()
{
    const int n = int(m_listVoie.size());
    QString status = m_linesLabel;
    if (n >= 2)
        status += m_listVoie.first() + QStringLiteral(" - ") + m_listVoie.last();
    else if (n == 1)
        status += m_listVoie.first();
    m_ui.StatusBar1->setPanelText(kLinesPanel, status);
}

// ---- navigation -------------------------------------------------------------

void FTauxVoie::TabStrip1_Click()
{
    // The Option panel is enabled on every tab and disabled again only for the period list.
    m_ui.StatusBar1->setPanelEnabled(kOptionPanel, true);
    const QString key = selectedTabKey();
    if (key == QLatin1String("Graphique")) {
        m_displayMode = 0;
        m_graph1->show();
        m_graph1->raise();
        m_picTitre->show();
        m_picTitre->raise();
        m_labelScroll->hide();
    } else if (key == QLatin1String("Statistiques")) {
        // The statistics and options tabs lay a panel over the area without changing
        // m_displayMode, so redraws still follow the view underneath.
        m_labelScroll->hide();
        m_ui.cadre_statis->show();
        m_ui.cadre_statis->raise();
    } else if (key == QLatin1String("Options")) {
        m_labelScroll->hide();
        m_ui.cadre_statis->hide();
        m_ui.Cadre_Options->show();
        m_ui.Cadre_Options->raise();
        pieRule();
    } else if (key == QLatin1String("sature")) {
        // The saturation chart needs the one-day view; otherwise a message is shown and the
        // Graphique tab is chosen instead.
        if (oneDayMode()) {
            m_displayMode = 1;
            drawSaturationChart();
            m_labelScroll->show();
        } else {
            MsgBox(uiText(ihmText("Fstatvoie", "M2")), Msg::vbInformation, windowTitle());
            m_displayMode = 0;
            selectTabFromCode(kTabGraphique);
        }
    } else if (key == QLatin1String("Periode")) {
        m_displayMode = 2;
        m_cadreSat->show();
        m_cadreSat->raise();
        m_labelScroll->hide();
        m_ui.StatusBar1->setPanelEnabled(kOptionPanel, false);
    }
}

void FTauxVoie::pieRule()
{
    // Pies need at least two lines and no saturation view. When pies are barred and one is
    // current, the 2D histogram (index 2) is chosen through its click, which redraws the chart.
    if (m_displayMode == 1 || m_listVoie.size() < 2) {
        m_optionGraph[0]->setEnabled(false);
        m_optionGraph[1]->setEnabled(false);
        if (m_chartChoice <= 1)
            ViewerKit::selectFromCode(m_optionGraph[2], [this] { Option_graph_Click(2); });
    } else {
        m_optionGraph[0]->setEnabled(true);
        m_optionGraph[1]->setEnabled(true);
    }
}

void FTauxVoie::StatusBar1_PanelClick(const QString& key)
{
    // LabelScroll is shown first and hidden again only for the statistics and options panels, so a
    // click on Print, Aide, the date panel or the lines panel leaves it shown.
    m_labelScroll->show();
    if (key == QLatin1String("Statistique")) {
        m_labelScroll->hide();
        m_ui.cadre_statis->show();
        m_ui.cadre_statis->raise();
    } else if (key == QLatin1String("Option")) {
        m_labelScroll->hide();
        m_ui.cadre_statis->hide();
        m_ui.Cadre_Options->show();
        m_ui.Cadre_Options->raise();
        pieRule();
    } else if (key == QLatin1String("Print")) {
        Impression();
    } else if (key == QLatin1String("Aide")) {
        ViewerKit::openHelp(m_program.helpFile, kHelpContext);
    }
}

// ---- day and line choice ---------------------------------------------------

void FTauxVoie::option_jour_Click(int index)
{
    // The kit shows the frame, refills Choix_Jour and the date panel; its
    // hook takes hour slots for a period or a month and the axis title.
    m_ui.dayControls->option_jour_Click(index);
}

void FTauxVoie::Bouton_del_Click()
{
    // The current day is removed only while more than one day would remain, so this button never
    // empties Choix_Jour.
    if (m_ui.Choix_Jour->count() > 1 && m_ui.Choix_Jour->currentRow() >= 0)
        delete m_ui.Choix_Jour->takeItem(m_ui.Choix_Jour->currentRow());
    m_boutonDel->setEnabled(false);
    auto dayPart = [](QString label) {
        CutAtDelimiter(label, QStringLiteral(" "), CutMode::KeepWhenMissing);
        return label;
    };
    const QString first = m_ui.Choix_Jour->count() ? m_ui.Choix_Jour->item(0)->text() : QString();
    const QString last = m_ui.Choix_Jour->count() ? m_ui.Choix_Jour->item(m_ui.Choix_Jour->count() - 1)->text() : QString();
    // The date panel shows the first and last remaining days, each cut at its first blank.
    m_ui.StatusBar1->setPanelText(kDatePanel, dayPart(first) + QStringLiteral(" - ") + dayPart(last));
}

void FTauxVoie::S_voie_Click(int index)
{
    QCheckBox* box = m_sVoie[std::size_t(index)];
    if (box->isChecked()) {
        // List_voie is sorted: two-digit numbers sort in line order.
        const QString line = TwoDigits(index + 1);
        auto at = std::lower_bound(m_listVoie.begin(), m_listVoie.end(), line);
        m_listVoie.insert(at, line);
    } else {
        // Unticking removes the box's caption, which is the same two-digit text (01 to 32) that
        // ticking inserted.
        m_listVoie.removeOne(box->text());
    }
}

// ---- computation -----------------------------------------------------------

void FTauxVoie::boutons_Click(int index)
{
    const auto someLine = [this] {
        if (m_listVoie.isEmpty())
            ViewerKit::setCheckedFromCode(m_sVoie[0], true, [this] { S_voie_Click(0); });
    };
    // 0 is Apply and 1 is OK, and both load. 2 (Cancel) and 5 (options OK) only hide their panel.
    if (index == 0 || index == 1) {
        // The load's days, lines and hours are the computation's selection
        // as it starts, which syncSelection leaves alone until the load ends.
        // An Apply or OK during a load touches neither the lines nor the chart.
        struct Chosen {
            QString day;
            bool oneDay;
            QString status;
        };
        // The first function runs before the load and returns what the load will use. loadAsChosen
        // gives false, and runs nothing, while another load is under way.
        const bool ran = ViewerKit::loadAsChosen(
            m_closeGuard, this,
            [&] {
                someLine();
                showLinesStatus();
                // A single line can't make a pie, so pies are barred and a current pie gives way
                // to the 2D histogram.
                if (m_listVoie.size() == 1) {
                    m_optionGraph[0]->setEnabled(false);
                    m_optionGraph[1]->setEnabled(false);
                    if (m_chartChoice < 2)
                        ViewerKit::selectFromCode(m_optionGraph[2], [this] { Option_graph_Click(2); });
                }
                syncSelection();
                // The day text, the one-day flag and the day status are taken now, so the load
                // shows the choice it computed even if the controls change while it runs.
                return Chosen{m_ui.cadre_statis->findChild<QComboBox*>(QStringLiteral("liste_jour"))->currentText(),
                              oneDayMode(), m_ui.dayControls->chosenStatus()};
            },
            [&](const Chosen& chosen) {
                const WaitCursor pointer;
                // One day fills slot rows from that day's sums; a period fills day rows and its
                // own grid.
                if (chosen.oneDay) {
                    m_lines.InitLineColumns();
                    m_lines.FillSlotRows();
                    m_lines.ClearOccupationSums();
                    m_lines.LoadOccupationSums(0);
                    m_lines.FillDayOccupationGrid();
                    m_ui.StatusBar1->setPanelText(kDatePanel, chosen.day);
                    drawOccupationByChoice(true);
                    if (m_displayMode == 1)
                        drawSaturationChart();
                } else {
                    m_lines.InitLineColumns();
                    m_lines.FillDayRows();
                    m_lines.FillPeriodOccupationGrid();
                    m_ui.dayControls->showLoadedStatus(chosen.status);
                    drawOccupationByChoice(false);
                    if (m_displayMode == 1) {
                        m_displayMode = 0;
                        selectTabFromCode(kTabGraphique);
                        if (m_displayMode == 1)
                            drawSaturationChart();
                    }
                }
                // OK also closes the statistics panel.
                if (index == 1)
                    m_ui.cadre_statis->hide();
                syncSelection();
                // Saturation periods are found again after either path, and then all the result
                // views are refreshed.
                m_lines.FindSaturationPeriods();
                showResults();
            });
        // A refused click leaves LabelScroll and the options panel as they are.
        if (!ran)
            return;
    } else {
        someLine();
        if (index == 2)
            m_ui.cadre_statis->hide();
        else if (index == 5)
            m_ui.Cadre_Options->hide();
    }
    // LabelScroll stays shown only on the saturation tab, and the options panel is hidden after
    // every button.
    m_labelScroll->setVisible(selectedTabKey() == QLatin1String("sature"));
    m_ui.Cadre_Options->hide();
}

// ---- saturation window -----------------------------------------------------

void FTauxVoie::HScroll1_Change()
{
    drawSaturationChart();
}

void FTauxVoie::HScroll1_Scroll(int value)
{
    // Value 15 shows 7:30 and 16 shows 8:00, in the 24-hour form FormatHourLabel24 gives.
    m_labelScroll->setText(FormatHourLabel24(QString::number(value / 2)
                                             + (value % 2 ? QStringLiteral(":30") : QStringLiteral(":00"))));
}

void FTauxVoie::HScroll1_GotFocus()
{
    if (!m_labelScroll->isVisible())
        m_labelScroll->show();
    // Focus moves on to Graph1 at once, so the scroll bar never keeps it.
    m_graph1->setFocus();
}

bool FTauxVoie::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_hscroll && event->type() == QEvent::FocusIn)
        HScroll1_GotFocus();
    // The focus event is passed on, not consumed.
    return QWidget::eventFilter(watched, event);
}

// ---- chart options ---------------------------------------------------------

void FTauxVoie::Option_couleur_Click(int index)
{
    // Both charts take the palette, and redrawCharts draws Graph2 only in the saturation view.
    m_lines.Graph1().setPalette(index);
    m_lines.Graph2().setPalette(index);
    redrawCharts();
}

void FTauxVoie::Opt_line_Click(int index)
{
    m_lines.Graph1().setGridLines(index);
    m_lines.Graph2().setGridLines(index);
    redrawCharts();
}

void FTauxVoie::stat_Click(int index)
{
    // Ticking stat0 and stat2 gives MeanLine + LinearApproximation; unticking stat0 then takes
    // MeanLine off again.
    static const int bits[] = {Graph::MeanLine, Graph::MinMaxLines, Graph::LinearApproximation};
    if (m_stat[std::size_t(index)]->isChecked())
        m_statOverlays += bits[index];
    else
        m_statOverlays -= bits[index];
    m_lines.Graph1().setStatisticsOverlays(m_statOverlays);
    m_lines.Graph2().setStatisticsOverlays(m_statOverlays);
    redrawCharts();
}

void FTauxVoie::Option_graph_Click(int index)
{
    m_chartChoice = index;
    const bool oneDay = oneDayMode();
    // Indices 0 and 1 are pies, set as chart types 1 and 2 on Graph1 only. The overlay frame
    // SSFrame5 is hidden and Graph2 keeps its type.
    if (index <= 1) {
        m_ssFrame5->hide();
        m_lines.Graph1().setChartType(index + 1);
        syncSelection();
        m_lines.DrawCallsPerLinePie();
        m_lblTitre->setText(m_lines.lblTitre());
        return;
    }
    // 2 and 3 map to chart types 3 and 4, and 4 maps to Graph::Curve, the only choice that shows
    // the overlay frame SSFrame5.
    const int type = index == 4 ? int(Graph::Curve) : index + 1;
    m_ssFrame5->setVisible(index == 4);
    m_lines.Graph1().setChartType(type);
    drawOccupationByChoice(oneDay);
    // Graph2 takes the type after Graph1 is drawn and is redrawn only in the saturation view.
    m_lines.Graph2().setChartType(type);
    if (m_displayMode == 1)
        m_lines.Graph2().draw();
}

// ---- printing and close ----------------------------------------------------

LinesPrintView FTauxVoie::printView()
{
    // A snapshot of what the printed page needs. chart is Graph2 in the saturation view and Graph1
    // otherwise, and hideOptions lets the printing code close the options panel.
    LinesPrintView v;
    v.DisplayMode = m_displayMode;
    v.caption = windowTitle();
    v.optionsTabCaption = m_ui.TabStrip1->tabText(2);
    v.LinesLabel = m_linesLabel;
    v.List_voie = m_listVoie;
    v.Choix_Jour = m_ui.dayControls->chosenDays();
    v.hourFrameCaption = m_ssFrame1->title();
    v.Lheure0 = m_lheure[0]->text();
    v.Lheure1 = m_lheure[1]->text();
    v.LabelScroll = m_labelScroll->text();
    v.labelScrollVisible = m_labelScroll->isVisibleTo(this);
    v.periodOptionCaption = m_ui.option_jour[1]->text();
    v.List_Sat = m_lines.List_Sat();
    v.Label3_0 = m_lines.Label3(0);
    v.Label3_1 = m_lines.Label3(1);
    v.chart = m_displayMode == 1 ? &m_lines.Graph2() : &m_lines.Graph1();
    v.hideOptions = [this] { m_ui.Cadre_Options->hide(); };
    return v;
}

void FTauxVoie::Impression()
{
    PrintLinesView(printView());
}

// Lines are saved as "1" or "0", which restoreLines reads back with wholeNumber.
void FTauxVoie::saveChoices()
{
    auto save = [](const QString& key, const QString& value) {
        SettingsStore::SaveSetting(ViewerKit::statisticsSettings, section, key, value);
    };
    const ViewerKit::HourRangeChoice& hours = m_ui.hourControls->hours();
    ViewerKit::saveHourChoices(section, m_ui.hourControls->wholeDay(), hours.HourMin, hours.HourMax,
                               m_ui.option_heure[1]->isChecked());
    for (int n = 1; n <= 32; ++n)
        save(QStringLiteral("Voie%1").arg(n), m_sVoie[std::size_t(n - 1)]->isChecked() ? QStringLiteral("1")
                                                                                       : QStringLiteral("0"));
    auto group = [](const auto& buttons) {
        return QList<QAbstractButton*>(buttons.begin(), buttons.end());
    };
    ViewerKit::saveOptionGroup(section, QStringLiteral("couleur"), group(m_optionCouleur));
    ViewerKit::saveOptionGroup(section, QStringLiteral("graph"), group(m_optionGraph));
    ViewerKit::saveOptionGroup(section, QStringLiteral("line"), group(m_optLine));
    ViewerKit::saveCheckGroup(section, QStringLiteral("stat"), QList<QCheckBox*>(m_stat.begin(), m_stat.end()));
}

// Closing goes through m_closeGuard, which is handed saveChoices and the hiding of the icon
// window.
void FTauxVoie::closeEvent(QCloseEvent* event)
{
    // The icon window is the program's to the end: it goes with the program.
    m_closeGuard.close(event, this, nullptr, m_program.windowTag, ViewerSide::WaitTurn::NoPause, [this] { saveChoices(); },
                       [] { frmIcon32()->hide(); });
}
