// The console's plain routines: its switches, the grid's size, the number checks.

#include "console/consoleroutines.h"
#include "console/tracelog.h"

#include "agentdesk/common/commonwindows.h"
#include "agentdesk/common/mdlcommun.h"

#include "support/timetexts.h"

#include "testenv.h"

#include <QLabel>
#include <QPixmap>

#include <gtest/gtest.h>

// Only upper-case switches count, and an absent switch reads as "0". isProjet and isTrace hold
// only for the exact text "1", so "01" is kept as text but switches nothing on.
TEST(ConsoleSwitches, AreFoundCaseSensitivelyUpToTheNextSwitch)
{
    const struct {
        const char* commandLine;
        const char* projet;
        const char* trace;
        bool isProjet, isTrace;
    } cases[] = {
        {"", "0", "0", false, false},
        {"/PROJET:1 /TRACE:1", "1", "1", true, true},
        {"/TRACE:1", "0", "1", false, true},
        {"/projet:1 /trace:1", "0", "0", false, false},
        {"/PROJET:01 /TRACE:01", "01", "01", false, false},
        // A switch followed at once by " /" has an empty value.
        {"/TRACE: /PROJET:1", "1", "", true, false},
        {"/PROJET:", "", "0", false, false},
        // The value runs up to " /", blanks included.
        {"/TRACE:1 x /PROJET:1", "1", "1 x", true, false},
    };
    for (const auto& c : cases) {
        const ConsoleSwitches s = ConsoleSwitches::parse(QLatin1String(c.commandLine));
        EXPECT_EQ(s.projet, QLatin1String(c.projet)) << c.commandLine;
        EXPECT_EQ(s.trace, QLatin1String(c.trace)) << c.commandLine;
        EXPECT_EQ(s.isProjet(), c.isProjet) << c.commandLine;
        EXPECT_EQ(s.isTrace(), c.isTrace) << c.commandLine;
    }
}

// Each side is divided by 113, one is taken off, the result is rounded, and there is at least one
// cell. For example, 1024 gives 9.06 - 1 = 8.06, so 8 columns, and 768 gives 5.80, so 6 rows.
TEST(GridSize, FollowsTheScreenWithHalvesToEven)
{
    const struct {
        int width, height;
        int columns, rows;
    } cases[] = {
        {1024, 768, 8, 6},
        {1280, 1024, 10, 8},
        {1366, 768, 11, 6},
        {1440, 900, 12, 7},
        {1920, 1080, 16, 9},
        {1920, 1200, 16, 10},
        // 169 / 113 - 1 is below one half; a screen that small still gets a cell.
        {169, 100, 1, 1},
        {0, 0, 1, 1},
        // 170 / 113 - 1 = 0.504: one; 396 gives 2.504 -> 3, 395 2.496 -> 2.
        {170, 170, 1, 1},
        {396, 395, 3, 2},
    };
    for (const auto& c : cases) {
        const GridSize size = tailleGrille(QSize(c.width, c.height));
        EXPECT_EQ(size.nbColonnes, c.columns) << c.width << "x" << c.height;
        EXPECT_EQ(size.nbLignes, c.rows) << c.width << "x" << c.height;
    }
}

// Blanks, leading zeros and a sign are accepted, and a fraction is rounded half to even (7.5 to 8,
// 6.5 to 6). A value past the 32-bit range, an exponent or any other non-number gives no value.
TEST(EstEntier, TakesWhatTheRunTimeConvertsToA32BitWholeNumber)
{
    const struct {
        const char* text;
        std::optional<qint32> value;
    } cases[] = {
        {" 7", 7},
        {"7 ", 7},
        {"07", 7},
        {"+7", 7},
        {"-7", -7},
        {"7.5", 8},
        {"6.5", 6},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"7a", std::nullopt},
        {"x", std::nullopt},
        {"1e3", std::nullopt},
        {"7..5", std::nullopt},
        {"--7", std::nullopt},
        {"inf", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(enEntier(QLatin1String(c.text)), c.value) << c.text;
        // estEntier has to agree with enEntier on every text: it is true exactly when enEntier
        // gives a value.
        EXPECT_EQ(estEntier(QLatin1String(c.text)), c.value.has_value()) << c.text;
    }
}

