#include "frmicon32.h"

#include "support/mcustomicon.h"

#include <QApplication>
#include <QString>
#include <QWidget>

QWidget* frmIcon32()
{
    static QWidget* window = [] {
        auto* w = new QWidget(nullptr, Qt::Window);
        w->setObjectName(QStringLiteral("frmIcon32"));
        w->setAttribute(Qt::WA_QuitOnClose, false);
        w->setWindowIcon(QApplication::windowIcon());
        return w;
    }();
    return window;
}

void TakeProgramIcon(QWidget* form)
{
    const QString iconFile = QStringLiteral("stat16.ico");
    QWidget* icon32 = frmIcon32();
    icon32->setWindowIcon(form->windowIcon());
    CustomizationReadIcon(form, iconFile, QString(), 0);
    CustomizationReadIcon(icon32, iconFile, QString(), 1);
    CustomizationSetTaskbarIcon(icon32);
}
