/*
 * Builds and runs the calls statistics window. A twips-based control table is turned into the
 * child widgets, which are then found by object name and wired to index-wise click handlers.
 * Form_Load needs the constructor's widgets: it fetches the day list from the server or the local
 * work folder, restores the saved line, threshold and hour choices, reads the applications, fills
 * the synthesis and lost-calls grids and draws the chart from the synthesis grid. All panels share
 * one rectangle under the tab strip, and bringToFront decides which one is seen. The day and
 * criteria panels' Apply and OK buttons go through loadChosen, which copies m_state, recomputes
 * both grids and the chart, then saves the choices; chart options are saved only when the window
 * closes.
 */
#include "viewers/calls/fstatapl.h"

#include "viewers/calls/callcharts.h"
#include "viewers/calls/callsload.h"
#include "viewers/calls/callsprint.h"
#include "viewers/calls/callswindowroutines.h"
#include "viewers/calls/callsynthesis.h"
#include "viewers/calls/lostcalls.h"

#include "viewers/common/viewerside.h"
#include "viewers/kit/chartoptions.h"
#include "viewers/kit/codeselection.h"
#include "viewers/kit/daychoicecontrols.h"
#include "viewers/kit/hourrange.h"
#include "viewers/kit/keyedstatusbar.h"
#include "viewers/kit/loadchoices.h"
#include "viewers/kit/pictures.h"
#include "viewers/kit/settingstext.h"

#include "support/dayindex.h"
#include "support/loadprogress.h"
#include "support/mcustomicon.h"
#include "support/mdlgetrep.h"
#include "support/procedur.h"
#include "support/timetexts.h"

#include "platform/formtable.h"
#include "platform/windowspath.h"
#include "platform/messagebox.h"
#include "platform/messageloop.h"
#include "platform/registrysettings.h"
#include "platform/graphlibview.h"
#include "platform/twips.h"
#include "platform/waitcursor.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QTabBar>
#include <QTableView>

#include <deque>
#include <vector>

namespace {

// The settings section shared with CallsLoad; every choice and chart option of this window is read
// from and saved under it.
const QString& kSection = CallsLoad::section;

// Client area and the places every panel shares, in twips.
constexpr int kWidth = 11640;
// The tab strip fills the band from 0 to kPanelTop, so every panel starts just below it.
constexpr int kPanelTop = 400;
constexpr int kPanelHeight = 6900;
constexpr int kStatusTop = 7380;
constexpr int kStatusHeight = 360;
// 7380 + 360 = 7740 twips, the status bar's bottom edge; buildControls sizes the window to kWidth
// by this.
constexpr int kHeight = kStatusTop + kStatusHeight;
// The design width of the two grids, from which their columns are laid out
// once: every column then lies on a portrait A4 sheet when printed, whatever
// the window's size or the screen's pixels.
constexpr int kGridWidth = 9255;

// The window's control table with the texts its entries point into: the
// names made for the control arrays ("S_voie(0)") and the line captions.
struct ControlTable {
    // A deque keeps each stored array in place as more are pushed, so the const char* pointers
    // handed to the specs stay valid while entries are added; a vector could move them when it
    // grows.
    std::deque<QByteArray> texts;
    // The entries FormTable::build turns into child widgets; their names and captions point either
    // into texts or into string literals.
    std::vector<ControlSpec> specs;

    // Stores the text and returns a pointer into the stored copy, valid for as long as this table
    // lives.
    const char* kept(QByteArray text)
    {
        texts.push_back(std::move(text));
        return texts.back().constData();
    }
    const char* arrayName(const char* name, int index)
    {
        // For example, arrayName("S_voie", 3) gives "S_voie(3)", the same form controlArray
        // rebuilds from a name and an index.
        return kept(QByteArray(name) + '(' + QByteArray::number(index) + ')');
    }
};

// Each entry gives name, kind, x, y, width and height in twips, a translated caption, a literal
// caption and the name of its parent. The fixed entries come first, then the generated line check
// boxes and chart column options.
ControlTable controlTable()
{
    using K = ControlKind;
    ControlTable table;
    std::vector<ControlSpec>& t = table.specs;
    // The three day frames cadre_horaire, cadre_hebdo and cadre_mensuel share one place and go to
    // DayChoiceControls together. The five panels cadre_statis, SSPanelOC, Cadre_Options,
    // SSPanelFS and SSPanelAP1 share the whole area under the tab strip.
    t = {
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
    // Eight check boxes to a row: line k sits in column k % 8 and row k / 8, so k = 9 lands at x
    // 120 + 640 = 760 and y 300 + 600 = 900. The caption is the two-digit line number, "01" for k
    // = 0, which S_voie_Click matches against List_voie entries.
    for (int k = 0; k < CallsViewState::lineCount; ++k) {
        const char* caption = table.kept(QByteArray::number(k + 1).rightJustified(2, '0'));
        t.push_back({table.arrayName("S_voie", k), K::CheckBox, 120 + (k % 8) * 640, 300 + (k / 8) * 600, 600, 300,
                     {}, caption, "Sel_voie"});
    }
    // Seven column options side by side, 1580 twips apart; Form_Load replaces their empty captions
    // with the synthesis grid's header texts.
    for (int k = 0; k < 7; ++k)
        t.push_back({table.arrayName("Option_col", k), K::OptionButton, 120 + k * 1580, 360, 1500, 600, {}, nullptr,
                     "SSFrame1"});
    return table;
}

const std::vector<ControlSpec>& controls()
{
    // Built once on first use and kept for the program's life, so the specs' pointers into its
    // texts stay valid for every window built from them.
    static const ControlTable table = controlTable();
    return table.specs;
}

// The tab strip's tabs, in order: caption text and fixed key.
const ViewerKit::TabSpec kTabs[] = {
    {ihmText("Stat", "T3"), "Graphique"},     {ihmText("Stat", "B0"), "Statistiques"},
    {ihmText("Stat", "T43"), "Options"},      {ihmText("FAppel", "L12"), "Parametres"},
    {ihmText("Stat", "T0"), "Synthese"},      {ihmText("Stat", "T20"), "Appper"},
};

// The status bar's panels: key, width in twips, text and tool tip.
struct PanelSpec {
    // Matched by StatusBar1_PanelClick; an empty key matches none of its cases, so a click there
    // does nothing.
    const char* key;
    // In twips, as kPanels gives them.
    int width;
    // Resolved through uiText; an unset reference leaves the panel without text.
    TextRef text;
    TextRef toolTip;
};
// The status panels in order. Print and Aide show no text, only a tool tip. The two keyless panels
// at the end are the widest.
const PanelSpec kPanels[] = {
    {"Statistiques", 1500, ihmText("Stat", "B0"), ihmText("Stat", "B0")},
    {"Graphique", 1500, ihmText("Stat", "T43"), ihmText("Stat", "T43")},
    {"Critères", 1500, ihmText("FAppel", "L12"), ihmText("FAppel", "L12")},
    {"Print", 600, {}, ihmText("Stat", "B2")},
    {"Aide", 600, {}, ihmText("bouton", "Aide")},
    {"", 3000, {}, {}},
    {"", 2940, {}, {}},
};

// An unset reference gives an empty string without a lookup, so entries with no caption get none.
QString uiText(const LanguageFile& language, const TextRef& ref)
{
    // The section and key are stored as Latin-1 C strings and converted before the lookup.
    return ref.isSet() ? GetUiText(language, QString::fromLatin1(ref.section), QString::fromLatin1(ref.key))
                       : QString();
}

} // namespace

// Only creates and wires the widgets; no data is read until Form_Load.
FstatApl::FstatApl(CallsProgram& program, QWidget* parent)
    : QWidget(parent), m_program(program)
{
    setObjectName(QStringLiteral("FstatApl"));
    // Must come before bindControls, which finds every control by its object name.
    buildControls();
    bindControls();
}

FstatApl::~FstatApl() = default;

// Looks up name(0) to name(count - 1) by object name and type. A missing or differently typed
// child gives a null entry in its place, so positions in the list still match control indexes.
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
    // The design size, 11640 by 7740 twips, converted to pixels.
    resize(Twips::toPixels(kWidth), Twips::toPixels(kHeight));
    const auto text = [this](const TextRef& ref) { return uiText(m_program.texts, ref); };
    // Creates every child in the control table, with captions resolved through the program's
    // language file.
    FormTable::build(this, controls(), text);

