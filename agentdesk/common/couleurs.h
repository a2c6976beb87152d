#pragma once
// Colour values and colour texts, for the windows and for the plain classes
// that compute what they show.
//
// Colour values are 0x00BBGGRR: red in the low byte, then green, then blue.

#include <QColor>
#include <QString>

// The three bytes of a colour value.
void SplitRGB(quint32 colour, int& red, int& green, int& blue);

// "#RRGGBB" (exactly 7 characters, hexadecimal digits of either case) gives
// blue * 65536 + green * 256 + red; any other text is read as a whole number
// (decimal, or hexadecimal after "&H"); 0 (black) on any error.
quint32 ParseHtmlColour(const QString& text);

// A colour value as a QColor, and back.
QColor toQColor(quint32 colour);
quint32 fromQColor(const QColor& colour);
