// The display settings: what the dialog saves to the console's "config.ini"
// from the boxes and the grid as shown, as a table; the dialog itself
// offscreen (its load, its masks, its ways out, its list menu, its hover).

#include "consolefixture.h"
#include "gridtext.h"

#include "console/frmmenu.h"
#include "console/frmparametres.h"
#include "console/settingsconfirm.h"

#include "platform/cursorposition.h"
#include "platform/helplauncher.h"
#include "platform/windowsystem.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <initializer_list>

namespace {

// The six keys of the [SUVELO] section, in the order the confirmation writes them: the write-order
// test compares the logged writes with this whole list, and the confirmation table reads back only
// its first four.
const QStringList kKeys = {QStringLiteral("optAgents"), QStringLiteral("agents"), QStringLiteral("groupes"),
                           QStringLiteral("agentsParGroupe"), QStringLiteral("autoconnect"), QStringLiteral("ontop")};

// Builds n check flags from 1-based numbers, so the numbers must lie in 1..n. For example,
// ticks(8, {2, 5}) sets indexes 1 and 4 and leaves the other six false. An empty list of numbers
// gives n false flags, which stands for a list with nothing ticked.
QList<bool> ticks(qsizetype n, const QList<int>& numbers)
{
    QList<bool> t(n);
    for (int k : numbers)
        t[k - 1] = true;
    return t;
}

// The store over the real file, keeping the order of the writes.
class LoggingStore : public SettingsStore {
public:
    // Holds references to the real store and to the test's log, so both must outlive it. Reads
    // pass straight through. Each write first appends its key to the log and then goes to the
    // file, so the order of the writes can be checked alongside the saved values.
    LoggingStore(SettingsStore& file, QStringList& log) : m_file(file), m_log(log) {}
    QString lireConfig(const QString& key, const QString& defaut) const override { return m_file.lireConfig(key, defaut); }
    void ecritIni(const QString& key, const QString& value) override
    {
        m_log << key;
        m_file.ecritIni(key, value);
    }

private:
    SettingsStore& m_file;
    QStringList& m_log;
};

// A console started from a user config written for each test. The store and the display settings
// below are built over that console's tables, grid and placement.
class Settings : public ConsoleTest {
protected:
    void SetUp() override
    {
        ConsoleTest::SetUp();
        shipLanguages();
    }

    // A started console on a grid given as text, with the settings given.
    void start(const QString& settings, const QString& grid = QStringLiteral(". . / . ."))
    {
        // Every start rewrites the whole user config as a [SUVELO] section with CRLF lines.
        // Nothing from an earlier test or case survives.
        writeUserConfig(QStringLiteral("[SUVELO]\r\n") + settings);
        ASSERT_EQ(console.Main(QString(), kScreen), ConsoleOutcome::Started);
        // The tables are rebuilt after Main. Each agent and group is then named after its number,
        // which is why the dialog lists items such as "3.Agent3" and "2.Groupe2".
        console.tables.initTables();
        for (qint32 n = 1; n <= console.tables.nbAgents; ++n)
            console.tables.agent(n).libAgent = QStringLiteral("Agent%1").arg(n);
        for (qint32 n = 1; n <= console.tables.nbGroupes; ++n)
            console.tables.groupe(n).libelle = QStringLiteral("Groupe%1").arg(n);
        // The grid is given as rows split by "/", with cells that are "." (empty), "An" (agent n)
        // or "Gn" (group n). The default is a 2 x 2 grid with every cell empty.
        console.tabGrille = parse(grid);
        console.state.serveurACD = QStringLiteral("10.0.0.7");
        // No server here: the refresh step after a rebuild does nothing.
        console.gate.setStep([] {});
    }

    // Returns every key as key=value, joined by spaces. A key missing from the file shows as
    // "<absent>", so the exit test can tell "never written" apart from "written empty".
    QString keys() const
    {
        QStringList values;
        for (const QString& k : kKeys)
            values << k + QLatin1Char('=') + userValue(QStringLiteral("SUVELO"), k);
        return values.join(QLatin1Char(' '));
    }

