/*
 * Builds and binds the controls that the viewers' chart windows share. The tab strip, the status
 * bar and the spin buttons are made in code; every other control is looked up by name on a form
 * that is already built. So takePictures and takeChoiceControls must run before any helper that
 * reads ui, and buildStatusBar must run before buildDayControls. The remaining helpers turn clicks
 * into calls to the window's handlers, bring panels in front, restore saved choices through code
 * selection so handlers still run, write the choices to the statistics settings, and end a printed
 * page.
 */
#include "viewers/kit/chartwindow.h"

#include "viewers/kit/chartoptions.h"
#include "viewers/kit/codeselection.h"
#include "viewers/kit/daychoicecontrols.h"
#include "viewers/kit/keyedstatusbar.h"
#include "viewers/kit/pictures.h"

#include "support/frmbarreload.h"
#include "support/timetexts.h"

#include "platform/printdevice.h"
#include "platform/registrysettings.h"
#include "platform/twips.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QStyle>
#include <QTabBar>

namespace ViewerKit {

// These are defined here, where DayChoiceControls, HourRangeControls and frmBarreLoad are
// complete, because the header only forward-declares them and the unique_ptr members need the full
// types to destroy them.
WindowControls::WindowControls() = default;
WindowControls::~WindowControls() = default;
ChartWindowControls::ChartWindowControls() = default;
ChartWindowControls::~ChartWindowControls() = default;

namespace {

void saveStatistic(const QString& section, const QString& key, const QString& value)
{
    SettingsStore::SaveSetting(statisticsSettings, section, key, value);
}

// Hour and group choices are stored as "1" or "0", unlike the option groups' "True" or "False".
QString flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

QButtonGroup* exclusiveGroup(QObject* owner, const QList<QAbstractButton*>& buttons)
{
    // The group is parented to owner, so it is deleted with the form; a QButtonGroup is exclusive
    // by default, so checking one button unchecks the rest.
    auto* group = new QButtonGroup(owner);
    for (QAbstractButton* b : buttons)
        group->addButton(b);
    return group;
}

// The day choice controls of form, by their names (SSCommand1 removes a day).
DayChoiceWidgets dayChoiceWidgets(QWidget* form, const ChartWindowControls& ui)
{
    DayChoiceWidgets days;
    days.option_jour = ui.option_jour;
    // formChild gives null for a name the form lacks, and that null is passed on to the day
    // controls unchanged.
    days.frames = {formChild<QWidget>(form, QStringLiteral("cadre_horaire")),
                   formChild<QWidget>(form, QStringLiteral("cadre_hebdo")),
                   formChild<QWidget>(form, QStringLiteral("cadre_mensuel"))};
    days.liste_jour = formChild<QComboBox>(form, QStringLiteral("liste_jour"));
    days.list_mensuel = {formChild<QComboBox>(form, QStringLiteral("list_mensuel0")),
                         formChild<QComboBox>(form, QStringLiteral("list_mensuel1"))};
    days.list_mois = formChild<QComboBox>(form, QStringLiteral("list_mois"));
    days.Choix_Jour = ui.Choix_Jour;
    days.removeButton = formChild<QAbstractButton>(form, QStringLiteral("SSCommand1"));
    return days;
}

// Runs changed after the hour range's own handlers, whenever the range moves.
void afterHourRangeChange(const HourRangeWidgets& hours, QObject* context, const std::function<void()>& changed)
{
    // Qt runs slots in the order they were connected, so these connections, made after
    // HourRangeControls has bound its own, run changed once the range has already moved.
    for (std::size_t i = 0; i < 2; ++i) {
        QObject::connect(hours.Option_periode[i], &QAbstractButton::clicked, context, changed);
        QObject::connect(hours.SpinButton1[i], &SpinButton::spinUp, context, changed);
        QObject::connect(hours.SpinButton1[i], &SpinButton::spinDown, context, changed);
    }
}

// Binds each button's click to handler with the button's index.
void bindClicks(const QList<QAbstractButton*>& buttons, QObject* context, const std::function<void(int)>& handler)
{
    for (int i = 0; i < buttons.size(); ++i)
        QObject::connect(buttons[i], &QAbstractButton::clicked, context, [handler, i] { handler(i); });
}

} // namespace

QTabBar* buildTabStrip(QWidget* form, int left, int top, int width, int height, std::span<const TabSpec> tabs)
{
    auto* strip = new QTabBar(form);
    strip->setObjectName(QStringLiteral("TabStrip1"));
    FormTable::place(strip, left, top, width, height);
    for (const TabSpec& tab : tabs) {
        // Each tab starts with no caption; setTabTexts fills captions in later, and the key stored
        // as tab data identifies the tab whatever its caption says.
        const int index = strip->addTab(QString());
        strip->setTabData(index, QString::fromUtf8(tab.key));
    }
    return strip;
}

void setTabTexts(QTabBar* strip, std::span<const TabSpec> tabs, const std::function<QString(const TextRef&)>& text)
{
    // tabs is indexed by the strip's tab index, so it must hold at least as many entries as the
    // strip has tabs.
    for (int i = 0; i < strip->count(); ++i)
        strip->setTabText(i, text(tabs[std::size_t(i)].caption));
}

KeyedStatusBar* buildStatusBar(QWidget* form, int left, int top, int width, int height,
                               std::span<const PanelSpec> panels)
{
    auto* bar = new KeyedStatusBar(form);
    bar->setObjectName(QStringLiteral("StatusBar1"));
    FormTable::place(bar, left, top, width, height);
    for (const PanelSpec& panel : panels)
        bar->addPanel(QString::fromUtf8(panel.key), panel.width);
    return bar;
}

void takePictures(QWidget* form, ChartWindowControls& ui)
{
    ui.picTitre = formChild<QLabel>(form, QStringLiteral("picTitre"));
    ui.picTitre->setAlignment(Qt::AlignCenter);
    ui.picTitre->setAutoFillBackground(true);
    ui.picCache = formChild<QWidget>(form, QStringLiteral("picCache"));
    const QStyle* style = form->style();
    formChild<QLabel>(form, QStringLiteral("picPrint"))
        ->setPixmap(style->standardPixmap(QStyle::SP_DialogSaveButton).scaled(20, 20));
    formChild<QLabel>(form, QStringLiteral("picAide"))
        ->setPixmap(style->standardPixmap(QStyle::SP_DialogHelpButton).scaled(20, 20));
}

QList<QAbstractButton*> formButtons(QWidget* form, const char* word, int count)
{
    QList<QAbstractButton*> list;
    for (int i = 0; i < count; ++i)
        list.append(formChild<QAbstractButton>(form, QLatin1String(word) + QString::number(i)));
    return list;
}

void takeChoiceControls(QWidget* form, ChartWindowControls& ui, int visuCount, int valeurCount, int dureeCount)
{
    ui.cadre_statis = formChild<QWidget>(form, QStringLiteral("cadre_statis"));
    ui.Cadre_Options = formChild<QWidget>(form, QStringLiteral("Cadre_Options"));
    ui.Cadre_Valeur = formChild<QWidget>(form, QStringLiteral("Cadre_Valeur"));
    ui.Cadre_duree = formChild<QWidget>(form, QStringLiteral("Cadre_duree"));
    // Opaque: the chart or grid they are opened over does not show through.
    for (QWidget* panel : {ui.cadre_statis, ui.Cadre_Options, ui.Cadre_Valeur, ui.Cadre_duree}) {
        panel->setAutoFillBackground(true);
        panel->hide();
    }
    ui.Choix_Jour = formChild<QListWidget>(form, QStringLiteral("Choix_Jour"));
    // The boxes are Groupe0 to Groupe7, one for each of the eight entries of ui.Groupe.
    for (std::size_t i = 0; i < ui.Groupe.size(); ++i)
        ui.Groupe[i] = formChild<QCheckBox>(form, QStringLiteral("Groupe%1").arg(i));
    for (std::size_t i = 0; i < ui.option_heure.size(); ++i)
        ui.option_heure[i] = formChild<QAbstractButton>(form, QStringLiteral("option_heure%1").arg(i));
    for (std::size_t i = 0; i < ui.option_jour.size(); ++i)
        ui.option_jour[i] = formChild<QAbstractButton>(form, QStringLiteral("option_jour%1").arg(i));
    // The colour and chart counts are fixed here at 3 and 4; only the visu, valeur and duree
    // counts vary from form to form.
    ui.Option_couleur = formButtons(form, "Option_couleur", 3);
    ui.Option_graph = formButtons(form, "Option_graph", 4);
    ui.Option_visu = formButtons(form, "Option_visu", visuCount);
    ui.Option_valeur = formButtons(form, "Option_valeur", valeurCount);
    ui.Option_duree = formButtons(form, "Option_duree", dureeCount);
    // Only the statistic, value and duration lists get an exclusive group here; colour and chart
    // get none.
    ui.visuGroup = exclusiveGroup(form, ui.Option_visu);
    ui.valeurGroup = exclusiveGroup(form, ui.Option_valeur);
    ui.dureeGroup = exclusiveGroup(form, ui.Option_duree);
}

void buildDayControls(QWidget* form, ChartWindowControls& ui, const DayTable& days,
                      const std::function<void(int)>& viewChosen)
{
    // This reads ui.StatusBar1, ui.option_jour and ui.Choix_Jour, so buildStatusBar and
    // takeChoiceControls must have run first.
    ui.dayControls = std::make_unique<DayChoiceControls>(dayChoiceWidgets(form, ui), ui.StatusBar1, 5, days);
    ui.dayControls->setDayListWritesStatus(false);
    ui.dayControls->setViewChosenHook(viewChosen);
}

HourRangeWidgets buildHourRange(QWidget* form, ChartWindowControls& ui, const QString& section,
                                const std::array<QRect, 2>& spins, const std::function<void()>& synced)
{
    HourRangeWidgets hours;
    auto* hourFrame = formChild<QWidget>(form, QStringLiteral("SSFrame1"));
    for (std::size_t i = 0; i < 2; ++i) {
        hours.Option_periode[i] = formChild<QAbstractButton>(form, QStringLiteral("Option_periode%1").arg(i));
        hours.Lheure[i] = formChild<QLabel>(form, QStringLiteral("Lheure%1").arg(i));
        // Each spin button is parented to SSFrame1, so its place from spins is measured inside
        // that frame.
        auto* spin = new SpinButton(hourFrame);
        spin->setObjectName(QStringLiteral("SpinButton1_%1").arg(i));
        const QRect& place = spins[i];
        FormTable::place(spin, place.x(), place.y(), place.width(), place.height());
        hours.SpinButton1[i] = spin;
    }
    ui.hourControls = std::make_unique<HourRangeControls>(hours, section,
                                                          [](const QString& text) { return FormatHourLabel(text); });
    // After the kit's own handlers: the window's copy follows the range.
    afterHourRangeChange(hours, form, synced);
    return hours;
}

void bindIndexedClicks(QWidget* form, const char* word, std::initializer_list<int> indices,
                       const std::function<void(int)>& handler)
{
    for (int i : indices)
        if (auto* button = formChild<QAbstractButton>(form, QLatin1String(word) + QString::number(i)))
            QObject::connect(button, &QAbstractButton::clicked, form, [handler, i] { handler(i); });
}

void captionAsOk(QWidget* form, std::initializer_list<int> indices)
{
    // Copies boutons1's caption as it is at this call, so boutons1's text must be set first for
    // the copies to match it.
    const QString ok = formChild<QAbstractButton>(form, QStringLiteral("boutons1"))->text();
    for (int i : indices)
        formChild<QAbstractButton>(form, QStringLiteral("boutons%1").arg(i))->setText(ok);
}

void bindChoiceHandlers(const ChartWindowControls& ui, QObject* context, const ChoiceHandlers& handlers)
{
    KeyedStatusBar* bar = ui.StatusBar1;
    QObject::connect(bar, &KeyedStatusBar::panelClicked, context,
                     [bar, click = handlers.panelClick](const QString& key) { click(bar->panelNumber(key)); });
    // The std::array of check boxes is copied into a list of QAbstractButton pointers so that
    // bindClicks serves both kinds of control.
    bindClicks(QList<QAbstractButton*>(ui.Groupe.begin(), ui.Groupe.end()), context, handlers.Groupe);
    bindClicks(QList<QAbstractButton*>(ui.option_heure.begin(), ui.option_heure.end()), context, handlers.option_heure);
    bindClicks(ui.Option_couleur, context, handlers.Option_couleur);
    bindClicks(ui.Option_graph, context, handlers.Option_graph);
    bindClicks(ui.Option_visu, context, handlers.Option_visu);
    bindClicks(ui.Option_valeur, context, handlers.Option_valeur);
    bindClicks(ui.Option_duree, context, handlers.Option_duree);
}

void setWindowTexts(QWidget* form, const ChartWindowControls& ui, const std::function<QString(const TextRef&)>& text,
                    const TextRef& title, std::span<const TabSpec> tabs, const TextRef& optionsText,
                    const std::function<void()>& printNow, const QString& helpFile, int helpContext)
{
    form->setWindowTitle(text(title));
    setTabTexts(ui.TabStrip1, tabs, text);
    KeyedStatusBar& bar = *ui.StatusBar1;
    const QString statistics = text(ihmText("Stat", "B0"));
    const QString options = text(optionsText);
    const QString print = text(ihmText("Stat", "B2"));
    const QString help = text(ihmText("bouton", "Aide"));
    bar.setPanelText(1, statistics);
    bar.setPanelToolTip(1, statistics);
    bar.setPanelText(2, options);
    bar.setPanelToolTip(2, options);
    // Panels 3 and 4 get only tips, because the print and help pictures sit over them.
    bar.setPanelToolTip(3, print);
    bar.setPanelToolTip(4, help);
    // The help file is captured by value, so the picture's handler returns the file as it was
    // passed in here.
    bindPictures(formChild<QWidget>(form, QStringLiteral("picPrint")),
                 formChild<QWidget>(form, QStringLiteral("picAide")), printNow, [helpFile] { return helpFile; },
                 helpContext, print, help);
}

void shareHelpPanel(KeyedStatusBar& bar, int first, int last)
{
    // Worked example: a help panel of width 1200 shared by panels 1 to 3 adds 400 to each; a width
    // of 5 shared by two panels gives 2.5, which rounds half to even to 2. last must not be below
    // first, or the divisor is zero or negative.
    const int share = int(Twips::roundHalfEven(double(bar.panelWidth(4)) / (last - first + 1)));
    for (int panel = first; panel <= last; ++panel)
        bar.setPanelWidth(panel, bar.panelWidth(panel) + share);
    // The panel is disabled as well as hidden, so statusPanelClick ignores it.
    bar.setPanelEnabled(4, false);
    bar.setPanelVisible(4, false);
}

void loadGroupBoxes(const std::array<QCheckBox*, 8>& boxes, const std::function<bool(int)>& ticked,
                    const std::function<void(int)>& click)
{
    bool anyGroup = false;
    for (int g = 0; g < int(boxes.size()); ++g) {
        const bool on = ticked(g);
        anyGroup = anyGroup || on;
        setCheckedFromCode(boxes[std::size_t(g)], on, [click, g] { click(g); });
    }
    // When no saved group is ticked, box 0 is ticked through the same click, so the load leaves at
    // least one group chosen.
    if (!anyGroup)
        setCheckedFromCode(boxes[0], true, [click] { click(0); });
}

void toFront(QWidget* panel, bool show)
{
    if (show)
        panel->show();
    // The panel is raised even when show is false, so a hidden panel goes to the top but stays
    // hidden.
    panel->raise();
}

void chartToFront(const ChartWindowControls& ui, bool show)
{
    toFront(ui.Graph1, show);
    toFront(ui.picTitre, show);
}

bool showChoiceTab(const ChartWindowControls& ui, const QString& key)
{
    // These keys are the tab data set by buildTabStrip, not the tab captions.
    if (key == QLatin1String("Graphique"))
        chartToFront(ui);
    else if (key == QLatin1String("Statistiques"))
        toFront(ui.cadre_statis, true);
    else if (key == QLatin1String("Options"))
        showOptionPanels(ui);
    else
        return false;
    return true;
}

void statusPanelClick(const ChartWindowControls& ui, int panel, const std::function<void()>& options,
                      const std::function<void()>& print)
{
    if (!ui.StatusBar1->isPanelEnabled(panel))
        return;
    const QString key = ui.StatusBar1->key(panel);
    // The status keys are singular, unlike the tab keys; an unknown key does nothing.
    if (key == QLatin1String("Statistique"))
        toFront(ui.cadre_statis, true);
    else if (key == QLatin1String("Option"))
        options();
    else if (key == QLatin1String("Print"))
        print();
}

void showOptionPanels(const ChartWindowControls& ui)
{
    toFront(ui.Cadre_Options, true);
    // Option_visu is read at index 4, so the form must have at least five statistic options.
    if (ui.Option_visu[0] && ui.Option_visu[0]->isChecked())
        toFront(ui.Cadre_Valeur, true);
    else if (ui.Option_visu[4] && ui.Option_visu[4]->isChecked())
        toFront(ui.Cadre_duree, true);
}

void closeColumnPanel(const ChartWindowControls& ui, int visu)
{
    (visu == 0 ? ui.Cadre_Valeur : ui.Cadre_duree)->hide();
    if (ui.Option_visu[visu]->isChecked())
        clearOptions(ui.visuGroup, {ui.Option_visu[visu]});
}

frmBarreLoad& progressBar(ChartWindowControls& ui)
{
    // The progress bar is made on the first call and then reused; ui owns it and destroys it.
    if (!ui.barreLoad)
        ui.barreLoad = std::make_unique<frmBarreLoad>();
    return *ui.barreLoad;
}

void restoreDayView(const ChartWindowControls& ui)
{
    if (ui.option_jour[0]->isChecked())
        ui.dayControls->option_jour_Click(0);
    else
        ui.dayControls->selectViewFromCode(0);
}

void chooseHours(const ChartWindowControls& ui, bool wholeDay, int slot, const std::function<void()>& synced,
                 const std::function<void(int)>& slotClick)
{
    // Index 0 is the whole day and index 1 is the saved range.
    ui.hourControls->selectFromCode(wholeDay ? 0 : 1);
    // synced runs before the slot click, so the window's copy of the range is current when
    // slotClick reads it.
    synced();
    // slot indexes option_heure, so it must be 0 or 1.
    selectFromCode(ui.option_heure[std::size_t(slot)], [slotClick, slot] { slotClick(slot); });
}

void saveHourChoices(const QString& section, bool wholeDay, int from, int to, bool parHeure)
{
    saveStatistic(section, QStringLiteral("Periode_24H"), flag(wholeDay));
    // With the whole day chosen, Hour_min and Hour_max are left as they were, so a range saved
    // earlier is kept in the settings.
    if (!wholeDay) {
        saveStatistic(section, QStringLiteral("Hour_min"), QString::number(from));
        saveStatistic(section, QStringLiteral("Hour_max"), QString::number(to));
    }
    saveStatistic(section, QStringLiteral("ParHeure"), flag(parHeure));
}

void saveGroupBoxes(const QString& section, const QStringList& keys, const std::array<QCheckBox*, 8>& boxes)
{
    for (std::size_t g = 0; g < boxes.size(); ++g)
        saveStatistic(section, keys[qsizetype(g)], flag(boxes[g]->isChecked()));
}

void saveChartOptions(const QString& section, const ChartWindowControls& ui, int dureeCount)
{
    saveOptionGroup(section, QStringLiteral("couleur"), ui.Option_couleur);
    saveOptionGroup(section, QStringLiteral("graph"), ui.Option_graph);
    saveOptionGroup(section, QStringLiteral("visu"), ui.Option_visu);
    saveOptionGroup(section, QStringLiteral("valeur"), ui.Option_valeur);
    // Only the first dureeCount buttons are saved: with 5 buttons and dureeCount 3, duree0 to
    // duree2 are written and duree3 and duree4 keep their earlier values.
    saveOptionGroup(section, QStringLiteral("duree"), ui.Option_duree.mid(0, dureeCount));
}

HourCriteria hourCriteria(const QWidget* form, const ChartWindowControls& ui)
{
    // SSFrame1 must be a QGroupBox here, or findChild yields null.
    return {formChild<QGroupBox>(form, QStringLiteral("SSFrame1"))->title(),
            formChild<QLabel>(form, QStringLiteral("Lheure0"))->text(),
            formChild<QLabel>(form, QStringLiteral("Lheure1"))->text(),
            ui.option_jour[1]->text()};
}

void printPageNumberAndEnd()
{
    PrintDevice& p = Printers::current();
    // The number is placed 500 scale units in from the page's right and bottom edges.
    p.setCurrentX(p.ScaleWidth() - 500);
    p.setCurrentY(p.ScaleHeight() - 500);
    p.PrintNumber(p.Page());
    // EndDoc ends the whole document, so this belongs only on the last page.
    p.EndDoc();
}

} // namespace ViewerKit
