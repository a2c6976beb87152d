#pragma once
// The console's main window: a borderless window with its own title bar and
// tool bar, the grid area holding one picture box per grid position (each
// the parent of a cell window), the tray icon, and what the exit does to the
// windows. Its load runs once, when the connection first shows it.

#include "consoleactions.h"
#include "consoleexit.h"
#include "consolemainwindow.h"
#include "mainwindowrules.h"

#include "platform/trayicon.h"

#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QScrollBar;
class Suvelo;

// The tray miniature of the grid as the main window uses it: the window that
// holds one picture per grid position, its template picture (element 0) and
// its showing above the taskbar.
class MiniatureWindow {
public:
    virtual ~MiniatureWindow() = default;
    virtual QWidget* fenetre() = 0;
    virtual QLabel* imgCelluleModele() = 0;
    virtual void Affiche() = 0;
};

// A miniature that only holds the pictures and counts its showings.
class StandInMiniature : public MiniatureWindow {
public:
    StandInMiniature();
    ~StandInMiniature() override;
    QWidget* fenetre() override { return m_fenetre.get(); }
    QLabel* imgCelluleModele() override { return m_modele; }
    void Affiche() override { ++affichages; }
    int affichages = 0;

private:
    std::unique_ptr<QWidget> m_fenetre;
    QLabel* m_modele = nullptr;
};

class frmMain : public QWidget, public ConsoleMainWindow, public ConsoleExitWindows {
    Q_OBJECT
public:
    explicit frmMain(Suvelo& console, QWidget* parent = nullptr);
    ~frmMain() override;

    // --- What the window is given before its load ---
    // Makes the cell window of a grid position, as a child of its picture
    // box (a minimal cell window by default).
    std::function<QWidget*(QWidget* picCellule)> creerCellule;
    // The refresh timer: stopped around the modal windows, started again
    // after the about box; the tick runs one refresh step. The console's
    // refresh loop by default.
    std::function<void()> stopRefresh;
    std::function<void()> startRefresh;
    std::function<void()> tmrRefresh_Timer;
    // The console's modal windows (the console's stand-ins by default).
    void setDialogs(ConsoleDialogs& dialogs) { m_dialogs = &dialogs; }
    // The tray miniature (a stand-in by default).
    void setMiniature(MiniatureWindow& miniature) { m_miniature = &miniature; }
    MiniatureWindow& miniature() const { return *m_miniature; }
    // The detail window of a grid position, when it has one, for the exit.
    std::function<void(int row, int column)> unloadDetail;
    // The settings pop-up menu and the group tool window, for the exit.
    std::function<void()> unloadMenuAndTool;

    // The load (Form_Load): runs once.
    void Form_Load();
    bool loaded() const { return m_loaded; }

    // --- ConsoleMainWindow ---
    void afficher() override;
    QString caption() const override;
    void setCaption(const QString& caption) override;
    int icone() const override { return m_icone; }
    void setIcone(int picture) override;
    void majGrille() override;
    // The drawing of the grid (a stand-in until the drawing exists).
    std::function<void()> dessinerGrille;

    // --- ConsoleExitWindows ---
    void stopRefreshTimer() override;
    void decrocheFenetre() override;
    void removeTrayIcon() override;
    bool isMinimised() const override;
    QRect placeTwips() const override;
    int windowState() const override;
    void unloadCell(int row, int column) override;
    void unloadToolWindows() override;
    void unloadMainWindow() override;

    // --- Tool bar and title bar actions ---
    void imgGrille_Click();
    void imgTri_Click();
    void imgTriAgent_Click();
    void imgTriGroupe_Click();
    void imgParam_Click();
    void imgJournal_Click();
    void imgApropos_Click();
    void imgHelp_Click();
    void imgMin_Click();
    void imgClose_Click();
    // A press on the title bar (picMenu, lblTitre, imgStretch) and its double click.
    void titre_MouseDown();
    void titre_DblClick();
    // The window's own background: x, y in twips in the window.
    void Form_MouseDown(Qt::MouseButton button, int x, int y);
    void Form_MouseMove(Qt::MouseButtons buttons, int x, int y);
    // The grid area passes its events on with its own offset added.
    void picGrille_MouseDown(Qt::MouseButton button, int x, int y);
    void picGrille_MouseMove(Qt::MouseButtons buttons, int x, int y);
    // The tray icon's mouse actions (procIconeBarre).
    void procIconeBarre(TrayIcon::Activation reason);

