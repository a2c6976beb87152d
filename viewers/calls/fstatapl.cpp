#include "viewers/calls/fstatapl.h"

#include "viewers/calls/callsprint.h"
#include "viewers/calls/callswindowroutines.h"

#include "viewers/common/viewerside.h"
#include "viewers/kit/chartoptions.h"
#include "viewers/kit/daychoicecontrols.h"
#include "viewers/kit/hourrange.h"
#include "viewers/kit/keyedstatusbar.h"
#include "viewers/kit/pictures.h"

#include "support/dayindex.h"
#include "support/procedur.h"
#include "support/timetexts.h"

#include "platform/formtable.h"
#include "platform/graphlibview.h"
#include "platform/twips.h"
#include "platform/waitcursor.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTabBar>
#include <QTableView>

#include <deque>
#include <vector>

namespace {

const QString kSection = QStringLiteral("Appels");

// Client area and the places every panel shares, in twips.
constexpr int kWidth = 11640;
constexpr int kPanelTop = 400;
constexpr int kPanelHeight = 6900;
constexpr int kStatusTop = 7380;
constexpr int kStatusHeight = 360;
constexpr int kHeight = kStatusTop + kStatusHeight;

// Names made for the control arrays ("S_voie(0)"), kept for the tables.
const char* arrayName(const char* name, int index)
{
    static std::deque<QByteArray> names;
    names.push_back(QByteArray(name) + '(' + QByteArray::number(index) + ')');
    return names.back().constData();
}

std::vector<ControlSpec> controlTable()
{
    using K = ControlKind;
    std::vector<ControlSpec> t = {
        // Statistics panel.
        {"cadre_statis", K::Frame, 0, kPanelTop, kWidth, kPanelHeight},
        {"Choix_Jour", K::ListBox, 240, 360, 3600, 4200, {}, nullptr, "cadre_statis"},
        {"SSCommand1", K::CommandButton, 240, 4680, 1500, 375, ihmText("Bouton", "Supprimer"), nullptr, "cadre_statis"},
        {"option_jour(0)", K::OptionButton, 4200, 360, 2400, 300, ihmText("Stat", "L20"), nullptr, "cadre_statis"},
        {"option_jour(1)", K::OptionButton, 4200, 720, 2400, 300, ihmText("Stat", "L5"), nullptr, "cadre_statis"},
        {"option_jour(2)", K::OptionButton, 4200, 1080, 2400, 300, ihmText("Stat", "L22"), nullptr, "cadre_statis"},
        {"cadre_horaire", K::Frame, 6840, 240, 4560, 1800, {}, nullptr, "cadre_statis"},
        {"liste_jour", K::ComboBox, 240, 360, 4080, 315, {}, nullptr, "cadre_horaire"},
        {"Cadre_stat(1)", K::Frame, 120, 780, 4320, 900, ihmText("Stat", "L2"), nullptr, "cadre_horaire"},
        {"option_heure(0)", K::OptionButton, 120, 360, 2000, 300, ihmText("Stat", "L3"), nullptr, "Cadre_stat(1)"},
        {"option_heure(1)", K::OptionButton, 2200, 360, 2000, 300, ihmText("Stat", "L4"), nullptr, "Cadre_stat(1)"},
        {"cadre_hebdo", K::Frame, 6840, 240, 4560, 1800, {}, nullptr, "cadre_statis"},
        {"Label1(2)", K::Label, 240, 390, 600, 255, ihmText("Commun", "De"), nullptr, "cadre_hebdo"},
        {"list_mensuel(0)", K::ComboBox, 960, 360, 3360, 315, {}, nullptr, "cadre_hebdo"},
        {"Label1(3)", K::Label, 240, 870, 600, 255, ihmText("Commun", "A"), nullptr, "cadre_hebdo"},
        {"list_mensuel(1)", K::ComboBox, 960, 840, 3360, 315, {}, nullptr, "cadre_hebdo"},
        {"cadre_mensuel", K::Frame, 6840, 240, 4560, 1800, {}, nullptr, "cadre_statis"},
        {"Label1(4)", K::Label, 240, 390, 600, 255, ihmText("Commun", "Mois"), nullptr, "cadre_mensuel"},
        {"list_mois", K::ComboBox, 960, 360, 3360, 315, {}, nullptr, "cadre_mensuel"},
        {"SSFramePH", K::Frame, 4200, 2280, 7200, 1500, ihmText("Commun", "Hor"), nullptr, "cadre_statis"},
        {"Option_periode(0)", K::OptionButton, 240, 360, 2400, 300, ihmText("Stat", "L6"), nullptr, "SSFramePH"},
        {"Option_periode(1)", K::OptionButton, 240, 840, 2400, 300, ihmText("Stat", "L7"), nullptr, "SSFramePH"},
        {"Lheure(0)", K::Label, 3000, 870, 1400, 255, {}, nullptr, "SSFramePH"},
        {"Lheure(1)", K::Label, 5000, 870, 1400, 255, {}, nullptr, "SSFramePH"},
        {"boutonsOJ(0)", K::CommandButton, 4200, 6000, 1500, 420, ihmText("Bouton", "Appliquer"), nullptr, "cadre_statis"},
        {"boutonsOJ(1)", K::CommandButton, 5900, 6000, 1500, 420, ihmText("Bouton", "OK"), nullptr, "cadre_statis"},
        {"boutonsOJ(2)", K::CommandButton, 7600, 6000, 1500, 420, ihmText("Bouton", "Annuler"), nullptr, "cadre_statis"},

        // Criteria panel.
        {"SSPanelOC", K::Frame, 0, kPanelTop, kWidth, kPanelHeight},
        {"Option_critere(0)", K::OptionButton, 240, 360, 2400, 300, ihmText("FAppel", "L1"), nullptr, "SSPanelOC"},
        {"Option_critere(1)", K::OptionButton, 240, 720, 2400, 300, ihmText("FAppel", "L0"), nullptr, "SSPanelOC"},
        {"Sel_voie", K::Frame, 240, 1200, 5400, 3000, ihmText("FAppel", "L2"), nullptr, "SSPanelOC"},
        {"Label1(0)", K::Label, 6000, 360, 2400, 255, ihmText("FAppel", "L3"), nullptr, "SSPanelOC"},
        {"List_Appli", K::ComboBox, 6000, 660, 5400, 315, {}, nullptr, "SSPanelOC"},
        {"Label1(1)", K::Label, 6000, 1140, 2400, 255, ihmText("FAppel", "L4"), nullptr, "SSPanelOC"},
        {"List_reel_appli", K::ListBox, 6000, 1440, 5400, 2760, {}, nullptr, "SSPanelOC"},
        {"SQL(1)", K::Label, 240, 4440, 11160, 300, {}, nullptr, "SSPanelOC"},
        {"SQL(0)", K::Label, 240, 4440, 11160, 300, {}, nullptr, "SSPanelOC"},
        {"SSFrameS", K::Frame, 240, 4920, 5400, 1200, ihmText("FAppel", "L13"), nullptr, "SSPanelOC"},
        {"LabelT(0)", K::Label, 120, 390, 600, 255, {}, "T1 = ", "SSFrameS"},
        {"Seuil(0)", K::TextBox, 780, 360, 1200, 315, {}, nullptr, "SSFrameS"},
        {"Label2(2)", K::Label, 2100, 390, 1500, 255, ihmText("Commun", "Secondes"), nullptr, "SSFrameS"},
        {"LabelT(1)", K::Label, 120, 810, 600, 255, {}, "T2 = ", "SSFrameS"},
        {"Seuil(1)", K::TextBox, 780, 780, 1200, 315, {}, nullptr, "SSFrameS"},
        {"Label2(3)", K::Label, 2100, 810, 1500, 255, ihmText("Commun", "Secondes"), nullptr, "SSFrameS"},
        {"boutonsOC(0)", K::CommandButton, 6000, 6000, 1500, 420, ihmText("Bouton", "Appliquer"), nullptr, "SSPanelOC"},
        {"boutonsOC(1)", K::CommandButton, 7700, 6000, 1500, 420, ihmText("Bouton", "OK"), nullptr, "SSPanelOC"},
        {"boutonsOC(2)", K::CommandButton, 9400, 6000, 1500, 420, ihmText("Bouton", "Annuler"), nullptr, "SSPanelOC"},

        // Chart options panel.
        {"Cadre_Options", K::Frame, 0, kPanelTop, kWidth, kPanelHeight},
        {"SSFrame2(0)", K::Frame, 240, 240, 3600, 2400, ihmText("FAppel", "L17"), nullptr, "Cadre_Options"},
        {"Option_graph(0)", K::OptionButton, 120, 300, 3300, 300, ihmText("Stat", "L11"), nullptr, "SSFrame2(0)"},
        {"Option_graph(1)", K::OptionButton, 120, 700, 3300, 300, ihmText("Stat", "L12"), nullptr, "SSFrame2(0)"},
        {"Option_graph(2)", K::OptionButton, 120, 1100, 3300, 300, ihmText("Stat", "L13"), nullptr, "SSFrame2(0)"},
        {"Option_graph(3)", K::OptionButton, 120, 1500, 3300, 300, ihmText("Stat", "L14"), nullptr, "SSFrame2(0)"},
        {"Option_graph(4)", K::OptionButton, 120, 1900, 3300, 300, ihmText("Fstatvoie", "L0"), nullptr, "SSFrame2(0)"},
        {"SSFrame3", K::Frame, 4080, 240, 3600, 1500, ihmText("FAppel", "L14"), nullptr, "Cadre_Options"},
        {"Option_couleur(0)", K::OptionButton, 120, 300, 3300, 300, ihmText("Stat", "L8"), nullptr, "SSFrame3"},
        {"Option_couleur(1)", K::OptionButton, 120, 700, 3300, 300, ihmText("Stat", "L9"), nullptr, "SSFrame3"},
        {"Option_couleur(2)", K::OptionButton, 120, 1100, 3300, 300, ihmText("Stat", "L10"), nullptr, "SSFrame3"},
        {"SSFrame6", K::Frame, 7920, 240, 3480, 1900, ihmText("FtauxAgt", "L5"), nullptr, "Cadre_Options"},
        {"Opt_line(0)", K::OptionButton, 120, 300, 3200, 300, ihmText("FtauxAgt", "L6"), nullptr, "SSFrame6"},
        {"Opt_line(1)", K::OptionButton, 120, 700, 3200, 300, ihmText("FtauxAgt", "L8"), nullptr, "SSFrame6"},
        {"Opt_line(2)", K::OptionButton, 120, 1100, 3200, 300, ihmText("FtauxAgt", "L7"), nullptr, "SSFrame6"},
        {"Opt_line(3)", K::OptionButton, 120, 1500, 3200, 300, ihmText("FtauxAgt", "L9"), nullptr, "SSFrame6"},
        {"SSFrame5", K::Frame, 4080, 1900, 3600, 1500, {}, nullptr, "Cadre_Options"},
        {"stat(0)", K::CheckBox, 120, 300, 3300, 300, ihmText("Fstatvoie", "L1"), nullptr, "SSFrame5"},
        {"stat(1)", K::CheckBox, 120, 700, 3300, 300, ihmText("Fstatvoie", "L2"), nullptr, "SSFrame5"},
        {"stat(2)", K::CheckBox, 120, 1100, 3300, 300, ihmText("Fstatvoie", "L3"), nullptr, "SSFrame5"},
        {"SSFrame1", K::Frame, 240, 3600, 11160, 1200, ihmText("FAppel", "L11"), nullptr, "Cadre_Options"},
        {"boutons(5)", K::CommandButton, 9900, 6000, 1500, 420, ihmText("Bouton", "OK"), nullptr, "Cadre_Options"},

        // Result views.
        {"SSPanelFS", K::PictureBox, 0, kPanelTop, kWidth, kPanelHeight},
        {"SSPanelAP1", K::PictureBox, 0, kPanelTop, kWidth, kPanelHeight},
        {"picTitre", K::PictureBox, 0, kPanelTop, kWidth, 360},
        {"lblTitre", K::Label, 120, 60, kWidth - 240, 255, {}, nullptr, "picTitre"},

        // The help and print strip over the status bar.
        {"picCache", K::PictureBox, 4500, kStatusTop, 1200, kStatusHeight},
        {"picPrint", K::PictureBox, 0, 30, 300, 300, {}, nullptr, "picCache"},
        {"picAide", K::PictureBox, 360, 30, 300, 300, {}, nullptr, "picCache"},
    };
    for (int k = 0; k < CallsViewState::lineCount; ++k) {
        static std::deque<QByteArray> captions;
        captions.push_back(QByteArray::number(k + 1).rightJustified(2, '0'));
        t.push_back({arrayName("S_voie", k), K::CheckBox, 120 + (k % 8) * 640, 300 + (k / 8) * 600, 600, 300, {},
                     captions.back().constData(), "Sel_voie"});
    }
    for (int k = 0; k < 7; ++k)
        t.push_back({arrayName("Option_col", k), K::OptionButton, 120 + k * 1580, 360, 1500, 600, {}, nullptr,
                     "SSFrame1"});
    return t;
}

const std::vector<ControlSpec>& controls()
{
    static const std::vector<ControlSpec> table = controlTable();
    return table;
}

// The tab strip's keys, in order, with their captions' texts.
struct TabSpec {
    const char* key;
    TextRef caption;
};
const TabSpec kTabs[] = {
    {"Graphique", ihmText("Stat", "T3")},     {"Statistiques", ihmText("Stat", "B0")},
    {"Options", ihmText("Stat", "T43")},      {"Parametres", ihmText("FAppel", "L12")},
    {"Synthese", ihmText("Stat", "T0")},      {"Appper", ihmText("Stat", "T20")},
};

// The status bar's panels: key, width in twips, text and tool tip.
struct PanelSpec {
    const char* key;
    int width;
    TextRef text;
    TextRef toolTip;
};
const PanelSpec kPanels[] = {
    {"Statistiques", 1500, ihmText("Stat", "B0"), ihmText("Stat", "B0")},
    {"Graphique", 1500, ihmText("Stat", "T43"), ihmText("Stat", "T43")},
    {"Critères", 1500, ihmText("FAppel", "L12"), ihmText("FAppel", "L12")},
    {"Print", 600, {}, ihmText("Stat", "B2")},
    {"Aide", 600, {}, ihmText("bouton", "Aide")},
    {"", 3000, {}, {}},
    {"", 2940, {}, {}},
};

QString uiText(const LanguageFile& language, const TextRef& ref)
{
    return ref.isSet() ? GetUiText(language, QString::fromLatin1(ref.section), QString::fromLatin1(ref.key))
                       : QString();
}

} // namespace

