#pragma once
// frmParametres: the agent's preferences, a borderless window docked under
// the main bar (above it when the bar sits at the foot of the screen). It
// shows and saves the agent's record on the server through AgentPreferences;
// this window binds those rules to its boxes, lists and picture buttons.
// It follows the bar's moves and resizes as they happen (no timer), and a
// press on it moves the bar.

#include "agentpreferences.h"
#include "recordswindows.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class Desk;
class frmMain;

// The hooks of the program's main bar (frmMain): its heartbeat, indicator,
// live windows and always-on-top.
PreferencesDesk mainBarDesk(frmMain& bar);

// The records windows' save and cancel pictures: a tick (valider) or a
// cross on a round button, brighter under the mouse (dessus), cote pixels.
QPixmap recordButtonPicture(bool valider, bool dessus, int cote);

class frmParametres : public QWidget, public PreferencesWindow {
    Q_OBJECT
public:
    // mainBar: the bar the window docks to and moves. The load runs here.
    frmParametres(Desk& desk, QWidget* mainBar, PreferencesDesk bar);
    ~frmParametres() override;

    // PreferencesWindow
    bool isVisible() const override { return QWidget::isVisible(); }
    void setVisible(bool visible) override;
    void setSaveEnabled(bool enabled) override;
    void getParametres() override;
    void setTopmost(bool topmost) override;

    // Handlers.
    void lblValider_Click();
    void lblAnnuler_Click();
    void chkPassword_Click();
    void chkAutoconnect_Click();
    void listeGroupes();

    const AgentPreferences& preferences() const { return m_prefs; }

    // Starts the window system's move of the bar (the bar's own move by
    // default); a test records it instead.
    std::function<void(QWidget* bar)> startBarMove;

    // The height in twips.
    static constexpr int kHauteur = 6210;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Form_Load();
    // Widgets to boxes (what the agent changed) and boxes to widgets.
    void lisBoites();
    void montreBoites();
    void aligne();
    void survol(QLabel* image, bool dessus);
    void deplaceBarre();

    Desk& m_desk;
    AgentPreferences m_prefs;
    QPointer<QWidget> m_mainBar;
    bool m_dragging = false;

    QLabel* lblTitre = nullptr;
    QLabel* imgParam = nullptr;
    QCheckBox* chkLogoff = nullptr;
    QCheckBox* chkOnTop = nullptr;
    QCheckBox* chkMinAuto = nullptr;
    QCheckBox* chkAutoService = nullptr;
    QCheckBox* chkNoRetrait = nullptr;
    QCheckBox* chkGraph = nullptr;
    QCheckBox* chkRemontee = nullptr;
    QCheckBox* chkInterception = nullptr;
    QCheckBox* chkAutoconnect = nullptr;
    QCheckBox* chkPassword = nullptr;
    QLabel* lblOldPass = nullptr;
    QLabel* lblNewPass = nullptr;
    QLabel* lblNewPass2 = nullptr;
    QLineEdit* txtOldPass = nullptr;
    QLineEdit* txtNewPass = nullptr;
    QLineEdit* txtNewPass2 = nullptr;
    QLabel* lblGroupes = nullptr;
    QListWidget* lstGroupes = nullptr;
    QLabel* lblGroupesQueue = nullptr;
    QListWidget* lstGroupesQueue = nullptr;
    QLabel* imgValider = nullptr;
    QLabel* lblValider = nullptr;
    QLabel* imgAnnuler = nullptr;
    QLabel* lblAnnuler = nullptr;
    QPushButton* cmdEchap = nullptr;
    // The hover pictures (0) and the resting ones (1).
    QPixmap m_imgValiderOver[2];
    QPixmap m_imgAnnulerOver[2];
};
