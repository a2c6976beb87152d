/*
 * Shows the waiting calls of the agent's watched groups in a frameless tool window docked to the
 * main bar, and lets the agent pick one up. The constructor builds the labels, the list and two
 * timers, then runs Form_Load, which sets colours and titles and starts the docking timer.
 * afficheListeQueue and refreshListeQueue build rows from session.profilQueue through QueueList,
 * and keep the last shown calls in m_tabQueue for the next comparison. A double click sends
 * pickUpQueue through the control and locks the list under a wait cursor until pickUpAnswered
 * shows the error label for five seconds. The window hides while the bar is hidden, and a press
 * outside the list drags the bar.
 */
#include "frmqueue.h"
#include "agentdesk/common/commonwindows.h"

#include "customerlookup.h"
#include "agentdesk/common/frmacd.h"
#include "desk.h"
#include "livedocking.h"
#include "localdatabase.h"
#include "agentdesk/common/mdldecoupeform.h"
#include "mdlfenetres.h"
#include "mdlmain.h"
#include "sessionvalues.h"

#include "acdcontrol/radaruza.h"

#include "platform/formtable.h"
#include "platform/messagebox.h"
#include "platform/twips.h"
#include "platform/windowsystem.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QTreeWidget>
#include <QWindow>

namespace {

// Window size and list position in twips, converted with Twips::toPixels when applied.
constexpr int kWidth = 10860;
constexpr int kHeight = 5325;
constexpr int kListLeft = 15;
constexpr int kListTop = 390;

const ControlSpec kControls[] = {
    {"lblTitre", ControlKind::Label, 120, 75, 5200, 255},
    {"lblErreur", ControlKind::Label, 5400, 75, 5340, 255},
};

// The column titles, in order.
const TextRef kTitres[QueueList::kColonnes] = {
    tavText("lstQueueCol1", "TAV_8"), tavText("lstQueueCol2", "TAV_8"), tavText("lstQueueCol3", "TAV_8"),
    tavText("lstQueueCol4", "TAV_8"), tavText("lstQueueCol5", "TAV_8"), tavText("lstQueueCol6", "TAV_8"),
    tavText("lstQueueCol7", "TAV_8"),
};

// Each row's tag is stored under this role on column 0; the first part of decoupeTag's split is
// compared with a call's CallId.
constexpr int kTagRole = Qt::UserRole;

} // namespace

frmQueue::frmQueue(Desk& desk, QWidget* mainBar, std::function<RadarUZA&()> control,
                   std::function<const QWidget*()> fenetreGraphs)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint)
    , m_desk(desk)
    , m_fenetreGraphs(std::move(fenetreGraphs))
    , m_mainBar(mainBar)
    , m_control(std::move(control))
{
    setObjectName(QStringLiteral("frmQueue"));
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(Twips::toPixels(kWidth), Twips::toPixels(kHeight));
    FormTable::build(this, kControls);

    m_lblTitre = findChild<QLabel*>(QStringLiteral("lblTitre"));
    QFont bold = m_lblTitre->font();
    bold.setBold(true);
    m_lblTitre->setFont(bold);
    m_lblTitre->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_lblErreur = findChild<QLabel*>(QStringLiteral("lblErreur"));
    m_lblErreur->setFont(bold);
    m_lblErreur->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QPalette red = m_lblErreur->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    m_lblErreur->setPalette(red);
    m_lblErreur->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_lblErreur->hide();

    m_lstQueue = new QTreeWidget(this);
    m_lstQueue->setObjectName(QStringLiteral("lstQueue"));
    m_lstQueue->setRootIsDecorated(false);
    m_lstQueue->setUniformRowHeights(true);
    m_lstQueue->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lstQueue->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lstQueue->setColumnCount(QueueList::kColonnes);
    // Unsorted until the agent clicks a column's title: the server's order.
    m_lstQueue->header()->setSortIndicatorClearable(true);
    m_lstQueue->header()->setSortIndicator(-1, Qt::AscendingOrder);
    // The list starts 40 pixels high, and ajusteHauteur sets its real height once rows exist. Its
    // width of kWidth minus 30 twips leaves 15 twips on each side, matching kListLeft.
    FormTable::place(m_lstQueue, kListLeft, kListTop, kWidth - 30, Twips::fromPixels(40));
    connect(m_lstQueue, &QTreeWidget::itemDoubleClicked, this, [this] { lstQueue_DblClick(); });

    m_tmrAlign = new QTimer(this);
    m_tmrAlign->setObjectName(QStringLiteral("tmrAlign"));
    // At 1 ms the window re-docks on nearly every pass of the event loop, so it follows the bar
    // while the bar is dragged.
    m_tmrAlign->setInterval(1);
    connect(m_tmrAlign, &QTimer::timeout, this, &frmQueue::tmrAlign_Timer);
    m_tmrCacheErreur = new QTimer(this);
    m_tmrCacheErreur->setObjectName(QStringLiteral("tmrCacheErreur"));
    // The pick-up answer stays visible for 5000 ms before tmrCacheErreur_Timer hides it.
    m_tmrCacheErreur->setInterval(5000);
    connect(m_tmrCacheErreur, &QTimer::timeout, this, &frmQueue::tmrCacheErreur_Timer);

    // Runs only after every control exists, because it styles the list and docks the window.
    Form_Load();
}