FstatApl::FstatApl(CallsProgram& program, QWidget* parent)
    : QWidget(parent), m_program(program)
{
    setObjectName(QStringLiteral("FstatApl"));
    buildControls();
    bindControls();
}

FstatApl::~FstatApl() = default;

template <typename T>
QList<T*> FstatApl::controlArray(const char* name, int count) const
{
    QList<T*> items;
    for (int i = 0; i < count; ++i)
        items.append(findChild<T*>(QString::fromLatin1(name) + QLatin1Char('(') + QString::number(i) + QLatin1Char(')')));
    return items;
}

void FstatApl::buildControls()
{
    resize(Twips::toPixels(kWidth), Twips::toPixels(kHeight));
    const auto text = [this](const TextRef& ref) { return uiText(m_program.texts, ref); };
    FormTable::build(this, controls(), text);

    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QStringLiteral("TabStrip1"));
    for (const TabSpec& tab : kTabs) {
        const int index = m_tabs->addTab(text(tab.caption));
        m_tabs->setTabData(index, QString::fromLatin1(tab.key));
    }
    FormTable::place(m_tabs, 0, 0, kWidth, kPanelTop);

    m_statusBar = new ViewerKit::KeyedStatusBar(this);
    m_statusBar->setObjectName(QStringLiteral("StatusBar1"));
    for (const PanelSpec& panel : kPanels) {
        const int number = m_statusBar->addPanel(QString::fromUtf8(panel.key), panel.width, text(panel.text));
        m_statusBar->setPanelToolTip(number, text(panel.toolTip));
    }
    FormTable::place(m_statusBar, 0, kStatusTop, kWidth, kStatusHeight);

    // The synthesis and lost-calls views: a read-only header over a grid.
    auto view = [this](const char* panelName, const char* textName, const char* gridName, GridModel* model,
                       QPlainTextEdit*& text, QTableView*& grid) {
        auto* panel = findChild<QWidget*>(QLatin1String(panelName));
        text = new QPlainTextEdit(panel);
        text->setObjectName(QLatin1String(textName));
        FormTable::place(text, 0, 0, kWidth, 900);
        grid = new QTableView(panel);
        grid->setObjectName(QLatin1String(gridName));
        FormTable::place(grid, 0, 960, kWidth, kPanelHeight - 960);
        bindGridView(grid, model);
    };
    view("SSPanelFS", "Text1", "Grille", &m_grille, m_text1, m_grilleView);
    view("SSPanelAP1", "TextAP1", "GrilleAP", &m_grilleAP, m_textAP1, m_grilleAPView);
    m_text1->installEventFilter(this);

    auto* chart = new GraphView(m_graph, this);
    chart->setObjectName(QStringLiteral("Graph2"));
    FormTable::place(chart, 0, kPanelTop + 360, kWidth, kPanelHeight - 360);
    m_graphView = chart;

    // The hour range's spin buttons, beside their labels.
    auto* hourFrame = findChild<QWidget*>(QStringLiteral("SSFramePH"));
    for (int i = 0; i < 2; ++i) {
        auto* spin = new ViewerKit::SpinButton(hourFrame);
        spin->setObjectName(QStringLiteral("SpinButton1(%1)").arg(i));
        FormTable::place(spin, i == 0 ? 4440 : 6440, 780, 300, 450);
    }

    // The help and print pictures.
    m_picCache = findChild<QWidget*>(QStringLiteral("picCache"));
    if (auto* print = findChild<QLabel*>(QStringLiteral("picPrint")))
        print->setPixmap(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(Twips::toPixels(300)));
    if (auto* help = findChild<QLabel*>(QStringLiteral("picAide")))
        help->setPixmap(style()->standardIcon(QStyle::SP_DialogHelpButton).pixmap(Twips::toPixels(300)));

    findChild<QWidget*>(QStringLiteral("SSFrame5"))->hide();
    findChild<QWidget*>(QStringLiteral("Option_graph(4)"))->hide();

    m_panels = {findChild<QWidget*>(QStringLiteral("cadre_statis")), findChild<QWidget*>(QStringLiteral("SSPanelOC")),
                findChild<QWidget*>(QStringLiteral("Cadre_Options")), findChild<QWidget*>(QStringLiteral("SSPanelFS")),
                findChild<QWidget*>(QStringLiteral("SSPanelAP1")), m_graphView,
                findChild<QWidget*>(QStringLiteral("picTitre"))};
    for (QWidget* panel : m_panels)
        panel->hide();
    bringToFront(findChild<QWidget*>(QStringLiteral("SSPanelFS")));

    m_iconWindow = new QWidget;
    m_iconWindow->setObjectName(QStringLiteral("frmIcon32"));
}

