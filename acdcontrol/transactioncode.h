#pragma once
// One transaction (qualification) code of the server's list (40 bytes on the
// wire and here).

#include "acdcontrol/quorvane_global.h"

#include <QByteArray>
#include <QByteArrayView>

#include <array>

struct QUORVANE_EXPORT STransactionCodeList {
    static constexpr qsizetype Size = 40;

    qint32 TransactionCodeId = 0;                // at 0: what ClassifyCall sends (1 to 10)
    qint32 TransactionCodeNo = 0;                // at 4: the code's number
    std::array<char, 32> TransactionCodeName{};  // at 8, ANSI, zero-filled

    // Reads Size bytes; bytes missing at the end read as zero.
    static STransactionCodeList decode(QByteArrayView bytes);
    QByteArray encode() const;

    bool operator==(const STransactionCodeList&) const = default;
};
