// The main window's rules without a window: the saved placement, the tray
// tip, the tray's mouse actions and the sort modes' settings.

#include "console/mainwindowrules.h"

#include <QMap>

#include <gtest/gtest.h>

// Worked cases: a negative X reads as 100. When X is read but Y is absent, Y reads as 100. Blanks
// are trimmed. A non-number X, or a window state of 5, yields an empty placement.
TEST(MainWindowPlacement, SavedValuesAsTheLoadAppliesThem)
{
    using P = PlacementPrincipale;
    const struct {
        const char* name;
        QMap<QString, QString> saved;
        P placement;
    } cases[] = {
        {"nothing saved", {}, P{}},
        {"all saved", {{"X", "1500"}, {"Y", "750"}, {"W", "12000"}, {"H", "8010"}, {"WS", "2"}}, P{1500, 750, 12000, 8010, 2}},
        {"negative X", {{"X", "-300"}, {"Y", "0"}}, P{100, 0, {}, {}, {}}},
        {"X not a number", {{"X", "abc"}, {"W", "abc"}, {"WS", "x"}}, P{}},
        {"blanks around", {{"X", " 450 "}, {"WS", "1"}}, P{450, 100, {}, {}, 1}},
        {"state out of range", {{"WS", "5"}}, P{}},
    };
    for (const auto& c : cases) {
        // A missing key comes back from QMap::value as an empty string, just as an unsaved key
        // would.
        const P read = lirePlacement([&](const QString& key) { return c.saved.value(key); });
        EXPECT_EQ(read, c.placement) << c.name;
    }
}

// 60 characters of title, plus " 4.2.1", make 66 characters. The cut at 63 keeps only " 4." of the
// version.
TEST(TrayRules, TipIsCutAt63Characters)
{
    EXPECT_EQ(tipIconeBarre(QStringLiteral("Superviseur"), QStringLiteral("4.2.1")), QStringLiteral("Superviseur 4.2.1"));
    const QString longTitle(60, QLatin1Char('T'));
    const QString tip = tipIconeBarre(longTitle, QStringLiteral("4.2.1"));
    EXPECT_EQ(tip.size(), 63);
    EXPECT_EQ(tip, longTitle + QStringLiteral(" 4."));
}

// Passing over the icon shows the miniature and a double-click restores the window. Either one
// does nothing in project mode or while a modal dialog is open.
TEST(TrayRules, MouseActionsOnTheIcon)
{
    const struct {
        SourisIcone souris;
        bool projet, modale;
        ActionIcone action;
    } cases[] = {
        {SourisIcone::Passage, false, false, ActionIcone::Miniature},
        {SourisIcone::DoubleClic, false, false, ActionIcone::Restaurer},
        {SourisIcone::Autre, false, false, ActionIcone::Rien},
        {SourisIcone::Passage, false, true, ActionIcone::Rien},
        {SourisIcone::DoubleClic, false, true, ActionIcone::Rien},
        {SourisIcone::Passage, true, false, ActionIcone::Rien},
        {SourisIcone::DoubleClic, true, false, ActionIcone::Rien},
    };
    for (const auto& c : cases)
        EXPECT_EQ(actionIconeBarre(c.souris, c.projet, c.modale), c.action);
}

// Mode 1 sets only the agent-group key and mode 2 only the group-agent key. Reading back, both
// keys "1" gives 1 and both empty gives 0.
TEST(MainWindowSort, EachModeWritesBothKeysAndTheSavedModeIsFound)
{
    const struct {
        int mode;
        const char *tag, *agtGrp, *grpAgt;
    } modes[] = {{0, "0", "0", "0"}, {1, "1", "1", "0"}, {2, "2", "0", "1"}};
    for (const auto& m : modes) {
        const ModeTri t = modeTri(m.mode);
        EXPECT_EQ(t.tag, QLatin1String(m.tag));
        EXPECT_EQ(t.triAgtGrp, QLatin1String(m.agtGrp));
        EXPECT_EQ(t.triGrpAgt, QLatin1String(m.grpAgt));
        EXPECT_EQ(modeTriSauve(t.triAgtGrp, t.triGrpAgt), m.mode);
    }
    EXPECT_EQ(modeTriSauve(QStringLiteral("1"), QStringLiteral("1")), 1);
    EXPECT_EQ(modeTriSauve(QString(), QString()), 0);
}
