#include "sessionstate.h"

#include "acdcontrol/serverkeys.h"
#include "platform/ansicodepage.h"
#include "tools/acdsim/simwire.h"

namespace AcdSim {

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
    data.replace(ParamData::AdminAppAt, 64, QByteArray(64, ' '));
    const QByteArray password = encipherPassword(QString(), keys);
    data.replace(ParamData::AdminPasswordAt, password.size(), password);
    return data;
}

} // namespace AcdSim
