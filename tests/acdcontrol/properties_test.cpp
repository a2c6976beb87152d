// The control's properties: a new instance, and the host's stored form.

#include "acdcontrol/propertybag.h"
#include "acdcontrol/radaruza.h"

#include "testenv.h"

#include <gtest/gtest.h>

// A control that was never stored holds TimeOut 10, PortAddress 0, empty texts and SessionPort
// 32000. These differ from the defaults that ReadProperties applies when a key is missing.
TEST(ControlProperties, NewInstanceThatWasNeverStored)
{
    RadarUZA control;
    EXPECT_EQ(control.TimeOut(), 10);
    EXPECT_EQ(control.PortAddress(), 0);
    EXPECT_EQ(control.ServerName(), QString());
    EXPECT_EQ(control.AgentExtension(), QString());
    EXPECT_EQ(control.FileDebug(), QString());
    EXPECT_EQ(control.getVersionMoteur(), QString());
    EXPECT_EQ(control.getLastError(), ErrACD::NO_ERROR);
    EXPECT_FALSE(control.isConnected());
    EXPECT_EQ(control.SessionPort(), 32000);
}

// The setters check nothing. A negative time-out, a port above 65535, an extension longer than the
// eight bytes extensionField accepts and a server name with spaces are all kept as given.
TEST(ControlProperties, PutsStoreTheValueUnchecked)
{
    RadarUZA control;
    control.setTimeOut(-4);
    control.setPortAddress(99999);
    control.setAgentExtension(QStringLiteral("far too long an extension"));
    control.setServerName(QStringLiteral(" acd.example "));
    EXPECT_EQ(control.TimeOut(), -4);
    EXPECT_EQ(control.PortAddress(), 99999);
    EXPECT_EQ(control.AgentExtension(), QStringLiteral("far too long an extension"));
    EXPECT_EQ(control.ServerName(), QStringLiteral(" acd.example "));
}

// Reading a bag without keys overwrites the values set before. TimeOut 3 becomes 10, FileDebug is
// cleared, PortAddress becomes 20772 and ServerName becomes "x.x.x.x".
TEST(ControlProperties, StoredInstanceWithoutKeysGetsTheReadingDefaults)
{
    RadarUZA control;
    control.setTimeOut(3);
    control.setFileDebug(QStringLiteral("x.log"));
    const MemoryPropertyBag empty;

    control.ReadProperties(empty);

    EXPECT_EQ(control.TimeOut(), 10);
    EXPECT_EQ(control.AgentExtension(), QString());
    EXPECT_EQ(control.PortAddress(), 20772);
    EXPECT_EQ(control.ServerName(), QStringLiteral("x.x.x.x"));
    EXPECT_EQ(control.FileDebug(), QString());
}

// WriteProperties skips a value equal to its writing default, port 0 or server "x.x.x.x", while
// reading a missing key gives port 20772. So a port of 0 comes back as 20772, an empty server name
// is stored because it is not "x.x.x.x", and port 20772 is stored because it is not 0.
TEST(ControlProperties, ValuesEqualToTheWritingDefaultsAreNotStored)
{
    struct Case {
        const char* name;
        qint32 port;
        QString server;
        QStringList stored;
        qint32 portBack;
        QString serverBack;
    };
    const QList<Case> cases = {
        {"never set", 0, QString(), {QStringLiteral("ServerName")}, 20772, QString()},
        {"desktop's host window", 20772, QString(), {QStringLiteral("PortAddress"), QStringLiteral("ServerName")}, 20772,
         QString()},
        {"server name default", 0, QStringLiteral("x.x.x.x"), {}, 20772, QStringLiteral("x.x.x.x")},
        {"other values", 3000, QStringLiteral("acd1"), {QStringLiteral("PortAddress"), QStringLiteral("ServerName")},
         3000, QStringLiteral("acd1")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RadarUZA control;
        control.setPortAddress(c.port);
        control.setServerName(c.server);
        MemoryPropertyBag bag;

        control.WriteProperties(bag);

        EXPECT_EQ(bag.keys(), c.stored);
        RadarUZA loaded;
        loaded.ReadProperties(bag);
        EXPECT_EQ(loaded.PortAddress(), c.portBack);
        EXPECT_EQ(loaded.ServerName(), c.serverBack);
    }
}

TEST(ControlProperties, EveryPropertyRoundTripsInItsOrder)
{
    RadarUZA control;
    control.setTimeOut(30);
    control.setAgentExtension(QStringLiteral("2001"));
    control.setPortAddress(20772);
    control.setServerName(QStringLiteral("10.0.0.5"));
    control.setFileDebug(QStringLiteral("/tmp/ocx.log"));
    MemoryPropertyBag bag;
    // The earlier FileDebug value in the bag is overwritten by the control's value.
    bag.writeValue(QStringLiteral("FileDebug"), QStringLiteral("old.log"));

    control.WriteProperties(bag);
    RadarUZA loaded;
    loaded.ReadProperties(bag);

    EXPECT_EQ(loaded.TimeOut(), 30);
    EXPECT_EQ(loaded.AgentExtension(), QStringLiteral("2001"));
    EXPECT_EQ(loaded.PortAddress(), 20772);
    EXPECT_EQ(loaded.ServerName(), QStringLiteral("10.0.0.5"));
    EXPECT_EQ(loaded.FileDebug(), QStringLiteral("/tmp/ocx.log"));

    // The keys are expected in the order TimeOut, AgentExtension, PortAddress, ServerName,
    // FileDebug.
    MemoryPropertyBag fresh;
    control.WriteProperties(fresh);
    EXPECT_EQ(fresh.keys(), (QStringList{QStringLiteral("TimeOut"), QStringLiteral("AgentExtension"),
                                         QStringLiteral("PortAddress"), QStringLiteral("ServerName"),
                                         QStringLiteral("FileDebug")}));

    // A value set back to its default is no longer stored.
    control.setTimeOut(10);
    // Writing again into the same bag with TimeOut back at 10 removes the key stored before,
    // rather than only skipping it.
    control.WriteProperties(fresh);
    EXPECT_FALSE(fresh.readValue(QStringLiteral("timeout")).has_value());
}
