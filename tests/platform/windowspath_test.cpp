/*
 * Tests that backslashes become forward slashes and that runs of separators collapse to one,
 * except a leading double backslash, which stays a double slash. Also tests that
 * withTrailingSeparator ends a path with exactly one slash.
 */
#include "platform/windowspath.h"

#include <gtest/gtest.h>

TEST(WindowsPath, BecomesNative)
{
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"a\\b\\c.txt", "a/b/c.txt"},
        {"/home/u\\Q.R.N\\STAT\\", "/home/u/Q.R.N/STAT/"},
        {"a\\\\b//c", "a/b/c"},
        {"\\\\server\\share", "//server/share"},
        {"", ""},
        {"plain", "plain"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WindowsPath::toNative(QLatin1String(c.in)), QLatin1String(c.out)) << c.in;
}

TEST(WindowsPath, TrailingSeparator)
{
    EXPECT_EQ(WindowsPath::withTrailingSeparator(QStringLiteral("/a/b")), QStringLiteral("/a/b/"));
    EXPECT_EQ(WindowsPath::withTrailingSeparator(QStringLiteral("/a/b\\")), QStringLiteral("/a/b/"));
    EXPECT_EQ(WindowsPath::withTrailingSeparator(QStringLiteral("/a/b/")), QStringLiteral("/a/b/"));
    // An empty path becomes the separator alone.
    EXPECT_EQ(WindowsPath::withTrailingSeparator(QString()), QStringLiteral("/"));
}
