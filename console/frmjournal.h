#pragma once
// frmJournal: the console's call log window. For a range of days, one agent
// or all, a conversation minimum and the beginning of a called number, it
// lists the server's calls day by day and exports the list to a
// ";"-separated file. Borderless and shaped, opened modally by the main
// window; the search is CallLogSearch's, the list a GridModel shown by a view.
//
// Left open by the window's design, decided here: the criteria are read when
// a search starts, so a change during a search counts for the next one; an
// export during a search writes the rows listed so far; closing the window
// during a search ends it after the day in progress, and the closed window
// is not touched again.

#include "console/calllogsearch.h"

#include "platform/gridmodel.h"

#include <QPixmap>
#include <QWidget>

#include <memory>

class ConsoleTimer;
class QComboBox;
class QDateEdit;
class QEventLoop;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableView;
class Suvelo;
class frmMain;

class frmJournal : public QWidget {
    Q_OBJECT
public:
    // toujoursVisible: the main window's chkTjsVisible. The load runs here.
    explicit frmJournal(Suvelo& suvelo, bool toujoursVisible = false, QWidget* parent = nullptr);
    ~frmJournal() override;

    // Shows the window and returns once it is closed.
    void afficheModal();

    // --- Handlers ---
    // The find picture, and the first tick of tmrRefreshJ.
    void imgFind_Click();
    void lblExport_Click();
    // The cross, lblFermer, imgValider and Escape.
    void fermer();

    bool ferme() const { return m_ferme; }
    const GridModel& liste() const { return m_liste; }
    CallLogSearch& recherche() { return m_recherche; }
    // The criteria as the window shows them.
    CallLogCriteria criteres() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load(bool toujoursVisible);
    void picturesNormales();
    void montreProgression(const CallLogProgress& p);

    Suvelo& m_suvelo;
    GridModel m_liste;
    CallLogSearch m_recherche;
    std::unique_ptr<ConsoleTimer> tmrRefreshJ;
    QEventLoop* m_boucle = nullptr;
    bool m_ferme = false;

    QLabel* lblTitre = nullptr;
    QLabel* imgCroix = nullptr;
    QLabel* picUp = nullptr;
    QLabel* imgJournal = nullptr;
    QDateEdit* DTDebut = nullptr;
    QDateEdit* DTFin = nullptr;
    QComboBox* cboAgents = nullptr;
    QLineEdit* txtNum = nullptr;
    QComboBox* cboTps = nullptr;
    QListWidget* lstTps = nullptr;
    QLabel* imgFind = nullptr;
    QTableView* lstJournal = nullptr;
    QLabel* lblResultats = nullptr;
    QLabel* picProgress = nullptr;
    QLabel* lblProgress = nullptr;
    QLabel* imgProgress = nullptr;
    QLabel* imgExport = nullptr;
    QLabel* lblExport = nullptr;
    QLabel* imgValider = nullptr;
    QLabel* lblFermer = nullptr;
    QPushButton* cmdEchap = nullptr;

    // The buttons' looks: imgFindOver 0 normal, 1 highlighted; the export's
    // and the close's 1 normal, 0 highlighted; the cross's highlighted one.
    QPixmap imgFindOver[2];
    QPixmap imgExportOver[2];
    QPixmap imgValiderOver[2];
    QPixmap picCroixOver;
};

// The call log as the main window's button opens it: modal over the main
// window, topmost when its chkTjsVisible is ticked; returns once closed.
void afficheJournal(Suvelo& suvelo, frmMain& main);
