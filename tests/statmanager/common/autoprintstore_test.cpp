// The automatic-printing store: the Job values the manager registers, byte
// for byte, which slots get one, and that what the scheduler and the print
// program read back gives every field again.

#include "autoprintslots.h"

#include "statmanager/common/autoprintstore.h"
#include "statmanager/common/jobtext.h"

#include "platform/registrysettings.h"
#include "testenv.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace AutoPrint;
using AutoPrintTest::writeSlot;

namespace {

// Three servers: a name, a numeric address, and the local mode with no address, whose section
// names end at "$IP$".
const QString ServerA = IpSectionName(QStringLiteral("A"));
const QString ServerB = IpSectionName(QStringLiteral("192.168.4.20"));
const QString Local = IpSectionName(QString());

// Empties both applications' sections that these tests use.
void clearStore()
{
    // Both kinds lose General, Job, profiles 1 to 4 and every slot of all three servers, so no
    // test sees another's values.
    for (Kind kind : {Kind::Agents, Kind::Groups}) {
        const QString app = applicationName(kind);
        QStringList sections = {GeneralSection, JobSection};
        for (int p = 1; p <= 4; ++p)
            sections << profileSection(p);
        for (const QString& server : {ServerA, ServerB, Local})
            for (int n = 1; n <= SlotCount; ++n)
                sections << slotSectionName(n, server);
        for (const QString& section : sections)
            SettingsStore::DeleteSetting(app, section);
    }
}

// Ticks a profile's first screen, the least a profile needs for a slot using it to be registered.
void fillProfile(Kind kind, int p)
{
    SettingsStore::SaveSetting(applicationName(kind), profileSection(p), screenKeys(kind).first(), TrueText);
}

QString job(Kind kind, const QString& name, const QString& missing = QStringLiteral("<none>"))
{
    return SettingsStore::GetSetting(applicationName(kind), JobSection, name, missing);
}

// Fields in JobSlot order: hour, profile, agent, reference, group text. The groups example leaves
// agent and reference empty.
const JobSlot AgentExample{QStringLiteral("0830"), QStringLiteral("1"), QStringLiteral("05"), QStringLiteral("Daily"),
                           QStringLiteral("True,False,False,False,False,False,False,False")};
const JobSlot GroupExample{QStringLiteral("1700"), QStringLiteral("2"), QString(), QString(),
                           QStringLiteral("True,True,False,False,False,False,False,False")};

class PrintStore : public ::testing::Test {
protected:
    // Every test starts from an emptied store.
    void SetUp() override { clearStore(); }
};

TEST_F(PrintStore, NamesOfTheStore)
{
    EXPECT_EQ(applicationName(Kind::Agents), QStringLiteral("Sentamir\\Print_Agent"));
    EXPECT_EQ(applicationName(Kind::Groups), QStringLiteral("Sentamir\\Print_Groupe"));
    EXPECT_EQ(slotSectionName(3, ServerA), QStringLiteral("Hour3-$IP$A"));
    EXPECT_EQ(slotSectionName(8, Local), QStringLiteral("Hour8-$IP$"));
    EXPECT_EQ(screenKeys(Kind::Agents).size(), 31);
    EXPECT_EQ(screenKeys(Kind::Groups).size(), 25);
    // Each screen key starts with its index in two digits and a dash: index 7 gives "07-".
    for (Kind kind : {Kind::Agents, Kind::Groups})
        for (int i = 0; i < screenKeys(kind).size(); ++i)
            EXPECT_EQ(screenKeys(kind)[i].left(3), QStringLiteral("%1-").arg(i, 2, 10, QLatin1Char('0')));
    EXPECT_EQ(screenKeys(Kind::Agents).last(), QStringLiteral("30-Syn_Cir_DurQualif"));
    EXPECT_EQ(screenKeys(Kind::Groups).last(), QStringLiteral("24-His_Nbr_Report"));

    // The table's defaults, and "True" only as that exact text.
    EXPECT_EQ(readGeneral(Kind::Agents, HHMinKey), QStringLiteral("00"));
    EXPECT_EQ(readGeneral(Kind::Agents, HHMaxKey), QStringLiteral("23"));
    // With nothing stored, General reads as the table's defaults.
    EXPECT_EQ(readGeneral(Kind::Groups, NBKey), TrueText);
    EXPECT_EQ(readGeneral(Kind::Groups, ModificationKey), FalseText);
    EXPECT_FALSE(printingAllowed());
    // The scheduler's spelling of the application is the same one.
    SettingsStore::SaveSetting(QStringLiteral("sentamir\\Print_Groupe"), GeneralSection, ValImpKey, TrueText);
    EXPECT_EQ(readGeneral(Kind::Groups, ValImpKey), TrueText);
}

TEST_F(PrintStore, ThePartsExamplesByteForByte)
{
    // Both a named server and the local mode must give the same values apart from the section
    // name.
    for (const QString& server : {ServerA, Local}) {
        clearStore();
        writeSlot(Kind::Agents, 1, server, AgentExample);
        writeSlot(Kind::Groups, 1, server, GroupExample);
        fillProfile(Kind::Agents, 1);
        fillProfile(Kind::Groups, 2);
        ASSERT_TRUE(registerPrintJobs(Kind::Agents, server).written);
        ASSERT_TRUE(registerPrintJobs(Kind::Groups, server).written);

        const QString name = QStringLiteral("Hour1-") + server;
        const QString agentData = job(Kind::Agents, name);
        const QString groupData = job(Kind::Groups, name);
        // A Job value is hour, reference, "[ ", then "G:" groups, "P:" profile, "Ag:" agent for
        // agents only, and "Agt" or "Grp".
        EXPECT_EQ(agentData, QStringLiteral("0830 Daily[ G:True,False,False,False,False,False,False,False P:1 Ag:05 Agt"));
        EXPECT_EQ(groupData, QStringLiteral("1700 [ G:True,True,False,False,False,False,False,False P:2 Grp"));
        // jobText drops everything up to "[ " and appends the server part of the slot name:
        // "…Ag:05 Agt" followed by "$IP$A".
        EXPECT_EQ(jobText(name, agentData),
                  QStringLiteral("G:True,False,False,False,False,False,False,False P:1 Ag:05 Agt") + server);
        EXPECT_EQ(jobText(name, groupData),
                  QStringLiteral("G:True,True,False,False,False,False,False,False P:2 Grp") + server);
        // Only the one filled slot has a value.
        EXPECT_EQ(SettingsStore::GetAllSettings(applicationName(Kind::Agents), JobSection).size(), 1);
    }
    // In local mode the server part is "$IP$" alone, so the text ends " Grp$IP$".
    EXPECT_EQ(jobText(QStringLiteral("Hour1-$IP$"), job(Kind::Groups, QStringLiteral("Hour1-$IP$"))).value().right(8),
              QStringLiteral(" Grp$IP$")); // local mode: nothing after "$IP$"
}

TEST_F(PrintStore, OnlyCompleteSlotsAreRegistered)
{
    // A group text of eight "False" means no group is chosen.
    const QString eightFalse = NoGroups;
    const struct {
        const char* what;
        Kind kind;
        JobSlot slot;
        bool profileFilled;
        bool registered;
    } cases[] = {
        {"agent example", Kind::Agents, AgentExample, true, true},
        {"group example", Kind::Groups, GroupExample, true, true},
        {"empty hour", Kind::Agents, {"", "1", "05", "x", AgentExample.group}, true, false},
        {"eight False", Kind::Groups, {"1700", "2", "", "", eightFalse}, true, false},
        {"empty profile", Kind::Groups, {"1700", "", "", "", GroupExample.group}, true, false},
        {"empty agent", Kind::Agents, {"0830", "1", "", "Daily", AgentExample.group}, true, false},
        {"no agent needed for groups", Kind::Groups, {"1700", "2", "", "", GroupExample.group}, true, true},
        {"empty profile section", Kind::Agents, AgentExample, false, false},
        {"empty profile section, groups", Kind::Groups, GroupExample, false, false},
    };
    for (const auto& c : cases) {
        clearStore();
        const QString name = slotSectionName(4, ServerA);
        // A value registered before, to see an incomplete slot remove it.
        SettingsStore::SaveSetting(applicationName(c.kind), JobSection, name, QStringLiteral("0000 old[ G:old"));
        writeSlot(c.kind, 4, ServerA, c.slot);
        if (c.profileFilled)
            fillProfile(c.kind, c.slot.profil.isEmpty() ? 1 : c.slot.profil.toInt());
        ASSERT_TRUE(registerPrintJobs(c.kind, ServerA).written) << c.what;
        if (c.registered)
            EXPECT_EQ(job(c.kind, name), jobValue(c.kind, c.slot)) << c.what;
        else
            EXPECT_EQ(job(c.kind, name), QStringLiteral("<none>")) << c.what;
    }
}

TEST_F(PrintStore, SlotsOfAnotherServerStayUntouched)
{
    // Server B's slot 2 is registered first; A's later save must leave it alone.
    writeSlot(Kind::Agents, 2, ServerB, AgentExample);
    fillProfile(Kind::Agents, 1);
    ASSERT_TRUE(registerPrintJobs(Kind::Agents, ServerB).written);
    const QString old = job(Kind::Agents, slotSectionName(2, ServerB));
    ASSERT_NE(old, QStringLiteral("<none>"));
    // A stale value of server B whose slot is now empty is not this save's business either.
    SettingsStore::SaveSetting(applicationName(Kind::Agents), JobSection, slotSectionName(5, ServerB), QStringLiteral("stale"));

    // The manager now uses server A: it writes A's eight slots, one filled.
    for (int n = 1; n <= SlotCount; ++n)
        writeSlot(Kind::Agents, n, ServerA, n == 2 ? AgentExample : JobSlot{});
    ASSERT_TRUE(registerPrintJobs(Kind::Agents, ServerA).written);

    EXPECT_EQ(job(Kind::Agents, slotSectionName(2, ServerB)), old);
    EXPECT_EQ(job(Kind::Agents, slotSectionName(5, ServerB)), QStringLiteral("stale"));
    // The Job value holds no server, so A's slot 2 gets the same value as B's slot 2; only the
    // name differs.
    EXPECT_EQ(job(Kind::Agents, slotSectionName(2, ServerA)), old);
    const auto all = SettingsStore::GetAllSettings(applicationName(Kind::Agents), JobSection);
    // Three values: B's slot 2, B's stale slot 5 and A's slot 2.
    EXPECT_EQ(all.size(), 3);
    // The slot sections of B are unchanged too.
    EXPECT_EQ(readSlot(Kind::Agents, slotSectionName(2, ServerB)), AgentExample);
}

TEST_F(PrintStore, WhatIsRegisteredParsesBackToEveryField)
{
    // Each "True" at position i of the group text parses to 1 shifted left by i (position 7 gives
    // 128), profiles parse to their index from 0, and groups parse agent 0.
    const struct {
        Kind kind;
        const char* group;
        const char* profil;
        const char* agent;
        std::array<int, 8> groups;
        int agentNum;
    } cases[] = {
        {Kind::Agents, "True,False,False,False,False,False,False,False", "1", "05", {1, 0, 0, 0, 0, 0, 0, 0}, 5},
        {Kind::Agents, "False,False,False,False,False,False,False,True", "4", "99", {0, 0, 0, 0, 0, 0, 0, 128}, 99},
        {Kind::Agents, "True,True,True,True,True,True,True,True", "3", "32", {1, 2, 4, 8, 16, 32, 64, 128}, 32},
        {Kind::Groups, "True,True,False,False,False,False,False,False", "2", "", {1, 2, 0, 0, 0, 0, 0, 0}, 0},
        {Kind::Groups, "False,False,True,False,True,False,True,False", "1", "", {0, 0, 4, 0, 16, 0, 64, 0}, 0},
    };
    // An empty address is the local mode; the parsed server must be the address, empty included.
    for (const QString& address : {QStringLiteral("A"), QStringLiteral("stats.example.org"), QString()}) {
        const QString server = IpSectionName(address);
        for (const auto& c : cases) {
            clearStore();
            // The reference holds blanks, "$" and ":", which must not disturb the parsing of the
            // fields after it.
            const JobSlot slot{QStringLiteral("2359"), QLatin1String(c.profil), QLatin1String(c.agent),
                               QStringLiteral("Ref with blanks, $ and :"), QLatin1String(c.group)};
            writeSlot(c.kind, 7, server, slot);
            fillProfile(c.kind, QString::fromLatin1(c.profil).toInt());
            ASSERT_TRUE(registerPrintJobs(c.kind, server).written);

            const QString name = slotSectionName(7, server);
            const std::optional<QString> text = jobText(name, job(c.kind, name));
            ASSERT_TRUE(text) << c.group;
            const std::optional<PrintRequest> request = ParseJobText(*text);
            ASSERT_TRUE(request) << qPrintable(*text);
            PrintRequest expected;
            expected.kind = c.kind;
            expected.server = address;
            expected.groups = c.groups;
            expected.profileIndex = QString::fromLatin1(c.profil).toInt() - 1;
            expected.AgentNum = c.agentNum;
            EXPECT_EQ(*request, expected) << qPrintable(*text);
        }
    }
}

} // namespace
