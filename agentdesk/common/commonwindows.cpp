#include "commonwindows.h"

#include <QLabel>

void majLabel(QLabel* label, const QString& text)
{
    if (label && label->text() != text)
        label->setText(text);
}