    // The help context of the window: 130, then 200 once the help button ran.
    int helpContext() const { return m_helpContext; }
    TrayIcon* trayIcon() const { return m_tray.get(); }

    // --- Controls ---
    QLabel* picMenu = nullptr;
    QLabel* imgIcone = nullptr;
    QLabel* lblTitre = nullptr;
    QLabel* imgStretch = nullptr;
    QLabel* picBouton = nullptr;
    QLabel* imgGrille = nullptr;
    QLabel* imgTri = nullptr;
    QLabel* imgTriAgent = nullptr;
    QLabel* imgTriGroupe = nullptr;
    QLabel* imgParam = nullptr;
    QLabel* imgJournal = nullptr;
    QLabel* imgApropos = nullptr;
    QLabel* imgHelp = nullptr;
    QLabel* picClose = nullptr;
    QLabel* imgMin = nullptr;
    QLabel* imgClose = nullptr;
    QCheckBox* chkTjsVisible = nullptr;
    QLabel* picGrille = nullptr;
    QScrollBar* VScroll = nullptr;
    QScrollBar* HScroll = nullptr;
    QLabel* picUp = nullptr;
    QLabel* picDown = nullptr;
    QLabel* picGauche = nullptr;
    QLabel* picDroite = nullptr;
    QLabel* picCelluleV = nullptr;
    QLabel* picDragOK = nullptr;
    QLabel* picNoDrag = nullptr;
    // Element 0 is the design's template; 1..n one per grid position, rows then columns.
    QList<QLabel*> picCellule;
    QList<QLabel*> imgCellule;
    QList<QLabel*> imgCelluleMiniature; // frmPopup.imgCellule
    // The hidden picture sets. Per tool button: (0) mouse over, (1) normal,
    // (2) active (the grid, sort and sort-by-kind buttons only).
    QList<QLabel*> picGrilleOver, picTriOver, picTriAgentOver, picTriGroupeOver;
    QList<QLabel*> picParamOver, picJournalOver, picAproposOver, picHelpOver;
    QLabel* picMinOver = nullptr;
    QLabel* picCloseOver = nullptr;
    QList<QLabel*> picIcone;  // (0) connected, (1) not
    QList<QLabel*> picEtat;   // agent state pictures at their numbers 1..15
    QList<QLabel*> picGroupe; // group state pictures 1..5
    QLabel* picCapture = nullptr;
    QLabel* picPopupVide = nullptr;
    // Puts the tool buttons' normal or active pictures back (run by every
    // mouse move off a button). By default: the active picture for the grid
    // lines when on and for the sort mode's button, the normal one elsewhere.
    std::function<void()> refreshIcones;
    // The cell window of a grid position (frmCel), null once unloaded.
    QWidget* frmCel(int row, int column) const;

    // A control's Tag.
    static QString tag(const QObject* control);
    static void setTag(QObject* control, const QString& value);

    // Design size in twips.
    static constexpr int kLargeur = 12885;
    static constexpr int kHauteur = 9030;
    static constexpr int kHelpContext = 130;
    static constexpr int kHelpButtonContext = 200;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void trier(int numSens);
    void appliquerTri(int numSens);
    void lignesGrille(bool on);
    void appliquerTopmost();
    void afficherSelonEtat(int etat);
    void montrerNormalOuMaximise(bool maximise);
    void iconesParDefaut();
    void survol(QLabel* button);
    QLabel* imageCachee(const char* name, int index, QSize size, const QPixmap& picture);
    QString texte(const char* key, const char* section = "SUVELO_8") const;
    void ecrit(const QString& key, const QString& value) const;
    QString config(const QString& key) const;

    Suvelo& m_console;
    ConsoleDialogs* m_dialogs;
    MiniatureWindow* m_miniature;
    std::unique_ptr<StandInMiniature> m_standInMiniature;
    std::unique_ptr<TrayIcon> m_tray;
    QMetaObject::Connection m_trayHook;
    QList<QPointer<QWidget>> m_cellules; // rows then columns
    QPixmap m_minNormal;
    QPixmap m_closeNormal;
    bool m_loaded = false;
    bool m_unloading = false;
    int m_icone = 0;
    int m_helpContext = 0;
};