    // Each tab carries its fixed key from kTabs as tab data; TabStrip1_Click compares that key,
    // never the translated caption.
    m_ui.TabStrip1 = ViewerKit::buildTabStrip(this, 0, 0, kWidth, kPanelTop, kTabs);
    ViewerKit::setTabTexts(m_ui.TabStrip1, kTabs, text);

    m_ui.StatusBar1 = new ViewerKit::KeyedStatusBar(this);
    m_ui.StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    // Panels are added in kPanels order; the number each addPanel returns is used right away for
    // its tool tip.
    for (const PanelSpec& panel : kPanels) {
        const int number = m_ui.StatusBar1->addPanel(QString::fromUtf8(panel.key), panel.width, text(panel.text));
        m_ui.StatusBar1->setPanelToolTip(number, text(panel.toolTip));
    }
    FormTable::place(m_ui.StatusBar1, 0, kStatusTop, kWidth, kStatusHeight);

    // The synthesis and lost-calls views: a read-only header over a grid.
    auto view = [this](const char* panelName, const char* textName, const char* gridName, GridModel* model,
                       QPlainTextEdit*& text, QTableView*& grid) {
        // The text and grid become children of the named result panel, so they are shown, hidden
        // and raised with it.
        auto* panel = findChild<QWidget*>(QLatin1String(panelName));
        text = new QPlainTextEdit(panel);
        text->setObjectName(QLatin1String(textName));
        // The header is 900 twips high; the grid starts 60 twips below it and fills the rest of
        // the panel, 6900 - 960 = 5940 twips.
        FormTable::place(text, 0, 0, kWidth, 900);
        grid = new QTableView(panel);
        grid->setObjectName(QLatin1String(gridName));
        FormTable::place(grid, 0, 960, kWidth, kPanelHeight - 960);
        // The model passed in is m_grille or m_grilleAP, which the synthesis and lost-calls
        // builders fill.
        bindGridView(grid, model);
    };
    view("SSPanelFS", "Text1", "Grille", &m_grille, m_text1, m_grilleView);
    view("SSPanelAP1", "TextAP1", "GrilleAP", &m_grilleAP, m_textAP1, m_grilleAPView);
    // Only the synthesis text is filtered; eventFilter swallows its key presses.
    m_text1->installEventFilter(this);

    // The chart sits below the 360-twip title strip picTitre and fills the rest of the panel area.
    auto* chart = new GraphView(m_graph, this);
    chart->setObjectName(QStringLiteral("Graph2"));
    FormTable::place(chart, 0, kPanelTop + 360, kWidth, kPanelHeight - 360);
    // The chart is not in the control table, so it is kept here for bringToFront and m_panels.
    m_graphView = chart;

    // The hour range's spin buttons, beside their labels.
    auto* hourFrame = findChild<QWidget*>(QStringLiteral("SSFramePH"));
    // Named SpinButton1(0) and SpinButton1(1) so controlArray finds them in bindControls. They sit
    // at 4440 and 6440, just right of the hour labels, which start at 3000 and 5000 and are 1400
    // wide.
    for (int i = 0; i < 2; ++i) {
        auto* spin = new ViewerKit::SpinButton(hourFrame);
        spin->setObjectName(QStringLiteral("SpinButton1(%1)").arg(i));
        FormTable::place(spin, i == 0 ? 4440 : 6440, 780, 300, 450);
    }