void FstatApl::bindControls()
{
    ViewerKit::DayChoiceWidgets days;
    const auto options = controlArray<QAbstractButton>("option_jour", 3);
    std::copy(options.begin(), options.end(), days.option_jour.begin());
    days.frames = {findChild<QWidget*>(QStringLiteral("cadre_horaire")), findChild<QWidget*>(QStringLiteral("cadre_hebdo")),
                   findChild<QWidget*>(QStringLiteral("cadre_mensuel"))};
    days.liste_jour = findChild<QComboBox*>(QStringLiteral("liste_jour"));
    const auto periods = controlArray<QComboBox>("list_mensuel", 2);
    days.list_mensuel = {periods[0], periods[1]};
    days.list_mois = findChild<QComboBox*>(QStringLiteral("list_mois"));
    days.Choix_Jour = findChild<QListWidget*>(QStringLiteral("Choix_Jour"));
    days.removeButton = findChild<QAbstractButton*>(QStringLiteral("SSCommand1"));
    m_days = std::make_unique<ViewerKit::DayChoiceControls>(days, m_statusBar, dayPanel, m_dayTable);
    m_days->setChosenDaysHook([this](const QStringList& chosen) { m_state.Choix_Jour = chosen; });

    ViewerKit::HourRangeWidgets hours;
    const auto hourOptions = controlArray<QAbstractButton>("Option_periode", 2);
    const auto hourLabels = controlArray<QLabel>("Lheure", 2);
    const auto spins = controlArray<ViewerKit::SpinButton>("SpinButton1", 2);
    for (int i = 0; i < 2; ++i) {
        hours.Option_periode[i] = hourOptions[i];
        hours.Lheure[i] = hourLabels[i];
        hours.SpinButton1[i] = spins[i];
    }
    m_hours = std::make_unique<ViewerKit::HourRangeControls>(hours, kSection,
                                                             [](const QString& text) { return FormatHourLabel(text); });

    connect(m_tabs, &QTabBar::tabBarClicked, this,
            [this](int index) { TabStrip1_Click(m_tabs->tabData(index).toString()); });
    connect(m_statusBar, &ViewerKit::KeyedStatusBar::panelClicked, this,
            [this](const QString& key) { StatusBar1_PanelClick(key); });
    ViewerKit::onClick(findChild<QWidget*>(QStringLiteral("picPrint")), [this] { picPrint_Click(); });
    ViewerKit::onClick(findChild<QWidget*>(QStringLiteral("picAide")), [this] { picAide_Click(); });

    const auto lines = controlArray<QCheckBox>("S_voie", CallsViewState::lineCount);
    for (int i = 0; i < lines.size(); ++i)
        connect(lines[i], &QCheckBox::clicked, this, [this, i] { S_voie_Click(i); });
}