frmQueue::~frmQueue()
{
    // Pops the wait cursor if a pick-up is still waiting, so it is not left stacked on the
    // application.
    finSablier();
}

QWidget* frmQueue::barre() const
{
    return m_mainBar;
}

RadarUZA& frmQueue::control()
{
    // Without a control function, requests go to the desk host's RadarUZA.
    return m_control ? m_control() : m_desk.host.RadarUZA();
}

void frmQueue::Form_Load()
{
    // 1, 2. Colours.
    const QColor fond = toQColor(ParseHtmlColour(QStringLiteral("#cecfd0")));
    QPalette p = palette();
    p.setColor(QPalette::Window, fond);
    setPalette(p);
    setAutoFillBackground(true);
    QPalette lp = m_lstQueue->palette();
    lp.setColor(QPalette::Base, fond);
    m_lstQueue->setPalette(lp);
    // Kept so that lstQueue_DblClick can recognise out-of-group rows by this foreground colour.
    m_couleurHorsGroupe = ParseHtmlColour(QStringLiteral("#6D6D6D"));

    // 3. Column titles and widths.
    QStringList titres;
    for (const TextRef& t : kTitres)
        titres << m_desk.files.getTexte(QLatin1String(t.key), QLatin1String(t.section));
    m_lstQueue->setHeaderLabels(titres);
    for (int c = 0; c < QueueList::kColonnes; ++c)
        m_lstQueue->setColumnWidth(c, Twips::toPixels(QueueList::kLargeurs[static_cast<std::size_t>(c)]));

    // 4. Docked once, then by the timer.
    tmrAlign_Timer();
    m_tmrAlign->start();
}

// ---------------------------------------------------------------------------
// The list

void frmQueue::afficheListeQueue()
{
    // 1. The list across the window.
    m_lstQueue->setGeometry(Twips::toPixels(kListLeft), m_lstQueue->y(), width() - Twips::toPixels(30),
                            m_lstQueue->height());
    // 2, 3. The title with the watched groups.
    majLabel(m_lblTitre, QueueList::titre(m_desk.files, m_desk.session.paramAgent.tabGrpQueue));
    m_desk.files.logErreur(QStringLiteral("frmQueue.afficheListeQueue"));

    // 4.
    refreshListeQueue(true);
    show();
}

