#pragma once
// frmClients: the customer window of the agent desktop. Its list tab
// searches the local customer table (customersearch.h) and lists what it
// finds; its information tab shows one record. Every record pop-up and
// every record request opens a new one; each keeps its own search.
//
// Borderless, cut to the outline of its background picture, dragged by its
// background and its title; it deletes itself when closed.

#include "customerrecord.h"
#include "customersearch.h"
#include "recordswindows.h"

#include <QHash>
#include <QList>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <array>
#include <optional>

class Desk;
class DeskWindows;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

class frmClients : public QWidget, public CustomerWindow {
    Q_OBJECT
public:
    // windows: the desk, and the menu window the list's menus pop up from.
    explicit frmClients(DeskWindows& windows, QWidget* parent = nullptr);
    ~frmClients() override;

    // --- CustomerWindow ---
    void show() override;
    void remonteeFiche(const QString& idClient, const QString& numTel) override;
    QList<ListRow> lstClients() const override;
    void supClient(const ListRow& itemClient) override;
    std::optional<ListRow> lstClientsSelection() const override;

    // The load: topmost when the agent wants it, shape, texts, dates,
    // placement, then the first search. Runs once, before the first show.
    void Form_Load();

    // The search with the current filters; fills the list. False when the
    // search did not run to its end (the list may hold earlier rows).
    bool listeClients();

    // Opens the record of cl_cle id (0: a new record) on the information
    // tab; in pop-up mode also captions the window for the customer and
    // shows it.
    void showClient(qint64 id, bool boolRemonteeFiche = false);

    // --- Events ---
    void chkFiltre_Click();
    void chkTriDate_Click();
    void DTDebTri_Change();
    void DTFinTri_Change();
    void imgFind_Click();
    void lstClients_ColumnClick(int column);
    void lstClients_DblClick();
    void lblListe_Click(); // the list tab
    void lblInfos_Click(); // the information tab

    // The record tab.
    void lblModifier_Click();  // save (also imgValider)
    void lblAnnuler_Click();   // cancel (also imgAnnuler, lblAnnulerB)
    void chkDateFin_Click();
    void imgCall_Click();      // the dial box
    bool imgCall_RightDown(const QPoint& global); // the phone menu; false when not shown
    void cboTel_Change();
    void imgMakeCall_Click();  // also Enter in cboTel
    void imgCroixCall_Click();
    void imgMail_Click();

    // Record box i: its text, and its text set.
    QString valeur(int i) const;
    void setValeur(int i, const QString& text);
    // The phone button's look: 0 no number, 1 a number.
    int picCall() const { return m_picCall; }

    // The filters as the controls hold them.
    CustomerFilters filters() const;

    // The call history of the record in the boxes: fills lstJournal and
    // shows it over the boxes with its close link.
    void listeJournal();
    void lblVoirJournal_Click();
    void lblCloseJournal_Click();

    // --- Controls ---
    QLabel* lblTitre = nullptr;
    QLabel* imgMin = nullptr;
    QLabel* imgCroix = nullptr;
    QLabel* picOnglets = nullptr;
    QLabel* shpContourOnglet = nullptr;
    QLabel* shpOnglet1 = nullptr;
    QLabel* lblListe = nullptr;
    QLabel* lblInfos = nullptr;
    QCheckBox* chkFiltre = nullptr;
    QLabel* lblSociete = nullptr;
    QLineEdit* txtSocieteFind = nullptr;
    QLabel* lblNom = nullptr;
    QLineEdit* txtNomFind = nullptr;
    QLabel* lblCP = nullptr;
    QLineEdit* txtCPFind = nullptr;
    QLabel* lblVille = nullptr;
    QLineEdit* txtVilleFind = nullptr;
    QLabel* lblCodeClient = nullptr;
    QLineEdit* txtCodeClientFind = nullptr;
    QLabel* lblTel = nullptr;
    QLineEdit* txtTelFind = nullptr;
    QCheckBox* chkTriDate = nullptr;
    QLabel* lblDateContrat = nullptr;
    QDateEdit* DTDebTri = nullptr;
    QLabel* lblAnd = nullptr;
    QDateEdit* DTFinTri = nullptr;
    QLabel* imgFind = nullptr;
    QLabel* lblResultats = nullptr;
    QTreeWidget* lstClientsView = nullptr; // lstClients; each row's key in Qt::UserRole
    QLabel* picClient = nullptr;
    QLabel* picCache = nullptr;
    QLabel* lblInfoClient = nullptr;
    // Record tab: txtVal(i) is a QLineEdit, or a QPlainTextEdit for the
    // multi-line boxes 3 and 11; each carries its column as property "Tag".
    std::array<QWidget*, CustomerRecord::kChamps> txtVal{};
    std::array<QLabel*, CustomerRecord::kChamps> lblLib{};
    std::array<QString, CustomerRecord::kChamps> tabColonnes;
    std::array<QString, CustomerRecord::kChamps> tabLibelles;
    QLabel* lblIDClient = nullptr;
    QLabel* lblLibDateCreate = nullptr;
    QLabel* lblDateCreate = nullptr;
    QCheckBox* chkDateFin = nullptr;
    QLabel* lblDateFinContrat = nullptr;
    QDateEdit* DTFin = nullptr;
    QLabel* imgValider = nullptr;
    QLabel* lblModifier = nullptr;
    QLabel* imgAnnuler = nullptr;
    QLabel* lblAnnuler = nullptr;
    QLabel* lblAnnulerB = nullptr;
    QLabel* imgCall = nullptr;
    QLabel* imgMail = nullptr;
    // The call history: its caption, its link, its list and close link.
    QLabel* lblJournal = nullptr;
    QLabel* lblVoirJournal = nullptr;
    QTreeWidget* lstJournal = nullptr;
    QLabel* lblCloseJournal = nullptr;
    // Dial box.
    QWidget* fCall = nullptr;
    QLabel* imgFondCall = nullptr;
    QLabel* lblTitreCall = nullptr;
    QComboBox* cboTel = nullptr;
    QLabel* imgMakeCall = nullptr;
    QLabel* imgCroixCall = nullptr;

    // The tab strip's widths in twips: the list tab alone, both tabs.
    static constexpr int kOngletsListe = 1350;
    static constexpr int kOngletsDeux = 2850;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DeskWindows& m_windows;
    Desk& m_desk;
    // A text of the window's section of the language file.
    QString texte(const char* key) const;

    void place();
    void largeurOnglets(int twips);
    void construitFiche();
    void construitAppel();
    void construitJournal();
    void ajusteColonnesJournal();
    void etatTelephone();
    void fondAppel(int look);
    void setPicCall(int look);
    void remplitListe(const QList<ListRow>& rows);
    // Shows the picture button's hover (over) or resting picture.
    void survol(QLabel* image, bool over);
    // The picture button that a mouse over control lights; null for none.
    QLabel* imageSurvolee(QObject* control) const;
    std::optional<ListRow> ligne(const QTreeWidgetItem* item) const;

    QList<QLineEdit*> m_boxes;
    CustomerList m_list;
    Qt::SortOrder m_ordre = Qt::DescendingOrder; // the last sort's order
    bool m_charge = false;
    bool m_ferme = false;
    bool m_enRecherche = false;
    QPixmap m_fond;
    int m_picCall = -1;
    int m_fondAppel = -1;
    std::array<QPixmap, 3> m_fondsAppel;
    // Each picture button's resting and hover pictures.
    QHash<QLabel*, std::array<QPixmap, 2>> m_survols;
};