    // The help and print pictures.
    m_ui.picCache = findChild<QWidget*>(QStringLiteral("picCache"));
    // The pictures are made from PictureBox entries; the picture is set only when that child turns
    // out to be a QLabel.
    if (auto* print = findChild<QLabel*>(QStringLiteral("picPrint")))
        print->setPixmap(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(Twips::toPixels(300)));
    if (auto* help = findChild<QLabel*>(QStringLiteral("picAide")))
        help->setPixmap(style()->standardIcon(QStyle::SP_DialogHelpButton).pixmap(Twips::toPixels(300)));

    // The chart's title strip covers whatever lies under it.
    findChild<QWidget*>(QStringLiteral("picTitre"))->setAutoFillBackground(true);

    // The stat check boxes and the fifth chart option stay hidden from the start;
    // Option_graph_Click hides SSFrame5 again, and its index 4 does nothing but record the choice.
    findChild<QWidget*>(QStringLiteral("SSFrame5"))->hide();
    findChild<QWidget*>(QStringLiteral("Option_graph(4)"))->hide();

    // The order matters: the three choice panels come first, as the loop below expects, then the
    // two grid panels, the chart and its title strip.
    m_panels = {findChild<QWidget*>(QStringLiteral("cadre_statis")), findChild<QWidget*>(QStringLiteral("SSPanelOC")),
                findChild<QWidget*>(QStringLiteral("Cadre_Options")), findChild<QWidget*>(QStringLiteral("SSPanelFS")),
                findChild<QWidget*>(QStringLiteral("SSPanelAP1")), m_graphView,
                findChild<QWidget*>(QStringLiteral("picTitre"))};
    // Every panel starts hidden; only bringToFront shows one.
    for (QWidget* panel : m_panels)
        panel->hide();
    // The three choice panels cover the grid or the chart they are shown over.
    for (int i = 0; i < 3; ++i)
        m_panels[i]->setAutoFillBackground(true);
    // The synthesis panel is shown underneath; Form_Load later raises the chart and its title over
    // it.
    bringToFront(findChild<QWidget*>(QStringLiteral("SSPanelFS")));

    // A window with no parent, used only for the large icon; Form_Load sets its icons and
    // closeEvent hands it to the close guard.
    m_iconWindow = new QWidget;
    m_iconWindow->setObjectName(QStringLiteral("frmIcon32"));
}

// Copies the control pointers into the ViewerKit helper structures, then connects every signal to
// its handler.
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
    // The day controls write the chosen days' status to dayPanel; the hook keeps
    // m_state.Choix_Jour in step with each new choice.
    m_ui.dayControls = std::make_unique<ViewerKit::DayChoiceControls>(days, m_ui.StatusBar1, dayPanel, m_calls.DayIndex());
    m_ui.dayControls->setChosenDaysHook([this](const QStringList& chosen) { m_state.Choix_Jour = chosen; });
    // A period or a month is computed over the whole day in hour slots.
    m_ui.dayControls->setViewChosenHook([this](int mode) {
        // Hour choice 0 is the whole day, the value restoreChoices gives for a saved whole day;
        // option_heure(1) is the hour-slot option, by the same mapping.
        if (mode == ViewerKit::PeriodView || mode == ViewerKit::MonthView) {
            m_ui.hourControls->selectFromCode(0);
            ViewerKit::selectFromCode(qobject_cast<QAbstractButton*>(control("option_heure(1)")), {});
        }
    });

    ViewerKit::HourRangeWidgets hours;
    const auto hourOptions = controlArray<QAbstractButton>("Option_periode", 2);
    const auto hourLabels = controlArray<QLabel>("Lheure", 2);
    const auto spins = controlArray<ViewerKit::SpinButton>("SpinButton1", 2);
    for (int i = 0; i < 2; ++i) {
        hours.Option_periode[i] = hourOptions[i];
        hours.Lheure[i] = hourLabels[i];
        hours.SpinButton1[i] = spins[i];
    }
    // The hour range reads and saves its choices under kSection and shows its limits through
    // FormatHourLabel.
    m_ui.hourControls = std::make_unique<ViewerKit::HourRangeControls>(hours, kSection,
                                                             [](const QString& text) { return FormatHourLabel(text); });

    // The tab's data is its key from kTabs, so the handler gets "Synthese", "Options" and so on
    // whatever the language.
    connect(m_ui.TabStrip1, &QTabBar::tabBarClicked, this,
            [this](int index) { TabStrip1_Click(m_ui.TabStrip1->tabData(index).toString()); });
    connect(m_ui.StatusBar1, &ViewerKit::KeyedStatusBar::panelClicked, this,
            [this](const QString& key) { StatusBar1_PanelClick(key); });
    ViewerKit::onClick(findChild<QWidget*>(QStringLiteral("picPrint")), [this] { picPrint_Click(); });
    ViewerKit::onClick(findChild<QWidget*>(QStringLiteral("picAide")), [this] { picAide_Click(); });

    // Each line's check box reports its own index to S_voie_Click.
    const auto lines = controlArray<QCheckBox>("S_voie", CallsViewState::lineCount);
    for (int i = 0; i < lines.size(); ++i)
        connect(lines[i], &QCheckBox::clicked, this, [this, i] { S_voie_Click(i); });

    // Index-wise handlers of the button arrays.
    auto bindArray = [this](const char* name, int count, void (FstatApl::*handler)(int)) {
        // A null entry is skipped, so an array name that matches no widget binds nothing instead
        // of failing.
        const auto buttons = controlArray<QAbstractButton>(name, count);
        for (int i = 0; i < buttons.size(); ++i)
            if (buttons[i])
                connect(buttons[i], &QAbstractButton::clicked, this, [this, handler, i] { (this->*handler)(i); });
    };
    bindArray("boutonsOJ", 3, &FstatApl::boutonsOJ_Click);
    bindArray("boutonsOC", 3, &FstatApl::boutonsOC_Click);
    bindArray("Option_critere", 2, &FstatApl::Option_critere_Click);
    bindArray("Option_graph", 5, &FstatApl::Option_graph_Click);
    bindArray("Option_col", 7, &FstatApl::Option_col_Click);
    bindArray("Option_couleur", 3, &FstatApl::Option_couleur_Click);
    bindArray("Opt_line", 4, &FstatApl::Opt_line_Click);
    // The only member of its array in the table, so it is bound alone.
    if (auto* close = qobject_cast<QAbstractButton*>(control("boutons(5)")))
        connect(close, &QAbstractButton::clicked, this, [this] { boutons_Click(5); });

    auto* applications = qobject_cast<QComboBox*>(control("List_Appli"));
    // Qt emits activated on every choice made by the user, even of the item already shown;
    // List_Appli_Click ignores applications already chosen.
    connect(applications, &QComboBox::activated, this, [this] { List_Appli_Click(); });
    // The visible list mirrors m_state.List_reel_appli row for row, which List_reel_appli_DblClick
    // relies on to remove by row.
    m_chosenApplications = qobject_cast<QListWidget*>(control("List_reel_appli"));
    connect(m_chosenApplications, &QListWidget::itemDoubleClicked, this, [this] { List_reel_appli_DblClick(); });
    // Key presses on the chosen applications go through eventFilter so Delete can remove one.
    m_chosenApplications->installEventFilter(this);

    // The thresholds hold whole seconds; Enter moves on as Tab does.
    m_thresholds = controlArray<QLineEdit>("Seuil", 2);
    for (QLineEdit* box : m_thresholds) {
        // Only digits are accepted, and an empty box is allowed, so thresholdSeconds gets either
        // digits or nothing.
        box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), box));
        box->installEventFilter(this);
    }

    // One criterion at a time: per line from the start.
    if (auto* perLine = qobject_cast<QAbstractButton*>(control("Option_critere(1)")))
        perLine->setChecked(true);
    // The application controls stay hidden while per-line criteria are chosen;
    // Option_critere_Click shows one set and hides the other.
    control("List_Appli")->hide();
    control("List_reel_appli")->hide();
    control("Label1(0)")->hide();
    control("Label1(1)")->hide();
    // The two criteria labels share one place: the one in front covers the other.
    control("SQL(0)")->setAutoFillBackground(true);
    control("SQL(1)")->setAutoFillBackground(true);
    // SQL(0) is the per-line caption, in front to match the per-line choice above.
    control("SQL(0)")->raise();
}