void FstatApl::Form_Load()
{
    setWindowTitle(GetUiText(m_program.texts, QStringLiteral("FAppel"), QStringLiteral("F0")));
    if (auto* print = findChild<QWidget*>(QStringLiteral("picPrint")))
        print->setToolTip(GetUiText(m_program.texts, QStringLiteral("Stat"), QStringLiteral("B2")));
    if (auto* help = findChild<QWidget*>(QStringLiteral("picAide")))
        help->setToolTip(GetUiText(m_program.texts, QStringLiteral("bouton"), QStringLiteral("Aide")));

    // Panels 6 and 7 share the help panel's width; the help panel itself is
    // reached through picAide.
    const double half = m_statusBar->panelWidth(5) / 2.0;
    for (int panel : {dayPanel, criteriaPanel})
        m_statusBar->setPanelWidth(panel, int(Twips::roundHalfEven(m_statusBar->panelWidth(panel) + half)));
    m_statusBar->setPanelEnabled(5, false);
    m_statusBar->setPanelVisible(5, false);

    m_state.criteriaMode = 1;
    InitVoieKeys();
    init_SQL_Voie();
    init_SQL_Appli();
    ShowCriteriaStatus();
    InitSynthesisGrid();
    RemoveDuplicateApplis();
    InitLostCallsGrid();
    if (m_state.chartedColumn == 0)
        m_state.chartedColumn = 1;
    for (int col = 0; col < 7; ++col)
        if (auto* option = findChild<QAbstractButton*>(QStringLiteral("Option_col(%1)").arg(col)))
            option->setText(m_grille.TextMatrix(0, col + 1));
    Form_Resize();

    m_program.loaded = 1;
}

