#pragma once
// The standard part of each statistics program's module of small helpers:
// the text lookup in the program's language file, one value of its settings
// file, and cutting at a delimiter.

#include "support/mdllangues.h"

#include <QString>

// The text of section and key in language, "*" when missing (defaultValue is
// not used).
QString GetUiText(const LanguageFile& language, const QString& section, const QString& key,
                  const QString& defaultValue = QString());

// One value of the settings file configFile, the program's per-user
// "config.ini" (at most 199 characters); defaultValue when the key is missing
// or its value is empty.
QString ReadConfigValue(const QString& configFile, const QString& section, const QString& key,
                        const QString& defaultValue);

// What to leave in text when the delimiter is missing: most programs leave it
// as it was; the groups viewer and the print program (and the grid printer's
// header words everywhere) empty it.
enum class CutMode { KeepWhenMissing, EmptyWhenMissing };

// The part of text before the first delimiter; text keeps what follows the
// delimiter's first character.
QString CutAtDelimiter(QString& text, const QString& delimiter, CutMode mode = CutMode::KeepWhenMissing);