// The first child of any widget type with that object name, null when none has it.
QWidget* FstatApl::control(const char* name) const
{
    return findChild<QWidget*>(QLatin1String(name));
}

// Runs the whole first load in order: days, saved choices, applications, grids and results, chart
// options, then the chart shown in front.
void FstatApl::Form_Load()
{
    // Icons: the small one on the window, the large one on the icon window
    // and from there on the task-bar entry.
    m_iconWindow->setWindowIcon(windowIcon());
    CustomizationReadIcon(this, QStringLiteral("stat16.ico"), QString(), 0);
    CustomizationReadIcon(m_iconWindow, QStringLiteral("stat16.ico"), QString(), 1);
    // The icon window takes the large icon and passes it on to the task-bar entry.
    CustomizationSetTaskbarIcon(m_iconWindow);

    setWindowTitle(GetUiText(m_program.texts, QStringLiteral("FAppel"), QStringLiteral("F0")));
    if (auto* print = findChild<QWidget*>(QStringLiteral("picPrint")))
        print->setToolTip(GetUiText(m_program.texts, QStringLiteral("Stat"), QStringLiteral("B2")));
    if (auto* help = findChild<QWidget*>(QStringLiteral("picAide")))
        help->setToolTip(GetUiText(m_program.texts, QStringLiteral("bouton"), QStringLiteral("Aide")));

    // Panels 6 and 7 share the help panel's width; the help panel itself is
    // reached through picAide.
    const double half = m_ui.StatusBar1->panelWidth(5) / 2.0;
    // Each of the two status panels gains half the help panel's width: with the 600 twips in
    // kPanels, 300 each. The sum is rounded half to even for an odd width; the help panel is then
    // disabled and hidden.
    for (int panel : {dayPanel, criteriaPanel})
        m_ui.StatusBar1->setPanelWidth(panel, int(Twips::roundHalfEven(m_ui.StatusBar1->panelWidth(panel) + half)));
    m_ui.StatusBar1->setPanelEnabled(5, false);
    m_ui.StatusBar1->setPanelVisible(5, false);

    // With no days, nothing else is loaded, every panel stays hidden and m_program.loaded is not
    // set to 1.
    if (!loadDays())
        return;

    restoreChoices();

    // The applications met in the newest days, each once, none chosen yet.
    auto pause = m_retryPause ? m_retryPause : [] { MessageLoop::PumpFor(1000); };
    QStringList applications =
        CallsLoad::readApplications(m_calls, m_ui.dayControls->lists().longLabels, m_program.texts, pause);
    // Sorted case-insensitively; setListItems then leaves the combo with no current item.
    applications.sort(Qt::CaseInsensitive);
    setListItems("List_Appli", applications);

    // The grids and the newest day's results.
    InitSynthesisGrid();
    // Runs after the fill, so the combo is rebuilt from the applications just read.
    RemoveDuplicateApplis();
    // Copies the hours, the chosen days and the hour frame's caption into m_state before the first
    // synthesis reads it.
    syncState();
    CallSynthesis(m_calls, m_state, m_grille, m_texts, m_program.texts).BuildDaySynthesis();
    InitLostCallsGrid();
    // One day, as loadDays chose the one-day view; computeChosen passes the number of chosen days
    // for a period.
    LostCallsList(m_calls, m_state, m_grilleAP, m_texts).BuildLostCallsList(1);
    m_graph.setImageFile(GetAppDataFolder() + QStringLiteral("Q.R.N/image.wmf"));
    // Zero means no column chosen yet; 1 is the first data column, the one Option_col(0) charts.
    if (m_state.chartedColumn == 0)
        m_state.chartedColumn = 1;

    // The saved chart options, each group with its fallback.
    ViewerKit::readOptionGroup(kSection, QStringLiteral("line"), controlArray<QAbstractButton>("Opt_line", 4),
                               [this](int i) { Opt_line_Click(i); }, 1);
    ViewerKit::readOptionGroup(kSection, QStringLiteral("couleur"),
                               controlArray<QAbstractButton>("Option_couleur", 3),
                               [this](int i) { Option_couleur_Click(i); }, 0);
    ViewerKit::readOptionGroup(kSection, QStringLiteral("graph"), controlArray<QAbstractButton>("Option_graph", 5),
                               [this](int i) { Option_graph_Click(i); }, 2);
    ViewerKit::readCheckGroup(kSection, QStringLiteral("stat"), controlArray<QCheckBox>("stat", 3));
    ViewerKit::readOptionGroup(kSection, QStringLiteral("col"), controlArray<QAbstractButton>("Option_col", 7),
                               [this](int i) { Option_col_Click(i); }, 0);

    // The chart is filled from the charted column of the synthesis grid; its title text goes into
    // m_texts.lblTitre, which showTexts puts on the title label.
    FillGraphFromGrid(m_grille, m_state.chartedColumn, m_graph, m_texts.lblTitre);
    showTexts();
    // Option_col(k) takes the header of grid column k + 1 in row 0, the column Option_col_Click
    // charts for index k.
    for (int col = 0; col < 7; ++col)
        if (auto* option = findChild<QAbstractButton*>(QStringLiteral("Option_col(%1)").arg(col)))
            option->setText(m_grille.TextMatrix(0, col + 1));
    // Raised last, the chart and then its title strip end up in front, so the window opens on the
    // chart.
    bringToFront(m_graphView);
    bringToFront(control("picTitre"));
    Form_Resize();

    m_program.loaded = 1;
}

