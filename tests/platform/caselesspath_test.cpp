// Paths found whatever the case of their parts, as the day-file folders are.

#include "platform/caselesspath.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(CaselessPath, FindsEachPartWhateverItsCase)
{
    QTemporaryDir root;
    const QString base = root.path();
    QDir().mkpath(base + QStringLiteral("/TRACE/Appel"));
    QDir().mkpath(base + QStringLiteral("/TRACE/acd_stat"));
    QFile voie(base + QStringLiteral("/TRACE/VOIE"));
    ASSERT_TRUE(voie.open(QIODevice::WriteOnly)); // a file counts as well as a folder
    voie.close();

    const struct {
        const char* relative;
        const char* found; // empty: none
    } cases[] = {
        {"trace/appel", "/TRACE/Appel"},
        {"Trace\\ACD_STAT", "/TRACE/acd_stat"},
        {"trace/voie", "/TRACE/VOIE"},
        {"trace/acd_qualif", ""},
        {"trace/voie/x", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.relative);
        const QString expected = *c.found ? base + QLatin1String(c.found) : QString();
        EXPECT_EQ(CaselessPath::find(base, QLatin1String(c.relative)), *c.relative ? expected : base);
        EXPECT_EQ(CaselessPath::exists(base, QLatin1String(c.relative)), !expected.isEmpty() || !*c.relative);
    }
    // An exact match is taken before another spelling.
    QDir().mkpath(base + QStringLiteral("/trace/appel"));
    EXPECT_EQ(CaselessPath::find(base, QStringLiteral("trace/appel")), base + QStringLiteral("/trace/appel"));
    // An empty folder stands for the root.
    EXPECT_EQ(CaselessPath::find(QString(), QStringLiteral("TMP")), QFileInfo::exists(QStringLiteral("/tmp")) ? QStringLiteral("/tmp") : QString());
}