// Digits are kept in their order and everything else is dropped, so " 1a2-3 " gives "123". The
// default, which may be empty, is returned only when no digit is left.
TEST(GarderChiffres, KeepsTheDigitsInOrderOrGivesTheDefault)
{
    const struct {
        const char* text;
        const char* defaultValue;
        const char* expected;
    } cases[] = {
        {"12", "99", "12"},
        {" 1a2-3 ", "99", "123"},
        {"rang", "99", "99"},
        {"", "99", "99"},
        {"-5", "", "5"},
        {"\xc2\xb2", "0", "0"}, // a superscript two is no digit
    };
    for (const auto& c : cases)
        EXPECT_EQ(garderChiffres(QString::fromUtf8(c.text), QLatin1String(c.defaultValue)), QLatin1String(c.expected)) << c.text;
}

// Each line is the short date, a blank, the long time, " > " and the text. The newest line is at
// index 0, and text() ends every line with CRLF, the last one included.
TEST(TraceLog, PutsTheNewestLineFirstAndKeepsTheNewest5000)
{
    TraceLog log;
    const QDateTime first(QDate(2026, 3, 4), QTime(9, 5, 7));
    log.add(QStringLiteral("frmACD.ConnectACD - 10.0.0.1"), first);
    log.add(QStringLiteral("frmACD.ConnectACD - OK"), first.addSecs(1));
    ASSERT_EQ(log.lines().size(), 2);
    EXPECT_EQ(log.lines().at(0), shortDateText(first.date()) + QLatin1Char(' ') + longTimeText(QTime(9, 5, 8))
                                     + QStringLiteral(" > frmACD.ConnectACD - OK"));
    EXPECT_EQ(log.text(), log.lines().at(0) + QStringLiteral("\r\n") + log.lines().at(1) + QStringLiteral("\r\n"));
    EXPECT_TRUE(log.lines().at(1).endsWith(QStringLiteral(" > frmACD.ConnectACD - 10.0.0.1")));

    // Adding kMaxLines more lines pushes out the first two. The newest, numbered kMaxLines - 1,
    // comes first, and "0", the oldest line kept, comes last.
    for (int i = 0; i < TraceLog::kMaxLines; ++i)
        log.add(QString::number(i), first);
    EXPECT_EQ(log.lines().size(), TraceLog::kMaxLines);
    EXPECT_TRUE(log.lines().first().endsWith(QStringLiteral(" > %1").arg(TraceLog::kMaxLines - 1)));
    EXPECT_TRUE(log.lines().last().endsWith(QStringLiteral(" > 0")));
}

// The equal cache keys show that the target ends up with the source's own pixmap. A null source
// changes nothing.
TEST(CopierImage, GivesTheSourcesPictureAndIgnoresAMissingSource)
{
    QPixmap red(4, 4);
    red.fill(Qt::red);
    QLabel source;
    QLabel target;
    source.setPixmap(red);
    copierImage(&target, &source);
    EXPECT_EQ(target.pixmap().cacheKey(), red.cacheKey());

    QPixmap blue(4, 4);
    blue.fill(Qt::blue);
    source.setPixmap(blue);
    copierImage(&target, &source);
    EXPECT_EQ(target.pixmap().cacheKey(), blue.cacheKey());
    copierImage(&target, nullptr);
    EXPECT_EQ(target.pixmap().cacheKey(), blue.cacheKey());

    // The picture itself, and no picture at all.
    copierImage(&target, red);
    EXPECT_EQ(target.pixmap().cacheKey(), red.cacheKey());
    // An empty pixmap clears the target, unlike a null source label, which leaves the target as it
    // was.
    copierImage(&target, QPixmap());
    EXPECT_TRUE(target.pixmap().isNull());
    // With no target the call has nothing to set, and the test only needs it to return.
    copierImage(nullptr, red);
}
