#pragma once
// The ACD server's own values that the control and the server must share:
// the byte mapping that turns the session greeting's challenge into the
// handshake, the client code that a mode-2 handshake carries, the two
// markers of the password cipher, and the form in which the server writes its
// date. The server checks the first four and writes the last, so they belong
// to the site, not to the code: an installer writes them into "acdserver.ini"
// beside the programs. Without that file, or for a value that it lacks or
// holds in a wrong form, the suite's own defaults serve; only the simulated
// server knows those (the date form excepted: "dd/MM/yyyy").
//
// The first four values are never written to a log, shown, or put into an
// error text.
//
// acdserver.ini:
//   [Session]
//   ChallengeMap=<512 hex digits: the mapped value of each byte 00 to FF, in order>
//   ClientCode=<4 decimal digits>
//   [Password]
//   StartMarker=<4 letters or digits>
//   EndMarker=<a digit and two capital letters>
//   [Picture]
//   DateFormat=<the server's date form: d, dd, M, MM, yy, yyyy and separators>

#include "acdcontrol/quorvane_global.h"

#include <QByteArray>
#include <QString>

#include <array>

class QUORVANE_EXPORT AcdServerKeys {
public:
    static constexpr qsizetype ChallengeAt = 40;  // the greeting's 32 challenge bytes
    static constexpr qsizetype ChallengeHalf = 16; // each half's size
    static constexpr qsizetype StartMarkerLength = 4;
    static constexpr qsizetype EndMarkerLength = 3;

    // The suite's own values.
    static AcdServerKeys defaults();
    // The file's values over the defaults (a missing file gives the defaults).
    static AcdServerKeys fromFile(const QString& iniPath);
    // "acdserver.ini" in the program folder, and the values read from it.
    static QString installedFile();
    static AcdServerKeys installed();

    // The handshake's change of the greeting, in place: the first 16
    // challenge bytes through the mapping; in mode 2 the last 16 replaced by
    // the client bytes. The block must hold the whole challenge.
    void answerChallenge(QByteArray& block, qint32 mode) const;
    // One byte through the mapping.
    quint8 mapChallengeByte(quint8 byte) const { return m_challengeMap[byte]; }
    // The 16 bytes a mode-2 handshake carries in place of the second half.
    QByteArray clientBytes() const;

    // The cipher's markers, in the ANSI code page (ASCII by their form).
    const QByteArray& startMarker() const { return m_startMarker; }
    const QByteArray& endMarker() const { return m_endMarker; }

    // The form of the server's date in its picture and call log, whatever
    // the host's regional settings ("dd/MM/yyyy": day, month, full year).
    const QString& dateFormat() const { return m_dateFormat; }

    bool operator==(const AcdServerKeys&) const = default;

private:
    AcdServerKeys() = default;

    std::array<quint8, 256> m_challengeMap{};
    QByteArray m_clientCode;
    QByteArray m_startMarker;
    QByteArray m_endMarker;
    QString m_dateFormat;
};