// Connects, picks the work folder, fills the day lists and opens the one-day view; false when the
// server cannot be reached or no day is found.
bool FstatApl::loadDays()
{
    StatTransfer& transfer = *m_program.transfer;
    transfer.EnsureConnection(true);
    transfer.LoadRemoteFolder(QStringLiteral("appel/"));

    // The data source and its work folder.
    const bool server = !transfer.TransferSettings.ftpHost.isEmpty();
    QString work;
    if (server) {
        // A failed connection ends the program through the transfer object and stops the load.
        if (!transfer.ConnectOrWarn()) {
            transfer.EndProgram();
            return false;
        }
        work = CallsLoad::prepareServerFolder(transfer, m_program.start.tempFolder);
    } else {
        // The local "appel" trace folder, with native separators and a trailing separator so file
        // names can be appended.
        work = WindowsPath::withTrailingSeparator(
            WindowsPath::toNative(ViewerSide::localTraceFolder(m_program.start.dataFolder, QStringLiteral("appel"))));
    }
    // A missing schema copy only warns; the load goes on.
    if (!CallsLoad::copySchema(GetAppFolder(), work))
        MsgBox(CallsLoad::schemaWarning(GetAppFolder()), Msg::vbExclamation, QStringLiteral("INFO"));
    m_calls.setWorkFolder(work);
    m_calls.setServerMode(server);
    // The transfer object is given only in server mode.
    m_calls.setTransfer(server ? &transfer : nullptr);
    // Criteria mode 1 is per line, the option bindControls checks.
    m_state.criteriaMode = 1;

    // The days on offer, then the one-day view of the newest.
    const QStringList dayTexts = server ? CallsLoad::serverDays(transfer) : CallsLoad::localDays(work);
    // No day to offer: Form_Load stops here.
    if (dayTexts.isEmpty())
        return false;
    m_ui.dayControls->setLists(ViewerKit::buildDayLists(dayTexts, m_calls.DayIndex(), Regional::current().locale));
    // The day option may be chosen in the form already: its handler runs here.
    if (auto* oneDay = qobject_cast<QAbstractButton*>(control("option_jour(0)")))
        oneDay->setChecked(true);
    m_ui.dayControls->option_jour_Click(ViewerKit::DayView);
    return true;
}

// Puts saved choices back into the controls and into m_state, then rebuilds both criteria captions
// and the status text.
void FstatApl::restoreChoices()
{
    // The line keys must exist before readSavedChoices, which reads each line's setting under
    // them.
    InitVoieKeys();
    const CallsLoad::SavedChoices saved = CallsLoad::readSavedChoices(m_voieKeys);
    m_ui.hourControls->selectFromCode(saved.wholeDay ? 0 : 1);
    ViewerKit::selectFromCode(
        qobject_cast<QAbstractButton*>(control(saved.hourSlots ? "option_heure(1)" : "option_heure(0)")), {});

    // Cleared first because S_voie_Click, run for the restored boxes, appends to it.
    m_state.List_voie.clear();
    const auto lines = controlArray<QCheckBox>("S_voie", CallsViewState::lineCount);
    for (int i = 0; i < lines.size(); ++i)
        ViewerKit::setCheckedFromCode(lines[i], saved.lines[std::size_t(i)], [this, i] { S_voie_Click(i); });
    init_SQL_Voie();

    // The boxes show the saved texts as they are; m_state holds the seconds parsed from them.
    m_thresholds[0]->setText(saved.T1);
    m_thresholds[1]->setText(saved.T2);
    m_state.T1 = CallsLoad::thresholdSeconds(saved.T1);
    m_state.T2 = CallsLoad::thresholdSeconds(saved.T2);
    init_SQL_Appli();
    ShowCriteriaStatus();
}

void FstatApl::InitSynthesisGrid()
{
    // The wait cursor stays for the time the grid takes to set up, until this scope ends.
    const WaitCursor pointer;
    // The grid's columns are laid out from kGridWidth, not from the window's size.
    CallsWindow::InitSynthesisGrid(m_grille, kGridWidth, m_program.texts);
}

void FstatApl::InitLostCallsGrid()
{
    const WaitCursor pointer;
    CallsWindow::InitLostCallsGrid(m_grilleAP, kGridWidth, m_program.texts);
}

