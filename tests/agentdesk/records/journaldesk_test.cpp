// The call journal behind the main bar's buttons: calls driven by the
// simulated ACD server are written by the desktop, then listed by the
// journal button in filter mode, and by the caller label during a second
// call from the same number in caller mode.

#include "agentdesk/session/desk.h"
#include "../mainbarfixture.h"

#include "agentdesk/records/frmjournal.h"

namespace {

class JournalDesk : public MainBarFixture {
protected:
    void SetUp() override
    {
        MainBarFixture::SetUp();
        openBar();
        RecordsWindows::Provider records;
        records.frmJournal = [this]() -> JournalWindow& {
            if (!journal)
                journal = std::make_unique<frmJournal>(windows, bar.get());
            return *journal;
        };
        desk.records.install(records);
    }
    void TearDown() override
    {
        journal.reset();
        desk.records.reset();
        MainBarFixture::TearDown();
    }
    // Column k (from 1) of every line of the journal.
    QStringList column(int k) const
    {
        QStringList out;
        for (const JournalLine& l : journal->lignes())
            out << l.textes[std::size_t(k - 1)];
        return out;
    }

    std::unique_ptr<frmJournal> journal;
};

TEST_F(JournalDesk, ACallTheDesktopWroteIsListedByTheButtonAndByTheCallersLabel)
{
    AcdSim::CallScenario scenario;
    scenario.ringingMs = 30;
    scenario.talkMs = 30;
    scenario.callers = {{QStringLiteral("0612345678"), QStringLiteral("3900"), QStringLiteral("C0042;VIP"), 1}};
    sim.setCallScenario(scenario);
    ASSERT_TRUE(sim.startScenarioCall());
    ASSERT_TRUE(MessageLoop::PumpUntil([&] { return journal ? false : DeskFixture::journal().size() == 1; }, 5000));
    ASSERT_TRUE(MessageLoop::PumpUntil([&] { return !desk.session.boolEnAppelACD && desk.session.etatBouton == 1; }, 5000));

    // The journal button: the agent's calls of today.
    desk.session.paramAgent.boolTjsVisible = true;
    click("imgJournal");
    ASSERT_TRUE(journal);
    EXPECT_TRUE(journal->isVisible());
    EXPECT_TRUE(journal->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(desk.records.standIns().admin().hiddenForJournal, 1);
    EXPECT_EQ(column(2), QStringList{QStringLiteral("C0042")});
    EXPECT_EQ(column(6), QStringList{QStringLiteral("0612345678")});
    EXPECT_EQ(column(8), QStringList{QStringLiteral("ACCUEIL")});
    EXPECT_TRUE(column(1).value(0).startsWith(shortDateText(QDate::currentDate())));
    // Its second click hides it.
    click("imgJournal");
    EXPECT_FALSE(journal->isVisible());

    // A second call from the same number, answered: the caller's journal.
    scenario.talkMs = 60000;
    sim.setCallScenario(scenario);
    ASSERT_TRUE(sim.startScenarioCall());
    ASSERT_TRUE(MessageLoop::PumpUntil([&] { return desk.session.boolEnAppelACD; }, 5000));
    desk.session.paramAgent.boolTjsVisible = false;
    click("lbl_acdapl_cli");
    EXPECT_TRUE(journal->isVisible());
    EXPECT_FALSE(journal->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(journal->findChild<QWidget*>(QStringLiteral("picUp"))->isHidden());
    EXPECT_EQ(journal->findChild<QLabel*>(QStringLiteral("lblAppelant"))->text(),
              QStringLiteral("Appelant : 0612345678"));
    EXPECT_EQ(column(2), QStringList{QStringLiteral("C0042")});
    EXPECT_EQ(desk.records.standIns().admin().hiddenForJournal, 2);

    // The preferences button hides it.
    click("imgParam");
    EXPECT_FALSE(journal->isVisible());
}

} // namespace
