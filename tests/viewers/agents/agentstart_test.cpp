// The agents viewer's start-up: the language and help files with their
// fallback, the unit texts, the mode the command line gives and the FTP
// account of the settings file.

#include "viewers/agents/agentstart.h"

#include "agentdata.h"

#include "support/mdlftp.h"
#include "support/passerelle.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// Checks StartAgentsViewer, which turns command-line switches and files in the program folder into
// an AgentProgram. That program holds the chosen language and help files, the unit texts of the
// language file, the start folders and window tag, and the FTP account of the settings file.
// programFile builds paths in the program folder where the tests place those files.
QString programFile(const QString& name)
{
    return TestEnv::programDir() + QLatin1Char('/') + name;
}

} // namespace

TEST(AgentStart, LanguageAndHelpFilesFallBackToNumber00)
{
    TestEnv::shipToProgramDir(QStringLiteral("ihm_lg00.txt"));
    TestEnv::shipToProgramDir(QStringLiteral("ihm_lg01.txt"));
    // /LANG:n picks ihm_lgNN.txt when it is in the program folder, else 00. The help file follows
    // the language number finally chosen and falls back to Sta_Hp00.chm when it is missing. The
    // lower-case "/lang:1" leaves language 0.
    const struct {
        const char* lang;
        QStringList helpFiles;
        int language;
        const char* languageFile;
        const char* helpFile;
    } cases[] = {
        {"/LANG:1", {"Sta_Hp00.chm", "Sta_Hp01.chm"}, 1, "ihm_lg01.txt", "Sta_Hp01.chm"},
        {"/LANG:1", {"Sta_Hp00.chm"}, 1, "ihm_lg01.txt", "Sta_Hp00.chm"},
        // No language file 03: language 00, and its help file even when 03 has one.
        {"/LANG:3", {"Sta_Hp03.chm"}, 0, "ihm_lg00.txt", "Sta_Hp00.chm"},
        {"/lang:1", {}, 0, "ihm_lg00.txt", "Sta_Hp00.chm"},
        {"", {}, 0, "ihm_lg00.txt", "Sta_Hp00.chm"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.lang) + " " + c.helpFiles.join(',').toStdString());
        // Removed each time so that only the case's own help files exist.
        for (const char* name : {"Sta_Hp00.chm", "Sta_Hp01.chm", "Sta_Hp03.chm"})
            QFile::remove(programFile(QLatin1String(name)));
        for (const QString& name : c.helpFiles)
            TestEnv::writeFile(programFile(name), "help");
        const AgentProgram p = StartAgentsViewer({QString::fromUtf8(c.lang), QStringLiteral("/GTV:/data")}, {});
        EXPECT_EQ(p.language, c.language);
        EXPECT_EQ(QFileInfo(p.languageFile).fileName(), QLatin1String(c.languageFile));
        EXPECT_EQ(QFileInfo(p.helpFile).fileName(), QLatin1String(c.helpFile));
    }
}

TEST(AgentStart, UnitTextsModeAndAccount)
{
    TestEnv::shipToProgramDir(QStringLiteral("ihm_lg00.txt"));
    // The third argument holds two switches separated by a space, and both are read.
    AgentProgram p = StartAgentsViewer({QStringLiteral("/GTV:/data"), QStringLiteral("/FADDR:stat.example"),
                                        QStringLiteral("/TITREF:AfficheSTAT000001 /TEMP:/tmp/t")}, {});
    EXPECT_EQ(p.units.days, "JOURS");
    EXPECT_EQ(p.units.hours, "HEURES");
    EXPECT_EQ(p.units.minutes, "Minutes");
    EXPECT_EQ(p.units.seconds, "Secondes");
    EXPECT_EQ(p.units.agentLabel, "AGENT :");
    EXPECT_EQ(p.units.groupLabel, "GROUPES:");
    EXPECT_FALSE(p.serverMode()); // GTV wins over FADDR
    EXPECT_EQ(p.start.dataFolder, "/data");
    EXPECT_EQ(p.start.windowTag, "AfficheSTAT000001");
    EXPECT_EQ(p.start.tempFolder, "/tmp/t");
    EXPECT_TRUE(QFileInfo(p.configFile).isFile());
    // With no account in the settings file, the built-in user name and the gateway password
    // setting are used.
    EXPECT_EQ(p.transfer->TransferSettings.ftpUser, "voc_kgj_ywdc");
    EXPECT_EQ(p.transfer->TransferSettings.ftpPassword, GatewayPasswordSetting(p.configFile));

    // Server_user and Server_pass in [NET] replace both the user and the password.
    TestEnv::writeFile(p.configFile, TestEnv::ansi("[NET]\nServer_user=stat\nServer_pass=Pw-1\n"));
    p = StartAgentsViewer({QStringLiteral("/FADDR:stat.example")}, {});
    EXPECT_TRUE(p.serverMode());
    EXPECT_EQ(p.transfer->TransferSettings.ftpHost, "stat.example");
    EXPECT_EQ(p.transfer->TransferSettings.ftpUser, "stat");
    EXPECT_EQ(p.transfer->TransferSettings.ftpPassword, "Pw-1");
    // An empty Server_pass falls back to the gateway password again.
    TestEnv::writeFile(p.configFile, TestEnv::ansi("[NET]\nServer_pass=\n"));
    p = StartAgentsViewer({}, {});
    EXPECT_EQ(p.transfer->TransferSettings.ftpPassword, GatewayPasswordSetting(p.configFile));
}
