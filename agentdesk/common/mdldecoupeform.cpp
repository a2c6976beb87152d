/*
 * Cuts a borderless window to the pixels of its painted background that differ from a transparent
 * colour, and lets its background drag the window. ShapeFormRegion renders the background,
 * opaqueRegion turns it into one-row runs, and the resulting region becomes the window's mask.
 */
#include "mdldecoupeform.h"

#include "platform/windowsystem.h"

#include <QImage>
#include <QMouseEvent>
#include <QRegion>
#include <QWidget>
#include <QWindow>

#include <cstdlib>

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
    // Only the window's own background is rendered, without its children, over black.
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

bool surLeFond(const QWidget* window, const QMouseEvent* event)
{
    return !window->childAt(event->position().toPoint());
}
