/*
 * Converts colour values in 0x00BBGGRR order to and from their three bytes, QColor and texts.
 */
#include "couleurs.h"

void SplitRGB(quint32 colour, int& red, int& green, int& blue)
{
    // 0x00336699 gives red 0x99, green 0x66 and blue 0x33; any byte above the third is ignored.
    red = static_cast<int>(colour % 256);
    green = static_cast<int>((colour / 256) % 256);
    blue = static_cast<int>((colour / 65536) % 256);
}

quint32 ParseHtmlColour(const QString& text)
{
    bool ok = false;
    // An HTML text has its pairs in RGB order and is reversed into the value: "#112233" gives
    // 0x332211.
    if (text.size() == 7 && text.startsWith(QLatin1Char('#'))) {
        const uint red = text.mid(1, 2).toUInt(&ok, 16);
        if (!ok)
            return 0;
        const uint green = text.mid(3, 2).toUInt(&ok, 16);
        if (!ok)
            return 0;
        const uint blue = text.mid(5, 2).toUInt(&ok, 16);
        if (!ok)
            return 0;
        return blue * 65536 + green * 256 + red;
    }
    const QString t = text.trimmed();
    qint64 value = 0;
    if (t.startsWith(QLatin1String("&H"), Qt::CaseInsensitive))
        value = t.mid(2).toLongLong(&ok, 16);
    else
        value = t.toLongLong(&ok, 10);
    // Negative 32-bit values pass too, kept as their two's-complement bits: -1 gives 0xFFFFFFFF.
    if (!ok || value < INT32_MIN || value > UINT32_MAX)
        return 0;
    return static_cast<quint32>(value);
}

QColor toQColor(quint32 colour)
{
    int r = 0, g = 0, b = 0;
    SplitRGB(colour, r, g, b);
    return QColor(r, g, b);
}

quint32 fromQColor(const QColor& colour)
{
    return static_cast<quint32>(colour.blue()) * 65536 + static_cast<quint32>(colour.green()) * 256
         + static_cast<quint32>(colour.red());
}