void FstatApl::InitSynthesisGrid()
{
    const WaitCursor pointer;
    CallsWindow::InitSynthesisGrid(m_grille, Twips::fromPixels(m_grilleView->width()), m_program.texts);
}

void FstatApl::InitLostCallsGrid()
{
    const WaitCursor pointer;
    CallsWindow::InitLostCallsGrid(m_grilleAP, Twips::fromPixels(m_grilleAPView->width()), m_program.texts);
}

void FstatApl::RemoveDuplicateApplis()
{
    auto* list = findChild<QComboBox*>(QStringLiteral("List_Appli"));
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items.append(list->itemText(i));
    CallsWindow::RemoveDuplicateApplis(items);
    list->clear();
    list->addItems(items);
}

void FstatApl::InitVoieKeys()
{
    m_voieKeys = CallsWindow::InitVoieKeys();
}

void FstatApl::init_SQL_Voie()
{
    m_state.lineCriteriaCaption = CallsWindow::init_SQL_Voie(m_state.List_voie, m_program.texts);
    findChild<QLabel*>(QStringLiteral("SQL(0)"))->setText(m_state.lineCriteriaCaption);
}

void FstatApl::init_SQL_Appli()
{
    m_state.applicationCriteriaCaption = CallsWindow::init_SQL_Appli(m_state.List_reel_appli, m_program.texts);
    findChild<QLabel*>(QStringLiteral("SQL(1)"))->setText(m_state.applicationCriteriaCaption);
}

