#include "commonwindows.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

void majLabel(QLabel* label, const QString& text)
{
    if (label && label->text() != text)
        label->setText(text);
}

bool fenetreAffichee()
{
    for (const QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible())
            return true;
    }
    return false;
}
