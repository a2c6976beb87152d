// The help launcher: a help file that exists is handed on with its context,
// a missing one is ignored.

#include "platform/helplauncher.h"

#include "testenv.h"

#include <QFileInfo>

#include <gtest/gtest.h>

TEST(HelpLauncher, OpensAnExistingFileOnItsContextAndIgnoresAMissingOne)
{
    QList<HelpLauncher::Request> opened;
    const HelpLauncher::Recording helpRecording([&](const HelpLauncher::Request& r) { opened.append(r); });
    const QString help = TestEnv::root() + QStringLiteral("/Sta_Hp00.chm");
    TestEnv::writeFile(help, "help");

    EXPECT_FALSE(HelpLauncher::open(TestEnv::root() + QStringLiteral("/Sta_Hp01.chm"), 200));
    EXPECT_FALSE(HelpLauncher::open(QString(), 200));
    EXPECT_FALSE(HelpLauncher::open(TestEnv::root(), 200)); // a folder is no help file
    EXPECT_TRUE(opened.isEmpty());

    EXPECT_TRUE(HelpLauncher::open(help, 270));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].file, QFileInfo(help).absoluteFilePath());
    EXPECT_EQ(opened[0].context, 270);
}
