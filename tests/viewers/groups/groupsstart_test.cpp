// The groups viewer's start-up: the language and help files with their
// fallback, the texts of the charts and the status bar, the closure option
// and the mode the command line gives.

#include "viewers/groups/groupsstart.h"

#include "groupsdata.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

TEST(GroupsStart, LanguageAndHelpFilesFallBackToNumber00)
{
    // Only language files 00 and 01 are shipped to the program folder, so a language number
    // without a file of its own, such as 7, falls back to 00.
    TestEnv::shipToProgramDir(QStringLiteral("ihm_lg00.txt"));
    TestEnv::shipToProgramDir(QStringLiteral("ihm_lg01.txt"));
    const auto programFile = [](const char* name) { return TestEnv::programDir() + QLatin1Char('/') + QLatin1String(name); };
    const struct {
        const char* lang;
        QStringList helpFiles;
        int language;
        const char* languageFile;
        const char* helpFile;
    } cases[] = {
        {"/LANG:1", {"Sta_Hp00.chm", "Sta_Hp01.chm"}, 1, "ihm_lg01.txt", "Sta_Hp01.chm"},
        // No language file 07: language 0, and help 00 even though 07 has one.
        {"/LANG:7", {"Sta_Hp07.chm"}, 0, "ihm_lg00.txt", "Sta_Hp00.chm"},
        {"", {}, 0, "ihm_lg00.txt", "Sta_Hp00.chm"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lang);
        // None of the three help files survives from an earlier case; in the last two cases
        // Sta_Hp00.chm is never written, so the expected help path does not need that file to
        // exist.
        for (const char* name : {"Sta_Hp00.chm", "Sta_Hp01.chm", "Sta_Hp07.chm"})
            QFile::remove(programFile(name));
        for (const QString& name : c.helpFiles)
            TestEnv::writeFile(TestEnv::programDir() + QLatin1Char('/') + name, "help");
        const GroupsProgram p = StartGroupsViewer({QString::fromUtf8(c.lang), QStringLiteral("/GTV:/data")}, {});
        EXPECT_EQ(p.language, c.language);
        // Only the file names are compared, since the paths start with the program folder.
        EXPECT_EQ(QFileInfo(p.languageFile).fileName(), QLatin1String(c.languageFile));
        EXPECT_EQ(QFileInfo(p.helpFile).fileName(), QLatin1String(c.helpFile));
    }
}

TEST(GroupsStart, TextsClosureOptionAndMode)
{
    TestEnv::shipToProgramDir(QStringLiteral("ihm_lg00.txt"));
    GroupsProgram p = StartGroupsViewer({QStringLiteral("/GTV:/data"), QStringLiteral("/FADDR:stat.example"),
                                         QStringLiteral("/TITREF:AfficheSTAT000004")}, {});
    EXPECT_EQ(p.DayAxisTitle, p.text("Commun", "Heures").toUpper());
    EXPECT_EQ(p.PeriodAxisTitle, p.text("Commun", "Jours").toUpper());
    EXPECT_EQ(p.SecondsUnitText, p.text("Commun", "Secondes"));
    EXPECT_EQ(p.GroupLabelText, p.text("Stat", "L0").toUpper() + ": ");
    // If every text lookup gave "*", the comparisons above would still pass, since "*" upper-cased
    // is "*"; this rules that out.
    EXPECT_NE(p.DayAxisTitle, "*");
    EXPECT_FALSE(p.serverMode()); // GTV wins over FADDR
    EXPECT_EQ(p.start.windowTag, "AfficheSTAT000004");
    // Before the [STAT] section below is written, the closure option reads "0".
    EXPECT_EQ(p.ClosureOption, "0");

    TestEnv::writeFile(p.configFile, TestEnv::ansi("[STAT]\nAppel_Fermeture=1\n"));
    // Only /FADDR now, with no /GTV, so this start is in server mode and reads the config file
    // written just above.
    p = StartGroupsViewer({QStringLiteral("/FADDR:stat.example")}, {});
    EXPECT_EQ(p.ClosureOption, "1");
    EXPECT_TRUE(p.serverMode());
    // The config file is removed so that it does not carry Appel_Fermeture=1 into later tests.
    QFile::remove(p.configFile);
}
