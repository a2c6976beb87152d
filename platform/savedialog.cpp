/*
 * Asks for a path to save to: an installed answerer replies first, the offscreen platform gets ""
 * at once, and otherwise a modal save dialog runs.
 */
#include "savedialog.h"

#include <QFileDialog>
#include <QGuiApplication>

namespace SaveDialog {

QString show(QWidget* parent, const Request& request)
{
    if (const Answerer* answer = Answering::current())
        return (*answer)(request);
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        return QString();
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setNameFilter(request.filter);
    dialog.selectFile(request.fileName);
    // An accepted dialog with no selected file also yields "".
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

} // namespace SaveDialog
