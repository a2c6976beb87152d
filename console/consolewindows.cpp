/*
 * Copies a picture into a label only when it differs from the label's current one, so an unchanged
 * picture never calls setPixmap.
 */
#include "consolewindows.h"

#include <QLabel>
#include <QPixmap>

void copierImage(QLabel* target, const QLabel* source)
{
    if (source)
        copierImage(target, source->pixmap());
}

void copierImage(QLabel* target, const QPixmap& picture)
{
    // Equal cache keys mean the same picture data. A null target is ignored.
    if (!target || target->pixmap().cacheKey() == picture.cacheKey())
        return;
    target->setPixmap(picture);
}