void FstatApl::ShowCriteriaStatus()
{
    m_statusBar->setPanelText(criteriaPanel,
                              CallsWindow::ShowCriteriaStatus(m_state.criteriaMode, m_state.lineCriteriaCaption,
                                                              m_state.applicationCriteriaCaption, m_state.List_voie,
                                                              m_state.List_reel_appli));
}

void FstatApl::ShowPeriodStatus()
{
    m_days->ShowPeriodStatus();
}

void FstatApl::FillChosenDays(int mode)
{
    m_days->FillChosenDays(mode);
}

QString FstatApl::LongLabelToDate(QString& label)
{
    return ViewerKit::LongLabelToDate(label, Regional::current().locale);
}

QString FstatApl::Conv_DateLongFile(QString& label)
{
    return ViewerKit::Conv_DateLongFile(label, Regional::current().locale);
}

void FstatApl::Form_Resize()
{
    ViewerKit::resizePicCache(m_picCache, *m_statusBar);
}

void FstatApl::picAide_Click()
{
    ViewerKit::openHelp(m_program.helpFile, helpContext);
}

void FstatApl::picPrint_Click()
{
    Impression();
}

void FstatApl::Impression()
{
    ::Impression([this] { return printView(); });
}

CallsPrintView FstatApl::printView()
{
    const auto caption = [this](const char* name) {
        if (auto* label = findChild<QLabel*>(QLatin1String(name)))
            return label->text();
        if (auto* button = findChild<QAbstractButton*>(QLatin1String(name)))
            return button->text();
        if (auto* frame = findChild<QGroupBox*>(QLatin1String(name)))
            return frame->title();
        return QString();
    };
    const auto items = [this](const char* name) {
        QStringList texts;
        if (auto* list = findChild<QListWidget*>(QLatin1String(name)))
            for (int i = 0; i < list->count(); ++i)
                texts.append(list->item(i)->text());
        return texts;
    };

    CallsPrintView view;
    view.caption = windowTitle();
    view.tabKey = m_tabs->tabData(m_tabs->currentIndex()).toString();
    for (int i = 0; i < m_tabs->count(); ++i)
        view.tabCaptions.append(m_tabs->tabText(i));
    view.Grille = &m_grille;
    view.GrilleAP = &m_grilleAP;
    view.Graph2 = &m_graph;

    CallsCriteriaView& criteria = view.criteria;
    auto* perApplication = findChild<QAbstractButton*>(QStringLiteral("Option_critere(0)"));
    criteria.criteriaMode = perApplication && perApplication->isChecked() ? 0 : 1;
    criteria.SQL0 = caption("SQL(0)");
    criteria.synthesisHeading = m_grille.TextMatrix(0, 0);
    criteria.List_voie = m_state.List_voie;
    criteria.List_reel_appli = items("List_reel_appli");
    for (int i = 0; i < 2; ++i) {
        criteria.LabelT[i] = caption(i == 0 ? "LabelT(0)" : "LabelT(1)");
        if (auto* box = findChild<QLineEdit*>(QStringLiteral("Seuil(%1)").arg(i)))
            criteria.Seuil[i] = box->text();
        criteria.Lheure[i] = caption(i == 0 ? "Lheure(0)" : "Lheure(1)");
    }
    criteria.SSFramePH = caption("SSFramePH");
    criteria.periodOption = caption("option_jour(1)");
    criteria.Choix_Jour = items("Choix_Jour");
    return view;
}

