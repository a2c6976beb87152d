#pragma once
// The session link's block: a 512-byte head, in answers followed by a data
// part of up to 8192 bytes. Requests are built in place in a zeroed buffer of
// the size the request needs (a head alone, the 2808-byte picture answer, or
// a head and a full data part); SessionBlockHead reads and writes the head's
// fields at their offsets.

#include "acdcontrol/quorvane_global.h"

#include <QByteArray>
#include <QByteArrayView>

#include <array>

// Request codes of the session link.
namespace SessionCode {
inline constexpr qint32 GET_INFOS_ACD_T = 303;
inline constexpr qint32 SET_ETAT_T = 310;
inline constexpr qint32 READ_AGENT_PARAM_T = 400;
inline constexpr qint32 WRITE_AGENT_PARAM_T = 401;
inline constexpr qint32 MAKE_CALL_T = 410;
inline constexpr qint32 READ_CALL_LOG_T = 420;
inline constexpr qint32 SESSION_HANDSHAKE_T = 512;
} // namespace SessionCode

struct QUORVANE_EXPORT SessionBlockHead {
    static constexpr qsizetype Size = 512;
    static constexpr qint32 MagicValue = static_cast<qint32>(0xFECAFECAu);
    static constexpr qsizetype MaxData = 8192;
    static constexpr qsizetype BufferSize = Size + MaxData; // 8704: a head and a full data part
    static constexpr qsizetype GreetingSize = 512;
    // A status of 2 in an answer: the server reports an error.
    static constexpr qint32 StatusError = 2;

    // Field offsets, for blocks filled in place.
    static constexpr qsizetype MagicAt = 0;
    static constexpr qsizetype LengthAt = 4;
    static constexpr qsizetype CodeAt = 8;
    static constexpr qsizetype ParametersAt = 12; // the handshake's mode stands here
    static constexpr qsizetype StatusAt = 256;
    static constexpr qsizetype DataLengthAt = 260;
    static constexpr qsizetype ChunkLengthAt = 268; // the call log's answer
    static constexpr qsizetype ErrorCodeAt = 272;
    static constexpr qsizetype DataAt = 512;

    qint32 Magic = 0;                  // 0: 0xFECAFECA, stamped by the sender
    qint32 Length = 0;                 // 4: the block's size as sent (without the trailing zero byte)
    qint32 Code = 0;                   // 8
    std::array<char, 244> Parameters{}; // 12: by request
    qint32 Status = 0;                 // 256: in an answer, 2 = error
    qint32 DataLength = 0;             // 260: in an answer, data bytes behind the head
    std::array<char, 8> Specific{};     // 264: by request (the call log's chunk length at 268)
    qint32 ErrorCode = 0;              // 272: in an answer whose Status is 2
    std::array<char, 236> Rest{};       // 276

    // Reads the first Size bytes; bytes missing at the end read as zero.
    static SessionBlockHead decode(QByteArrayView bytes);
    QByteArray encode() const;

    bool operator==(const SessionBlockHead&) const = default;
};
