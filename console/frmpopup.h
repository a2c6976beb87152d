#pragma once
// frmPopup: the tray miniature of the grid. Borderless and not in the
// taskbar, it shows one small stretched picture per grid position
// (imgCellule(1..n), made by the main window at its load, drawn by every
// redraw; the main window adds them as children) under the console's title, sits at the screen's right edge on the
// taskbar, and hides 2000 ms after the pointer last moved over it. It is
// only hidden, never destroyed.

#include "frmmain.h"

#include <QWidget>

#include <memory>

class ConsoleTimer;
class QLabel;
class Suvelo;

class frmPopup : public QWidget, public MiniatureWindow {
    Q_OBJECT
public:
    explicit frmPopup(Suvelo& suvelo);
    ~frmPopup() override;

    // The close delay, in milliseconds.
    static constexpr int kDelaiFermeture = 2000;
    // The template miniature's size, in twips.
    static constexpr int kTailleCellule = 255;

    // Places the miniature at the screen's right edge with its bottom on the
    // taskbar's top, shows it and starts the close delay again.
    void Affiche() override;
    QWidget* fenetre() override { return this; }
    // Element 0 of imgCellule: the hidden template.
    QLabel* imgCelluleModele() override { return m_modele; }

    QLabel* lblTitre = nullptr;

    // The close timer's tick: the miniature hides.
    void tmrClose_Timer();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // A miniature added by the main window follows the pointer too.
    void childEvent(QChildEvent* event) override;

private:
    void Form_Load();
    void sourisDessus();
    void relanceFermeture();

    Suvelo& m_suvelo;
    QLabel* shpContour = nullptr;
    QLabel* m_modele = nullptr;
    std::unique_ptr<ConsoleTimer> tmrClose;
};
