/*
 * Builds the hidden menu window's four pop-up menus and runs their entries. The constructor
 * creates each menu and connects every entry to its handler, giving entries only object names.
 * Captions and data are filled just before a popup by the show methods (chargeLibellesIcone,
 * afficheMenuClient, afficheMenuCall, afficheMenuJournal). Those methods also store fClients,
 * idClient and telClient, which the handlers later read. A handler therefore depends on the show
 * method of its own menu having run first.
 */
#include "frmmenus.h"

#include "agentdesk/session/desk.h"
#include "mdlicone.h"
#include "mdlmain.h"
#include "outgoingcall.h"
#include "sessionvalues.h"

#include <QAction>
#include <QMenu>

frmMenus::frmMenus(Desk& desk, QWidget* parent)
    : QWidget(parent)
    , m_desk(desk)
{
    setObjectName(QStringLiteral("frmMenus"));
    // The quit-on-last-window rule counts only windows with this attribute, so this never-shown
    // window neither holds the application open nor ends it.
    setAttribute(Qt::WA_QuitOnClose, false);

    const auto menu = [this](const char* name) {
        auto* m = new QMenu(this);
        m->setObjectName(QLatin1String(name));
        return m;
    };
    mnuIcone = menu("mnuIcone");
    mnuOuvrirTAV = entry(mnuIcone, "mnuOuvrirTAV", &frmMenus::mnuOuvrirTAV_Click);
    mnuInitTAV = entry(mnuIcone, "mnuInitTAV", &frmMenus::mnuInitTAV_Click);
    mnuVide2 = mnuIcone->addSeparator();
    mnuVide2->setObjectName(QStringLiteral("mnuVide2"));
    mnuFermerMenu = entry(mnuIcone, "mnuFermerMenu", &frmMenus::mnuFermerMenu_Click);

    menuClient = menu("menuClient");
    mnuDelClients = entry(menuClient, "mnuDelClients", &frmMenus::mnuDelClients_Click);

    mnuCall = menu("mnuCall");
    // The three phone entries share one handler; the captured i tells mnuTel_Click which of
    // mnuTel[0..2] fired, and the handler reads that action's data.
    for (int i = 0; i < 3; ++i) {
        QAction* a = mnuCall->addAction(QString());
        a->setObjectName(QStringLiteral("mnuTel%1").arg(i + 1));
        connect(a, &QAction::triggered, this, [this, i] { mnuTel_Click(i); });
        mnuTel[i] = a;
    }

    mnuJournal = menu("mnuJournal");
    mnuMakeCall = entry(mnuJournal, "mnuMakeCall", &frmMenus::mnuMakeCall_Click);
    mnuVide = mnuJournal->addSeparator();
    mnuVide->setObjectName(QStringLiteral("mnuVide"));
    mnuFicheClientJ = entry(mnuJournal, "mnuFicheClientJ", &frmMenus::mnuFicheClientJ_Click);
}

frmMenus::~frmMenus() = default;

// Adds an action with an empty caption and the given object name, and connects its triggered
// signal to the member handler on this window; the show methods set captions later.
QAction* frmMenus::entry(QMenu* menu, const char* name, void (frmMenus::*handler)())
{
    QAction* a = menu->addAction(QString());
    a->setObjectName(QLatin1String(name));
    connect(a, &QAction::triggered, this, handler);
    return a;
}

// ---------------------------------------------------------------------------
// Handlers

void frmMenus::mnuOuvrirTAV_Click()
{
    restaureFenetres(m_desk);
}

void frmMenus::mnuInitTAV_Click()
{
    // With no placeMainBar set, the bar is not moved and only the windows are restored.
    if (placeMainBar)
        placeMainBar(QPoint(0, 0));
    restaureFenetres(m_desk);
}

void frmMenus::mnuFermerMenu_Click()
{
    // Choosing it only closes the menu.
}

void frmMenus::mnuDelClients_Click()
{
    // fClients is set only by afficheMenuClient. The selection is read again at click time, so if
    // it has emptied nothing is deleted, but the log call still runs.
    if (!fClients)
        return;
    if (const std::optional<ListRow> row = fClients->lstClientsSelection())
        fClients->supClient(*row);
    m_desk.files.logErreur(QStringLiteral("frmMenus.mnuDelClients_Click"));
}

void frmMenus::mnuTel_Click(int index)
{
    // Only indexes 0 to 2 match the three actions in mnuTel; any other index is ignored.
    if (index < 0 || index > 2)
        return;
    // The number is the one afficheMenuCall stored in this action's data when it made the entry
    // visible.
    lanceAppel(m_desk, mnuTel[index]->data().toString());
    m_desk.files.logErreur(QStringLiteral("frmMenus.mnuTel_Click"));
}

