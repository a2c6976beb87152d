#pragma once
// frmParametres: the console's display settings dialog. Which agents the
// grid shows (those of chosen groups, or chosen agents), which groups have a
// cell, the automatic connection and the always-on-top choice; DisplaySettings
// reads and saves them, this window binds its boxes to them.
//
// Borderless and shaped like its background picture; modal; no button is
// shown for Enter and Escape, which confirm and cancel. A press on the body
// or the title moves it.

#include "console/settingsconfirm.h"

#include <QDialog>
#include <QPixmap>

#include <functional>
#include <memory>

class Suvelo;
class frmMain;
class frmMenu;
class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

// The console's settings file as the dialog sees it: section [SUVELO].
class ConsoleSettingsStore : public SettingsStore {
public:
    explicit ConsoleSettingsStore(const Suvelo& console) : m_console(console) {}
    QString lireConfig(const QString& key, const QString& defaut) const override;
    void ecritIni(const QString& key, const QString& value) override;

private:
    const Suvelo& m_console;
};

// The console's windows as the dialog changes them: the main window's hidden
// always-on-top box and the open detail windows of the grid, each given by
// the window that holds them (an empty source: none).
class ConsoleSettingsWindows : public SettingsWindows {
public:
    std::function<QCheckBox*()> chkTjsVisible;
    std::function<QList<QWidget*>()> fenetresInfo;

    bool tjsVisible() const override;
    void setTjsVisible(bool checked) override;
    void fenetresInfoAuPremierPlan(bool topmost) override;
};

class frmParametres : public QDialog {
    Q_OBJECT
public:
    // The load runs here: boolFenetreModale is set until the window unloads.
    // menu: the list menu, which outlives the dialog.
    frmParametres(Suvelo& console, SettingsWindows& windows, frmMenu& menu, QWidget* parent = nullptr);
    ~frmParametres() override;

    // The designed size in twips and the help topic.
    static constexpr int kLargeur = 9390;
    static constexpr int kHauteur = 8790;
    static constexpr int kHelpContext = 140;

    // The boxes as they stand.
    SettingsChoices choix() const;

    // cmdOK: saves and unloads. cmdEchap: unloads, writing nothing.
    void cmdOK_Click();
    void cmdEchap_Click();

    // An option clicked: exactly the mask of the mode not chosen shows, in
    // front of its list.
    void optClick();

    // The pictures of the hover (imgValider and imgAnnuler: 0 pointer over,
    // 1 normal; imgCroix: the over picture or none), for the control under
    // the pointer (the window itself: all at rest).
    void survol(QWidget* sous);
    // Which picture a button shows now: 0, 1, or -1 for none.
    int imageValider() const;
    int imageAnnuler() const;
    bool croixSurvolee() const;

    // --- Controls ---
    QLabel* imgIcone = nullptr;
    QLabel* lblTitre = nullptr;
    QLabel* imgCroix = nullptr;
    QLabel* lblSelectAgents = nullptr;
    QRadioButton* optParGroupe = nullptr;
    QListWidget* lstParGroupes = nullptr;
    QRadioButton* optSpecifique = nullptr;
    QListWidget* lstSpecifique = nullptr;
    QLabel* picCache[2] = {nullptr, nullptr};
    QLabel* lblSelectGroupes = nullptr;
    QListWidget* lstSelectGroupes = nullptr;
    QCheckBox* chkAutoconnect = nullptr;
    QCheckBox* chkTjsVisible = nullptr;
    QLabel* imgValider = nullptr;
    QLabel* lblValider = nullptr;
    QLabel* imgAnnuler = nullptr;
    QLabel* lblAnnuler = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdEchap = nullptr;
    // The information line: the text of the list item clicked last; never shown.
    QLabel* lblInfos = nullptr;

public slots:
    void done(int result) override;
    void reject() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void remplirListe(QListWidget* liste, const QList<bool>& coches, bool agents);
    void masques(bool activationSeule);
    void dechargement();

    Suvelo& m_console;
    SettingsWindows& m_windows;
    frmMenu& m_menu;
    ConsoleSettingsStore m_store;
    DisplaySettings m_settings;
    bool m_charge = false;
    QPixmap m_fond;
    QPixmap m_valider[2];
    QPixmap m_annuler[2];
    QPixmap m_croixOver; // picCroixOver
};

// Opens the dialog modally; returns once it has unloaded.
void afficheParametres(Suvelo& console, SettingsWindows& windows, frmMenu& menu);

// The settings dialog as the console's modal windows open it: the list menu
// made at the first opening and kept loaded, the other windows through
// their sources (set by the program).
class SettingsDialogOpener {
public:
    explicit SettingsDialogOpener(Suvelo& console);
    ~SettingsDialogOpener();
    SettingsDialogOpener(const SettingsDialogOpener&) = delete;
    SettingsDialogOpener& operator=(const SettingsDialogOpener&) = delete;

    void afficher();
    frmMenu* menu() const { return m_menu.get(); }
    // The sources from the main window: its hidden always-on-top box, and
    // the detail windows its cell windows hold.
    void brancher(const frmMain& main);

    ConsoleSettingsWindows windows;

private:
    Suvelo& m_console;
    std::unique_ptr<frmMenu> m_menu;
};
