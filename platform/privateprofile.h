#pragma once
// Stand-in for the private-profile INI functions. Same semantics as the
// system's: section and key compare without regard to case, blanks around
// keys and values are ignored, a value in matching quotes loses them, the
// caller's buffer length cuts the value, and a write changes only the line it
// concerns, keeping every other line byte for byte (its own line end
// included) and the file's code page.

#include <QString>

#include <optional>

// Copies at most size - 1 characters of the value (or of the default, less
// its trailing blanks, when the key is missing) into returned and returns how
// many it copied. A missing file reads as an empty one.
int GetPrivateProfileString(const QString& section, const QString& key, const QString& defaultValue,
                            QString& returned, int size, const QString& fileName);

// The value read as a whole number (leading digits, optional sign), else defaultValue.
int GetPrivateProfileInt(const QString& section, const QString& key, int defaultValue,
                         const QString& fileName);

// Sets key to value in section, creating the file and the section when
// needed. No value deletes the key; no key deletes the whole section. A
// changed line keeps its line end; a new line takes the form of the file's
// first line end (CR LF in a new file). Returns false, leaving the file as it
// was, when section, key or value holds a CR or an LF, or when the file cannot
// be written.
bool WritePrivateProfileString(const QString& section, const std::optional<QString>& key,
                               const std::optional<QString>& value, const QString& fileName);
