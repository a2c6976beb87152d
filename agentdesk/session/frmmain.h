#pragma once
// frmMain: the agent desktop's main bar. A borderless strip cut to its
// background picture that shows the agent, the four state buttons with the
// state text, the current call, the qualification box, the dial box and the
// row of picture buttons. The state it shows, and the call events' rules,
// are in MainBarState; the bar binds them to its controls and timers.

#include "agentdesk/session/dialbox.h"
#include "agentdesk/session/mainbarstate.h"

#include <QPixmap>
#include <QWidget>

#include <array>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QTimer;
class QTreeWidget;
class Desk;
class DeskWindows;
class RadarUZA;

class frmMain : public QWidget, private MainBarView {
    Q_OBJECT
public:
    // windows: the desk and the windows the bar shares (tray icon, menus);
    // control: the control the bar's requests go to (the host window's by
    // default).
    explicit frmMain(DeskWindows& windows, QWidget* parent = nullptr, std::function<RadarUZA&()> control = {});
    ~frmMain() override;

    // The opening (the log-on sequence loads the bar): runs once.
    void Form_Load();
    bool isOpened() const { return m_state.ouverte(); }

    MainBarState& state() { return m_state; }
    DeskWindows& windows() { return m_windows; }

    // Redraws everything the session values drive; every other window calls
    // it after changing them.
    void majAffichage() { m_state.majAffichage(); }
    void setALLEtatOff(int imgSauf);
    void alignLblPoste();

    // --- Handlers ---
    void imgEtat_Click(int index);
    void imgFIN_Click();
    void imgMin_Click();
    void imgHelp_Click();
    void imgAPropos_Click();
    void imgDebug_DblClick();
    void cboQualif_Click(int index);
    void tmrEnable_Timer();
    void trmMakeCall_Timer();
    void tmrMouseOver_Timer();
    void tmrDureeCom_Timer();

    // --- The heartbeat and the live windows (graphs and waiting calls) ---
    // The heartbeat's timer handler: the preferences window runs it when it
    // is cancelled, and stops the ticks (heartbeat().stop()) while it is open.
    void tmrGroupsProfile_Timer() { m_state.heartbeat().tmrGroupsProfile_Timer(); }
    void afficheGraphs() override { m_state.heartbeat().afficheGraphs(); }
    void afficheQueue() { m_state.heartbeat().afficheQueue(); }
    Heartbeat& heartbeat() { return m_state.heartbeat(); }
    // Hides the graphs and the waiting-calls windows with the bar (those that
    // are on, by default).
    std::function<void()> hideLiveWindows;

    // --- Dial box, directory list and record buttons ---
    DialBox& dialBox() { return m_dialBox; }
    void imgClients_Click();
    void imgJournal_Click();
    void imgParam_Click();
    void lbl_acdapl_cli_Click();

    // Whether a notification area exists: without one the bar is never
    // hidden into it.
    std::function<bool()> trayAvailable;

    // The bar's place in twips, as the agent's record keeps it.
    QPoint positionTwips() const;

    // The pictures the other windows read.
    QPixmap imgEtatON(int index) const { return m_imgEtatON.at(index); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // MainBarView
    void paint() override;
    // Minimised to the task bar (no notification area to hide into) counts
    // as hidden: a ring brings the bar back from there too.
    bool barVisible() const override { return isVisible() && !isMinimized(); }
    void showBar() override { isMinimized() ? showNormal() : show(); }
    void setTrayPicture(bool green) override;
    void removeTrayIcon() override;
    void pickUpAnswered(const std::optional<QString>& text) override;

    void buildControls();
    void bindDialBox();
    void paintDialBox();
    // The dial box's and the directory list's keys and focus.
    bool dialBoxEvent(QObject* watched, QEvent* event);
    void startDrag();
    QLabel* label(const char* name) const;

    DeskWindows& m_windows;
    Desk& m_desk;
    MainBarState m_state;
    QPixmap m_background;
    std::array<QPixmap, 5> m_imgEtatON;
    std::array<QLabel*, 4> m_imgEtat{};
    QLabel* m_lblTitre = nullptr;
    QLabel* m_lblNomAgent = nullptr;
    QLabel* m_lblPoste = nullptr;
    QLabel* m_lblNumPoste = nullptr;
    QLabel* m_lblEtat = nullptr;
    QComboBox* m_cboQualif = nullptr;
    QLineEdit* m_txtMakeCall = nullptr;
    QTreeWidget* m_lstResults = nullptr;
    QTimer* m_tmrEnable = nullptr;
    QTimer* m_tmrMouseOver = nullptr;
    QTimer* m_trmMakeCall = nullptr;
    QTimer* m_tmrDureeCom = nullptr;
    QTimer* m_tmrSaisie = nullptr;
    DialBox m_dialBox;
    int m_resultatsAffiches = -1; // the list's rows are those of this search
    // Hover pictures: button, picture under the mouse, picture at rest.
    struct Hover {
        QLabel* button;
        QPixmap over;
        QPixmap rest;
        bool showsOver = false;
    };
    std::vector<Hover> m_hover;
    bool m_unloaded = false;
    bool m_dragging = false;
};

// Makes bar the bar of its desk's host window events, of the quit sequence
// and of the tray.
void installMainBar(frmMain& bar);