void FstatApl::TabStrip1_Click(const QString& key)
{
    if (key == QLatin1String("Synthese") || key == QLatin1String("Appper")) {
        bringToFront(findChild<QWidget*>(key == QLatin1String("Synthese") ? QStringLiteral("SSPanelFS")
                                                                          : QStringLiteral("SSPanelAP1")));
        m_statusBar->setPanelEnabled(2, false);
    } else if (key == QLatin1String("Graphique")) {
        m_statusBar->setPanelEnabled(2, true);
        bringToFront(m_graphView);
        bringToFront(findChild<QWidget*>(QStringLiteral("picTitre")));
    } else if (key == QLatin1String("Statistiques")) {
        bringToFront(findChild<QWidget*>(QStringLiteral("cadre_statis")));
    } else if (key == QLatin1String("Parametres")) {
        bringToFront(findChild<QWidget*>(QStringLiteral("SSPanelOC")));
    } else if (key == QLatin1String("Options")) {
        bringToFront(findChild<QWidget*>(QStringLiteral("Cadre_Options")));
    }
}

void FstatApl::StatusBar1_PanelClick(const QString& key)
{
    if (key == QLatin1String("Print"))
        Impression();
    else if (key == QLatin1String("Aide"))
        picAide_Click();
    else if (key == QLatin1String("Statistiques"))
        TabStrip1_Click(QStringLiteral("Statistiques"));
    else if (key == QLatin1String("Graphique"))
        TabStrip1_Click(QStringLiteral("Options"));
    else if (key == QStringLiteral("Critères"))
        TabStrip1_Click(QStringLiteral("Parametres"));
}

