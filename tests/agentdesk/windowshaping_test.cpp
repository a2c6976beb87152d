/*
 * Tests the window-shaping helpers. Colour texts become one value with red in the low byte and
 * blue in the high, which converts to and from QColor. An image becomes the region of pixels far
 * enough from a transparent colour, and ShapeFormRegion sets that region as a window's mask.
 */
#include "agentdesk/common/mdldecoupeform.h"

#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QWidget>

#include <gtest/gtest.h>

TEST(WindowColours, HtmlAndNumberTextsGiveColourValues)
{
    // Each value is blue*65536 + green*256 + red. A "#" text needs exactly six hex digits, "&H"
    // marks hex, and plain digits are decimal.
    const struct {
        const char* text;
        quint32 value;
    } cases[] = {
        {"#FF00D8", 216u * 65536 + 0 * 256 + 255},
        {"#cecfd0", 208u * 65536 + 207 * 256 + 206},
        {"#E0E0E0", 0xE0E0E0},
        {"255", 255},             // pure red
        {"&HFF0000", 0xFF0000},   // blue
        {"#FF00D", 0},            // six characters: read as a number, which it is not
        {"#GG0000", 0},
        {"red", 0},
        {"", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseHtmlColour(QLatin1String(c.text)), c.value) << c.text;

    int r = 0, g = 0, b = 0;
    SplitRGB(ParseHtmlColour(QStringLiteral("#FF00D8")), r, g, b);
    EXPECT_EQ(QList<int>({r, g, b}), QList<int>({255, 0, 216}));
    EXPECT_EQ(toQColor(ParseHtmlColour(QStringLiteral("#102030"))), QColor(0x10, 0x20, 0x30));
    EXPECT_EQ(fromQColor(QColor(0x10, 0x20, 0x30)), ParseHtmlColour(QStringLiteral("#102030")));
}

TEST(WindowShaping, PixelsNearTheTransparentColourAreCutAway)
{
    const quint32 magenta = ParseHtmlColour(QStringLiteral("#FF00D8"));
    QImage image(6, 2, QImage::Format_RGB32);
    image.fill(QColor(255, 0, 216));
    image.setPixelColor(1, 0, QColor(200, 90, 150)); // within 110 of every component: transparent
    image.setPixelColor(2, 0, QColor(255, 0, 100));  // blue differs by 116: opaque
    image.setPixelColor(3, 0, QColor(0, 0, 0));
    image.setPixelColor(5, 0, QColor(0, 0, 0));      // the last column never counts
    image.setPixelColor(0, 1, QColor(0, 0, 0));
    const QRegion region = opaqueRegion(image, magenta, 110);
    // Row 0 keeps only columns 2 and 3, since column 4 is the key colour and column 5 is ignored.
    // Row 1 keeps only column 0.
    EXPECT_EQ(region, QRegion(2, 0, 2, 1) + QRegion(0, 1, 1, 1));
}

TEST(WindowShaping, AWindowAllOfTheTransparentColourStaysWhole)
{
    QWidget window;
    window.resize(40, 30);
    window.setAutoFillBackground(true);
    QPalette p = window.palette();
    p.setColor(QPalette::Window, QColor(255, 0, 216));
    window.setPalette(p);
    ShapeFormRegion(&window, ParseHtmlColour(QStringLiteral("#FF00D8")), 110);
    // A window wholly of the key colour is left unmasked rather than cut away entirely.
    EXPECT_TRUE(window.mask().isEmpty());

    p.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
    window.setPalette(p);
    ShapeFormRegion(&window, ParseHtmlColour(QStringLiteral("#FF00D8")), 110);
    // Grey differs from the key by 224 in green, so every pixel but the last column is opaque.
    EXPECT_EQ(window.mask(), QRegion(0, 0, 39, 30)); // less the last column
}
