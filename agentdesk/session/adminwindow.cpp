/*
 * A frameless administrator window with a title label, a close label and a three-column user list.
 * The labels' mouse events pass through eventFilter: a left press on the title drags the window,
 * and a left release on the close label calls ferme. A close request from the window system also
 * goes to ferme, which hides the window and ends the program when it stands without the main bar.
 */
#include "adminwindow.h"

#include "frmsplash.h"
#include "mdlmain.h"
#include "sessionvalues.h"
#include "startup.h"

#include "platform/windowsystem.h"


#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QTreeWidget>
#include <QWindow>

MinimalAdminWindow::MinimalAdminWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmAdmin"));
    resize(420, 320);
    setAutoFillBackground(true);

    lblTitre = new QLabel(this);
    lblTitre->setObjectName(QStringLiteral("lblTitre"));
    lblTitre->setGeometry(12, 8, 360, 24);
    QFont titre = lblTitre->font();
    titre.setBold(true);
    titre.setPointSize(12);
    lblTitre->setFont(titre);

    lblFermer = new QLabel(this);
    lblFermer->setObjectName(QStringLiteral("lblFermer"));
    lblFermer->setGeometry(388, 8, 24, 24);
    lblFermer->setPixmap(tavPicture(QStringLiteral("fermer_survol"), QSize(24, 24)));
    lblFermer->setCursor(Qt::PointingHandCursor);

    lstUsers = new QTreeWidget(this);
    lstUsers->setObjectName(QStringLiteral("lstUsers"));
    lstUsers->setGeometry(12, 40, 396, 268);
    lstUsers->setHeaderLabels({QStringLiteral("ID"), QStringLiteral("Nom"), QStringLiteral("Poste")});
    lstUsers->setRootIsDecorated(false);

    lblTitre->installEventFilter(this);
    lblFermer->installEventFilter(this);
}

void MinimalAdminWindow::TradMe()
{
    const QString titre = getTexte(QStringLiteral("titreAdmin"), QStringLiteral("TAV_8")) + QStringLiteral(" - ") + titreApp;
    lblTitre->setText(titre);
    setWindowTitle(titre);
}

void MinimalAdminWindow::clearUsers()
{
    lstUsers->clear();
}

void MinimalAdminWindow::addUser(const ListRow& row)
{
    // row.text fills the "ID" column and row.columns the next ones; the key is kept, unseen, under
    // Qt::UserRole of column 0.
    auto* item = new QTreeWidgetItem(lstUsers, QStringList{row.text} + row.columns);
    item->setData(0, Qt::UserRole, row.key);
    item->setIcon(0, QIcon(tavPicture(row.smallIcon, QSize(16, 16))));
}

void MinimalAdminWindow::mousePressEvent(QMouseEvent* event)
{
    // Without the main bar the window drags itself.
    if (event->button() == Qt::LeftButton && boolNoFrmMain)
        WindowSystem::startSystemMove(this);
    QWidget::mousePressEvent(event);
}

bool MinimalAdminWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == lblTitre) {
            // The title label covers the top of the window, so its press is handed to
            // mousePressEvent to drag from there too; returning true keeps the label from handling
            // it.
            mousePressEvent(static_cast<QMouseEvent*>(event));
            return true;
        }
    }
    // The close label acts on release, not on press.
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton
        && watched == lblFermer) {
        ferme();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void MinimalAdminWindow::closeEvent(QCloseEvent* event)
{
    // The close is refused so that it takes the same path as the close label: the window is only
    // hidden.
    event->ignore();
    ferme();
}

void MinimalAdminWindow::ferme()
{
    hide();
    // With no main bar left, closing this window is what ends the program.
    if (boolNoFrmMain)
        endProcess(0);
}
