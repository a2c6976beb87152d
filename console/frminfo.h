#pragma once
// The floating detail windows of the grid's cells (frmInfoAgent,
// frmInfoGroupe): what the two have in common, and the console's register of
// the open ones, one per cell at most.
//
// A detail window opens near the middle of the screen, moves with any press
// on it, and closes by its mark. With the fade option ("graphiquefun" "1") it
// starts at 70 %, dims to 70 % while the pointer is away and becomes opaque
// when the pointer moves over it again. The fade of every open window runs
// on one 100 ms timer that reads the pointer once a tick for all of them.

#include "cellservices.h"

#include <QIcon>
#include <QList>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <span>

class ConsoleTimer;
class QLabel;
class Suvelo;
struct ControlSpec;

class InfoWindows;

class frmInfo : public QWidget {
    Q_OBJECT
public:
    ~frmInfo() override;

    // Keeps the number and the type ("AGT", "GRP"), places the window near
    // the screen's middle with a random shift of -9 to 10 times 100 twips in
    // each direction, shows it and asks for one refresh step at once.
    void Affiche(qint32 numero, const QString& TypeAgtGrp);
    // The type given to Affiche; the drawing compares it with the cell's.
    QString Mon_AgtGrp;
    // True while the fade rule has dimmed the window.
    bool estompee() const { return m_estompee; }
    // True once the window has closed (it is then deleted).
    bool fermee() const { return m_fermee; }
    // The number given to Affiche.
    virtual qint32 numero() const = 0;

    // The shift a random number in [0, 1) gives: the whole part of
    // (r * 20 + 1) - 10, from -9 to 10.
    static int decalage(double r);

    QLabel* lblTitre = nullptr;
    QLabel* lblClose = nullptr;
    QLabel* picEtat = nullptr;
    // lblInfo(k); null for a line the window has not.
    QLabel* lblInfo(int k) const;
    // The lights and their letters (group window only; null in the agent's).
    QWidget* shpSatur(int i) const { return lumiere("shpSatur", i); }
    QWidget* shpAttente(int i) const { return lumiere("shpAttente", i); }
    QWidget* shpDissu(int i) const { return lumiere("shpDissu", i); }
    QLabel* lblSatur = nullptr;
    QLabel* lblAttente = nullptr;
    QLabel* lblDissu = nullptr;

    // The fade rule's tick, with the pointer's place on the screen.
    void tmrMouse_Timer(QPoint curseur);
    // The close mark: the window unloads.
    void lblClose_Click();

protected:
    frmInfo(InfoWindows& owner, const char* nom, int largeur, int hauteur, std::span<const ControlSpec> controles);

    virtual void garderNumero(qint32 numero) = 0;

    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    QWidget* lumiere(const char* nom, int i) const;
    void sourisDessus();

    InfoWindows& m_owner;
    bool m_estompee = false;
    bool m_fermee = false;
};

// The console's detail windows: each double click on a cell's title opens a
// new one, which the cell window keeps (frmInfo). A window that closed (its
// mark, its cell emptied, an occupant of the other kind) counts as none.
class InfoWindows : public DetailWindows {
public:
    explicit InfoWindows(Suvelo& suvelo);
    ~InfoWindows() override;
    InfoWindows(const InfoWindows&) = delete;
    InfoWindows& operator=(const InfoWindows&) = delete;

    // What the windows take from the main window when they load: its
    // always-on-top box and its icon. Unset: not topmost, no icon.
    std::function<bool()> toujoursVisible;
    std::function<QIcon()> icone;

    // A new window of the type ("AGT" or "GRP"; any other opens none) for
    // the occupant id, shown by its Affiche.
    QWidget* ouvrir(const QString& type, qint32 id) override;
    // Closes every one (the exit).
    void fermerTout();
    // The windows open now, in the order they opened.
    QList<frmInfo*> ouvertes() const;
    // The window whose Affiche runs its refresh step now, if any: the cell
    // window keeps a new window only once Affiche returns, so the step that
    // fills it finds it here.
    frmInfo* enAffichage() const { return m_enAffichage; }

    Suvelo& suvelo() const { return m_suvelo; }

private:
    friend class frmInfo;
    void inscrire(frmInfo* fenetre);
    // One tick of tmrMouse: one reading of the pointer for every window.
    void tick();

    Suvelo& m_suvelo;
    QList<QPointer<frmInfo>> m_ouvertes;
    std::unique_ptr<ConsoleTimer> m_tmrMouse;
    QPointer<frmInfo> m_enAffichage;
};

// A cell's detail window as the drawing sees it: none when it closed.
frmInfo* fenetreOuverte(QWidget* fenetre);
