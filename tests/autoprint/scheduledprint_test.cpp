// The print scheduler as installed: the built Horlane starts the built
// Imprelo from its own folder for each job that is due, one after the other,
// and the jobs' documents are printed.

#include "impreloprocess.h"

#include "loopbackservers.h"

#include "platform/messageloop.h"

#include <QDateTime>

using namespace AutoPrintTest;

namespace {

class ScheduledPrint : public ImpreloProcess {
protected:
    void SetUp() override
    {
        ImpreloProcess::SetUp();
        SettingsStore::DeleteSetting(Imprelo::GroupApplication, AutoPrint::JobSection);
        SettingsStore::DeleteSetting(Imprelo::AgentApplication, AutoPrint::JobSection);
        setGeneral(Imprelo::GroupApplication, AutoPrint::ValImpKey, "True");
        setProfile(Imprelo::GroupApplication, 1, {"00-Tab_Val_Abs"});
        // The minute of the scheduler's first tick, some ten seconds after its start.
        const QDateTime tick = QDateTime::currentDateTime().addSecs(10);
        const int minute = tick.time().hour() * 100 + tick.time().minute();
        if (tick.date() != QDate::currentDate() || (minute >= 45 && minute <= 101))
            GTEST_SKIP() << "the scheduler empties and reloads its lists around 01:00";
        due = tick.toString(QStringLiteral("HHmm"));
    }
    void TearDown() override
    {
        if (horlane.state() != QProcess::NotRunning) {
            horlane.kill();
            horlane.waitForFinished(5000);
        }
        ImpreloProcess::TearDown();
    }

    // A group job of profile 1 for group 1 in a slot of a server, due now.
    void putJob(int slot, const QString& server)
    {
        AutoPrint::JobSlot job;
        job.hour = due;
        job.profil = QStringLiteral("1");
        job.group = QStringLiteral("True,False,False,False,False,False,False,False");
        SettingsStore::SaveSetting(Imprelo::GroupApplication, AutoPrint::JobSection,
                                   AutoPrint::slotSectionName(slot, AutoPrint::IpSectionName(server)),
                                   AutoPrint::jobValue(AutoPrint::Kind::Groups, job));
    }

    void startHorlane()
    {
        horlane.setProcessEnvironment(environment);
        horlane.setProcessChannelMode(QProcess::ForwardedOutputChannel);
        horlane.start(TestEnv::builtProgramDir() + QStringLiteral("/Horlane"), {});
        ASSERT_TRUE(horlane.waitForStarted(10000));
    }

    bool waitForPrint()
    {
        return MessageLoop::PumpUntil([this] { return printed() && readPdf(pdf).pages > 0; }, 90000);
    }

    QString due;
    QProcess horlane;
};

TEST_F(ScheduledPrint, ADueJobIsPrintedByTheRealPrintProgram)
{
    putJob(1, QStringLiteral("srv"));
    startHorlane();
    ASSERT_TRUE(waitForPrint()) << QString::fromLocal8Bit(horlane.readAllStandardError()).toStdString();
    const PdfDocument doc = readPdf(pdf);
    EXPECT_EQ(doc.pages, 1);
    EXPECT_EQ(doc.pageOf("attente > s1"), 1);
}

TEST_F(ScheduledPrint, AJobWhoseServerRefusesEndsUnattendedAndTheNextJobPrints)
{
    VirtualDisplay display;
    ASSERT_FALSE(display.name().isEmpty());
    display.into(environment);

    QTemporaryDir remote;
    LoopbackFtpServer ftp;
    ASSERT_TRUE(ftp.start(remote.path(), "stat", "right-password"));
    saveFtpServer(ftp.port());
    writeProgramConfig(QStringLiteral("[NET]\nServer_user=stat\nServer_pass=wrong-password\n"
                                      "[CONFIG]\nPath=%1\nPath_temp=%2\nError_box_seconds=1\n")
                           .arg(todaysTree(), output.filePath("temp")));
    putJob(1, QStringLiteral("127.0.0.1"));
    putJob(2, QStringLiteral("srv"));

    startHorlane();
    ASSERT_TRUE(waitForPrint()) << QString::fromLocal8Bit(horlane.readAllStandardError()).toStdString();
    // The refused job asked the server, and its box went without an answer.
    EXPECT_GE(ftp.count("USER"), 1);
    EXPECT_EQ(readPdf(pdf).pageOf("attente > s1"), 1);
}

} // namespace