void frmQueue::refreshListeQueue(bool boolForceClear)
{
    // 1. Hidden with the main bar.
    if (!barre()->isVisible()) {
        if (isVisible())
            hide();
        return;
    }

    // 2, 3.
    m_lstQueue->setSortingEnabled(false);
    const QList<SQueue> nouvelle = QueueList::filtre(m_desk.session.profilQueue, m_desk.session.paramAgent.tabGrpQueue);

    if (QueueList::decision(boolForceClear, nouvelle, m_tabQueue) == QueueList::Refresh::Rebuild) {
        // 4. The rows afresh, with the customer of each call.
        const bool base = !nouvelle.isEmpty() && m_desk.base.connecteBase();
        m_lstQueue->clear();
        const QueueList::Recherche recherche =
            base ? QueueList::Recherche([this](QString& numAppelant, QString& codeClient, const QString& cle) {
                       return getClient(m_desk, numAppelant, codeClient, cle);
                   })
                 : QueueList::Recherche();
        for (const SQueue& appel : nouvelle)
            ajouteLigne(QueueList::ligne(m_desk.tables, appel, recherche, m_desk.session.paramAgent.boolModifGroupe, m_desk.session.groupesAgent));
        ajusteHauteur();
    } else {
        // 5. The same calls in the same order: only their waiting times.
        for (const SQueue& appel : nouvelle) {
            // Matches each call to its row by the tag's call id, and writes the waiting times in
            // columns 3 and 5 only when they differ, to avoid needless redraws.
            for (int r = 0; r < m_lstQueue->topLevelItemCount(); ++r) {
                QTreeWidgetItem* item = m_lstQueue->topLevelItem(r);
                if (QueueList::decoupeTag(item->data(0, kTagRole).toString()).first != appel.CallId)
                    continue;
                if (item->text(3) != QueueList::attente(appel))
                    item->setText(3, QueueList::attente(appel));
                if (item->text(5) != QueueList::attenteTotale(appel))
                    item->setText(5, QueueList::attenteTotale(appel));
            }
        }
    }

    // 6, 7, 8.
    m_lstQueue->setSortingEnabled(true);
    // The new calls are kept whichever branch ran; a refresh also reopens the window if it was
    // hidden.
    m_tabQueue = nouvelle;
    if (isHidden())
        show();
    m_desk.files.logErreur(QStringLiteral("frmQueue.refreshListeQueue"));
}

void frmQueue::ajouteLigne(const QueueRow& row)
{
    auto* item = new QTreeWidgetItem(m_lstQueue);
    for (int c = 0; c < QueueList::kColonnes; ++c)
        item->setText(c, row.colonnes[static_cast<std::size_t>(c)]);
    // The number of calls sorts as a number.
    item->setData(4, Qt::DisplayRole, row.colonnes[4].toLongLong());
    item->setData(0, kTagRole, row.tag);
    // Taken after the item is added, so for the first row i is 1.
    const int i = m_lstQueue->topLevelItemCount();
    if (row.horsGroupe)
        coloreLigne(m_lstQueue, i, toQColor(m_couleurHorsGroupe), false, 0);
    if (row.rappel)
        coloreLigne(m_lstQueue, i, toQColor(ParseHtmlColour(QStringLiteral("#FF7700"))), true, 5);
}

void frmQueue::ajusteHauteur()
{
    const int lignes = m_lstQueue->topLevelItemCount();
    int rowHeight = 0;
    if (lignes > 0) {
        // Forces the layout so visualItemRect is valid before the first paint; if the rectangle is
        // still empty, the row's size hint is used instead.
        m_lstQueue->doItemsLayout();
        rowHeight = m_lstQueue->visualItemRect(m_lstQueue->topLevelItem(0)).height();
        if (rowHeight <= 0)
            rowHeight = m_lstQueue->sizeHintForRow(0);
        m_lstQueue->update();
    }
    const int hauteurListe = QueueList::hauteurListe(lignes, rowHeight);
    if (m_lstQueue->height() != hauteurListe)
        m_lstQueue->resize(m_lstQueue->width(), hauteurListe);
    // Window height is the list height, plus the list's top, plus a 15-twip margin. For example, a
    // 200-pixel list at top 26 with a 1-pixel margin gives 227.
    const int hauteur = hauteurListe + m_lstQueue->y() + Twips::toPixels(15);
    if (height() != hauteur)
        resize(width(), hauteur);
}

// ---------------------------------------------------------------------------
// Pick-up

