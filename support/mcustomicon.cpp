/*
 * Sets window icons from icon files or from other windows, and finds the top of a window's owner
 * chain. Each failure writes one numbered line to standard error and leaves the icon unchanged.
 */
#include "mcustomicon.h"

#include "mdlgetrep.h"

#include "platform/windowspath.h"

#include <QFileInfo>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QWidget>

#include <cstdio>

namespace {

void reportFailure(int number, const char* description, const char* routine = "CustomizationReadIcon")
{
    std::fprintf(stderr, "Error %d '%s' occured in mCustomIcon.%s.\n", number, description, routine);
}

} // namespace

void CustomizationReadIcon(QWidget* form, const QString& fileName, const QString& folder, int size)
{
    if (!form)
        return;
    const QString dir = folder.isEmpty() ? GetAppFolder() : folder;
    const QString path = WindowsPath::toNative(dir + WindowsPath::separator + fileName);
    if (!QFileInfo(path).isFile()) {
        reportFailure(53, "File not found");
        return;
    }
    // Size 0 asks for a 16-pixel edge; any other size asks for 32.
    const int edge = size == 0 ? 16 : 32;
    QImageReader reader(path);
    QImage best;
    // An icon file holds several images: take the one nearest the asked size.
    do {
        const QImage image = reader.read();
        if (image.isNull())
            break;
        // Widths are compared with the edge, and a tie keeps the earlier image: from images 48, 32
        // and 16 wide, an edge of 16 picks the 16.
        if (best.isNull() || qAbs(image.width() - edge) < qAbs(best.width() - edge))
            best = image;
    } while (reader.jumpToNextImage());
    if (best.isNull()) {
        reportFailure(481, "Invalid picture");
        return;
    }
    // The chosen image is always scaled to the edge, keeping its aspect ratio, even when it is
    // already near that size.
    form->setWindowIcon(QIcon(QPixmap::fromImage(best.scaled(edge, edge, Qt::KeepAspectRatio,
                                                             Qt::SmoothTransformation))));
}

void CustomizationSetFrmIcon(QWidget* target, QWidget* source)
{
    if (!target || !source) {
        reportFailure(91, "Object variable or With block variable not set", "CustomizationSetFrmIcon");
        return;
    }
    // The small icon is the large one scaled: Qt picks the size from the icon.
    target->setWindowIcon(source->windowIcon());
}

void CustomizationSetTaskbarIcon(QWidget* form)
{
    QWidget* top = GetTopOwnerWindow(form);
    if (!top)
        return;
    top->setWindowIcon(form->windowIcon());
}

QWidget* GetTopOwnerWindow(QWidget* form)
{
    if (!form)
        return nullptr;
    QWidget* owner = form->parentWidget() ? form->parentWidget()->window() : nullptr;
    // Each step climbs to the parent's top-level window, so form itself is never returned, and a
    // form with no parent gives nullptr.
    while (owner && owner->parentWidget())
        owner = owner->parentWidget()->window();
    return owner;
}
