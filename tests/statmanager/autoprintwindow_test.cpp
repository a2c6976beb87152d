// The automatic-printing windows driven as a user would, offscreen: their
// load, the field rules, a scripted save of both windows against a golden
// store, the menus around them and the one-transaction save.

#include "autoprintfixture.h"

#include "platform/helplauncher.h"

#include <QClipboard>
#include <QSqlQuery>
#include <QTimer>

using namespace AutoPrintTest;

namespace {

// Gives these tests their own suite name; everything they share comes from AutoPrintFixture.
class AutoPrintWindow : public AutoPrintFixture {};

TEST_F(AutoPrintWindow, LoadsTheStoreOfTheServerInUse)
{
    // Slot 2 of the server in use is filled, and slot 1 of another server is filled too, to show
    // that only the server in use is read.
    const QString agents = applicationName(Kind::Agents);
    // The group text has "True" at positions 1 and 7, so the window must tick boxes 9 and 15: slot
    // 2's boxes start at 8 (8 times its field index 1).
    writeSlot(Kind::Agents, 2, IpSectionName(kServer),
            {QStringLiteral("0745"), QStringLiteral("3"), QStringLiteral("12"), QStringLiteral("Early"),
             QStringLiteral("False,True,False,False,False,False,False,True")});
    // This hour belongs to slot 1 of the other server, so slot 1's hour field must stay empty.
    SettingsStore::SaveSetting(agents, slotSectionName(1, IpSectionName(kOtherServer)), HourKey, QStringLiteral("2200"));
    // Ticks the last agent screen (index 30) of profile 3; tab 4 must show it.
    SettingsStore::SaveSetting(agents, profileSection(3), screenKeys(Kind::Agents).at(30), TrueText);
    // A value the manager never writes reads as the key's default; "False"
    // selects the second option.
    SettingsStore::SaveSetting(agents, GeneralSection, Opt1HeureKey, QStringLiteral("yes"));
    // "False" for the graph option selects Opt_graph(1).
    SettingsStore::SaveSetting(agents, GeneralSection, Opt2DGraphKey, FalseText);
    // Lower-case "true" is not the exact text "True", so automatic printing reads as off and
    // SSauto stays unticked.
    SettingsStore::SaveSetting(agents, GeneralSection, ValImpKey, QStringLiteral("true"));

    FImpAuto* w = open(Kind::Agents);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Automatic printing of agent statistics"));
    // The stored "0745" comes back with a colon between hours and minutes.
    EXPECT_EQ(field(w, "Maskheure", 1)->text(), QStringLiteral("07:45"));
    EXPECT_EQ(field(w, "MaskProf", 1)->text(), QStringLiteral("3"));
    EXPECT_EQ(field(w, "MaskAgt", 1)->text(), QStringLiteral("12"));
    EXPECT_EQ(field(w, "Ref", 1)->text(), QStringLiteral("Early"));
    // Only k == 1 and k == 7 may be ticked, matching the two "True" entries of the stored group
    // text.
    for (int k = 0; k < GroupCount; ++k)
        EXPECT_EQ(box(w, "SSgroup", 8 + k)->isChecked(), k == 1 || k == 7) << k;
    EXPECT_EQ(digits(field(w, "Maskheure", 0)), QString()); // the other server's slot 1 is not shown
    EXPECT_TRUE(control<QRadioButton>(w, QStringLiteral("Opt_heure(0)"))->isChecked());
    EXPECT_TRUE(control<QRadioButton>(w, QStringLiteral("Opt_graph(1)"))->isChecked());
    EXPECT_FALSE(control<QCheckBox>(w, QStringLiteral("SSauto"))->isChecked());
    // Whole day: the range boxes wait for the hour range to be chosen.
    EXPECT_FALSE(field(w, "Plage_Hor", 0)->isEnabled());
    // Choosing the hour range enables the range boxes; the upper one shows 23, the stored default
    // for the range's end.
    control<QRadioButton>(w, QStringLiteral("Opt_periode(1)"))->click();
    EXPECT_TRUE(field(w, "Plage_Hor", 1)->isEnabled());
    EXPECT_EQ(field(w, "Plage_Hor", 1)->text(), QStringLiteral("23"));

    // The general page is in front; tab 4 shows profile 3 with its name.
    EXPECT_TRUE(control<QWidget>(w, QStringLiteral("cadre_par"))->isVisible());
    // Tab texts are read from 0 while showTab counts from 1, so tab text 3 and showTab(w, 4) both
    // mean profile 3.
    auto* tabs = control<QTabBar>(w, QStringLiteral("TabStripProf"));
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("General"));
    EXPECT_EQ(tabs->tabText(3), QStringLiteral("Profile -3"));
    showTab(w, 4);
    EXPECT_TRUE(control<QWidget>(w, QStringLiteral("Cadre_profil"))->isVisible());
    EXPECT_FALSE(control<QWidget>(w, QStringLiteral("cadre_par"))->isVisible());
    EXPECT_EQ(control<QLabel>(w, QStringLiteral("Labelsel"))->text(), QStringLiteral("N3 : Screens this profile prints"));
    // Agents have 31 screens, SSProf(0) to SSProf(30); the null lookup below proves there is no
    // 32nd box.
    for (int n = 0; n <= 30; ++n)
        EXPECT_EQ(box(w, "SSProf", n)->isChecked(), n == 30) << n;
    EXPECT_EQ(w->findChild<QCheckBox*>(QStringLiteral("SSProf(31)")), nullptr);
}

