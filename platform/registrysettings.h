#pragma once
// Stand-in for the per-user program-settings area of the registry
// (application, section, key, text value). One SQLite database in the user's
// config folder, shared by every program of the user at once. Names compare
// without regard to case, any text serves as a name or a value, and the
// values of a section are listed in the order they were first written.

#include <QList>
#include <QPair>
#include <QString>

#include <functional>

namespace SettingsStore {

using Pairs = QList<QPair<QString, QString>>;

// The value, or defaultValue when the store lacks it.
QString GetSetting(const QString& app, const QString& section, const QString& key,
                   const QString& defaultValue = QString());

// Writes a value, creating application and section as needed. A rewrite keeps
// the value's place in its section's order.
bool SaveSetting(const QString& app, const QString& section, const QString& key, const QString& value);

// Deletes one value, or the whole section when key is empty.
bool DeleteSetting(const QString& app, const QString& section, const QString& key = QString());

// Every name and value of a section, in the order they were first written;
// nothing for a missing or empty section.
Pairs GetAllSettings(const QString& app, const QString& section);

// Runs writes as one transaction: other programs see all of them or none.
// The transaction is rolled back when writes returns false.
bool WriteGroup(const std::function<bool()>& writes);

// A Boolean value as the store keeps one: "True" or "False" (any case), or a
// number, true when it is not 0. Anything else, and the empty text, is false.
bool BooleanText(const QString& text);

// The database file ($XDG_CONFIG_HOME/Q.R.N/settings.sqlite).
QString databasePath();

} // namespace SettingsStore
