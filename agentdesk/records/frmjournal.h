#pragma once
// frmJournal: the agent's call journal, a borderless window without a
// taskbar button docked to the main bar. Filter mode (the filter panel
// picUp shown) lists the logged-on agent's calls over a range of days,
// narrowed by qualification, asked group and least talk time; caller mode
// lists every call of one caller number. From a line the agent dials its
// number (the dial box, or the line's menu of frmMenus) or opens the record
// of its customer; the lines shown are exported to a ";"-separated file.
// Created on first use, afterwards only hidden. The query, the lines' texts
// and the export file are JournalList's.

#include "agentdesk/records/journallist.h"
#include "agentdesk/records/recordswindows.h"

#include <QIcon>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTreeWidget;

class Desk;
class DeskWindows;

class frmJournal : public QWidget, public JournalWindow {
    Q_OBJECT
public:
    // mainBar: the bar the window docks to and drags (the program's main bar
    // when none is given). The load runs here.
    // windows: the desk, the main bar it docks to (when mainBar is null) and
    // the menu window of its rows.
    explicit frmJournal(DeskWindows& windows, QWidget* mainBar = nullptr);
    ~frmJournal() override;

    // --- JournalWindow ---
    bool isVisible() const override { return QWidget::isVisible(); }
    void setVisible(bool visible) override;
    void setTopmost(bool topmost) override;
    void setFilterPanelVisible(bool visible) override;
    void setCallerCaption(const QString& text) override;
    void setCallerNumber(const QString& number) override;
    void listeJournal() override;

    // The lines shown, in list order, and the column titles.
    QList<JournalLine> lignes() const;
    QStringList titres() const;
    // Queries opened since the window was created.
    int requetes() const { return m_requetes; }

    // --- Handlers ---
    void lstJournal_DblClick();
    // Right button: the line's menu at global (false when not shown).
    bool lstJournal_MouseUp(Qt::MouseButton button, const QPoint& global);
    void txtMakeCall_Change();
    void imgCall_Click();
    void imgCroixCall_Click();
    void lblExport_Click();
    void lblFermer_Click();
    // Places the window against the main bar.
    void aligne();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* barre() const;
    void Form_Load();
    void construitListe();
    void construitAppel();
    JournalFilters filtres() const;
    std::optional<ListRow> ligneChoisie() const;
    void dates_Change(bool debut);
    void filtre_Change();
    void deplaceBarre();
    void picturesNormales();
    void fondAppel(int look);

    DeskWindows& m_windows;
    Desk& m_desk;
    QPointer<QWidget> m_mainBar;
    bool boolChargement = false;
    int m_requetes = 0;

    QLabel* lblTitre = nullptr;
    QLabel* imgJournal = nullptr;
    QLabel* lblAppelant = nullptr;
    QLabel* lblNumAppelant = nullptr;
    QLabel* picUp = nullptr;
    QDateEdit* DTDebut = nullptr;
    QDateEdit* DTFin = nullptr;
    QComboBox* cboQualif = nullptr;
    QComboBox* cboGroupes = nullptr;
    QComboBox* cboTps = nullptr;
    QListWidget* lstTps = nullptr;
    QTreeWidget* lstJournal = nullptr;
    QLabel* lblResultats = nullptr;
    QLabel* imgExport = nullptr;
    QLabel* lblExport = nullptr;
    QLabel* imgValider = nullptr;
    QLabel* lblFermer = nullptr;
    QPushButton* cmdEchap = nullptr;
    QWidget* shpContour = nullptr;
    // The dial box.
    QWidget* fCall = nullptr;
    QLabel* imgFondCall = nullptr;
    QLabel* lblTitreCall = nullptr;
    QLineEdit* txtMakeCall = nullptr;
    QLabel* imgCall = nullptr;
    QLabel* imgCroixCall = nullptr;

    // Pictures: the buttons' hover (0) and normal (1) ones, the cross's
    // hover one, the dial box's three backgrounds, the lines' icons.
    QPixmap imgValiderOver[2];
    QPixmap imgExportOver[2];
    QPixmap picCroixOver;
    QPixmap fondCall[3];
    QIcon iconeEntrant;
    QIcon iconeSortant;
};
