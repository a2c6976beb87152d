#pragma once
// frmToolGroupe: the small floating window that lists one group's agents,
// each with its state picture, its name and a membership box. A right click
// on a group's cell opens it beside the pointer; a double click on it, or
// the pointer over a cell, hides it. A box sends the agent's new groups at
// once; a picture's double click opens the agent change dialog. Both only
// when the console's settings allow changes.
//
// The pictures and names are those of the moment the window opened; the
// refresh keeps running while it shows, so its orders go through the gate
// of session requests like any user action.

#include "console/cellservices.h"

#include <QList>
#include <QPixmap>
#include <QWidget>

#include <functional>

class QCheckBox;
class QLabel;
class Suvelo;

class frmToolGroupe : public QWidget, public ToolGroupe {
    Q_OBJECT
public:
    explicit frmToolGroupe(Suvelo& console, QWidget* parent = nullptr);
    ~frmToolGroupe() override;

    // Shows the agents of group NumGrp under the title of its cell; nothing
    // when the window already shows, nor when the group has no agent.
    void afficheAgtsForGrp(qint32 NumGrp, const QString& titreGrp) override;
    // Hides the window.
    void cacheF() override;

    // Row k's box clicked (rows from 1).
    void chkAppartenance_Click(int k);
    // Row k's picture double clicked.
    void imgAgent_DblClick(int k);

    int nbLignes() const { return int(imgAgent.size()); }
    qint32 numGroupeAffiche() const { return m_numGroupeAffiche; }

    QLabel* lblTitre = nullptr;
    // Row k at index k - 1; row 1 always exists.
    QList<QLabel*> imgAgent;
    QList<QLabel*> lblAgent;
    QList<QCheckBox*> chkAppartenance;

    // The agent state pictures 1 to 15 (picEtat of the main window); drawn
    // here until the main window gives its own.
    std::function<QPixmap(qint32 image)> picEtat;

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ajouterLigne();
    void retirerLignes();
    // The order of a membership box, when the gate runs it.
    void envoyerAppartenance(qint32 agent, qint32 groupe, bool membre);

    Suvelo& m_console;
    qint32 m_numGroupeAffiche = 0;
};
