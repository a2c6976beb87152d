#pragma once
// frmClients: the customer window of the agent desktop. Its list tab
// searches the local customer table (customersearch.h) and lists what it
// finds; its information tab shows one record. Every record pop-up and
// every record request opens a new one; each keeps its own search.
//
// Borderless, cut to the outline of its background picture, dragged by its
// background and its title; it deletes itself when closed.

#include "customersearch.h"
#include "recordswindows.h"

#include <QList>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <optional>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

class frmClients : public QWidget, public CustomerWindow {
    Q_OBJECT
public:
    explicit frmClients(QWidget* parent = nullptr);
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

    // The search with the current filters; fills the list.
    void listeClients();

    // Opens the record of cl_cle (0: a new record) on the information tab.
    void showClient(qint64 cle);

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

    // The filters as the controls hold them.
    CustomerFilters filters() const;

    // The record tab until it is built: what was asked of it.
    struct RecordTabRequests {
        QList<qint64> shown;                   // showClient
        QStringList deleted;                   // supClient: row keys
        QList<QPair<QString, QString>> fiches; // remonteeFiche (idClient, numTel)
    } recordTab;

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

    // The tab strip's widths in twips: the list tab alone, both tabs.
    static constexpr int kOngletsListe = 1350;
    static constexpr int kOngletsDeux = 2850;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();
    void largeurOnglets(int twips);
    void remplitListe(const QList<ListRow>& rows);
    void survol(QLabel* image, bool over);
    std::optional<ListRow> ligne(const QTreeWidgetItem* item) const;

    QList<QLineEdit*> m_boxes;
    CustomerList m_list;
    Qt::SortOrder m_ordre = Qt::DescendingOrder; // the last sort's order
    bool m_charge = false;
    bool m_ferme = false;
    bool m_enRecherche = false;
    QPixmap m_fond;
};
