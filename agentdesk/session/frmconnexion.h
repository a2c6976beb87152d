#pragma once
// The log-on window: the ACD server's address, the server check (a
// connection with the placeholder extension "0000" that reads the agent
// list), the agent list with the administrator entry first, the selected
// entry's parameter record, the password test, the extension, the language
// and the automatic-connection box. Its log-on picture runs the log-on
// sequence (logonsequence.h).
//
// Borderless and shaped like its background picture; a press on the window
// or its title drags it.

#include "agentdesk/session/logonsequence.h"

#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

class Desk;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

class frmConnexion : public QWidget, private LogonView {
    Q_OBJECT
public:
    explicit frmConnexion(Desk& desk, QWidget* parent = nullptr);
    ~frmConnexion() override;

    // The load handler: shape, texts, the boxes from "tav.ini", the language
    // list, then the server check.
    void Form_Load();

    // The log-on sequence (the click on imgConnexion); start-up calls it on
    // the hidden window for a direct log-on.
    void imgConnexion_Click();

    // The server check (tmrVerifServeur's handler, always called directly).
    void tmrVerifServeur_Timer();

    // Fills the agent list from the connected control, closes the check's
    // agent link, and selects the administrator entry, then the entry of the
    // saved extension.
    void listeAgents();

    // The selection of an entry (a click on a row of the list).
    void lstAgents_ItemClick(QTreeWidgetItem* e);

    // The identifier of an entry: its key from the fifth character on
    // ("ADMIN" or the agent number).
    static QString identifiant(const QTreeWidgetItem* e);

    // --- Controls ---
    QLabel* lblTitre = nullptr;
    QLabel* imgUnload = nullptr;
    QLabel* picUnloadOver = nullptr;
    QLabel* lblServeur = nullptr;
    QLineEdit* txtServeur = nullptr;
    QLabel* lblAgentSelect = nullptr;
    QLabel* lblPoste = nullptr;
    QLineEdit* txtPoste = nullptr;
    QLabel* lblLangue = nullptr;
    QComboBox* cboLangues = nullptr;
    QLabel* lblInfos = nullptr;
    QLabel* lblPass = nullptr;
    QLineEdit* txtPass = nullptr;
    QLabel* imgConnexion = nullptr;
    QLabel* lblConnect = nullptr;
    QLabel* lblNbAgents = nullptr;
    QWidget* picAgents = nullptr;
    QTreeWidget* lstAgents = nullptr; // columns "Nom" and "Poste"; each row's key in Qt::UserRole
    QCheckBox* chkAutoConnect = nullptr;
    QTimer* tmrMouseOver = nullptr;

    // The hidden labels and lists.
    QString lblPosteSelect;    // the selected entry's extension as the list shows it
    QString lblNumAgentSelect; // identifier of the entry ready to log on, "" when none
    QStringList lstPass;          // password of each list entry, same positions
    QStringList lstLanguesAgents; // language number of each list entry
    QStringList lstNumLangues;    // two-digit language number of each cboLangues line
    QStringList lstLangues;       // the language files found

    bool boolForceVerif = false;
    bool boolServeurModifie = false;

    // True while the server check, a selection or the log-on sequence runs:
    // the handlers that would start another one inside its waits do nothing.
    bool occupe() const { return m_occupe; }

    // Column of the extension in lstAgents.
    static constexpr int kColonnePoste = 1;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // LogonView
    LogonChoices choices() const override;
    void reselect() override;
    void showInfo(const QString& text) override;
    void clearPassword() override;
    void setPoste(const QString& text) override;
    void focusPoste() override;
    void showWhenHidden() override;
    void setLogonEnabled(bool enabled) override;
    void closeWindow() override;

    void verifServeur();
    void selection(QTreeWidgetItem* e);
    void txtPass_Change();
    void txtServeur_Change();
    void tmrMouseOver_Timer();
    void remplitLangues();

    Desk& m_desk;
    bool m_occupe = false;
    bool m_survolUnload = false;
    QPixmap m_fond; // the background picture at the window's size
};

// Start-up's two ways in: the log-on window shown (its load runs the server
// check), or loaded hidden and its log-on picture clicked at once. The window
// deletes itself when closed (the log-on sequence closes it once the agent
// is logged on).
QPointer<frmConnexion> afficheConnexion(Desk& desk);
QPointer<frmConnexion> connexionDirecte(Desk& desk);