void FstatApl::bringToFront(QWidget* panel)
{
    if (!panel)
        return;
    panel->show();
    panel->raise();
    m_picCache->raise();
}

void FstatApl::S_voie_Click(int index)
{
    const auto lines = controlArray<QCheckBox>("S_voie", CallsViewState::lineCount);
    const QString number = lines[index]->text();
    m_state.S_voie[index] = lines[index]->isChecked();
    if (m_state.S_voie[index]) {
        m_state.List_voie.append(QStringLiteral("%1").arg(index + 1, 2, 10, QLatin1Char('0')));
        m_state.List_voie.sort();
    } else {
        m_state.List_voie.removeAll(number);
    }
    init_SQL_Voie();
}

void FstatApl::saveChartOptions()
{
    ViewerKit::saveOptionGroup(kSection, QStringLiteral("line"), controlArray<QAbstractButton>("Opt_line", 4));
    ViewerKit::saveOptionGroup(kSection, QStringLiteral("couleur"), controlArray<QAbstractButton>("Option_couleur", 3));
    ViewerKit::saveOptionGroup(kSection, QStringLiteral("graph"), controlArray<QAbstractButton>("Option_graph", 5));
    ViewerKit::saveCheckGroup(kSection, QStringLiteral("stat"), controlArray<QCheckBox>("stat", 3));
    ViewerKit::saveOptionGroup(kSection, QStringLiteral("col"), controlArray<QAbstractButton>("Option_col", 7));
}

void FstatApl::closeEvent(QCloseEvent* event)
{
    event->ignore();
    ViewerSide::closeViewer(this, m_iconWindow, m_program.start.windowTag, ViewerSide::WaitTurn::NoPause,
                            [this] { saveChartOptions(); });
}

void FstatApl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_statusBar)
        Form_Resize();
}

bool FstatApl::eventFilter(QObject* watched, QEvent* event)
{
    // No key changes the synthesis text; the mouse still selects and scrolls it.
    if (watched == m_text1 && (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride))
        return true;
    return QWidget::eventFilter(watched, event);
}