void frmQueue::lstQueue_DblClick()
{
    const QList<QTreeWidgetItem*> selected = m_lstQueue->selectedItems();
    QTreeWidgetItem* item = selected.isEmpty() ? nullptr : selected.first();
    std::optional<QString> tag;
    bool horsGroupe = false;
    if (item) {
        tag = item->data(0, kTagRole).toString();
        // Out-of-group rows are known only by the colour ajouteLigne gave column 0.
        horsGroupe = item->foreground(0).color() == toQColor(m_couleurHorsGroupe);
    }

    // QueueList::pickUp decides from the tag, the out-of-group flag and the agent's groups: Rien
    // stops here, and Confirmer asks first.
    const QueueList::PickUp action = QueueList::pickUp(tag, horsGroupe, m_desk.session.groupesAgent);
    if (action == QueueList::PickUp::Rien)
        return;
    if (action == QueueList::PickUp::Confirmer) {
        const int answer = MsgBox(m_desk.files.getTexte(QStringLiteral("msgConfirmPickUp"), QStringLiteral("TAV_8")),
                                  Msg::vbYesNo | Msg::vbQuestion | Msg::vbDefaultButton2);
        // finAttente runs after the question closes, whichever answer was given.
        if (finAttente)
            finAttente();
        if (answer != Msg::vbYes)
            return;
    }

    // When not connected, no request is sent and the list stays enabled.
    if (!m_desk.session.boolConnecte)
        return;
    // The list stays locked until pickUpAnswered or the failure below. m_sablier makes sure the
    // override cursor is pushed once and popped once.
    m_lstQueue->setEnabled(false);
    if (!m_sablier) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_sablier = true;
    }
    RadarUZA& acd = control();
    acd.pickUpQueue(m_desk.session.numAgent, QueueList::decoupeTag(*tag).first);
    if (acd.getLastError() != ErrACD::NO_ERROR) {
        // The request did not leave: no answer will come to give the list
        // back.
        m_lstQueue->setEnabled(true);
        finSablier();
    }
    m_desk.files.logErreur(QStringLiteral("frmQueue.lstQueue_DblClick"));
}

void frmQueue::pickUpAnswered(const std::optional<QString>& text)
{
    // With no text, the label shows its previous text again and the hide timer restarts.
    if (text)
        majLabel(m_lblErreur, *text);
    m_lblErreur->show();
    m_tmrCacheErreur->start();
    m_lstQueue->setEnabled(true);
    finSablier();
}

void frmQueue::finSablier()
{
    if (m_sablier) {
        QApplication::restoreOverrideCursor();
        m_sablier = false;
    }
}

void frmQueue::tmrCacheErreur_Timer()
{
    m_lblErreur->hide();
    // Stopping the timer makes it fire once per answer.
    m_tmrCacheErreur->stop();
}

// ---------------------------------------------------------------------------
// Docking, frame, dragging

void frmQueue::tmrAlign_Timer()
{
    const QWidget* bar = barre();
    std::optional<QRect> graphes;
    // The graphs window counts for docking only while boolGraphAffiche is set and the function
    // returns a widget.
    if (m_desk.session.boolGraphAffiche) {
        if (const QWidget* g = m_fenetreGraphs ? m_fenetreGraphs() : nullptr)
            graphes = LiveDocking::enTwips(g->geometry());
    }
    const LiveDocking::Place place = LiveDocking::queue(LiveDocking::enTwips(bar->geometry()),
                                                        Twips::fromPixels(height()), LiveDocking::piedEcran(bar), graphes);
    LiveDocking::applique(this, place);
}

void frmQueue::paintEvent(QPaintEvent* /*event*/)
{
    // shpContour: the white frame around the whole window.
    QPainter p(this);
    // A zero-width pen draws one-pixel lines, and shrinking the rectangle by 1 keeps the right and
    // bottom edges inside the widget.
    p.setPen(QPen(Qt::white, 0));
    p.setBrush(Qt::NoBrush);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void frmQueue::resizeEvent(QResizeEvent* event)
{
    // Without this, the frame from the old size would stay drawn after a resize.
    update(); // the frame follows the window's size
    QWidget::resizeEvent(event);
}

void frmQueue::mousePressEvent(QMouseEvent* event)
{
    // A press outside the list drags the main bar; this window follows.
    if (event->button() != Qt::LeftButton)
        return;
    m_dragging = true;
    setCursor(Qt::SizeAllCursor);
    // The system moves the bar, not this window; tmrAlign re-docks this window beside it on each
    // tick.
    WindowSystem::startSystemMove(barre());
}

void frmQueue::mouseReleaseEvent(QMouseEvent* event)
{
    // Only a release that ends a drag restores the cursor; every release is still passed on to the
    // base class.
    if (m_dragging) {
        m_dragging = false;
        unsetCursor();
    }
    QWidget::mouseReleaseEvent(event);
}
