/*
 * Gives the manager's menu windows a common look: bold, black entry labels beside icon-only
 * buttons, an optional picture background, and a white bottom band. It also provides F1 help
 * handling and a limit on the window's outer size. Each function works on the widget it is given
 * and keeps no state of its own.
 */
#include "menulook.h"

#include "platform/helplauncher.h"
#include "platform/twips.h"
#include "platform/windowspath.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <QWidget>

namespace MenuLook {

void styleEntry(QPushButton* button, int iconKind, QWidget* label)
{
    button->setText(QString());
    // iconKind is cast directly to a QStyle::StandardPixmap, so callers pass one of that enum's
    // values.
    button->setIcon(button->style()->standardIcon(static_cast<QStyle::StandardPixmap>(iconKind)));
    button->setIconSize(QSize(24, 24));
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
}

bool setBackgroundPicture(QWidget* window, const QString& folder, const QString& fileName)
{
    const QString path = WindowsPath::toNative(WindowsPath::withTrailingSeparator(folder) + fileName);
    const QPixmap picture(path);
    // An unreadable or missing picture returns before the palette is touched, so the window keeps
    // its earlier background.
    if (picture.isNull())
        return false;
    QPalette palette = window->palette();
    palette.setBrush(QPalette::Window, QBrush(picture));
    window->setPalette(palette);
    // Without auto-fill the Window brush is not painted, and the picture would not appear.
    window->setAutoFillBackground(true);
    return true;
}

void whiteBand(QWidget* band)
{
    // Auto-fill is needed here too, or the white Window colour is never drawn.
    band->setAutoFillBackground(true);
    QPalette white = band->palette();
    white.setColor(QPalette::Window, Qt::white);
    band->setPalette(white);
}

bool openHelpOnF1(const QKeyEvent* event, const ManagerSettings& settings, int topic)
{
    // Any other key, or a help file that does not exist, returns false so that the caller can
    // handle the key itself.
    if (event->key() != Qt::Key_F1 || !settings.helpAvailable)
        return false;
    HelpLauncher::open(settings.helpFile, topic);
    return true;
}

void capOuterSize(QWidget* window)
{
    const QSize outer = window->frameGeometry().size();
    const QSize client = window->size();
    const int maxWidth = Twips::toPixels(kMaxOuterWidth);
    const int maxHeight = Twips::toPixels(kMaxOuterHeight);
    // The frame's size is the outer size minus the client size, so shrinking the client by the
    // overshoot brings the outer size back to the cap. For example, an outer width of 700 px with
    // a cap of 610 px takes 90 px off the client width.
    const int width = outer.width() > maxWidth ? client.width() - (outer.width() - maxWidth) : client.width();
    const int height = outer.height() > maxHeight ? client.height() - (outer.height() - maxHeight) : client.height();
    // Resizing only when something changed avoids a needless resize when the window is already
    // within the cap.
    if (width != client.width() || height != client.height())
        window->resize(width, height);
}

} // namespace MenuLook
