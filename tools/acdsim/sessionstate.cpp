/*
 * Derives values the session link answers from: a group's picture state word for an order, a
 * password's encipherment, and the default parameter records created at a first read, which
 * applyPreferences then adjusts. The records are data parts only; the session link puts the
 * 512-byte head in front of them.
 */
#include "sessionstate.h"

#include "acdcontrol/serverkeys.h"
#include "platform/ansicodepage.h"
#include "tools/acdsim/simwire.h"

namespace AcdSim {

qint16 groupStateOfOrder(qint32 order)
{
    switch (order) {
    case 0:
        return 2;
    case 1:
        return 3;
    case 2:
        return 1;
    default:
        return static_cast<qint16>(order);
    }
}

// For t = "ABC": out[0] = 'C' - 1, out[1] = 'A' - 2, out[2] = 'B' - 3, each taken modulo 256
// through quint8.
QByteArray encipherPassword(const QString& clear, const AcdServerKeys& keys)
{
    // Markers around the text, the last character first, then each code
    // lowered by its position from 1.
    const QByteArray t = keys.startMarker() + AnsiCodePage::encode(clear) + keys.endMarker();
    QByteArray out;
    out.reserve(t.size());
    for (qsizetype i = 0; i < t.size(); ++i) {
        const char c = i == 0 ? t.back() : t[i - 1];
        out.append(static_cast<char>(static_cast<quint8>(c) - (i + 1)));
    }
    return out;
}

QByteArray defaultAgentRecord(const AcdServerKeys& keys)
{
    QByteArray data(ParamData::AgentSize, '\0');
    Wire::putInt32(data, 0, 100);  // left
    Wire::putInt32(data, 4, 50);   // top
    const QByteArray password = encipherPassword(QString(), keys);
    // Copied at offset 96 for as many bytes as the cipher gives, which is the markers' length even
    // for an empty password.
    data.replace(ParamData::AgentPasswordAt, password.size(), password);
    Wire::putInt32(data, ParamData::AgentModifFicheAt, 1); // "MC"
    Wire::putInt32(data, 168, 1);                          // may open his preferences
    Wire::putInt32(data, 188, 1);                          // show the state
    Wire::putInt32(data, 192, 1);                          // show the groups
    return data;
}

QByteArray defaultAdminRecord(const AcdServerKeys& keys)
{
    QByteArray data(ParamData::AdminSize, '\0');
    // The 64-byte field at 128 is spaces, not zeros.
    data.replace(ParamData::AdminAppAt, 64, QByteArray(64, ' '));
    const QByteArray password = encipherPassword(QString(), keys);
    data.replace(ParamData::AdminPasswordAt, password.size(), password);
    return data;
}

void applyPreferences(QByteArray& data, const AgentPreferences& p)
{
    Wire::putInt32(data, ParamData::AgentShowStatAt, p.showGraphs ? 1 : 0);
    Wire::putInt32(data, ParamData::AgentShowQueueAt, p.showQueue ? 1 : 0);
    Wire::putInt32(data, ParamData::AgentModifGroupeAt, p.mayChangeGroups ? 1 : 0);
    Wire::putInt32(data, ParamData::AgentTjsVisibleAt, p.alwaysOnTop ? 1 : 0);
    for (qsizetype i = 0; i < 8; ++i)
        Wire::putInt32(data, ParamData::AgentGrpQueueAt + 4 * i, p.watchedGroups[std::size_t(i)] ? 1 : 0);
    // Left and top are written only when set; otherwise the record keeps the defaults 100 and 50.
    if (p.left)
        Wire::putInt32(data, 0, *p.left);
    if (p.top)
        Wire::putInt32(data, 4, *p.top);
}

} // namespace AcdSim
