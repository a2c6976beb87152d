/*
 * Builds a two-entry pop-up menu that ticks or clears every item of the check list it was last
 * popped up for. popupFor records that list in lstSelect before showing the menu, and selectA
 * works on it when an entry fires.
 */
#include "console/frmmenu.h"

#include "agentdesk/common/programfiles.h"

#include <QListWidget>
#include <QMenu>

frmMenu::frmMenu(const ProgramFiles& files, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmMenu"));
    mnuSelect = new QMenu(this);
    mnuSelect->setObjectName(QStringLiteral("mnuSelect"));
    mnuSelectAll = mnuSelect->addAction(files.getTexte(QStringLiteral("mnuSelectAll"), QStringLiteral("SUVELO_8")));
    mnuSelectAll->setObjectName(QStringLiteral("mnuSelectAll"));
    mnuDeSelectAll =
        mnuSelect->addAction(files.getTexte(QStringLiteral("mnuDeselectAll"), QStringLiteral("SUVELO_8")));
    mnuDeSelectAll->setObjectName(QStringLiteral("mnuDeSelectAll"));
    connect(mnuSelectAll, &QAction::triggered, this, [this] { selectA(true); });
    connect(mnuDeSelectAll, &QAction::triggered, this, [this] { selectA(false); });
}

frmMenu::~frmMenu() = default;

void frmMenu::selectA(bool boolS)
{
    // lstSelect is a QPointer, so it reads null once its list is destroyed; nothing is then
    // changed.
    if (!lstSelect)
        return;
    for (int i = 0; i < lstSelect->count(); ++i)
        lstSelect->item(i)->setCheckState(boolS ? Qt::Checked : Qt::Unchecked);
}

void frmMenu::popupFor(QListWidget* list, const QPoint& at)
{
    if (!list || list->count() == 0)
        return;
    lstSelect = list;
    mnuSelect->popup(at);
}
