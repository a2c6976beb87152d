#include "savedialog.h"

#include <QFileDialog>
#include <QGuiApplication>

namespace SaveDialog {

namespace {

Answerer& answerer()
{
    static Answerer a;
    return a;
}

} // namespace

QString show(QWidget* parent, const Request& request)
{
    if (answerer())
        return answerer()(request);
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        return QString();
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setNameFilter(request.filter);
    dialog.selectFile(request.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

void setAnswerer(Answerer a)
{
    answerer() = std::move(a);
}

} // namespace SaveDialog
