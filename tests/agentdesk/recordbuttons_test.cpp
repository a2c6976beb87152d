// The main bar's record buttons, clicked on the bar: the journal (shown and
// hidden again, only with the local database), the caller's journal from the
// caller label (only during an answered call), the preferences window (which
// hides the journal, and whose closing here lets the heartbeat go on), and
// the customer button starting the site's external application.

#include "agentdesk/session/desk.h"
#include "mainbarfixture.h"

namespace {

class RecordButtons : public MainBarFixture {
protected:
    void SetUp() override
    {
        MainBarFixture::SetUp();
        openBar();
    }
    JournalStandIn& journal() { return desk.records.standIns().journal(); }
    PreferencesStandIn& preferences() { return desk.records.standIns().preferences(); }
};

TEST_F(RecordButtons, TheJournalButtonShowsTheAgentsJournalAndHidesItAgain)
{
    desk.session.paramAgent.boolTjsVisible = true;
    journal().filterPanel = false;
    click("imgJournal");
    EXPECT_TRUE(journal().visible);
    EXPECT_TRUE(journal().filterPanel);
    EXPECT_EQ(journal().listed, 1);
    EXPECT_TRUE(journal().topmost);

    click("imgJournal");
    EXPECT_FALSE(journal().visible);
    EXPECT_EQ(journal().listed, 1);

    // Without the local database the button does nothing.
    desk.base.close();
    QFile::remove(desk.start.cheminBase);
    click("imgJournal");
    EXPECT_FALSE(journal().visible);
}

TEST_F(RecordButtons, TheCallerLabelShowsTheCallersJournalOnlyDuringAnAnsweredCall)
{
    deliver(ring(QStringLiteral("0612345678"), QStringLiteral("3900"), QString()));
    click("lbl_acdapl_cli"); // ringing, not answered yet
    EXPECT_FALSE(journal().visible);
    EXPECT_EQ(journal().listed, 0);

    deliver(profile(6)); // answered
    click("lbl_acdapl_cli");
    EXPECT_TRUE(journal().visible);
    EXPECT_FALSE(journal().filterPanel);
    EXPECT_EQ(journal().callerCaption, QStringLiteral("Appelant : 0612345678"));
    EXPECT_EQ(journal().callerNumber, QStringLiteral("0612345678"));
    EXPECT_EQ(journal().listed, 1);
    EXPECT_FALSE(journal().topmost);
}

TEST_F(RecordButtons, ThePreferencesButtonOpensThemAndItsSecondClickLetsTheHeartbeatGoOn)
{
    journal().visible = true;
    click("imgParam");
    EXPECT_TRUE(preferences().visible);
    EXPECT_FALSE(journal().visible);
    EXPECT_TRUE(preferences().saveEnabled);
    EXPECT_EQ(preferences().read, 1);

    // The preferences window stops the heartbeat while it is open.
    bar->heartbeat().stop();
    bar->heartbeat().boolAttenteEnCours = false;
    click("imgParam");
    EXPECT_FALSE(preferences().visible);
    EXPECT_EQ(preferences().read, 1);
    ASSERT_TRUE(MessageLoop::PumpUntil([&] { return sim.receivedWithCode(18).size() == 2; }, 5000));
    EXPECT_TRUE(bar->heartbeat().clock().isActive());
}

TEST_F(RecordButtons, TheCustomerButtonStartsTheExternalApplicationWithTheCallsValues)
{
    // A program that writes down its arguments, one a line.
    const QString out = TestEnv::root() + QStringLiteral("/argv.txt");
    const QString program = TestEnv::root() + QStringLiteral("/crm-record");
    QFile::remove(out);
    TestEnv::writeFile(program, QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"%1.part\"\n"
                                               "mv \"%1.part\" \"%1\"\n")
                                    .arg(out)
                                    .toUtf8());
    QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    desk.session.modeRemontee = 2;
    desk.session.appliRemontee = program;

    deliver(ring(QStringLiteral("0612345678"), QStringLiteral("3900"), QStringLiteral("C0042;VIP")));
    click("imgClients");
    ASSERT_TRUE(MessageLoop::PumpUntil([&] { return QFile::exists(out); }, 10000));
    EXPECT_EQ(QString::fromUtf8(TestEnv::readFile(out)), QStringLiteral("/1:0612345678\n/2:3900\n/3:C0042\n"));

    // Neither caller nor code: the program alone.
    QFile::remove(out);
    deliver(release(3, 3));
    click("imgClients");
    ASSERT_TRUE(MessageLoop::PumpUntil([&] { return QFile::exists(out); }, 10000));
    EXPECT_EQ(TestEnv::readFile(out), QByteArray());
}

} // namespace
