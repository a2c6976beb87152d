// The records of the agent link: each layout's size, and each field at its
// offset.

#include "controlfixture.h"

#include "acdcontrol/agentmsgheader.h"
#include "acdcontrol/agentrequests.h"

namespace {

// Bytes whose every aligned 32-bit word holds its own offset: a field read
// from offset o reads o.
QByteArray offsetPattern(qsizetype size)
{
    // For size 60, bytes 24 to 27 hold the value 24. Any trailing bytes past the last whole word
    // stay zero.
    QByteArray bytes(size, '\0');
    for (qsizetype o = 0; o + 4 <= size; o += 4)
        qToLittleEndian<qint32>(static_cast<qint32>(o), bytes.data() + o);
    return bytes;
}

// Bytes 0, 1, 2 … (mod 251): every byte differs from its neighbours.
QByteArray bytePattern(qsizetype size)
{
    // Because 251 is below 256, the pattern does not wrap with the byte: byte 251 is 0 again and
    // byte 256 is 5.
    QByteArray bytes(size, '\0');
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(i % 251);
    return bytes;
}

// Checks the declared Size, that a default record encodes to all zero bytes, and that decoding and
// re-encoding a pattern of distinct neighbours gives it back. That shows no byte is dropped, moved
// or claimed by two fields.
template <typename T>
void expectLayoutCarriesEveryByte(qsizetype size)
{
    EXPECT_EQ(T::Size, size);
    EXPECT_EQ(T{}.encode(), zeros(size));
    const QByteArray bytes = bytePattern(size);
    EXPECT_EQ(T::decode(bytes).encode(), bytes);
}

} // namespace

// The sizes nest: 1640 = 8 + 8 x 204 for the groups, 4224 = 32 x 132 for the queue entries, and
// 5864 = 1640 + 4224.
TEST(AgentRecordLayout, EachRecordHasItsSizeAndCarriesEveryByte)
{
    expectLayoutCarriesEveryByte<AgentMsgHeader>(16);
    expectLayoutCarriesEveryByte<SAgentName>(28);
    expectLayoutCarriesEveryByte<SAgentProfile>(60);
    expectLayoutCarriesEveryByte<SGroups>(204);
    expectLayoutCarriesEveryByte<SGroupsProfile>(1640);
    expectLayoutCarriesEveryByte<SQueue>(132);
    expectLayoutCarriesEveryByte<SQueueProfile>(4224);
    expectLayoutCarriesEveryByte<SGroupsProfileQueue>(5864);
    expectLayoutCarriesEveryByte<SRingTicket>(164);
    expectLayoutCarriesEveryByte<SReleaseTicket>(124);
}

// Decoding 10 bytes of a 28-byte record leaves the other 18 bytes zero.
TEST(AgentRecordLayout, ShortInputReadsAsZeroBeyondItsEnd)
{
    const QByteArray bytes = bytePattern(10);
    const SAgentName r = SAgentName::decode(bytes);
    EXPECT_EQ(r.encode(), bytes + zeros(18));
}

TEST(AgentRecordLayout, HeaderFieldsAtTheirOffsets)
{
    // The header is four little-endian 32-bit words in field order, with negative values in two's
    // complement.
    const AgentMsgHeader h{1048, 0, 16, -3};
    EXPECT_EQ(h.encode(), le32({1048, 0, 16, -3}));
    EXPECT_EQ(AgentMsgHeader::decode(le32({20, 9, 5, 12})), (AgentMsgHeader{20, 9, 5, 12}));
}

TEST(AgentRecordLayout, AgentNameFields)
{
    // AgentId takes bytes 0 to 3, the name takes 16 zero-padded bytes from byte 4, and the
    // extension fills the last 8 bytes of the 28.
    const QByteArray bytes = le32({42}) + QByteArray("DURAND") + zeros(10) + QByteArray("12345678");
    const SAgentName r = SAgentName::decode(bytes);
    EXPECT_EQ(r.AgentId, 42);
    EXPECT_EQ(QByteArray(r.AgentName.data(), 16), QByteArray("DURAND") + zeros(10));
    EXPECT_EQ(QByteArray(r.AgentExt.data(), 8), QByteArray("12345678"));
}

TEST(AgentRecordLayout, AgentProfileFields)
{
    // With the offset pattern, a char field's first byte is the low byte of the word at its
    // offset, so it reads that offset. The extension starts at 16, the status at 24, and the eight
    // group words run from 28 to 56.
    const SAgentProfile p = SAgentProfile::decode(offsetPattern(60));
    EXPECT_EQ(p.AgentName[0], 0);
    EXPECT_EQ(static_cast<quint8>(p.AgentExt[0]), 16);
    EXPECT_EQ(static_cast<qint32>(p.AgentStatus), 24);
    EXPECT_EQ(p.AgentGroupe[0], 28);
    EXPECT_EQ(p.AgentGroupe[7], 56);
}

