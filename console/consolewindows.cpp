#include "consolewindows.h"

#include <QLabel>
#include <QPixmap>

void copierImage(QLabel* target, const QLabel* source)
{
    if (!target || !source)
        return;
    const QPixmap picture = source->pixmap();
    if (target->pixmap().cacheKey() == picture.cacheKey())
        return;
    target->setPixmap(picture);
}
