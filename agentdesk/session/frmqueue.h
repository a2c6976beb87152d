#pragma once
// frmQueue: the calls waiting in the groups the agent watches, a borderless
// window docked under the main bar (under the graphs when they are shown,
// over the bar when there is no room below). Each row shows the caller or
// the customer found for the call, the customer code and company, the time
// waited, the number of calls, the total waiting time and the asked group;
// a double click asks the server to hand the call to the agent. Which calls
// are listed, when the list is rebuilt and what each row shows are in
// QueueList; the window binds them to its list, title and error line.

#include "agentdesk/session/queuelist.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class Desk;
class QLabel;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
class RadarUZA;

class frmQueue : public QWidget {
    Q_OBJECT
public:
    // mainBar: the bar the window docks to, drags and hides with (the
    // program's main bar when none is given); control: the control the
    // pick-up goes to (the host window's by default). The load runs here.
    // desk: the waiting calls, the agent's rights and the database; mainBar:
    // the bar it docks to; control: the control the pick-ups go to (the
    // desk's host window's by default); fenetreGraphs: the group graphs
    // window when it exists, which the list docks under.
    frmQueue(Desk& desk, QWidget* mainBar, std::function<RadarUZA&()> control = {},
             std::function<const QWidget*()> fenetreGraphs = {});
    ~frmQueue() override;

    // Prepares the window (title, list width), refreshes the list from
    // scratch and shows it.
    void afficheListeQueue();
    // Brings the list up to date with the kept queue profile (profilQueue):
    // rebuilt when forced or when the calls or their order changed, else only
    // the waiting times rewritten. Hides the window while the main bar is
    // hidden.
    void refreshListeQueue(bool boolForceClear);

    static bool isEgalQueue(const QList<SQueue>& tab1, const QList<SQueue>& tab2)
    {
        return QueueList::isEgalQueue(tab1, tab2);
    }
    static int nbTabQueue(const QList<SQueue>& tab) { return QueueList::nbTabQueue(tab); }

    // The answer to a pick-up (the main bar's EPickUpQueue): the error line
    // takes text (kept as it was when there is none) and shows for 5000 ms;
    // the list takes clicks again and the pointer is the normal one.
    void pickUpAnswered(const std::optional<QString>& text);

    // Run after the pick-up's confirmation box: the main bar's outstanding
    // heartbeat request is forgotten (boolAttenteEnCours := false).
    std::function<void()> finAttente;

    // Handlers.
    void lstQueue_DblClick();
    void tmrAlign_Timer();
    void tmrCacheErreur_Timer();

    // The calls shown.
    const QList<SQueue>& tabQueue() const { return m_tabQueue; }
    // couleurHorsGroupe: the colour of a row the agent cannot pick.
    quint32 couleurHorsGroupe() const { return m_couleurHorsGroupe; }

    QTreeWidget* lstQueue() const { return m_lstQueue; }
    QLabel* lblTitre() const { return m_lblTitre; }
    QLabel* lblErreur() const { return m_lblErreur; }
    QTimer* tmrCacheErreur() const { return m_tmrCacheErreur; }
    // The pointer is the hourglass while a pick-up waits for its answer.
    bool sablier() const { return m_sablier; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QWidget* barre() const;
    RadarUZA& control();
    void Form_Load();
    void ajouteLigne(const QueueRow& row);
    void ajusteHauteur();
    void finSablier();

    Desk& m_desk;
    std::function<const QWidget*()> m_fenetreGraphs;
    QPointer<QWidget> m_mainBar;
    std::function<RadarUZA&()> m_control;
    QList<SQueue> m_tabQueue;
    quint32 m_couleurHorsGroupe = 0;
    QLabel* m_lblTitre = nullptr;
    QLabel* m_lblErreur = nullptr;
    QTreeWidget* m_lstQueue = nullptr;
    QTimer* m_tmrAlign = nullptr;
    QTimer* m_tmrCacheErreur = nullptr;
    bool m_sablier = false;
    bool m_dragging = false;
};