// Copies the combo's items out, removes repeats through CallsWindow and writes them back; unlike
// setListItems, the current index is left as addItems sets it.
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
    // The caption is kept in m_state for the status bar and the print view, and shown on SQL(0).
    m_state.lineCriteriaCaption = CallsWindow::init_SQL_Voie(m_state.List_voie, m_program.texts);
    findChild<QLabel*>(QStringLiteral("SQL(0)"))->setText(m_state.lineCriteriaCaption);
}

void FstatApl::init_SQL_Appli()
{
    // The application caption, kept in m_state and shown on SQL(1).
    m_state.applicationCriteriaCaption = CallsWindow::init_SQL_Appli(m_state.List_reel_appli, m_program.texts);
    findChild<QLabel*>(QStringLiteral("SQL(1)"))->setText(m_state.applicationCriteriaCaption);
}

void FstatApl::ShowCriteriaStatus()
{
    // The criteria panel's text depends on the mode, both captions and both chosen lists.
    m_ui.StatusBar1->setPanelText(criteriaPanel,
                              CallsWindow::ShowCriteriaStatus(m_state.criteriaMode, m_state.lineCriteriaCaption,
                                                              m_state.applicationCriteriaCaption, m_state.List_voie,
                                                              m_state.List_reel_appli));
}

void FstatApl::ShowPeriodStatus()
{
    m_ui.dayControls->ShowPeriodStatus();
}

void FstatApl::FillChosenDays(int mode)
{
    m_ui.dayControls->FillChosenDays(mode);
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
    // Keeps the help and print strip placed against the status bar after any size change.
    ViewerKit::resizePicCache(m_ui.picCache, *m_ui.StatusBar1);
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
    // Tries a label, then a button, then a group box's title; an empty string when the name
    // matches none.
    const auto caption = [this](const char* name) {
        if (auto* label = findChild<QLabel*>(QLatin1String(name)))
            return label->text();
        if (auto* button = findChild<QAbstractButton*>(QLatin1String(name)))
            return button->text();
        if (auto* frame = findChild<QGroupBox*>(QLatin1String(name)))
            return frame->title();
        return QString();
    };

    CallsPrintView view;
    view.caption = windowTitle();
    view.tabKey = ViewerKit::selectedTabKey(m_ui.TabStrip1);
    for (int i = 0; i < m_ui.TabStrip1->count(); ++i)
        view.tabCaptions.append(m_ui.TabStrip1->tabText(i));
    // The view points at this window's grids and chart rather than holding its own.
    view.Grille = &m_grille;
    view.GrilleAP = &m_grilleAP;
    view.Graph2 = &m_graph;

    CallsCriteriaView& criteria = view.criteria;
    criteria.criteriaMode = m_state.criteriaMode;
    criteria.SQL0 = caption("SQL(0)");
    // Row 0, column 0 of the synthesis grid, its heading cell.
    criteria.synthesisHeading = m_grille.TextMatrix(0, 0);
    criteria.List_voie = m_state.List_voie;
    criteria.List_reel_appli = m_state.List_reel_appli;
    for (int i = 0; i < 2; ++i) {
        criteria.LabelT[i] = caption(i == 0 ? "LabelT(0)" : "LabelT(1)");
        if (auto* box = findChild<QLineEdit*>(QStringLiteral("Seuil(%1)").arg(i)))
            criteria.Seuil[i] = box->text();
        criteria.Lheure[i] = caption(i == 0 ? "Lheure(0)" : "Lheure(1)");
    }
    criteria.SSFramePH = caption("SSFramePH");
    criteria.periodOption = caption("option_jour(1)");
    criteria.Choix_Jour = listItems("Choix_Jour");
    return view;
}

