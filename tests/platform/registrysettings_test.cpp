/*
 * Tests SettingsStore, which keeps values under application, section and key names in the file at
 * databasePath. Names match without regard to case, and a rewrite keeps the first spelling and the
 * first place. Any text, the empty text included, is a valid name. DeleteSetting removes one key
 * or a whole section. WriteGroup keeps the writes made in its function only when that function
 * returns true, and BooleanText reads a stored flag's text.
 */
#include "platform/registrysettings.h"

#include "testenv.h"

#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

using namespace SettingsStore;

TEST(SettingsStore, NamesCompareWithoutRegardToCase)
{
    ASSERT_TRUE(SaveSetting(QStringLiteral("Sentamir\\IP"), QStringLiteral("$IP$10.0.0.1"), QStringLiteral("Addr"),
                            QStringLiteral("10.0.0.1")));
    // The same setting is read back with every name spelled in another case.
    EXPECT_EQ(GetSetting(QStringLiteral("sentamir\\ip"), QStringLiteral("$ip$10.0.0.1"), QStringLiteral("ADDR")),
              QStringLiteral("10.0.0.1"));
    ASSERT_TRUE(SaveSetting(QStringLiteral("SENTAMIR\\IP"), QStringLiteral("$IP$10.0.0.1"), QStringLiteral("addr"),
                            QStringLiteral("10.0.0.2")));
    const Pairs all = GetAllSettings(QStringLiteral("Sentamir\\IP"), QStringLiteral("$IP$10.0.0.1"));
    ASSERT_EQ(all.size(), 1);
    EXPECT_EQ(all[0].first, QStringLiteral("Addr")); // the first spelling stays
    EXPECT_EQ(all[0].second, QStringLiteral("10.0.0.2"));
}

TEST(SettingsStore, AnyTextIsAName)
{
    const QString app = QStringLiteral("Sentamir\\Print_Agent");
    // Names with a slash, blanks and "=", a backslash, SQL quoting, and the empty text are all
    // stored and read back exactly as given.
    for (const char* key : {"N/B", "T1 = ", "a\\b", "'; DROP TABLE setting; --", ""})
        ASSERT_TRUE(SaveSetting(app, QStringLiteral("Profil1"), QLatin1String(key), QLatin1String(key) + QStringLiteral("!")));
    for (const char* key : {"N/B", "T1 = ", "a\\b", "'; DROP TABLE setting; --", ""})
        EXPECT_EQ(GetSetting(app, QStringLiteral("Profil1"), QLatin1String(key)), QLatin1String(key) + QStringLiteral("!"));
    // "T1" is not the key "T1 = ", because a name is kept with its blanks and "=", so the default
    // comes back.
    EXPECT_EQ(GetSetting(app, QStringLiteral("Profil1"), QStringLiteral("T1"), QStringLiteral("none")), QStringLiteral("none"));

    // A null text is written as the empty text, as names and as values.
    ASSERT_TRUE(SaveSetting(app, QStringLiteral("Hour1-$IP$"), QStringLiteral("Ref"), QString()));
    // A null value reads back as the empty text, not as the default "none".
    EXPECT_EQ(GetSetting(app, QStringLiteral("Hour1-$IP$"), QStringLiteral("Ref"), QStringLiteral("none")), QString());
    ASSERT_TRUE(SaveSetting(app, QString(), QString(), QStringLiteral("v")));
    // A null section and a null key are the same names as the empty ones.
    EXPECT_EQ(GetSetting(app, QStringLiteral(""), QStringLiteral("")), QStringLiteral("v"));
}

TEST(SettingsStore, SectionValuesComeInTheOrderFirstWritten)
{
    const QString app = QStringLiteral("Order");
    for (const char* key : {"zeta", "alpha", "mid", "Beta"})
        SaveSetting(app, QStringLiteral("S"), QLatin1String(key), QStringLiteral("1"));
    SaveSetting(app, QStringLiteral("S"), QStringLiteral("ALPHA"), QStringLiteral("2")); // rewrite keeps its place
    SaveSetting(app, QStringLiteral("Other"), QStringLiteral("x"), QStringLiteral("1"));
    const Pairs all = GetAllSettings(app, QStringLiteral("s"));
    QStringList keys;
    for (const auto& p : all)
        keys << p.first + QLatin1Char('=') + p.second;
    // The order is that of the first writes, not sorted, and the other section's keys are not
    // included.
    EXPECT_EQ(keys, (QStringList{"zeta=1", "alpha=2", "mid=1", "Beta=1"}));
    // An unknown section gives an empty list.
    EXPECT_TRUE(GetAllSettings(app, QStringLiteral("missing")).isEmpty());
}

