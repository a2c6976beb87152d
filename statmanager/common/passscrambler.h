#pragma once
// The scrambled form of the HTTP password that the statistics manager stores
// for the print program ("Pass" of "Sentamir\IP"). It is a scrambling, not
// an encryption: whoever reads the store and knows the key gets the password
// back. The store is the user's own (mode 0600), and the clear password is
// never logged, shown or put on a command line.
//
// k is the ANSI code of the key's first character. One pass writes each
// character's ANSI code XOR k as three decimal digits; the stored text is that
// pass applied twice, nine digits a character.

#include <QString>

#include <optional>

namespace AutoPrint {

// The key built into the programs, used when [NET] "Pass_key" of the
// statistics programs' settings file is missing or empty.
extern const QString BuiltInScramblerKey;
// [NET] "Pass_key" of the settings file configFile, else the built-in key. The manager and
// the print program both read it, so both use the same key.
QString ScramblerKey(const QString& configFile);

// The scrambled text; none when the text or the key's first character has
// no code in the ANSI code page (or the key is empty). "" gives "".
std::optional<QString> CryptPass(const QString& text, const QString& key);

// The clear text; none unless text is groups of three digits whose values
// XOR k are ANSI codes (0 to 255), twice over.
std::optional<QString> DecryptPass(const QString& text, const QString& key);

} // namespace AutoPrint