void frmMenus::mnuMakeCall_Click()
{
    // The data is the trimmed number that afficheMenuJournal took from the row through
    // numeroJournal.
    lanceAppel(m_desk, mnuMakeCall->data().toString());
    m_desk.files.logErreur(QStringLiteral("frmMenus.mnuMakeCall_Click"));
}

void frmMenus::mnuFicheClientJ_Click()
{
    // newFrmClients may return null, and then no record is opened; idClient and telClient come
    // from the last afficheMenuJournal.
    if (CustomerWindow* w = m_desk.records.newFrmClients())
        w->remonteeFiche(idClient, telClient);
    m_desk.files.logErreur(QStringLiteral("frmMenus.mnuFicheClientJ_Click"));
}

// ---------------------------------------------------------------------------
// Showing

void frmMenus::chargeLibellesIcone()
{
    mnuOuvrirTAV->setText(m_desk.files.getTexte(QStringLiteral("sys_menu_open"), QStringLiteral("TAV_8")));
    mnuInitTAV->setText(m_desk.files.getTexte(QStringLiteral("sys_menu_init"), QStringLiteral("TAV_8")));
    mnuFermerMenu->setText(m_desk.files.getTexte(QStringLiteral("sys_menu_close"), QStringLiteral("TAV_8")));
}

void frmMenus::afficheMenuIcone(const QPoint& cursor)
{
    // Shifts the menu left by its width hint so its right edge sits at the cursor: a cursor at x
    // 1900 with a 150-pixel menu opens at x 1750.
    mnuIcone->popup(QPoint(cursor.x() - mnuIcone->sizeHint().width(), cursor.y()));
}

bool frmMenus::afficheMenuClient(CustomerWindow* window, const QPoint& at)
{
    if (!window)
        return false;
    const std::optional<ListRow> row = window->lstClientsSelection();
    const QList<ListRow> rows = window->lstClients();
    // The first row offers a new customer: nothing to delete.
    if (!row || rows.isEmpty() || row->key == rows.first().key)
        return false;
    // The window is remembered so that mnuDelClients_Click deletes from this same window's list.
    fClients = window;
    mnuDelClients->setText(m_desk.files.getTexte(QStringLiteral("mnuDelClient"), QStringLiteral("TAV_8")));
    menuClient->popup(at);
    return true;
}

bool frmMenus::afficheMenuCall(const std::array<QString, 3>& numeros, const QString& titreCall, const QPoint& at)
{
    bool any = false;
    for (int i = 0; i < 3; ++i) {
        const QString& numero = numeros[i];
        // A number made only of spaces counts as blank; its entry is hidden, and the data it kept
        // from an earlier popup is never used.
        const bool shown = !numero.trimmed().isEmpty();
        mnuTel[i]->setVisible(shown);
        if (shown) {
            // For example, titreCall "Call" and number "0123" give the caption "Call : 0123".
            mnuTel[i]->setText(titreCall + QStringLiteral(" : ") + numero);
            mnuTel[i]->setData(numero);
            any = true;
        }
    }
    // A menu without a visible entry has nothing to offer.
    if (any)
        mnuCall->popup(at);
    return any;
}

QString frmMenus::numeroJournal(const ListRow& row)
{
    // Columns after the row's own text: 1 "Client" ... 4 "Appelé", 5 "Appelant".
    const int column = row.smallIcon == QLatin1String("sortant") ? 4 : 5;
    // columns starts after the row's own text, so column n is columns[n-1]. An outgoing row reads
    // columns[3], and any other row reads columns[4]. A row that is too short yields an empty
    // number, because QList::value returns a default string.
    return row.columns.value(column - 1).trimmed();
}

bool frmMenus::afficheMenuJournal(const std::optional<ListRow>& row, const QPoint& at)
{
    // Returns false, without showing anything, when the web-services session is closed or no row
    // is selected.
    if (!m_desk.session.boolWSActif || !row)
        return false;
    const QString numero = numeroJournal(*row);
    mnuMakeCall->setData(numero);
    mnuMakeCall->setText(m_desk.files.getTexte(QStringLiteral("lblTitreCall"), QStringLiteral("TAV_8")) + QStringLiteral(" : ") + numero);
    // Stored for mnuFicheClientJ_Click: the number and the customer code from column 1
    // (columns[0]).
    telClient = numero;
    idClient = row->columns.value(0).trimmed();
    mnuFicheClientJ->setText(m_desk.files.getTexte(QStringLiteral("1087"), QStringLiteral("TAV")) + QStringLiteral("..."));
    mnuJournal->popup(at);
    return true;
}