TEST(AgentRecordLayout, GroupFields)
{
    // Char fields are checked through their low byte, which works while their offsets are below
    // 256. The cast to quint8 keeps 188 from reading as a negative value.
    const SGroups g = SGroups::decode(offsetPattern(204));
    EXPECT_EQ(g.GroupId, 0);
    EXPECT_EQ(static_cast<quint8>(g.GroupName[0]), 4);
    EXPECT_EQ(g.QueueLength, 20);
    EXPECT_EQ(static_cast<qint32>(g.AgentSearchMode), 24);
    EXPECT_EQ(g.OverflowGroupId, 28);
    EXPECT_EQ(g.OverflowTemporization, 32);
    EXPECT_EQ(g.PriorityOrder, 36);
    EXPECT_EQ(static_cast<quint8>(g.TransferNumber[0]), 40);
    EXPECT_EQ(g.S1HoldOnThreshold, 48);
    EXPECT_EQ(g.S2HoldOnThreshold, 52);
    EXPECT_EQ(g.StandByTime, 56);
    EXPECT_EQ(g.MaxRingingTime, 60);
    EXPECT_EQ(g.AutomaticWithdrawal, 64);
    EXPECT_EQ(g.OverflowWaitingCount, 68);
    EXPECT_EQ(g.ActivityPeriod, 72);
    EXPECT_EQ(g.OverloadTemporization, 76);
    EXPECT_EQ(g.MinACDComTime, 80);
    EXPECT_EQ(g.QueueLengthConstant, 84);
    EXPECT_EQ(g.VolontaryExitCount, 88);
    EXPECT_EQ(g.T1ActivityRate, 92);
    EXPECT_EQ(g.T2ActivityRate, 96);
    EXPECT_EQ(static_cast<qint32>(g.GroupForcedStatus), 100);
    EXPECT_EQ(static_cast<qint32>(g.GroupStatus), 104);
    EXPECT_EQ(g.AnsweredCallsNb, 108);
    EXPECT_EQ(g.GroupRoutingCallsNb, 112);
    EXPECT_EQ(g.WaitingCallsNb, 116);
    EXPECT_EQ(g.S1WaitingCallsNb, 120);
    EXPECT_EQ(g.S2WaitingCallsNb, 124);
    EXPECT_EQ(g.DeterredCallsNb, 128);
    EXPECT_EQ(g.ServiceClosedCallsNb, 132);
    EXPECT_EQ(g.WaitingAgentsNb, 136);
    EXPECT_EQ(g.GroupWaitingCallsNb, 140);
    EXPECT_EQ(g.ACDComAgentsNb, 144);
    EXPECT_EQ(g.RoutingCallsNb, 148);
    EXPECT_EQ(g.GroupSaturationStatus, 152);
    EXPECT_EQ(g.CallsWaitingStatus, 156);
    EXPECT_EQ(g.CallsDeterredStatus, 160);
    EXPECT_EQ(g.IncomingComAgentsNb, 164);
    EXPECT_EQ(g.OutgoingComAgentsNb, 168);
    EXPECT_EQ(g.LastCallWaitingTime, 172);
    EXPECT_EQ(g.NextCallWaitingTime, 176);
    EXPECT_EQ(g.ProbableWaitingTime, 180);
    EXPECT_EQ(g.QueueCapacity, 184);
    EXPECT_EQ(static_cast<quint8>(g.ReservedZone[0]), 188);
}

TEST(AgentRecordLayout, ProfilesPlaceTheirElements)
{
    // Group element i starts at 8 + 204i, so the last group's QueueCapacity is at 8 + 1428 + 184 =
    // 1620.
    const SGroupsProfile gp = SGroupsProfile::decode(offsetPattern(1640));
    EXPECT_EQ(gp.AgentActivityPeriod, 0);
    EXPECT_EQ(gp.AgentActivityRate, 4);
    EXPECT_EQ(gp.GroupsProfile[0].GroupId, 8);
    EXPECT_EQ(gp.GroupsProfile[3].GroupId, 8 + 204 * 3);
    EXPECT_EQ(gp.GroupsProfile[7].QueueCapacity, 8 + 204 * 7 + 184);

    // Queue entry i starts at 132i, so DureeFileAttenteTotal of the last entry is at 4092 + 20 =
    // 4112.
    const SQueueProfile qp = SQueueProfile::decode(offsetPattern(4224));
    EXPECT_EQ(qp.QueueLst[0].CallId, 0);
    EXPECT_EQ(qp.QueueLst[1].CallId, 132);
    EXPECT_EQ(qp.QueueLst[31].DureeFileAttenteTotal, 132 * 31 + 20);
    // The byte fields are checked in the first entry only, where their offsets stay below 256.
    EXPECT_EQ(static_cast<quint8>(qp.QueueLst[0].CLI[0]), 24);
    EXPECT_EQ(static_cast<quint8>(qp.QueueLst[0].DDI[0]), 48);
    EXPECT_EQ(static_cast<quint8>(qp.QueueLst[0].CodeClient[0]), 72);
    EXPECT_EQ(static_cast<quint8>(qp.QueueLst[0].rsv[0]), 96);
    EXPECT_EQ(qp.QueueLst[0].GroupeDemande, 4);
    EXPECT_EQ(qp.QueueLst[0].CodeQualif, 8);
    EXPECT_EQ(qp.QueueLst[0].DureeFileAttente, 12);
    EXPECT_EQ(qp.QueueLst[0].NbAppelsApresReset, 16);

    // The queue profile follows the group profile directly, starting at byte 1640.
    const SGroupsProfileQueue both = SGroupsProfileQueue::decode(offsetPattern(5864));
    EXPECT_EQ(both.GroupProfile.GroupsProfile[7].QueueCapacity, 8 + 204 * 7 + 184);
    EXPECT_EQ(both.QueueProfile.QueueLst[0].CallId, 1640);
}

