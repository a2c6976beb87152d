// The tray icon stand-in: the fakes replace the system's icon only while
// they live, and pass the user's actions on as the real one does.

#include "platform/trayicon.h"

#include <gtest/gtest.h>

TEST(TrayIcon, FakesReplaceTheSystemIconWhileTheyLive)
{
    {
        FakeTrayIcons fakes(false);
        std::unique_ptr<TrayIcon> icon = TrayIcon::create();
        auto* fake = qobject_cast<FakeTrayIcon*>(icon.get());
        ASSERT_NE(fake, nullptr);
        EXPECT_EQ(fakes.last(), fake);
        EXPECT_FALSE(icon->isAvailable());

        QList<TrayIcon::Activation> seen;
        QObject::connect(icon.get(), &TrayIcon::activated, [&](TrayIcon::Activation a) { seen << a; });
        fake->activate(TrayIcon::Activation::DoubleClick);
        EXPECT_EQ(seen, QList<TrayIcon::Activation>{TrayIcon::Activation::DoubleClick});
        icon.reset();
        EXPECT_EQ(fakes.last(), nullptr);
    }
    std::unique_ptr<TrayIcon> system = TrayIcon::create();
    EXPECT_EQ(qobject_cast<FakeTrayIcon*>(system.get()), nullptr);
    system->setToolTip(QStringLiteral("Superviseur 1.0"));
    EXPECT_EQ(system->toolTip(), QStringLiteral("Superviseur 1.0"));
    EXPECT_FALSE(system->isVisible());
}
