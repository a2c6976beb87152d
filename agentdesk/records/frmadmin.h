#pragma once
// frmAdmin: the administrator window, which the log-on opens instead of the
// main bar for the "ADMIN" entry. It lists the server's agents (filled by the
// log-on), edits the chosen agent's rights and password, or the site's
// settings on the administrator's row, and purges the local call journal on
// request, through AgentAdministration; this window binds those rules to its
// boxes and labels. Standing without the main bar, a press on it moves the
// window itself and closing it ends the program.

#include "agentadministration.h"
#include "recordswindows.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <functional>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWindow;

class Desk;

class frmAdmin : public QWidget, public AdminWindow {
    Q_OBJECT
public:
    // control: the desktop's ACD control (the host window's by default).
    explicit frmAdmin(Desk& desk, std::function<RadarUZA&()> control = {});
    ~frmAdmin() override;

    // AdminWindow
    void setBoolNoFrmMain(bool value) override { boolNoFrmMain = value; }
    void TradMe() override;
    void clearUsers() override;
    void addUser(const ListRow& row) override;
    void show() override { QWidget::show(); }
    void hideWhenEnabled() override
    {
        if (isEnabled())
            hide();
    }

    bool boolNoFrmMain = false;

    // Handlers.
    void lstUsers_ItemClick(QTreeWidgetItem* item);
    void lblSave_Click();
    void lblFermer_Click();
    void optMode_Click(int index);

    const AgentAdministration& administration() const { return m_admin; }

    static constexpr int kLargeur = 9600;
    static constexpr int kHauteur = 6360;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    // The program's active window changed: the Activate step runs when this
    // window takes over from another window of the program.
    void fenetreActive(QWindow* window);
    // Widgets to boxes (what the administrator changed) and boxes to widgets.
    void lisBoites();
    void montreBoites();
    // Runs an action of the rules with the hourglass, between the two copies.
    void agit(const std::function<void()>& action);
    void survol(bool dessus);
    void deplace();

    Desk& m_desk;
    AgentAdministration m_admin;
    QPointer<QWindow> m_fenetreActive;
    bool m_dragging = false;

    QLabel* lblTitre = nullptr;
    QLabel* imgAdmin = nullptr;
    QLabel* lblUsers = nullptr;
    QTreeWidget* lstUsers = nullptr;
    QLabel* lblInfoUser = nullptr;
    QFrame* shpCadre = nullptr;
    QLabel* lblLibUser = nullptr;
    QLabel* lblIDAgent = nullptr;
    QLabel* lblLibelleUser = nullptr;
    QLabel* lblPOSTE = nullptr;
    QLabel* lblModifGrp = nullptr;
    QCheckBox* chkModifGrp = nullptr;
    QLabel* lblChangePass = nullptr;
    QCheckBox* chkModifPass = nullptr;
    QLabel* lblInterception = nullptr;
    QCheckBox* chkInterception = nullptr;
    QLabel* lblPass = nullptr;
    QLineEdit* txtPass = nullptr;
    QLabel* lblJournal = nullptr;
    QCheckBox* chkDelJournal = nullptr;
    QWidget* picAdmin = nullptr;
    QLabel* lblBaseDonnees = nullptr;
    QRadioButton* optMode[3] = {};
    QLabel* lblAppAssociee = nullptr;
    QLineEdit* txtApp = nullptr;
    QLabel* lblHeureReset = nullptr;
    QLineEdit* txtHeureReset = nullptr;
    QWidget* picCache = nullptr;
    QWidget* picInfos = nullptr;
    QLabel* lblInfos = nullptr;
    QLabel* imgValider = nullptr;
    QLabel* lblSave = nullptr;
    QLabel* lblFermer = nullptr;
    QPushButton* cmdEchap = nullptr;
    // The hover picture (0) and the resting one (1).
    QPixmap m_imgValiderOver[2];
};
