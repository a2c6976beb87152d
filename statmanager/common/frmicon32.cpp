/*
 * Keeps a single hidden top-level widget whose icon feeds the program's task-bar entry, and gives
 * start-up windows their icons from a file.
 */
#include "frmicon32.h"

#include "support/mcustomicon.h"

#include <QApplication>
#include <QString>
#include <QWidget>

QWidget* frmIcon32()
{
    // One hidden window for the whole program, found again among the
    // application's top-level windows.
    const QString name = QStringLiteral("frmIcon32");
    // Found by object name among parentless top-level widgets, so it is created on the first call
    // and reused afterwards.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && !w->parent())
            return w;
    auto* w = new QWidget(nullptr, Qt::Window);
    w->setObjectName(name);
    // Closing this never-shown window must not end the program.
    w->setAttribute(Qt::WA_QuitOnClose, false);
    w->setWindowIcon(QApplication::windowIcon());
    return w;
}

void TakeProgramIcon(QWidget* form)
{
    const QString iconFile = QStringLiteral("stat16.ico");
    QWidget* icon32 = frmIcon32();
    icon32->setWindowIcon(form->windowIcon());
    // Per the header, 0 gives the form the small image and 1 gives frmIcon32 the large one.
    CustomizationReadIcon(form, iconFile, QString(), 0);
    CustomizationReadIcon(icon32, iconFile, QString(), 1);
    CustomizationSetTaskbarIcon(icon32);
}
