#include "mdldecoupeform.h"

#include "platform/windowsystem.h"

#include <QImage>
#include <QRegion>
#include <QWidget>
#include <QWindow>

#include <cstdlib>

void SplitRGB(quint32 colour, int& red, int& green, int& blue)
{
    red = static_cast<int>(colour % 256);
    green = static_cast<int>((colour / 256) % 256);
    blue = static_cast<int>((colour / 65536) % 256);
}

quint32 ParseHtmlColour(const QString& text)
{
    bool ok = false;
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

QRegion opaqueRegion(const QImage& source, quint32 transparent, int tolerance)
{
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    int tr = 0, tg = 0, tb = 0;
    SplitRGB(transparent, tr, tg, tb);
    QRegion region;
    const int width = image.width();
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        bool inRun = false;
        int start = 0;
        for (int x = 0; x < width; ++x) {
            const QRgb p = line[x];
            const bool opaque = (std::abs(qRed(p) - tr) > tolerance || std::abs(qGreen(p) - tg) > tolerance
                                 || std::abs(qBlue(p) - tb) > tolerance)
                             && x != width - 1;
            if (opaque && !inRun) {
                inRun = true;
                start = x;
            } else if (!opaque && inRun) {
                inRun = false;
                region += QRect(start, y, x - start, 1);
            }
        }
    }
    return region;
}

void ShapeFormRegion(QWidget* window, quint32 transparent, int tolerance)
{
    if (!window)
        return;
    QImage background(window->size(), QImage::Format_RGB32);
    background.fill(Qt::black);
    window->render(&background, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    const QRegion region = opaqueRegion(background, transparent, tolerance);
    if (!region.isEmpty())
        window->setMask(region);
}

void deplaceFenetre(QWidget* window)
{
    window->setCursor(Qt::SizeAllCursor);
    WindowSystem::startSystemMove(window);
    window->unsetCursor();
}
