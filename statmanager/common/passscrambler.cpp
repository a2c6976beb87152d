/*
 * Converts a password to the digit text kept in the store and back again. keyCode takes the ANSI
 * byte of the key's first character, and scramble writes each byte XOR that code as three decimal
 * digits. CryptPass applies scramble twice. DecryptPass undoes it twice and checks the digit
 * format at each pass.
 */
#include "passscrambler.h"

#include "platform/ansicodepage.h"
#include "support/procedur.h"

namespace AutoPrint {

const QString BuiltInScramblerKey = QStringLiteral("%%wordlmixtune%&\u00e9~~");

namespace {

// The ANSI bytes of text; none when a character has no single-byte code.
std::optional<QByteArray> ansiCodes(const QString& text)
{
    const QByteArray bytes = AnsiCodePage::encode(text);
    // A character with no single-byte code changes the length or does not decode back to itself,
    // so the round trip rejects it instead of storing a substitute byte.
    if (bytes.size() != text.size() || AnsiCodePage::decode(bytes) != text)
        return std::nullopt;
    return bytes;
}

std::optional<quint8> keyCode(const QString& key)
{
    if (key.isEmpty())
        return std::nullopt;
    const std::optional<QByteArray> code = ansiCodes(key.left(1));
    if (!code)
        return std::nullopt;
    return static_cast<quint8>(code->at(0));
}

QByteArray scramble(const QByteArray& codes, quint8 k)
{
    QByteArray digits;
    digits.reserve(codes.size() * 3);
    for (char c : codes)
        digits += QByteArray::number(static_cast<quint8>(c) ^ k).rightJustified(3, '0');
    return digits;
}

std::optional<QByteArray> unscramble(const QByteArray& digits, quint8 k)
{
    // Each byte was written as exactly three digits, so any other length cannot be undone.
    if (digits.size() % 3 != 0)
        return std::nullopt;
    QByteArray codes;
    codes.reserve(digits.size() / 3);
    for (qsizetype i = 0; i < digits.size(); i += 3) {
        int value = 0;
        for (qsizetype j = i; j < i + 3; ++j) {
            const char d = digits.at(j);
            if (d < '0' || d > '9')
                return std::nullopt;
            value = value * 10 + (d - '0');
        }
        // Three digits reach 999, but only values up to 255 are bytes.
        if (value > 255)
            return std::nullopt;
        codes += static_cast<char>(value ^ k);
    }
    return codes;
}

} // namespace

QString ScramblerKey(const QString& configFile)
{
    return ReadConfigValue(configFile, QStringLiteral("NET"), QStringLiteral("Pass_key"), BuiltInScramblerKey);
}

std::optional<QString> CryptPass(const QString& text, const QString& key)
{
    const std::optional<quint8> k = keyCode(key);
    const std::optional<QByteArray> codes = ansiCodes(text);
    if (!k || !codes)
        return std::nullopt;
    // The result holds ASCII digits only, so fromLatin1 keeps them as they are.
    return QString::fromLatin1(scramble(scramble(*codes, *k), *k));
}

std::optional<QString> DecryptPass(const QString& text, const QString& key)
{
    const std::optional<quint8> k = keyCode(key);
    if (!k)
        return std::nullopt;
    // A stored text with non-Latin-1 characters becomes bytes that fail the digit check.
    const std::optional<QByteArray> once = unscramble(text.toLatin1(), *k);
    if (!once)
        return std::nullopt;
    const std::optional<QByteArray> twice = unscramble(*once, *k);
    if (!twice)
        return std::nullopt;
    return AnsiCodePage::decode(*twice);
}

} // namespace AutoPrint
