#pragma once
// A job slot written into the store for a test, as the manager's save writes
// it: every key, empty ones included, "Agent" for agents only.

#include "statmanager/common/autoprintstore.h"

#include "platform/registrysettings.h"

namespace AutoPrintTest {

inline void writeSlot(AutoPrint::Kind kind, int n, const QString& server, const AutoPrint::JobSlot& slot)
{
    using namespace AutoPrint;
    const QString app = applicationName(kind);
    const QString section = slotSectionName(n, server);
    SettingsStore::SaveSetting(app, section, HourKey, slot.hour);
    SettingsStore::SaveSetting(app, section, ProfilKey, slot.profil);
    if (kind == Kind::Agents)
        SettingsStore::SaveSetting(app, section, AgentKey, slot.agent);
    SettingsStore::SaveSetting(app, section, RefKey, slot.ref);
    SettingsStore::SaveSetting(app, section, GroupKey, slot.group);
}

} // namespace AutoPrintTest
