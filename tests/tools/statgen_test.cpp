// The bytes of the written day files, at the offsets docs/statfiles.md gives,
// read without the library's layout.

#include "tools/statgen/statwriter.h"

#include "testenv.h"
#include "wirebytes.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

constexpr qsizetype firstName = 12230;
constexpr qsizetype nameBlock = 4096;
constexpr qsizetype shortestSta = 12230 + 4096 * 31 + 12;

} // namespace

TEST(StatFileWriter, KeepsEachAgentsNameWhereTheAgentsViewerReadsIt)
{
    DayScenario day;
    for (int n = 1; n <= 32; ++n)
        day.agentName(n) = QStringLiteral("Ag%1").arg(n);
    day.agentName(3) = QStringLiteral("Hélène");             // ANSI, one byte a character
    day.agentName(4) = QStringLiteral("ExactlyTwelv");       // 12 characters: no filler
    day.agentName(5) = QStringLiteral("Much longer than twelve"); // cut to 12 bytes
    day.agentName(6) = QString();                            // filler only

    const QString path = TestEnv::root() + QStringLiteral("/names.sta");
    ASSERT_TRUE(StatWriter::writeSta(path, day));
    const QByteArray bytes = TestEnv::readFile(path);
    ASSERT_GE(bytes.size(), shortestSta);

    auto nameAt = [&](int n) { return bytes.mid(firstName + nameBlock * (n - 1), 12); };
    auto filled = [](QByteArray name) { return name.append(12 - name.size(), '\xff'); };
    for (int n = 1; n <= 32; ++n) {
        if (n < 3 || n > 6) {
            EXPECT_EQ(nameAt(n), filled("Ag" + QByteArray::number(n))) << n;
        }
    }
    EXPECT_EQ(nameAt(3), filled("H\xe9l\xe8ne"));
    EXPECT_EQ(nameAt(4), QByteArray("ExactlyTwelv"));
    EXPECT_EQ(nameAt(5), QByteArray("Much longer "));
    EXPECT_EQ(nameAt(6), QByteArray(12, '\xff'));
}

TEST(StatFileWriter, EveryDayFileIsLongEnoughForAllThirtyTwoNames)
{
    DayScenario busy;
    busy.own(47, 32).InServiceSeconds = 1800;
    for (const DayScenario& day : {DayScenario(), busy}) {
        const QString path = TestEnv::root() + QStringLiteral("/length.sta");
        ASSERT_TRUE(StatWriter::writeSta(path, day));
        EXPECT_GE(QFileInfo(path).size(), shortestSta);
    }
}

TEST(StatFileWriter, PutsHeadersAndFieldsAtTheDocumentedOffsets)
{
    DayScenario day;
    day.own(0, 1).OtherCalls = 101;
    day.own(0, 1).InServiceSeconds = 102;
    day.own(47, 32).InServiceSeconds = 103;
    day.acd(0, 1, 1).AcdCalls = 104;
    day.acd(0, 1, 2).AcdCalls = 105;
    day.acd(47, 32, 8).AcdRingSeconds = 106;
    day.group(0, 1).Incoming = 107;
    day.group(0, 2).Incoming = 108;
    day.group(47, 8).VoluntaryExitCount = 109;
    day.qualif(0, 1, 1, 1).QualifCount = 110;
    day.qualif(0, 1, 1, 2).QualifSeconds = 111;
    day.qualif(47, 32, 8, 10).QualifSeconds = 112;

    const QByteArray sta = StatWriter::staBytes(day);
    const QByteArray qlf = StatWriter::qlfBytes(day);
    EXPECT_EQ(sta.size(), 366022);
    EXPECT_EQ(qlf.size(), 983072);
    EXPECT_EQ(sta.first(8), QByteArray("QRN.STA\0", 8));
    EXPECT_EQ(qlf.first(8), QByteArray("QRN.QLF\0", 8));

    const struct {
        const char* what;
        const QByteArray& file;
        qsizetype offset;
        qint32 value;
    } cases[] = {
        {"sta version", sta, 8, 1},
        {"sta agents", sta, 12, 32},
        {"sta groups", sta, 16, 8},
        {"sta half hours", sta, 20, 48},
        {"qlf version", qlf, 8, 1},
        {"qlf half hours", qlf, 20, 48},
        {"own field, first", sta, 12242, 101},
        {"own field, last of a half hour", sta, 12282, 102},
        {"own field, last of the day", sta, 12230 + 4096 * 31 + 12 + 44 * 47 + 40, 103},
        {"ACD field, first", sta, 143302, 104},
        {"ACD field, next group", sta, 143318, 105},
        {"ACD field, last", sta, 339906, 106},
        {"group field, first", sta, 339910, 107},
        {"group field, next group", sta, 339978, 108},
        {"group field, last", sta, 366018, 109},
        {"pair, first", qlf, 32, 110},
        {"pair, next entry's seconds", qlf, 44, 111},
        {"pair, last", qlf, 983068, 112},
    };
    for (const auto& c : cases)
        EXPECT_EQ(int32At(c.file, c.offset), c.value) << c.what;
}