TEST(AgentRecordLayout, TicketFields)
{
    const SRingTicket ring = SRingTicket::decode(offsetPattern(164));
    EXPECT_EQ(ring.AgentId, 0);
    EXPECT_EQ(ring.LineId, 4);
    EXPECT_EQ(ring.CallStatus, 8);
    EXPECT_EQ(ring.AskedGroupId, 12);
    EXPECT_EQ(ring.GroupId, 16);
    EXPECT_EQ(ring.MaxRingingTime, 20);
    EXPECT_EQ(ring.WaitingTime, 24);
    EXPECT_EQ(ring.ProbableWaitingTime, 28);
    EXPECT_EQ(ring.TransactionCodeId, 32);
    EXPECT_EQ(static_cast<quint8>(ring.CLINumber[0]), 36);
    EXPECT_EQ(static_cast<quint8>(ring.DDINumber[0]), 60);
    EXPECT_EQ(static_cast<quint8>(ring.Data[0]), 84);

    // The release ticket checks start at offset 8; bytes 0 to 7 are not checked here.
    const SReleaseTicket rel = SReleaseTicket::decode(offsetPattern(124));
    EXPECT_EQ(rel.ReleaseCause, 8);
    EXPECT_EQ(rel.GroupId, 16);
    EXPECT_EQ(rel.BusyTime, 20);
    EXPECT_EQ(rel.RoutingTime, 24);
    EXPECT_EQ(rel.WaitingTime, 28);
    EXPECT_EQ(rel.RingingTime, 32);
    EXPECT_EQ(rel.ComTime, 36);
    EXPECT_EQ(rel.TransactionCodeId, 40);
    EXPECT_EQ(static_cast<quint8>(rel.Data[0]), 44);
}

// Each request is a four-word header, whose first word is the total length and whose third is the
// request code 1 to 5, followed by its body. The lengths are: connect 16 + 8 = 24, logon 16 + 8 +
// 4 = 28, and logoff and getAgentNameList 16 + 4 = 20.
TEST(AgentRequests, MessagesHaveTheirExactBytes)
{
    const auto ext = AgentRequest::extensionField(QStringLiteral("2001"));
    ASSERT_TRUE(ext);
    EXPECT_EQ(AgentRequest::connect(*ext), le32({24, 0, 1, 0}) + "2001" + zeros(4));
    EXPECT_EQ(AgentRequest::disconnect(), le32({16, 0, 2, 0}));
    EXPECT_EQ(AgentRequest::getAgentNameList(), le32({20, 0, 3, 0, 0}));
    EXPECT_EQ(AgentRequest::logon(*ext, -2), le32({28, 0, 4, 0}) + "2001" + zeros(4) + le32({-2}));
    EXPECT_EQ(AgentRequest::logoff(300), le32({20, 0, 5, 0, 300}));
}

TEST(AgentRequests, ExtensionFieldIsEightAnsiBytes)
{
    struct Case {
        QString extension;
        std::optional<QByteArray> field;
    };
    // Shorter texts are zero-padded to 8 bytes and an empty text gives all zeros. Each accented
    // letter becomes one byte, and nine characters give no field at all.
    const QList<Case> cases = {
        {QStringLiteral("12345678"), QByteArray("12345678")},
        {QStringLiteral("123"), QByteArray("123") + zeros(5)},
        {QString(), zeros(8)},
        {QStringLiteral("\u00e9t\u00e9"), QByteArray("\xe9t\xe9") + zeros(5)},
        {QStringLiteral("123456789"), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extension.toStdString());
        const auto field = AgentRequest::extensionField(c.extension);
        // Presence is asserted first, so a missing field is never dereferenced.
        ASSERT_EQ(field.has_value(), c.field.has_value());
        if (field) {
            EXPECT_EQ(QByteArray(field->data(), 8), *c.field);
        }
    }
}
