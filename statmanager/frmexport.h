#pragma once
// frmExport: the export window. It copies the statistics server's day files
// of a date range (the raw files of the four kinds, or the CSV archives the
// server prepares on a trigger) into "bin" or "csv" under the main menu's
// working folder. It lists the server when it opens, sends the CSV trigger
// at most once per opening, and shows the main menu again when it closes.

#include "statmanager/common/managersettings.h"

#include "support/frmbarreload.h"

#include <QPointer>
#include <QWidget>

class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStatusBar;

// What the window takes from the main menu that opens it.
struct ExportContext {
    QWidget* mainMenu = nullptr; // its icon; hidden while the window is open
    QString workingFolder;       // the text of its lblTravail
};

class frmExport : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 300;
    // Client area, in twips.
    static constexpr int kWidth = 7875;
    static constexpr int kHeight = 2685;

    // Loads the window, shows it (not modal) and hides the main menu; the
    // window deletes itself when it closes, after showing the main menu.
    static frmExport* showExport(ManagerSettings& settings, const ExportContext& context);

    frmExport(ManagerSettings& settings, const ExportContext& context);

    // Fills lstSelect of the chosen kind with the names of its day range.
    void refreshSelect();
    // Cleans lstTmp(k): names that start with no day go, and plain names
    // followed by their ".gz" twin.
    void verifListeTmp(int k);
    // The option handler of kind k (1 CSV archives, 2 raw files).
    void optExport_Click(int k);
    void cmdExport_Click();

    // What the window holds, for its tests.
    QStringList names(const QListWidget* list) const;
    QListWidget* lstTmp(int k) const { return m_lstTmp[k - 1]; }
    QListWidget* lstSelect(int k) const { return m_lstSelect[k - 1]; }
    // The progress window of the export.
    const frmBarreLoad& barreLoad() const { return m_barreLoad; }

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Form_Load();
    int chosenKind() const;
    void setNames(QListWidget* list, const QStringList& names);
    void dtDeb_Change();
    void dtFin_Change();

    ManagerSettings& m_settings;
    ExportContext m_context;
    frmBarreLoad m_barreLoad;
    bool m_csvRequested = false;
    // Handlers at work on the server, which let window messages run meanwhile.
    int m_busy = 0;
    int m_helpContext = 0;

    QLabel* m_Label1 = nullptr;
    QLabel* m_Label2 = nullptr;
    QLabel* m_Label3 = nullptr;
    QLineEdit* m_txtDest = nullptr;
    QDateEdit* m_dtDeb = nullptr;
    QDateEdit* m_dtFin = nullptr;
    QRadioButton* m_optExport[2] = {};
    QPushButton* m_cmdFermer = nullptr;
    QPushButton* m_cmdExport = nullptr;
    QStatusBar* m_StatusBar1 = nullptr;
    QLabel* m_panel1 = nullptr;
    QListWidget* m_lstTmp[2] = {};
    QListWidget* m_lstSelect[2] = {};
};