// The key comes from kTabs or from StatusBar1_PanelClick; an unknown key changes nothing.
void FstatApl::TabStrip1_Click(const QString& key)
{
    if (key == QLatin1String("Synthese") || key == QLatin1String("Appper")) {
        bringToFront(findChild<QWidget*>(key == QLatin1String("Synthese") ? QStringLiteral("SSPanelFS")
                                                                          : QStringLiteral("SSPanelAP1")));
        // Status panel 2 is disabled over the grids and enabled over the chart; other tabs leave
        // it as it was.
        m_ui.StatusBar1->setPanelEnabled(2, false);
    } else if (key == QLatin1String("Graphique")) {
        m_ui.StatusBar1->setPanelEnabled(2, true);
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
    // The Graphique panel opens the chart options tab, and Critères opens the criteria tab.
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

// Shows and raises a panel; null is ignored.
void FstatApl::bringToFront(QWidget* panel)
{
    if (!panel)
        return;
    panel->show();
    panel->raise();
    // Raised after the panel, so the help and print strip stays over whatever panel is in front.
    m_ui.picCache->raise();
}

// Keeps m_state.S_voie and the sorted List_voie in step with one line's check box, then rebuilds
// the line caption.
void FstatApl::S_voie_Click(int index)
{
    const auto lines = controlArray<QCheckBox>("S_voie", CallsViewState::lineCount);
    const QString number = lines[index]->text();
    m_state.S_voie[index] = lines[index]->isChecked();
    if (m_state.S_voie[index]) {
        // Line index 6 adds "07"; sorting keeps the list in line order because every entry has two
        // digits.
        m_state.List_voie.append(QStringLiteral("%1").arg(index + 1, 2, 10, QLatin1Char('0')));
        m_state.List_voie.sort();
    } else {
        // The caption holds the same two-digit text that was appended, "07" for index 6, so the
        // entry is found.
        m_state.List_voie.removeAll(number);
    }
    init_SQL_Voie();
}

// Copies the hour range, chosen days and hour frame caption from the controls into m_state; run
// before any computation.
void FstatApl::syncState()
{
    const ViewerKit::HourRangeChoice& hours = m_ui.hourControls->hours();
    m_state.hours = HourRange{hours.HourMin, hours.HourMax};
    m_state.Choix_Jour = m_ui.dayControls->chosenDays();
    m_state.hourFrameCaption = qobject_cast<QGroupBox*>(control("SSFramePH"))->title();
}

void FstatApl::showTexts()
{
    m_text1->setPlainText(m_texts.Text1);
    m_textAP1->setPlainText(m_texts.TextAP1);
    qobject_cast<QLabel*>(control("lblTitre"))->setText(m_texts.lblTitre);
}

void FstatApl::drawChosenChart()
{
    // Choices 0 and 1 chart percentages, 2 and 3 the grid's values; choice 4 redraws nothing but
    // still refreshes the texts.
    if (m_chartChoice == 0 || m_chartChoice == 1)
        FillPercentGraph(m_grille, m_state.chartedColumn, m_graph, m_texts.lblTitre);
    else if (m_chartChoice == 2 || m_chartChoice == 3)
        FillGraphFromGrid(m_grille, m_state.chartedColumn, m_graph, m_texts.lblTitre);
    showTexts();
}

// A day view rebuilds from one day; a period shows progress while it builds and counts the lost
// calls over the number of chosen days.
void FstatApl::computeChosen(const CallsViewState& state, bool dayView)
{
    if (dayView) {
        CallSynthesis(m_calls, state, m_grille, m_texts, m_program.texts).BuildDaySynthesis();
        LostCallsList(m_calls, state, m_grilleAP, m_texts).BuildLostCallsList(1);
    } else {
        BarreLoadProgress progress(m_barreLoad, this);
        CallSynthesis(m_calls, state, m_grille, m_texts, m_program.texts, &progress).BuildPeriodSynthesis();
        LostCallsList(m_calls, state, m_grilleAP, m_texts).BuildLostCallsList(int(state.Choix_Jour.size()));
    }
    drawChosenChart();
}

// The first function copies the choices into a Chosen value; the second computes from that copy,
// shows the loaded status and runs after. Thresholds are parsed from their boxes only when asked,
// as the criteria panel does. The close guard is passed along so a close waits for the load.
void FstatApl::loadChosen(bool thresholds, const std::function<void()>& after)
{
    struct Chosen {
        CallsViewState state;
        bool dayView;
        QString status;
    };
    ViewerKit::loadAsChosen(
        m_closeGuard, this,
        [&] {
            if (thresholds) {
                m_state.T1 = CallsLoad::thresholdSeconds(m_thresholds[0]->text());
                m_state.T2 = CallsLoad::thresholdSeconds(m_thresholds[1]->text());
            }
            syncState();
            // The day controls' mode decides between the one-day and the period computation.
            return Chosen{m_state, m_ui.dayControls->choice().mode == ViewerKit::DayView, m_ui.dayControls->chosenStatus()};
        },
        [&](const Chosen& chosen) {
            computeChosen(chosen.state, chosen.dayView);
            m_ui.dayControls->showLoadedStatus(chosen.status);
            after();
        });
}

// Saves the whole-day choice, the hour limits and whether hour slots are chosen, under kSection.
void FstatApl::saveStatisticsChoices()
{
    const ViewerKit::HourRangeChoice& hours = m_ui.hourControls->hours();
    const auto* hourSlots = qobject_cast<QAbstractButton*>(control("option_heure(1)"));
    ViewerKit::saveHourChoices(kSection, m_ui.hourControls->wholeDay(), hours.HourMin, hours.HourMax,
                               hourSlots->isChecked());
}

// Each line's box is saved as "1" or "0" under its key from m_voieKeys; the thresholds are saved
// as typed, under "T1 = " and "T2 = ".
void FstatApl::saveCriteriaChoices()
{
    const auto lines = controlArray<QCheckBox>("S_voie", CallsViewState::lineCount);
    for (int i = 0; i < lines.size(); ++i)
        SettingsStore::SaveSetting(ViewerKit::statisticsSettings, kSection, m_voieKeys[std::size_t(i)],
                                   lines[i]->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    SettingsStore::SaveSetting(ViewerKit::statisticsSettings, kSection, QStringLiteral("T1 = "), m_thresholds[0]->text());
    SettingsStore::SaveSetting(ViewerKit::statisticsSettings, kSection, QStringLiteral("T2 = "), m_thresholds[1]->text());
}

void FstatApl::boutonsOJ_Click(int index)
{
    // Apply (0) and OK (1) both compute and save; OK also hides the panel. Cancel (2) only hides
    // it.
    if (index == 0 || index == 1) {
        loadChosen(false, [&] {
            if (index == 1)
                control("cadre_statis")->hide();
            saveStatisticsChoices();
        });
    } else if (index == 2) {
        // Nothing undone: the days and hours chosen serve the next computation.
        control("cadre_statis")->hide();
    }
}

void FstatApl::boutonsOC_Click(int index)
{
    // Same as the day buttons, but the thresholds are parsed first and the criteria are saved.
    if (index == 0 || index == 1) {
        loadChosen(true, [&] {
            if (index == 1)
                control("SSPanelOC")->hide();
            saveCriteriaChoices();
        });
    } else if (index == 2) {
        control("SSPanelOC")->hide();
    }
    // Runs for every button, Cancel included.
    ShowCriteriaStatus();
}

// Only hides the options panel; chart options are saved at close.
void FstatApl::boutons_Click(int)
{
    control("Cadre_Options")->hide();
}

// Index 0 is per application, 1 per line: one set of controls is shown and its caption raised over
// the other's.
void FstatApl::Option_critere_Click(int index)
{
    m_state.criteriaMode = index;
    const bool perLine = index == 1;
    control("Sel_voie")->setVisible(perLine);
    for (const char* name : {"List_Appli", "List_reel_appli", "Label1(0)", "Label1(1)"})
        control(name)->setVisible(!perLine);
    control(perLine ? "SQL(0)" : "SQL(1)")->raise();
}

// Reads a list widget or a combo box of that name; an empty list when neither exists.
QStringList FstatApl::listItems(const char* name) const
{
    QStringList items;
    if (auto* list = findChild<QListWidget*>(QLatin1String(name)))
        for (int i = 0; i < list->count(); ++i)
            items.append(list->item(i)->text());
    else if (auto* combo = findChild<QComboBox*>(QLatin1String(name)))
        for (int i = 0; i < combo->count(); ++i)
            items.append(combo->itemText(i));
    return items;
}

// Replaces all items; a combo is left with no current item.
void FstatApl::setListItems(const char* name, const QStringList& items)
{
    if (auto* list = findChild<QListWidget*>(QLatin1String(name))) {
        list->clear();
        list->addItems(items);
    } else if (auto* combo = findChild<QComboBox*>(QLatin1String(name))) {
        combo->clear();
        combo->addItems(items);
        combo->setCurrentIndex(-1);
    }
}

// A new, non-empty application is added and the chosen list re-sorted and written back in full;
// the caption is rebuilt either way.
void FstatApl::List_Appli_Click()
{
    const QString chosen = qobject_cast<QComboBox*>(control("List_Appli"))->currentText();
    if (!chosen.isEmpty() && !m_state.List_reel_appli.contains(chosen)) {
        m_state.List_reel_appli.append(chosen);
        m_state.List_reel_appli.sort(Qt::CaseInsensitive);
        setListItems("List_reel_appli", m_state.List_reel_appli);
    }
    init_SQL_Appli();
}

void FstatApl::List_reel_appli_DblClick()
{
    // The list mirrors List_reel_appli in order, so the row is also the index to remove.
    const int row = m_chosenApplications->currentRow();
    if (row >= 0 && row < m_state.List_reel_appli.size()) {
        m_state.List_reel_appli.removeAt(row);
        setListItems("List_reel_appli", m_state.List_reel_appli);
    }
    init_SQL_Appli();
}

void FstatApl::List_reel_appli_KeyDown(int keyCode)
{
    // Delete removes the current row, as a double-click does, only when a row is current.
    if (keyCode == Qt::Key_Delete && m_chosenApplications->currentRow() >= 0)
        List_reel_appli_DblClick();
}

void FstatApl::Seuil_GotFocus(int index)
{
    // value() gives null for an index outside the list, so a bad index does nothing.
    if (QLineEdit* box = m_thresholds.value(index))
        box->selectAll();
}

void FstatApl::Option_graph_Click(int index)
{
    // Kept for drawChosenChart; choice 4 changes nothing else.
    m_chartChoice = index;
    if (index == 4)
        return;
    control("SSFrame5")->hide();
    m_graph.setPattern(0);
    if (index == 2 || index == 3) {
        // Chart type is the index plus one, so index 2 gives type 3 and index 3 type 4.
        m_graph.setChartType(index + 1);
        FillGraphFromGrid(m_grille, m_state.chartedColumn, m_graph, m_texts.lblTitre);
        m_graph.setColour(5);
    } else {
        m_graph.setChartType(index + 1);
        FillPercentGraph(m_grille, m_state.chartedColumn, m_graph, m_texts.lblTitre);
    }
    showTexts();
}

void FstatApl::Option_col_Click(int index)
{
    // Option index 0 charts grid column 1.
    m_state.chartedColumn = index + 1;
    drawChosenChart();
}

void FstatApl::Option_couleur_Click(int index)
{
    m_graph.setPalette(index);
    // Palette and grid line changes redraw the chart at once, without refilling it.
    m_graph.draw();
}

void FstatApl::Opt_line_Click(int index)
{
    m_graph.setGridLines(index);
    m_graph.draw();
}

bool FstatApl::copieFileVoies()
{
    // Hands the copy of the day file to m_calls and returns its result.
    return m_calls.copyDayFile();
}

void FstatApl::saveChartOptions()
{
    // Saved under the same names Form_Load reads them from.
    ViewerKit::saveOptionGroup(kSection, QStringLiteral("line"), controlArray<QAbstractButton>("Opt_line", 4));
    ViewerKit::saveOptionGroup(kSection, QStringLiteral("couleur"), controlArray<QAbstractButton>("Option_couleur", 3));
    ViewerKit::saveOptionGroup(kSection, QStringLiteral("graph"), controlArray<QAbstractButton>("Option_graph", 5));
    ViewerKit::saveCheckGroup(kSection, QStringLiteral("stat"), controlArray<QCheckBox>("stat", 3));
    ViewerKit::saveOptionGroup(kSection, QStringLiteral("col"), controlArray<QAbstractButton>("Option_col", 7));
}

void FstatApl::closeEvent(QCloseEvent* event)
{
    // The day fetches and the progress window let events run: a close that
    // comes during a panel's load waits for the load to end.
    m_closeGuard.close(event, this, m_iconWindow, m_program.start.windowTag, ViewerSide::WaitTurn::NoPause,
                       [this] { saveChartOptions(); });
}

void FstatApl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A resize can arrive before buildControls has made the status bar; Form_Resize needs it.
    if (m_ui.StatusBar1)
        Form_Resize();
}

// Filters three kinds of child: the synthesis text, the chosen applications and the two threshold
// boxes.
bool FstatApl::eventFilter(QObject* watched, QEvent* event)
{
    // No key changes the synthesis text; the mouse still selects and scrolls it.
    if (watched == m_text1 && (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride))
        return true;
    if (event->type() == QEvent::KeyPress && watched == m_chosenApplications) {
        List_reel_appli_KeyDown(static_cast<QKeyEvent*>(event)->key());
        // False lets the list handle the key as well.
        return false;
    }
    // For any watched object that is not a threshold box, indexOf gives -1 and both threshold
    // cases are skipped.
    const int box = int(m_thresholds.indexOf(qobject_cast<QLineEdit*>(watched)));
    if (box >= 0 && event->type() == QEvent::FocusIn) {
        // After the focus change, which would otherwise undo the selection.
        QMetaObject::invokeMethod(this, [this, box] { Seuil_GotFocus(box); }, Qt::QueuedConnection);
    } else if (box >= 0 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusNextChild();
            // The key is consumed, so the box does not act on Enter itself.
            return true;
        }
    }
    // Every other event goes on as usual.
    return QWidget::eventFilter(watched, event);
}
