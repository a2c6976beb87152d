#pragma once
// frmGraph: the live group graphs, a borderless strip docked under the main
// bar (or over it when the bar sits at the foot of the screen). One row per
// group of the agent: the group's number and name, a gauge of 20 dots for
// its waiting calls within the queue capacity, and one green dot per
// answered call. The rows and what they draw are in GraphGauges; the window
// keeps the persistent picture they draw on, the row labels, the white frame
// and the docking timer. A press on it drags the main bar.

#include "agentdesk/session/graphgauges.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

class Desk;
class QLabel;
class QTimer;

class frmGraph : public QWidget {
    Q_OBJECT
public:
    // mainBar: the bar the window docks to, drags and hides with (the
    // program's main bar when none is given). The load runs here.
    // desk: the agent's groups and profile it draws; mainBar: the bar it
    // docks to, drags and hides with.
    explicit frmGraph(Desk& desk, QWidget* mainBar);
    ~frmGraph() override;

    // Rebuilds the rows for the agent's groups (groupesAgent) and draws them.
    void afficheGraphiques();
    // Adds the row of group g with its label text.
    void dessineGraph(qint32 g, const QString& libelle);
    // Redraws every row from the kept group profile (profilGroupes) and shows
    // the window; nothing while the main bar is hidden.
    void verifEtatsGraph();

    // Handlers.
    void tmrAlign_Timer();

    const GraphGauges& gauges() const { return m_gauges; }
    QLabel* lblNomGroupe(int index) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QWidget* barre() const;
    void Form_Load();
    void Form_Unload();
    void agranditImage();

    Desk& m_desk;
    QPointer<QWidget> m_mainBar;
    GraphGauges m_gauges;
    QImage m_image;
    QLabel* m_modele = nullptr; // lblNomGroupe(0), the hidden template
    QList<QLabel*> m_labels;    // lblNomGroupe(1) to (nbGraph)
    QTimer* m_tmrAlign = nullptr;
    bool m_dragging = false;
};