TEST(SettingsStore, DeletesAValueOrASection)
{
    const QString app = QStringLiteral("Delete");
    SaveSetting(app, QStringLiteral("S"), QStringLiteral("a"), QStringLiteral("1"));
    SaveSetting(app, QStringLiteral("S"), QStringLiteral("b"), QStringLiteral("2"));
    SaveSetting(app, QStringLiteral("T"), QStringLiteral("a"), QStringLiteral("3"));
    // Deleting also matches names without regard to case.
    ASSERT_TRUE(DeleteSetting(app, QStringLiteral("s"), QStringLiteral("A")));
    EXPECT_EQ(GetAllSettings(app, QStringLiteral("S")).size(), 1);
    // With no key, the whole section goes, and section T keeps its value.
    ASSERT_TRUE(DeleteSetting(app, QStringLiteral("S")));
    EXPECT_TRUE(GetAllSettings(app, QStringLiteral("S")).isEmpty());
    EXPECT_EQ(GetSetting(app, QStringLiteral("T"), QStringLiteral("a")), QStringLiteral("3"));
}

TEST(SettingsStore, AGroupOfWritesLandsWholeOrNotAtAll)
{
    const QString app = QStringLiteral("Group");
    // The group's function returns false, so the write made inside it is undone.
    EXPECT_FALSE(WriteGroup([&] {
        SaveSetting(app, QStringLiteral("Job"), QStringLiteral("Hour1"), QStringLiteral("x"));
        return false;
    }));
    EXPECT_EQ(GetSetting(app, QStringLiteral("Job"), QStringLiteral("Hour1"), QStringLiteral("-")), QStringLiteral("-"));
    EXPECT_TRUE(WriteGroup([&] {
        // Both writes land together because the function returns true.
        return SaveSetting(app, QStringLiteral("Job"), QStringLiteral("Hour1"), QStringLiteral("x"))
            && SaveSetting(app, QStringLiteral("Job"), QStringLiteral("Hour2"), QStringLiteral("y"));
    }));
    EXPECT_EQ(GetAllSettings(app, QStringLiteral("Job")).size(), 2);
}

TEST(SettingsStore, IsPrivateToTheUserAndSharedAcrossThreads)
{
    SaveSetting(QStringLiteral("Shared"), QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("v"));
    // Neither the group nor others may read the file.
    EXPECT_EQ(QFileInfo(databasePath()).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
              QFileDevice::Permissions());
    // Under tests, the database lies inside the test root.
    EXPECT_TRUE(databasePath().startsWith(TestEnv::root()));

    QString seen;
    // A second thread reads the value written here, with names in other cases, and writes a value
    // of its own that the main thread then reads.
    QThread* t = QThread::create([&] {
        seen = GetSetting(QStringLiteral("shared"), QStringLiteral("s"), QStringLiteral("K"));
        SaveSetting(QStringLiteral("Shared"), QStringLiteral("S"), QStringLiteral("k2"), QStringLiteral("w"));
    });
    t->start();
    t->wait();
    delete t;
    EXPECT_EQ(seen, QStringLiteral("v"));
    EXPECT_EQ(GetSetting(QStringLiteral("Shared"), QStringLiteral("S"), QStringLiteral("k2")), QStringLiteral("w"));
}

TEST(SettingsStore, BooleanTextsReadAsTheProgramsWriteThem)
{
    const struct {
        const char* text;
        bool value;
    } cases[] = {
        {"True", true}, {" true ", true}, {"TRUE", true}, {"1", true}, {"-1", true}, {"2.5", true},
        {"False", false}, {"0", false}, {"", false}, {"yes", false}, {"1x", false},
    };
    // Any case of "true" with blanks around it, and any number other than zero, count as true; any
    // other text, including empty text, is false.
    for (const auto& c : cases)
        EXPECT_EQ(SettingsStore::BooleanText(QString::fromLatin1(c.text)), c.value) << c.text;
}
