#pragma once
// A control whose session link goes to the simulated server, and helpers for
// the session blocks the tests expect.

#include "controlfixture.h"

#include "acdcontrol/serverkeys.h"
#include "acdcontrol/sessionblock.h"
#include "tools/acdsim/sessionscript.h"

#include <QElapsedTimer>
#include <QTcpServer>

// A zeroed block of size bytes with these 32-bit fields (offset, value).
inline QByteArray blockWith(qsizetype size, std::initializer_list<std::pair<qsizetype, qint32>> fields)
{
    QByteArray b(size, '\0');
    for (const auto& [offset, value] : fields)
        qToLittleEndian<qint32>(value, b.data() + offset);
    return b;
}

// A block as a sender puts it on the wire: Magic and Length stamped, one
// zero byte behind.
inline QByteArray onWire(QByteArray block)
{
    qToLittleEndian<qint32>(SessionBlockHead::MagicValue, block.data());
    qToLittleEndian<qint32>(static_cast<qint32>(block.size()), block.data() + 4);
    return block + QByteArray(1, '\0');
}

inline const QString kServer = QStringLiteral("127.0.0.1");

class SessionTest : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        control.setSessionPort(sim.sessionPort());
    }

    // A port on which nothing listens.
    static quint16 closedPort()
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        return probe.serverPort();
    }

    // Opens a mode-0 session (the server picture) and forgets what it took.
    void openMainSession()
    {
        S_ACD picture;
        control.GetInfosACD(kServer, picture);
        ASSERT_EQ(picture.Statut, ErrACD::NO_ERROR);
        events.clear();
        sim.clearSessionReceived();
    }
};