TEST_F(AutoPrintWindow, HelpShowsOnlyWithAHelpFileAndOpensAtTheWindowsTopic)
{
    // Each help request reaches this list through the recording instead of opening help.
    QList<HelpLauncher::Request> opened;
    const HelpLauncher::Recording helpRecording([&](const HelpLauncher::Request& r) { opened.append(r); });
    for (const Kind kind : {Kind::Agents, Kind::Groups}) {
        // With help marked unavailable, button 3 (help) is hidden, so clicking is not tried.
        settings.helpAvailable = 0;
        FImpAuto* without = open(kind);
        EXPECT_FALSE(button(without, 3)->isVisible());
        without->close();

        // The help file is written before help is marked available, so the second window finds
        // both.
        TestEnv::writeFile(settings.helpFile, "help");
        settings.helpAvailable = 1;
        FImpAuto* with = open(kind);
        ASSERT_TRUE(button(with, 3)->isVisible());
        button(with, 3)->click();
        with->close();
    }
    // One request per kind, in loop order: the agents' window asks for context 260, the groups'
    // window for 240.
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0].file, settings.helpFile);
    EXPECT_EQ(opened[0].context, 260);
    EXPECT_EQ(opened[1].context, 240);
}

TEST_F(AutoPrintWindow, FieldsCorrectWhatIsTypedWhenLeft)
{
    const QString slot = slotSectionName(1, IpSectionName(kServer));
    const QString agents = applicationName(Kind::Agents);
    // Slot 1 starts with hour 0800 and agent 05, so the first refused hour falls back to 0800.
    SettingsStore::SaveSetting(agents, slot, HourKey, QStringLiteral("0800"));
    SettingsStore::SaveSetting(agents, slot, AgentKey, QStringLiteral("05"));
    int beeps = 0;
    FImpAuto* w = open(Kind::Agents);
    // Replaces the window's beep with a counter, so each refusal can be counted.
    w->setBeeper([&] { ++beeps; });
    // The range boxes are disabled until the hour range is chosen; this enables them for the
    // Plage_Hor rows.
    control<QRadioButton>(w, QStringLiteral("Opt_periode(1)"))->click();

    const struct {
        const char* family;
        int index;
        const char* typed;
        const char* shown; // the field's digits afterwards
        bool beep;
    } cases[] = {
        {"Maskheure", 0, "2460", "0800", true}, // refused: the hour it had
        {"Maskheure", 0, "0930", "0930", false},
        {"Maskheure", 0, "1275", "0930", true},
        {"Maskheure", 0, "2359", "2359", false},
        {"MaskAgt", 0, "0", "01", false},
        {"MaskAgt", 0, "45", "99", false},
        {"MaskAgt", 0, "7", "07", false},
        {"MaskAgt", 0, "32", "32", false},
        {"MaskAgt", 0, "", "", false}, // emptied: stays empty
        {"MaskProf", 0, "0", "", false},
        {"MaskProf", 0, "7", "4", false},
        {"MaskProf", 0, "2", "2", false},
        {"Plage_Hor", 0, "", "00", false},
        {"Plage_Hor", 0, "5", "05", false},
        {"Plage_Hor", 1, "30", "23", false},
    };
    // Rows run in order on the same fields, so each row starts from the previous result: "1275" is
    // refused back to "0930", the hour accepted two rows earlier. Agents clamp to 01..99 and pad
    // ("7" gives "07"), profiles clamp to 4 and clear on 0, range hours clamp to 23 and pad, and
    // an emptied range box reads "00".
    for (const auto& c : cases) {
        const int before = beeps;
        QLineEdit* f = field(w, c.family, c.index);
        typeInto(w, f, QString::fromUtf8(c.typed));
        EXPECT_EQ(digits(f), QString::fromUtf8(c.shown)) << c.family << " " << c.typed;
        EXPECT_EQ(beeps - before, c.beep ? 1 : 0) << c.family << " " << c.typed;
    }

    // "[" turns into "(" whether typed or pasted, and the caret stays put.
    QLineEdit* ref = field(w, "Ref", 0);
    // Focus first, so the typed keys reach the reference field.
    ref->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(ref, QStringLiteral("Daily[a"));
    EXPECT_EQ(ref->text(), QStringLiteral("Daily(a"));
    // The pasted "[x[y" goes in at caret 5 of "Daily(a": both brackets turn into "(", and the
    // caret ends after the four pasted characters, at 9.
    QApplication::clipboard()->setText(QStringLiteral("[x[y"));
    ref->setCursorPosition(5);
    QTest::keyClick(ref, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(ref->text(), QStringLiteral("Daily(x(y(a"));
    EXPECT_EQ(ref->cursorPosition(), 9);

    // The emptied agent keeps its slot out of "Job".
    for (int k = 0; k < GroupCount; ++k)
        box(w, "SSgroup", k)->setChecked(k == 0);
    // showTab counts from 1, so tab 3 is profile 2, the profile typed last into slot 1's profile
    // field.
    showTab(w, 3);
    box(w, "SSProf", 0)->click();
    // Button 2 saves and keeps the window open; the checks that follow read the store it just
    // wrote.
    button(w, 2)->click();
    EXPECT_EQ(SettingsStore::GetSetting(agents, profileSection(2), screenKeys(Kind::Agents).at(0)), TrueText);
    // The "none" default is not returned, so the agent key was written as an empty value, not left
    // out.
    EXPECT_EQ(SettingsStore::GetSetting(agents, slot, AgentKey, QStringLiteral("none")), QString());
    // "2359" is the last hour the rows accepted for slot 1.
    EXPECT_EQ(SettingsStore::GetSetting(agents, slot, HourKey), QStringLiteral("2359"));
    EXPECT_EQ(SettingsStore::GetSetting(agents, slot, RefKey), QStringLiteral("Daily(x(y(a"));
    // Hour, group 0 and profile 2 with a ticked screen are all set, so only the empty agent leaves
    // the slot without a Job value.
    EXPECT_EQ(SettingsStore::GetSetting(agents, JobSection, slot, QStringLiteral("none")), QStringLiteral("none"));
}

TEST_F(AutoPrintWindow, TheSavedHourRangeAlwaysRunsUpwards)
{
    // The groups window is used here; the range rules are checked through its saved General
    // values.
    FImpAuto* w = open(Kind::Groups);
    control<QRadioButton>(w, QStringLiteral("Opt_periode(1)"))->click();
    const struct {
        const char* first;
        const char* last;
        const char* savedFirst;
        const char* savedLast;
    } cases[] = {
        {"15", "08", "08", "15"},
        {"10", "10", "10", "11"},
        {"23", "23", "22", "23"},
        {"00", "00", "00", "01"},
        {"07", "19", "07", "19"},
    };
    const QString groups = applicationName(Kind::Groups);
    for (const auto& c : cases) {
        typeInto(w, field(w, "Plage_Hor", 0), QLatin1String(c.first));
        typeInto(w, field(w, "Plage_Hor", 1), QLatin1String(c.last));
        // Each save follows the previous row's save in the same window; the boxes are retyped
        // every time.
        button(w, 2)->click();
        EXPECT_EQ(readGeneral(Kind::Groups, HHMinKey), QLatin1String(c.savedFirst)) << c.first << "-" << c.last;
        EXPECT_EQ(readGeneral(Kind::Groups, HHMaxKey), QLatin1String(c.savedLast)) << c.first << "-" << c.last;
        // The boxes show what was saved.
        EXPECT_EQ(field(w, "Plage_Hor", 0)->text(), QLatin1String(c.savedFirst));
        EXPECT_EQ(field(w, "Plage_Hor", 1)->text(), QLatin1String(c.savedLast));
    }
    // With the range option chosen, the whole-day flag is saved as "False".
    EXPECT_EQ(SettingsStore::GetSetting(groups, GeneralSection, Opt24HeureKey), FalseText);
}

// The store before the scripted run: another server's slots and jobs, a
// job of this server that the run leaves incomplete, profile 1 of agents.
void seedStore()
{
    // Each store change here is one the scripted run must leave as it was, or must drop, for the
    // golden store to match.
    const QString agents = applicationName(Kind::Agents);
    const QString groups = applicationName(Kind::Groups);
    const QString other = slotSectionName(1, IpSectionName(kOtherServer));
    // Another server's slot 1 and its Job value; the agents' save of this server must not touch
    // them.
    writeSlot(Kind::Agents, 1, IpSectionName(kOtherServer),
            {QStringLiteral("0600"), QStringLiteral("1"), QStringLiteral("99"), QStringLiteral("Old"),
             QStringLiteral("True,False,False,False,False,False,False,False")});
    SettingsStore::SaveSetting(agents, JobSection, other,
                               QStringLiteral("0600 Old[ G:True,False,False,False,False,False,False,False P:1 Ag:99 Agt"));
    // A groups Job value of the other server's slot 8, with no slot section behind it.
    SettingsStore::SaveSetting(groups, JobSection, slotSectionName(8, IpSectionName(kOtherServer)),
                               QStringLiteral("2300 [ G:False,False,False,False,False,False,False,True P:4 Grp"));
    // Profile 1 of agents gets screen 2 ticked, which tab 2 of the agents window must show.
    SettingsStore::SaveSetting(agents, profileSection(1), screenKeys(Kind::Agents).at(2), TrueText);
    // A Job value of this server's slot 4 with no slot section: a save of this server's slots
    // finds the slot incomplete and removes the value.
    SettingsStore::SaveSetting(agents, JobSection, slotSectionName(4, IpSectionName(kServer)),
                               QStringLiteral("1000 [ G:True,False,False,False,False,False,False,False P:1 Ag:01 Agt"));
}

TEST_F(AutoPrintWindow, AScriptedRunOfBothWindowsLeavesTheGoldenStore)
{
    seedStore();

    // A QPointer, since OK deletes the window and the wait below checks that it became null.
    QPointer<FImpAuto> a = open(Kind::Agents);
    // Job 1: hour, reference with brackets, group 0, profile 1 (which has a screen from seedStore)
    // and agent 5, padded to "05".
    typeInto(a, field(a, "Maskheure", 0), QStringLiteral("0830"));
    typeInto(a, field(a, "Ref", 0), QStringLiteral("Daily[1]"));
    box(a, "SSgroup", 0)->click();
    typeInto(a, field(a, "MaskProf", 0), QStringLiteral("1"));
    typeInto(a, field(a, "MaskAgt", 0), QStringLiteral("5"));
    // A job whose profile has no screen: saved, not registered.
    typeInto(a, field(a, "Maskheure", 1), QStringLiteral("1700"));
    box(a, "SSgroup", 8)->click();
    box(a, "SSgroup", 9)->click();
    typeInto(a, field(a, "MaskProf", 1), QStringLiteral("3"));
    // "45" is clamped to 99 when the field is left.
    typeInto(a, field(a, "MaskAgt", 1), QStringLiteral("45"));
    control<QRadioButton>(a, QStringLiteral("Opt_periode(1)"))->click();
    // The range 15 to 08 is reversed, so the save writes it as 08 to 15.
    typeInto(a, field(a, "Plage_Hor", 0), QStringLiteral("15"));
    typeInto(a, field(a, "Plage_Hor", 1), QStringLiteral("08"));
    control<QRadioButton>(a, QStringLiteral("Opt_heure(1)"))->click();
    control<QRadioButton>(a, QStringLiteral("Opt_col(1)"))->click();

    // Ticks on tab 3 (profile 2), then tab 2 shows profile 1's own.
    showTab(a, 3);
    // Ticks on profile 2 are held by the window, not saved yet; switching tabs must keep them
    // apart from profile 1's.
    box(a, "SSProf", 0)->click();
    box(a, "SSProf", 27)->click();
    showTab(a, 2);
    // Tab 2 shows only profile 1's screen 2 from the store, none of profile 2's fresh ticks.
    for (int n = 0; n <= 30; ++n)
        EXPECT_EQ(box(a, "SSProf", n)->isChecked(), n == 2) << n;
    // Screen 30 is ticked on profile 1 only; returning to profile 2 shows it stays unticked there
    // while 27 is kept.
    box(a, "SSProf", 30)->click();
    showTab(a, 3);
    EXPECT_TRUE(box(a, "SSProf", 27)->isChecked());
    EXPECT_FALSE(box(a, "SSProf", 30)->isChecked());
    // OK saves and closes; the window is deleted shortly after, hence the wait.
    button(a, 0)->click();
    EXPECT_TRUE(MessageLoop::PumpUntil([&] { return a.isNull(); }, 2000));

    // The groups window has no agent fields at all.
    FImpAuto* g = open(Kind::Groups);
    EXPECT_EQ(g->findChild<QLineEdit*>(QStringLiteral("MaskAgt(0)")), nullptr);
    // The groups' profile 2 has none of the agents' ticks.
    showTab(g, 3);
    // Groups have 25 screens, SSProf(0) to SSProf(24).
    for (int n = 0; n <= 24; ++n)
        EXPECT_FALSE(box(g, "SSProf", n)->isChecked()) << n;
    box(g, "SSProf", 24)->click();
    showTab(g, 1);
    control<QCheckBox>(g, QStringLiteral("SSauto"))->click();
    typeInto(g, field(g, "Maskheure", 0), QStringLiteral("1700"));
    // Groups 0 and 1 with profile 2 make a complete groups job, since groups need no agent;
    // profile 2 gets screen 24 on its tab.
    box(g, "SSgroup", 0)->click();
    box(g, "SSgroup", 1)->click();
    typeInto(g, field(g, "MaskProf", 0), QStringLiteral("2"));
    control<QRadioButton>(g, QStringLiteral("Opt_graph(1)"))->click();
    button(g, 0)->click();

    // Empty lines are skipped so a trailing newline in the golden file does not count as a line.
    QString golden = QString::fromUtf8(TestEnv::readFile(TestEnv::sourceDir() + "/tests/statmanager/autoprint_golden.txt"));
    const QStringList expected = golden.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QStringList dump = reader.dump();
    // On failure the whole dump is printed, one value per line, for comparing by hand with the
    // golden file.
    EXPECT_EQ(dump, expected) << qPrintable(dump.join(QLatin1Char('\n')));
    // The groups window wrote no "Agent".
    for (const QString& line : dumpOf(dump, applicationName(Kind::Groups)))
        EXPECT_FALSE(line.contains(QStringLiteral(" | Agent = "), Qt::CaseInsensitive)) << qPrintable(line);
    // The scrambled password gives the clear one back to the print program.
    const QString pass = SettingsStore::GetSetting(ConnectionApplication, IpSectionName(kServer), QStringLiteral("Pass"));
    // The key is built from the same configuration file the fixture's settings name.
    EXPECT_EQ(DecryptPass(pass, ScramblerKey(settings.configFile)), settings.transfer->TransferSettings.httpPassword);
}

TEST_F(AutoPrintWindow, GroupsWindowNeverReadsAnAgent)
{
    // An "Agent" left in a group slot by hand neither shows nor blocks the job.
    const QString groups = applicationName(Kind::Groups);
    const QString slot = slotSectionName(3, IpSectionName(kServer));
    // Written by hand into a groups slot, this agent must neither appear in the window nor be
    // rewritten by its save.
    SettingsStore::SaveSetting(groups, slot, AgentKey, QStringLiteral("07"));
    SettingsStore::SaveSetting(groups, profileSection(1), screenKeys(Kind::Groups).at(0), TrueText);
    FImpAuto* g = open(Kind::Groups);
    // Field index 2 is slot 3, the slot seeded above.
    typeInto(g, field(g, "Maskheure", 2), QStringLiteral("0615"));
    // Slot 3's boxes start at 16 (8 times field index 2), so 16 + 4 is group 4: the fifth entry of
    // the saved group text is "True".
    box(g, "SSgroup", 16 + 4)->click();
    typeInto(g, field(g, "MaskProf", 2), QStringLiteral("1"));
    button(g, 2)->click();
    // A groups Job value has no "Ag:" part and ends with "Grp".
    EXPECT_EQ(SettingsStore::GetSetting(groups, JobSection, slot),
              QStringLiteral("0615 [ G:False,False,False,False,True,False,False,False P:1 Grp"));
    EXPECT_EQ(SettingsStore::GetSetting(groups, slot, AgentKey), QStringLiteral("07")); // untouched
}

TEST_F(AutoPrintWindow, NeitherMenuShowsWhileAWindowIsOpenAndItsCloseShowsTheSubmenu)
{
    // Only the submenu is expected to come back after a close; the main menu stays hidden the
    // whole time.
    mainMenu->hide();
    // The manager's submenu does not keep the program running by itself, and
    // the closes run in the program's own event loop, which must go on.
    submenu->setAttribute(Qt::WA_QuitOnClose, false);
    const struct {
        const char* how;
        std::function<void(FImpAuto*)> close;
    } ways[] = {
        {"OK", [](FImpAuto* w) { button(w, 0)->click(); }},
        {"Cancel", [](FImpAuto* w) { button(w, 1)->click(); }},
        {"title bar", [](FImpAuto* w) { w->close(); }},
    };
    // exec returns this code only if the queued exit ended the loop; a close that quit the
    // application would end it first with another code.
    constexpr int kStillRunning = 42;
    for (const Kind kind : {Kind::Agents, Kind::Groups}) {
        for (const auto& way : ways) {
            QPointer<FImpAuto> w = open(kind);
            EXPECT_TRUE(w->isVisible()) << way.how;
            EXPECT_FALSE(submenu->isVisible()) << way.how;
            EXPECT_FALSE(mainMenu->isVisible()) << way.how;
            // The close runs inside the application's own loop, and the exit is queued behind
            // whatever that close posted.
            QTimer::singleShot(0, qApp, [&] {
                way.close(w);
                QMetaObject::invokeMethod(qApp, [] { QCoreApplication::exit(kStillRunning); }, Qt::QueuedConnection);
            });
            EXPECT_EQ(QApplication::exec(), kStillRunning) << way.how;
            // Every way of closing deletes the window, which the QPointer shows by becoming null.
            EXPECT_TRUE(MessageLoop::PumpUntil([&] { return w.isNull(); }, 2000)) << way.how;
            // After each close the submenu is shown again, whatever the way of closing.
            EXPECT_TRUE(submenu->isVisible()) << way.how;
            EXPECT_FALSE(mainMenu->isVisible()) << way.how;
        }
    }
    // Cancel and the title bar wrote nothing; OK wrote both kinds.
    EXPECT_EQ(readGeneral(Kind::Agents, ModificationKey), TrueText);
    EXPECT_EQ(readGeneral(Kind::Groups, ModificationKey), TrueText);
}

TEST_F(AutoPrintWindow, CancelWritesNothing)
{
    seedStore();
    // The store as seeded; Cancel must leave it identical.
    const QStringList before = reader.dump();
    FImpAuto* w = open(Kind::Agents);
    typeInto(w, field(w, "Maskheure", 0), QStringLiteral("0830"));
    showTab(w, 2);
    box(w, "SSProf", 5)->click();
    // Button 1 is Cancel: the typed hour and the tick on profile 1 go nowhere.
    button(w, 1)->click();
    EXPECT_EQ(reader.dump(), before);
    // The ticks come from the store again at the next opening.
    FImpAuto* again = open(Kind::Agents);
    showTab(again, 2);
    EXPECT_FALSE(box(again, "SSProf", 5)->isChecked());
    EXPECT_TRUE(box(again, "SSProf", 2)->isChecked());
}

TEST_F(AutoPrintWindow, TheSubmenusOpenerCanTakeTheRequest)
{
    QList<Kind> asked;
    // When an opener is given, openAutoPrintWindow hands it the kind and the menu instead of
    // returning a window, and the submenu stays visible.
    const AutoPrintWindows::Opener opener = [&](Kind kind, QWidget* menu) {
        asked << kind;
        EXPECT_EQ(menu, submenu);
    };
    EXPECT_EQ(AutoPrintWindows::openAutoPrintWindow(Kind::Groups, settings, tables, submenu, opener), nullptr);
    EXPECT_EQ(asked, QList<Kind>{Kind::Groups});
    EXPECT_TRUE(submenu->isVisible());
}

// A reader on a second connection while the save is held inside its
// transaction sees the store as it was; after the commit, all of the save.
TEST_F(AutoPrintWindow, AnotherProgramSeesTheWholeSaveOrNoneOfIt)
{
    seedStore();
    // Modification starts as "False" so the dump after the save can show it turned "True".
    SettingsStore::SaveSetting(applicationName(Kind::Agents), GeneralSection, ModificationKey, FalseText);
    const QStringList before = reader.dump();

    // Fills the tables the save reads, the same steps the window takes on opening, then loads the
    // agents' form for this server.
    fillAgentScreenKeys(tables);
    fillProfileSectionNames(tables);
    fillJobNames(tables);
    loadPrintProfiles(Kind::Agents, tables);
    AutoPrintForm form;
    form.general = loadGeneralSettings(Kind::Agents);
    form.jobs = loadPrintJobs(Kind::Agents, tables, settings.serverSection);
    // jobs[0] is slot 1 and jobs[5] is slot 6; both are complete with profile 1, which seedStore
    // gave a screen. An empty reference gives a Job value that starts "1200 [".
    form.jobs[0] = JobRow{QStringLiteral("0830"), QStringLiteral("Daily"), {true}, QStringLiteral("1"), QStringLiteral("05")};
    form.jobs[5] = JobRow{QStringLiteral("1200"), QString(), {false, true}, QStringLiteral("1"), QStringLiteral("99")};

    // Printing allowed, and a scheduler to start: it starts only after the
    // commit (its log-on start is written right after a started process).
    form.general.printingAllowed = true;
    // A scheduler program that exits at once, made executable for the owner, so the save can start
    // it.
    TestEnv::writeFile(schedulerPath(), "#!/bin/sh\nexit 0\n");
    QFile::setPermissions(schedulerPath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    QStringList during;
    bool startedDuring = true;
    // The callback runs while the save holds its transaction: the second connection must still
    // read the old store and the scheduler must not be started yet.
    const ApplyResult result = applyAutoPrintSettings(Kind::Agents, tables, form, settings.serverSection,
                                                      settings.transfer->TransferSettings, 443,
                                                      ScramblerKey(settings.configFile), [&] {
                                                          during = reader.dump();
                                                          startedDuring = QFile::exists(schedulerAutostartPath());
                                                      });
    ASSERT_TRUE(result.committed);
    EXPECT_EQ(during, before);
    EXPECT_FALSE(startedDuring);
    // After the commit the scheduler was started and its log-on start written.
    EXPECT_TRUE(result.schedulerStarted);
    EXPECT_TRUE(QFile::exists(schedulerAutostartPath()));

    const QStringList after = reader.dump();
    const QString agents = applicationName(Kind::Agents);
    const QString job1 = slotSectionName(1, settings.serverSection);
    const QString job6 = slotSectionName(6, settings.serverSection);
    // Each line of the dump has the form "application | section | key = "value"".
    EXPECT_TRUE(after.contains(QStringLiteral("%1 | General | Modification = \"True\"").arg(agents)));
    EXPECT_TRUE(after.contains(QStringLiteral("%1 | Job | %2 = \"0830 Daily[ G:True,False,False,False,False,False,False,False P:1 Ag:05 Agt\"")
                                   .arg(agents, job1)));
    EXPECT_TRUE(after.contains(QStringLiteral("%1 | Job | %2 = \"1200 [ G:False,True,False,False,False,False,False,False P:1 Ag:99 Agt\"")
                                   .arg(agents, job6)));
    // After the save the connection application holds six values in the dump.
    EXPECT_EQ(dumpOf(after, ConnectionApplication).size(), 6);
    // This server's slot 4 has a Job value but no slot section, so the save drops it.
    EXPECT_FALSE(after.contains(QStringLiteral("%1 | Job | %2 = \"1000 [ G:True,False,False,False,False,False,False,False P:1 Ag:01 Agt\"")
                                    .arg(agents, slotSectionName(4, settings.serverSection))));
}

} // namespace

namespace {

// A password the scrambling cannot keep is saved empty, and the user is
// told; the password itself never shows.
TEST_F(AutoPrintWindow, APasswordTheStoreCannotKeepIsReported)
{
    // A password that, as the comment above says, the scrambling cannot keep.
    settings.transfer->TransferSettings.httpPassword = QStringLiteral("\u043f\u0430\u0440\u043e\u043b\u044c");
    // Records each message box instead of showing it, so the prompt can be checked.
    MessageBoxScript boxes;
    FImpAuto* w = open(Kind::Agents);
    button(w, 2)->click();
    // The "none" default is not returned: Pass was written empty rather than left out.
    EXPECT_EQ(SettingsStore::GetSetting(ConnectionApplication, IpSectionName(kServer), QStringLiteral("Pass"),
                                        QStringLiteral("none")),
              QString());
    ASSERT_EQ(boxes.shown().size(), 1);
    // The prompt is the "P0" text of the "Stat-A" section and does not contain the password.
    EXPECT_EQ(boxes.shown()[0].prompt, GetUiText(settings.texts, QStringLiteral("Stat-A"), QStringLiteral("P0")));
    EXPECT_FALSE(boxes.shown()[0].prompt.contains(settings.transfer->TransferSettings.httpPassword));

    // With a password the scrambling keeps, a second save shows no further box, so the count stays
    // 1.
    settings.transfer->TransferSettings.httpPassword = QStringLiteral("plain");
    button(w, 2)->click();
    EXPECT_EQ(boxes.shown().size(), 1);
}

} // namespace
