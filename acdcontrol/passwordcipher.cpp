/*
 * Implements the password cipher on ANSI bytes and its text forms. encipher wraps the clear bytes
 * in the site's markers, turns the whole right by one and lowers each byte by its position from 1;
 * decipher undoes these steps and checks the markers. crypter and decrypter convert through
 * ansiBytes and back again, and give a fixed failure text for any failed step.
 */
#include "passwordcipher.h"

#include "platform/ansicodepage.h"

namespace PasswordCipher {

QString cannotEncipherText()
{
    return QStringLiteral("Impossible de crypter");
}

QString cannotDecipherText()
{
    return QStringLiteral("Impossible de d\u00e9crypter");
}

namespace {

bool isControl(quint8 c)
{
    return c < 0x20 || c == 0x7F;
}

} // namespace

std::optional<QByteArray> encipher(QByteArrayView clear, const AcdServerKeys& keys)
{
    for (const char c : clear)
        if (isControl(static_cast<quint8>(c)))
            return std::nullopt;
    QByteArray t = keys.startMarker() + clear.toByteArray() + keys.endMarker();
    // Turned right by one: the last character first.
    t.prepend(t.back());
    t.chop(1);
    // Each byte is lowered by its position: 0x41 at position 3 gives 0x3E. A byte of 0x02 at
    // position 5 would give -3, and then the whole cipher fails instead of wrapping.
    for (qsizetype k = 1; k <= t.size(); ++k) {
        const int code = static_cast<quint8>(t[k - 1]) - static_cast<int>(k);
        if (code < 0)
            return std::nullopt;
        t[k - 1] = static_cast<char>(code);
    }
    return t;
}

Deciphered decipher(QByteArrayView enciphered, const AcdServerKeys& keys)
{
    Deciphered result;
    if (enciphered.isEmpty())
        return result;
    QByteArray u(enciphered.size(), '\0');
    for (qsizetype k = 1; k <= enciphered.size(); ++k) {
        const int code = static_cast<quint8>(enciphered[k - 1]) + static_cast<int>(k);
        // A raised code past 0xFF, such as 0xFE at position 3 giving 0x101, cannot come from
        // encipher. The input is reported as unrepresentable, not wrapped.
        if (code > 0xFF) {
            result.outcome = DecipherOutcome::Unrepresentable;
            return result;
        }
        u[k - 1] = static_cast<char>(code);
    }
    // Turned left by one: the first character last.
    u.append(u.front());
    u.remove(0, 1);
    const qsizetype markers = keys.startMarker().size() + keys.endMarker().size();
    // The size check comes first, so the mid below gets a length of zero or more. Any mismatch
    // keeps the default NotEnciphered with empty clear bytes.
    if (u.size() < markers || !u.startsWith(keys.startMarker()) || !u.endsWith(keys.endMarker()))
        return result;
    result.outcome = DecipherOutcome::Clear;
    result.clear = u.mid(keys.startMarker().size(), u.size() - markers);
    return result;
}

std::optional<QByteArray> ansiBytes(const QString& text)
{
    const QByteArray bytes = AnsiCodePage::encode(text);
    // Decoding the bytes must give back the text; otherwise a character had no place in the code
    // page, and nothing is returned.
    if (AnsiCodePage::decode(bytes) != text)
        return std::nullopt;
    return bytes;
}

QString crypter(const QString& clear, const AcdServerKeys& keys)
{
    const auto bytes = ansiBytes(clear);
    if (!bytes)
        return cannotEncipherText();
    const auto enciphered = encipher(*bytes, keys);
    if (!enciphered)
        return cannotEncipherText();
    return AnsiCodePage::decode(*enciphered);
}

QString decrypter(const QString& enciphered, const AcdServerKeys& keys)
{
    const auto bytes = ansiBytes(enciphered);
    if (!bytes)
        return cannotDecipherText();
    const Deciphered d = decipher(*bytes, keys);
    if (d.outcome != DecipherOutcome::Clear)
        return cannotDecipherText();
    return AnsiCodePage::decode(d.clear);
}

} // namespace PasswordCipher
