#pragma once
// The cipher of the passwords kept on the ACD server. A password goes between
// the site's start and end markers, the whole is turned right by one
// character, and each character's ANSI code is lowered by its position (from
// 1). No key is involved; the markers are the site's (AcdServerKeys).
//
// The cipher works on ANSI bytes, so that what it writes into a record's
// password field is exactly what it reads back from there.

#include "acdcontrol/quorvane_global.h"
#include "acdcontrol/serverkeys.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace PasswordCipher {

// The texts that Crypter and Decrypter give when they cannot do their work.
QUORVANE_EXPORT QString cannotEncipherText();
QUORVANE_EXPORT QString cannotDecipherText();

// The enciphered bytes (7 more than the clear ones), or nothing when a clear
// byte is a control character or a lowered code would fall below zero.
QUORVANE_EXPORT std::optional<QByteArray> encipher(QByteArrayView clear, const AcdServerKeys& keys);

enum class DecipherOutcome {
    Clear,          // the clear bytes
    NotEnciphered,  // empty, or the markers are not where they belong
    Unrepresentable // a raised code lies beyond the single-byte code page
};
struct Deciphered {
    DecipherOutcome outcome = DecipherOutcome::NotEnciphered;
    QByteArray clear;
};
QUORVANE_EXPORT Deciphered decipher(QByteArrayView enciphered, const AcdServerKeys& keys);

// The text's bytes in the ANSI code page; nothing when the code page lacks
// one of its characters.
QUORVANE_EXPORT std::optional<QByteArray> ansiBytes(const QString& text);

// Crypter and Decrypter on texts: the result, or the text of their failure
// (also for a character that the code page cannot represent).
QUORVANE_EXPORT QString crypter(const QString& clear, const AcdServerKeys& keys);
QUORVANE_EXPORT QString decrypter(const QString& enciphered, const AcdServerKeys& keys);

} // namespace PasswordCipher
