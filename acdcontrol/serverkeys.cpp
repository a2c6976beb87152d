/*
 * Builds the values that the handshake and the password cipher share with the server. defaults()
 * sets them from constants, and fromFile() lays each value read from acdserver.ini over its
 * default only when the value has the right form. installed() reads the file in the program folder
 * again on every call. answerChallenge then changes a received greeting in place: the first
 * challenge half goes through the byte mapping, and in mode 2 the second half is replaced by
 * clientBytes(), which derives 16 bytes from the client code.
 */
#include "serverkeys.h"

#include "acdcontrol/acdpicture.h"

#include "platform/privateprofile.h"
#include "platform/shellfolders.h"

#include <QDir>

#include <algorithm>

namespace {

const QString kFileName = QStringLiteral("acdserver.ini");
const QString kSession = QStringLiteral("Session");
const QString kPassword = QStringLiteral("Password");
const QString kPicture = QStringLiteral("Picture");

// The suite's own mapping: a permutation of the byte values.
constexpr quint8 defaultMap(int b)
{
    // 109 is odd, so b * 109 + 59 modulo 256 takes each value once as b runs from 0 to 255. The
    // xor keeps that one-to-one.
    return static_cast<quint8>(((b * 109 + 59) & 0xFF) ^ 0xA5);
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isCapital(char c)
{
    return c >= 'A' && c <= 'Z';
}

bool isLetterOrDigit(char c)
{
    return isDigit(c) || isCapital(c) || (c >= 'a' && c <= 'z');
}

QString readValue(const QString& file, const QString& section, const QString& key)
{
    QString value;
    // A key that is absent reads as empty and so fails every form check below.
    GetPrivateProfileString(section, key, QString(), value, 1024, file);
    return value.trimmed();
}

} // namespace

AcdServerKeys AcdServerKeys::defaults()
{
    AcdServerKeys keys;
    for (int b = 0; b < 256; ++b)
        keys.m_challengeMap[b] = defaultMap(b);
    keys.m_clientCode = QByteArrayLiteral("4071");
    keys.m_startMarker = QByteArrayLiteral("Kq7W");
    keys.m_endMarker = QByteArrayLiteral("3RZ");
    keys.m_dateFormat = QStringLiteral("dd/MM/yyyy");
    return keys;
}

AcdServerKeys AcdServerKeys::fromFile(const QString& iniPath)
{
    AcdServerKeys keys = defaults();

    const QByteArray map = readValue(iniPath, kSession, QStringLiteral("ChallengeMap")).toLatin1();
    // The map must be exactly 512 characters, and the hex round trip must give the same digits
    // back. Otherwise the whole default map stays.
    if (map.size() == 512) {
        const QByteArray bytes = QByteArray::fromHex(map);
        // fromHex skips what is not a hex digit: a wrong digit shortens it.
        if (bytes.size() == 256 && bytes.toHex().compare(map, Qt::CaseInsensitive) == 0)
            for (int b = 0; b < 256; ++b)
                keys.m_challengeMap[b] = static_cast<quint8>(bytes[b]);
    }

    const QByteArray code = readValue(iniPath, kSession, QStringLiteral("ClientCode")).toLatin1();
    // Exactly four decimal digits, or the default code stays.
    if (code.size() == 4 && std::all_of(code.begin(), code.end(), isDigit))
        keys.m_clientCode = code;

    const QByteArray start = readValue(iniPath, kPassword, QStringLiteral("StartMarker")).toLatin1();
    if (start.size() == StartMarkerLength && std::all_of(start.begin(), start.end(), isLetterOrDigit))
        keys.m_startMarker = start;

    const QByteArray end = readValue(iniPath, kPassword, QStringLiteral("EndMarker")).toLatin1();
    // The form is a digit followed by two capitals, as in "7AB"; anything else keeps the default.
    if (end.size() == EndMarkerLength && isDigit(end[0]) && isCapital(end[1]) && isCapital(end[2]))
        keys.m_endMarker = end;

    const QString dateFormat = readValue(iniPath, kPicture, QStringLiteral("DateFormat"));
    if (AcdPicture::isDateFormat(dateFormat))
        keys.m_dateFormat = dateFormat;

    return keys;
}

QString AcdServerKeys::installedFile()
{
    return QDir(ShellFolders::programFolder()).filePath(kFileName);
}

AcdServerKeys AcdServerKeys::installed()
{
    return fromFile(installedFile());
}

QByteArray AcdServerKeys::clientBytes() const
{
    // A 16-byte buffer: the code's four digits, then zeros; each byte mixed
    // with its position, modulo 256.
    QByteArray bytes(ChallengeHalf, '\0');
    for (qsizetype i = 0; i < ChallengeHalf; ++i) {
        // Positions past the code's digits use 0. For example, position 5 gives (0 + 5 * 41 + 107)
        // & 0xFF = 312 - 256 = 56.
        const int code = i < m_clientCode.size() ? static_cast<quint8>(m_clientCode[i]) : 0;
        bytes[i] = static_cast<char>((code * 3 + static_cast<int>(i) * 41 + 0x6B) & 0xFF);
    }
    return bytes;
}

void AcdServerKeys::answerChallenge(QByteArray& block, qint32 mode) const
{
    // The block must reach offset 72: the challenge at 40 and its two 16-byte halves.
    Q_ASSERT(block.size() >= ChallengeAt + 2 * ChallengeHalf);
    for (qsizetype i = ChallengeAt; i < ChallengeAt + ChallengeHalf; ++i)
        block[i] = static_cast<char>(mapChallengeByte(static_cast<quint8>(block[i])));
    // In other modes the second half is left as the greeting sent it.
    if (mode == 2) {
        const QByteArray client = clientBytes();
        for (qsizetype i = 0; i < ChallengeHalf; ++i)
            block[ChallengeAt + ChallengeHalf + i] = client[i];
    }
}
