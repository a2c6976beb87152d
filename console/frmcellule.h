#pragma once
// One cell of the console's grid: a small borderless window that the main
// window makes a child of the cell's place and the drawing paints the
// occupant into. It is the handle of a cell's drag, its close mark empties
// the cell, a double click on its title opens the detail window, a double
// click on its state picture the change dialog, and a right press on a
// group's state picture the list of the group's agents. What the handlers
// decide is in CelluleActions; the window binds it.

#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>

class QFrame;
class QLabel;
class ProgramFiles;
class CelluleActions;

class frmCellule : public QWidget {
public:
    // Size in twips.
    static constexpr int kLargeur = 1695;
    static constexpr int kHauteur = 1695;
    // The Tags of the three lights of a column: the decimal of the colour
    // each light takes when lit (green, orange, red).
    static constexpr std::array<const char*, 3> kTagsFeux = {"49152", "33023", "255"};

    // files: the language texts of the tooltips.
    explicit frmCellule(const ProgramFiles& files, QWidget* parent = nullptr);
    ~frmCellule() override;

    // Row and column of the cell (from 1), written by the drawing each time it
    // draws the cell occupied; 0 until then.
    qint32 Ma_PosLigne = 0;
    qint32 Ma_PosColonne = 0;
    // The cell's detail window; none until the first double click on the
    // title. A detail window that closed itself counts as none.
    QPointer<QWidget> frmInfo;

    // The occupant's state picture, which fills the cell; the picture it
    // shows already repaints nothing.
    void setFond(const QPixmap& picture);
    const QPixmap& fond() const { return m_fond; }
    // imgLibEtat's pointer: the hand exactly where the occupant may be changed.
    void setPointeurModif(bool modif);
    bool pointeurModif() const;

    // The title's colour: green while the cell is dragged over a drop image,
    // black otherwise.
    void setCouleurTitre(const QColor& colour);
    QColor couleurTitre() const { return m_couleurTitre; }

    // The handlers' decisions; none: the window only shows.
    void setActions(CelluleActions* actions) { m_actions = actions; }
    // Begins the drag of the cell whose Tag is given ("row;column"): the
    // main window's; none: no drag.
    std::function<void(const QString& tag)> beginDrag;

    // The controls, the drawing's to fill. The lights hold their Tag as the
    // property "Tag".
    QFrame* lineSep = nullptr;
    QLabel* lblTitre = nullptr;
    QLabel* lblPoste = nullptr;
    QLabel* imgLibEtat = nullptr;
    QLabel* lblNum = nullptr;
    QLabel* lblTaux = nullptr;
    QLabel* imgTav = nullptr;
    QLabel* lblClose = nullptr;
    QLabel* lblAttente = nullptr;
    std::array<QLabel*, 3> shpAttente{};
    QLabel* lblSatur = nullptr;
    std::array<QLabel*, 3> shpSatur{};
    QLabel* lblDissu = nullptr;
    std::array<QLabel*, 3> shpDissu{};
    QLabel* imgA = nullptr;
    QLabel* imgD = nullptr;
    QLabel* imgS = nullptr;
    // The drag handle over the whole cell, under the other controls; its Tag
    // is "row;column", its visibility the drawing's (free placement only).
    QLabel* picDrag = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void Form_Load(const ProgramFiles& files);
    // A drag begins once the pressed mouse has moved by the drag distance,
    // so that a press followed by a release stays a click or a double click.
    void armerDrag(const QPoint& globalPos);
    void suivreDrag(const QMouseEvent& event);
    bool m_dragArme = false;
    QPoint m_dragDepart;

    CelluleActions* m_actions = nullptr;
    QPixmap m_fond;
    QColor m_couleurTitre = Qt::black;
};
