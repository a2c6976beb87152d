#pragma once
// Little-endian whole numbers, for writing the bytes a test expects on a link
// and reading fields out of what came.

#include <QByteArray>
#include <QByteArrayView>
#include <QtEndian>

#include <initializer_list>

inline QByteArray le32(std::initializer_list<qint32> values)
{
    QByteArray out;
    for (const qint32 v : values) {
        char b[4];
        qToLittleEndian<qint32>(v, b);
        out.append(b, 4);
    }
    return out;
}

inline qint32 int32At(QByteArrayView bytes, qsizetype offset)
{
    return qFromLittleEndian<qint32>(bytes.data() + offset);
}