    // Declared before the store and the display settings, because both are built from its members
    // and members are initialised in declaration order.
    Suvelo console;
    StandInSettingsWindows windows;
    ConsoleSettingsStore store{console};
    DisplaySettings settings{store, windows, console.tables, console.tabGrille, console.placement};
};

// ---------------------------------------------------------------------------
// The confirmation

struct ConfirmCase {
    const char* name;
    const char* before;   // the [SUVELO] lines
    const char* grid;     // the grid as shown when OK is pressed
    bool parGroupe;
    QList<int> agents;     // lstSpecifique ticked
    QList<int> groupes;    // lstSelectGroupes ticked
    QList<int> parGroupes; // lstParGroupes ticked
    // The saved values of optAgents, agents, groupes and agentsParGroupe, joined by "|". optAgents
    // is 1 for the groups mode and 2 for the agents mode. Agent and group cells are saved as
    // "number-row-column;".
    const char* after;    // optAgents, agents, groupes, agentsParGroupe
    // The grid after confirming: each cell given to a ticked agent or group shows "x", and the
    // other cells keep what was shown.
    const char* marked;   // the grid once the cells are given out
};

// Worked case four: agent 4 was saved at row 2, column 2, and the grid still shows it there, so it
// keeps 4-2-2. The new agent 2 takes the first empty cell in row order, which is 1-2 because A1
// fills 1-1. Case five: every cell shows an agent, so the new agent 5 finds no empty cell and is
// left out. Unticking agent 4 does not free its cell, because the grid still shows A4.
const ConfirmCase kConfirm[] = {
    {"nothing checked empties every list", "optAgents=1\r\nagents=1-1-1;\r\ngroupes=1-1-2;\r\nagentsParGroupe=1;2;\r\n",
     "A1 G1 / . .", false, {}, {}, {}, "2|||", "A1 G1 / . ."},
    {"both lists are saved in the groups mode", "", ". . / . .", true, {3}, {}, {2, 5}, "1|3-1-1;||2;5;",
     "x . / . ."},
    {"both lists are saved in the agents mode", "", ". . / . .", false, {3}, {1}, {8}, "2|3-1-1;|1-1-2;|8;",
     "x x / . ."},
    {"a kept agent keeps its cell and a new one takes the first empty cell", "agents=4-2-2;\r\n", "A1 . / . A4",
     false, {2, 4}, {}, {}, "2|2-1-2;4-2-2;||", "A1 x / . x"},
    {"a full grid leaves a new agent out although another was unchecked",
     "agents=1-1-1;2-1-2;3-2-1;4-2-2;\r\n", "A1 A2 / A3 A4", false, {1, 2, 3, 5}, {}, {},
     "2|1-1-1;2-1-2;3-2-1;||", "x x / x A4"},
    {"agents outside a shrunk grid move to empty cells", "agents=1-1-1;2-3-4;3-1-9;\r\n", "A1 . / . .", false,
     {1, 2, 3}, {}, {}, "2|1-1-1;2-1-2;3-2-1;||", "x x / x ."},
    {"a group whose cell an agent took moves to an empty cell", "agents=1-1-1;\r\ngroupes=1-1-2;\r\n", "A1 . / . .",
     false, {1, 2}, {1}, {}, "2|1-1-1;2-1-2;|1-2-1;|", "x x / x ."},
    {"two agents saved on one cell: the second moves", "agents=1-2-1;2-2-1;\r\n", ". . / A1 A2", false, {1, 2}, {},
     {}, "2|1-2-1;2-1-1;||", "x . / x A2"},
    {"a new agent before a kept one takes a cell the grid shows empty, and the kept one moves",
     "agents=2-1-1;\r\n", ". . / . .", false, {1, 2}, {}, {}, "2|1-1-1;2-1-2;||", "x x / . ."},
};

// One started console serves every row. Each row rewrites the saved config and the shown grid,
// reads the choices as the dialog would load them, and then overwrites only the mode and the three
// lists before confirming.
TEST_F(Settings, ConfirmationSavesTheListsFromTheGridAsShown)
{
    start(QString());
    for (const ConfirmCase& c : kConfirm) {
        SCOPED_TRACE(c.name);
        writeUserConfig(QStringLiteral("[SUVELO]\r\n") + QString::fromLatin1(c.before));
        console.tabGrille = parse(QString::fromLatin1(c.grid));
        SettingsChoices choices = settings.lire();
        choices.parGroupe = c.parGroupe;
        choices.specifique = ticks(32, c.agents);
        choices.selectGroupes = ticks(8, c.groupes);
        choices.parGroupes = ticks(8, c.parGroupes);
        settings.confirmer(choices);

        QStringList saved;
        // Only optAgents, agents, groupes and agentsParGroupe are compared here. The autoconnect
        // and ontop keys have their own tests.
        for (const QString& k : kKeys.mid(0, 4))
            saved << userValue(QStringLiteral("SUVELO"), k);
        EXPECT_EQ(saved.join(QLatin1Char('|')), QString::fromLatin1(c.after));
        EXPECT_EQ(render(console.tabGrille), QString::fromLatin1(c.marked));
    }
}

// After the confirmation, organiseGrille(0) rebuilds the grid from the saved lists. Confirming
// with agents 2 and 3 and group 4 ticked fills row 1 with A2 A3 and puts G4 first in row 2. An
// empty choice clears every cell.
TEST_F(Settings, AfterTheRebuildTheGridShowsWhatWasSaved)
{
    start(QStringLiteral("optAgents=2\r\nagents=1-1-1;\r\ngroupes=1-1-2;\r\n"), QStringLiteral("A1 G1 / . ."));
    SettingsChoices choices = settings.lire();
    EXPECT_EQ(choices.specifique, ticks(32, {1}));
    EXPECT_EQ(choices.selectGroupes, ticks(8, {1}));

    choices.specifique = ticks(32, {});
    choices.selectGroupes = ticks(8, {});
    settings.confirmer(choices);
    console.placement.organiseGrille(0);
    EXPECT_EQ(render(console.tabGrille), QStringLiteral(". . / . ."));

    choices.specifique = ticks(32, {2, 3});
    choices.selectGroupes = ticks(8, {4});
    settings.confirmer(choices);
    console.placement.organiseGrille(0);
    EXPECT_EQ(render(console.tabGrille), QStringLiteral("A2 A3 / G4 ."));
}

TEST_F(Settings, LoadTicksFromValidSavedCellsAndTheGroupList)
{
    // Agent 5's cell lies outside the 2 x 2 grid; group 3 has no row and
    // column; "x;3;" holds group 3 only.
    start(QStringLiteral("agents=2-1-1;5-3-1;7-2-2;\r\ngroupes=1-1-2;3;\r\nagentsParGroupe=x;3;\r\n"));
    // Agent 5's cell 3-1 lies outside the grid and is not ticked, while agents 2 and 7 are ticked.
    // "3;" gives group 3 no cell, so only group 1 is ticked among the selected groups. The
    // per-group list keeps group 3.
    const SettingsChoices c = settings.lire();
    EXPECT_EQ(c.specifique, ticks(32, {2, 7}));
    EXPECT_EQ(c.selectGroupes, ticks(8, {1}));
    EXPECT_EQ(c.parGroupes, ticks(8, {3}));
}

// "01" and " 1 " tick the box as well as "1", so the value is read as a whole number after the
// spaces are trimmed. Anything else leaves the box unticked. Writing back always gives "1" or "0".
TEST_F(Settings, AutoconnectTicksOnlyForTheWholeNumberOne)
{
    start(QString());
    const struct {
        const char* saved;
        bool ticked;
    } cases[] = {{"1", true}, {"01", true}, {" 1 ", true}, {"0", false}, {"2", false}, {"x", false}, {"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved);
        writeUserConfig(QStringLiteral("[SUVELO]\r\nautoconnect=") + QString::fromLatin1(c.saved) + QStringLiteral("\r\n"));
        const SettingsChoices choices = settings.lire();
        EXPECT_EQ(choices.autoconnect, c.ticked);
        settings.confirmer(choices);
        EXPECT_EQ(userValue(QStringLiteral("SUVELO"), QStringLiteral("autoconnect")), c.ticked ? QStringLiteral("1") : QStringLiteral("0"));
    }
}

// The confirmation is done through a second DisplaySettings over the logging store, so every write
// is recorded. For each choice: all six keys are written in kKeys order, then the detail windows
// are told before the main window's box is set.
TEST_F(Settings, OnTopReachesTheDetailWindowsThenTheMainWindowsBoxAfterTheKeys)
{
    start(QString());
    QStringList log;
    LoggingStore logging(store, log);
    DisplaySettings ordered(logging, windows, console.tables, console.tabGrille, console.placement);
    for (const bool onTop : {true, false}) {
        SCOPED_TRACE(onTop);
        log.clear();
        windows.calls.clear();
        SettingsChoices choices = ordered.lire();
        choices.tjsVisible = onTop;
        ordered.confirmer(choices);
        EXPECT_EQ(log, kKeys);
        EXPECT_EQ(userValue(QStringLiteral("SUVELO"), QStringLiteral("ontop")), onTop ? QStringLiteral("1") : QStringLiteral("0"));
        EXPECT_EQ(windows.calls, (QStringList{QStringLiteral("fenetresInfo %1").arg(int(onTop)),
                                              QStringLiteral("tjsVisible %1").arg(int(onTop))}));
        EXPECT_EQ(windows.box, onTop);
    }
}

// With no providers set, tjsVisible() reads false and both calls do nothing. Once the box and the
// windows are given, each switch of the on-top flag must leave both windows shown and the agent
// window at its place. Changing a widget's window flags in Qt hides it, so the windows must be
// shown again afterwards.
TEST_F(Settings, TheConsolesWindowsFollowTheChoiceKeepingTheirPlace)
{
    QCheckBox box;
    QWidget agent;
    QWidget groupe;
    agent.setGeometry(40, 50, 299, 136);
    agent.show();
    groupe.show();
    ConsoleSettingsWindows real;
    EXPECT_FALSE(real.tjsVisible());
    real.setTjsVisible(true); // no box yet: nothing happens
    real.fenetresInfoAuPremierPlan(true);

    real.chkTjsVisible = [&] { return &box; };
    real.fenetresInfo = [&] { return QList<QWidget*>{&agent, &groupe}; };
    for (const bool onTop : {true, false}) {
        SCOPED_TRACE(onTop);
        real.setTjsVisible(onTop);
        EXPECT_EQ(box.isChecked(), onTop);
        EXPECT_EQ(real.tjsVisible(), onTop);
        real.fenetresInfoAuPremierPlan(onTop);
        for (QWidget* w : {&agent, &groupe}) {
            EXPECT_EQ(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint), onTop);
            EXPECT_TRUE(w->isVisible());
        }
        EXPECT_EQ(agent.geometry(), QRect(40, 50, 299, 136));
    }
}

// ---------------------------------------------------------------------------
// The dialog

class SettingsWindow : public Settings {
protected:
    // The dialog is shown so that visibility, the child under a point and the hover checks work on
    // the offscreen platform.
    std::unique_ptr<frmParametres> open()
    {
        auto w = std::make_unique<frmParametres>(console, windows, menu);
        w->show();
        return w;
    }
    // This right-click menu is handed to every dialog, so a test can see which list the menu was
    // last opened on.
    frmMenu menu{console.files};
};

TEST_F(SettingsWindow, LoadsTheListsTheModeTheBoxesAndHidesItsKeys)
{
    // Set before start, so the loaded dialog ticks chkTjsVisible and itself takes the stay-on-top
    // flag.
    windows.box = true;
    start(QStringLiteral("agents=3-1-1;\r\nagentsParGroupe=2;\r\nautoconnect=1\r\n"));
    const auto w = open();
    EXPECT_TRUE(console.state.boolFenetreModale);
    EXPECT_EQ(w->size(), QSize(626, 586));

    EXPECT_TRUE(w->optSpecifique->isChecked());
    EXPECT_TRUE(w->picCache[0]->isVisible());
    EXPECT_FALSE(w->picCache[1]->isVisible());

    ASSERT_EQ(w->lstParGroupes->count(), 8);
    ASSERT_EQ(w->lstSelectGroupes->count(), 8);
    ASSERT_EQ(w->lstSpecifique->count(), 32);
    const QListWidgetItem* agent3 = w->lstSpecifique->item(2);
    EXPECT_EQ(agent3->text(), QStringLiteral("3.Agent3"));
    EXPECT_EQ(agent3->toolTip(), agent3->text());
    EXPECT_EQ(agent3->data(Qt::UserRole).toInt(), 3);
    EXPECT_EQ(agent3->checkState(), Qt::Checked);
    EXPECT_EQ(w->lstSpecifique->item(3)->checkState(), Qt::Unchecked);
    EXPECT_EQ(w->lstParGroupes->item(1)->text(), QStringLiteral("2.Groupe2"));
    EXPECT_EQ(w->lstParGroupes->item(1)->checkState(), Qt::Checked);
    EXPECT_EQ(w->lstSelectGroupes->item(1)->checkState(), Qt::Unchecked);

    EXPECT_TRUE(w->chkAutoconnect->isChecked());
    EXPECT_TRUE(w->chkAutoconnect->text().endsWith(QStringLiteral(" (10.0.0.7)")));
    EXPECT_TRUE(w->chkTjsVisible->isChecked());
    EXPECT_TRUE(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    // Enter and Escape reach buttons nobody sees.
    EXPECT_LT(w->cmdOK->geometry().bottom(), 0);
    EXPECT_LT(w->cmdEchap->geometry().bottom(), 0);
    EXPECT_TRUE(w->cmdOK->isDefault());
    EXPECT_EQ(w->lblValider->text(), w->cmdOK->text());
    EXPECT_EQ(w->lblAnnuler->text(), w->cmdEchap->text());
    EXPECT_FALSE(w->lblInfos->isVisible());
}

TEST_F(SettingsWindow, GroupsModeShowsTheOtherMaskAndTheOptionsAlwaysShowExactlyOne)
{
    start(QStringLiteral("optAgents=1\r\n"));
    const auto w = open();
    EXPECT_TRUE(w->optParGroupe->isChecked());
    EXPECT_FALSE(w->picCache[0]->isVisible());
    EXPECT_TRUE(w->picCache[1]->isVisible());

    // Clicking at x = 6 hits the radio indicator. Clicking the checked option again must leave it
    // checked, so exactly one option is on after each click.
    for (QRadioButton* option : {w->optSpecifique, w->optSpecifique, w->optParGroupe, w->optSpecifique}) {
        SCOPED_TRACE(option->objectName().toStdString());
        QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
        const bool specific = option == w->optSpecifique;
        EXPECT_EQ(w->picCache[0]->isVisible(), specific);
        EXPECT_EQ(w->picCache[1]->isVisible(), !specific);
        // The visible mask lies over its list.
        QWidget* list = specific ? static_cast<QWidget*>(w->lstParGroupes) : w->lstSpecifique;
        QLabel* mask = w->picCache[specific ? 0 : 1];
        EXPECT_EQ(w->childAt(list->geometry().center()), mask);
    }

    // Activation brings the visible mask back in front of a list raised over it.
    w->lstParGroupes->raise();
    // An activation change must raise the visible mask again over a list that was raised above it.
    QEvent activation(QEvent::ActivationChange);
    QApplication::sendEvent(w.get(), &activation);
    EXPECT_EQ(w->childAt(w->lstParGroupes->geometry().center()), w->picCache[0]);
}

// Each case unticks agent 1, picks the groups mode and ticks "always on top" before leaving. Only
// the confirming ways write: the groups mode (1), empty lists, autoconnect 0 and ontop 1, followed
// by the two window calls. Every way hides the dialog and clears the modal flag.
TEST_F(SettingsWindow, EveryWayOutUnloadsAndOnlyTheConfirmingOnesWrite)
{
    const struct {
        const char* way;
        std::function<void(frmParametres&)> act;
        bool writes;
    } cases[] = {
        {"Enter", [](frmParametres& w) { QTest::keyClick(&w, Qt::Key_Return); }, true},
        {"Enter in a list", [](frmParametres& w) { QTest::keyClick(w.lstSpecifique, Qt::Key_Enter); }, true},
        {"lblValider", [](frmParametres& w) { QTest::mouseClick(w.lblValider, Qt::LeftButton); }, true},
        {"imgValider", [](frmParametres& w) { QTest::mouseClick(w.imgValider, Qt::LeftButton); }, true},
        {"Escape", [](frmParametres& w) { QTest::keyClick(&w, Qt::Key_Escape); }, false},
        {"lblAnnuler", [](frmParametres& w) { QTest::mouseClick(w.lblAnnuler, Qt::LeftButton); }, false},
        {"imgAnnuler", [](frmParametres& w) { QTest::mouseClick(w.imgAnnuler, Qt::LeftButton); }, false},
        {"imgCroix", [](frmParametres& w) { QTest::mouseClick(w.imgCroix, Qt::LeftButton); }, false},
        {"the window closed", [](frmParametres& w) { w.close(); }, false},
    };
    start(QString());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        // The config is rewritten for every case, so a write from a confirming case cannot show
        // through in a cancelling one.
        writeUserConfig(QStringLiteral("[SUVELO]\r\noptAgents=2\r\nagents=1-1-1;\r\n"));
        windows.calls.clear();
        const auto w = open();
        w->lstSpecifique->item(0)->setCheckState(Qt::Unchecked);
        w->optParGroupe->setChecked(true);
        w->chkTjsVisible->setChecked(true);
        ASSERT_TRUE(console.state.boolFenetreModale);
        c.act(*w);
        EXPECT_FALSE(w->isVisible());
        EXPECT_FALSE(console.state.boolFenetreModale);
        if (c.writes) {
            EXPECT_EQ(keys(), QStringLiteral("optAgents=1 agents= groupes= agentsParGroupe= autoconnect=0 ontop=1"));
            EXPECT_EQ(windows.calls, (QStringList{QStringLiteral("fenetresInfo 1"), QStringLiteral("tjsVisible 1")}));
        } else {
            EXPECT_EQ(keys(), QStringLiteral("optAgents=2 agents=1-1-1; groupes=<absent> agentsParGroupe=<absent> "
                                             "autoconnect=<absent> ontop=<absent>"));
            EXPECT_TRUE(windows.calls.isEmpty());
        }
    }
}

TEST_F(SettingsWindow, TheModalOpenerReturnsOnceTheDialogHasUnloaded)
{
    start(QString());
    // The zero-delay timer runs inside the modal opener's own event loop and presses Return on the
    // active modal dialog. Without it, afficheParametres would not return.
    QTimer::singleShot(0, [] {
        if (QWidget* w = QApplication::activeModalWidget())
            QTest::keyClick(w, Qt::Key_Return);
    });
    afficheParametres(console, windows, menu);
    EXPECT_FALSE(console.state.boolFenetreModale);
    // Nothing was saved beforehand, so the confirmation writes the agents mode, 2.
    EXPECT_EQ(userValue(QStringLiteral("SUVELO"), QStringLiteral("optAgents")), QStringLiteral("2"));
}

TEST_F(SettingsWindow, TheListMenuTicksOrClearsTheListItWasOpenedOn)
{
    start(QString());
    const auto w = open();
    // The pointer position is fixed at 300, 200. The menu must open exactly there rather than at
    // the click point.
    const CursorPosition::Override pointer([] { return QPoint(300, 200); });
    w->lstSelectGroupes->item(2)->setCheckState(Qt::Checked);

    QTest::mouseClick(w->lstSpecifique->viewport(), Qt::RightButton);
    EXPECT_EQ(menu.lstSelect, w->lstSpecifique);
    EXPECT_TRUE(menu.mnuSelect->isVisible());
    EXPECT_EQ(menu.mnuSelect->pos(), QPoint(300, 200));
    menu.mnuSelectAll->trigger();
    for (int i = 0; i < 32; ++i)
        EXPECT_EQ(w->lstSpecifique->item(i)->checkState(), Qt::Checked) << i;
    menu.mnuSelect->hide();

    QTest::mouseClick(w->lstSelectGroupes->viewport(), Qt::RightButton);
    EXPECT_EQ(menu.lstSelect, w->lstSelectGroupes);
    menu.mnuDeSelectAll->trigger();
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(w->lstSelectGroupes->item(i)->checkState(), Qt::Unchecked) << i;
    // The other lists are left alone.
    EXPECT_EQ(w->lstSpecifique->item(0)->checkState(), Qt::Checked);
    menu.mnuSelect->hide();

    // An empty list: no menu, and the menu keeps its list.
    w->lstParGroupes->clear();
    QTest::mouseClick(w->lstParGroupes->viewport(), Qt::RightButton);
    EXPECT_FALSE(menu.mnuSelect->isVisible());
    EXPECT_EQ(menu.lstSelect, w->lstSelectGroupes);
}

TEST_F(SettingsWindow, TheInformationLineTakesTheClickedItemAndFocusOnAnOptionEmptiesIt)
{
    start(QString());
    const auto w = open();
    QListWidgetItem* item = w->lstSpecifique->item(4);
    QTest::mouseClick(w->lstSpecifique->viewport(), Qt::LeftButton, {}, w->lstSpecifique->visualItemRect(item).center());
    EXPECT_EQ(w->lblInfos->text(), QStringLiteral("5.Agent5"));
    // The text is put back before each focus event, so each option and button is shown to empty
    // the line on its own.
    for (QWidget* focused : std::initializer_list<QWidget*>{w->optParGroupe, w->optSpecifique, w->cmdOK, w->cmdEchap}) {
        SCOPED_TRACE(focused->objectName().toStdString());
        w->lblInfos->setText(QStringLiteral("5.Agent5"));
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(focused, &in);
        EXPECT_TRUE(w->lblInfos->text().isEmpty());
    }
}

TEST_F(SettingsWindow, HoverShowsOneButtonsOverPictureAndTheBodyRestoresThemAll)
{
    start(QString());
    const auto w = open();
    // valider and annuler read 0 only while the pointer is on that button's picture or label,
    // otherwise 1. croix is true only over imgCroix. A move on the body, at 300, 570, puts every
    // picture back.
    const struct {
        QWidget* under;
        int valider, annuler;
        bool croix;
    } steps[] = {
        {w->lblValider, 0, 1, false}, {w->imgAnnuler, 1, 0, false}, {w->imgCroix, 1, 1, true},
        {w->lblAnnuler, 1, 0, false}, {w.get(), 1, 1, false},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.under->objectName().toStdString());
        const QPointF at = s.under == w.get() ? QPointF(300, 570) : QPointF(3, 3);
        QMouseEvent move(QEvent::MouseMove, at, s.under->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(s.under, &move);
        EXPECT_EQ(w->imageValider(), s.valider);
        EXPECT_EQ(w->imageAnnuler(), s.annuler);
        EXPECT_EQ(w->croixSurvolee(), s.croix);
    }
}

TEST_F(SettingsWindow, APressOnTheBodyOrTheTitleMovesTheWindow)
{
    start(QString());
    const auto w = open();
    const WindowSystem::Recording moves;
    QTest::mousePress(w.get(), Qt::LeftButton, {}, QPoint(300, 570));
    QTest::mousePress(w->lblTitre, Qt::LeftButton, {}, QPoint(5, 5));
    // A press in the list must not move the window either.
    QTest::mousePress(w->lstSpecifique->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    // Nor do its buttons: the window system would still be moving the window
    // when the button's release runs, and would take the next click for the
    // end of that move.
    for (QLabel* bouton : {w->imgValider, w->lblValider, w->imgAnnuler, w->lblAnnuler, w->imgCroix}) {
        SCOPED_TRACE(bouton->objectName().toStdString());
        ASSERT_TRUE(bouton->isVisible());
        QTest::mousePress(bouton, Qt::LeftButton, {}, QPoint(3, 3));
    }
    const WindowSystem::Call move{QStringLiteral("frmParametres"), WindowSystem::Action::Move, {}};
    // Only the presses on the body and on lblTitre ask the window system for a move, hence exactly
    // two calls.
    EXPECT_EQ(moves.calls(), (QList<WindowSystem::Call>{move, move}));
}

TEST_F(SettingsWindow, F1OpensTheHelpFileChosenAtConnectionAtItsTopic)
{
    start(QString());
    console.state.fichierAide = TestEnv::programDir() + QStringLiteral("/Svl_Hp00.chm");
    // The help file is written to disk first, since the launcher is only asked for a file set at
    // connection. Topic 140 is the one F1 must ask for in this dialog.
    TestEnv::writeFile(console.state.fichierAide, "help");
    QList<HelpLauncher::Request> asked;
    const HelpLauncher::Recording helpRecording([&](const HelpLauncher::Request& r) { asked << r; });
    const auto w = open();
    QTest::keyClick(w.get(), Qt::Key_F1);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked.at(0).file, console.state.fichierAide);
    EXPECT_EQ(asked.at(0).context, 140);
}

} // namespace
