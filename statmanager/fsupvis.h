#pragma once
// FSupVis: the statistics manager's main menu. A column of seven picture
// buttons with their texts; the viewers, the ACD submenu and the export entry
// are offered only when their statistics files exist (menusources). The band
// at the bottom shows the working folder, which the configuration and export
// windows read. Ctrl+F12 opens the settings file while this window is in
// front. Closing it ends the program.

#include "menusources.h"

#include <QHash>
#include <QWidget>

#include <functional>

class MenuTargets;
class QComboBox;
class QLabel;
class QPushButton;
class QTimer;

class FSupVis : public QWidget {
    Q_OBJECT
public:
    // endProgram runs when the window closes, after every other window of
    // the manager was closed.
    FSupVis(ManagerSettings& settings, MenuTargets& targets, std::function<void()> endProgram);

    // Client area, in twips.
    static constexpr int kWidth = 9030;
    static constexpr int kHeight = 6030;
    static constexpr int kHelpTopic = 200;

    // The working folder (the text of lblTravail).
    QString workFolder() const;
    // Label2 := "" (the ACD submenu, when it closes).
    void clearPleaseWait();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void setMenuCaptions();
    void refreshDataSources(bool serverOK);
    void showWorkFolder(const QString& folder);
    void Boutons_Click(int index);
    void tmrScanTouche_Timer();
    void tmrScanToucheE_Timer();

    ManagerSettings& m_settings;
    MenuTargets& m_targets;
    std::function<void()> m_endProgram;
    DataSources m_sources;
    int m_helpTopic = 0;
    // Handlers at work that let window messages run, and an exit asked meanwhile.
    int m_busy = 0;
    bool m_closeAsked = false;

    QHash<int, QPushButton*> m_Boutons;
    QHash<int, QLabel*> m_labelOf; // the label beside each button
    QLabel* m_Label2 = nullptr;
    QLabel* m_lblLibTravail = nullptr;
    QLabel* m_lblTravail = nullptr;
    QLabel* m_lblTravailAffiche = nullptr;
    QComboBox* m_Combo1 = nullptr;
    QTimer* m_tmrScanTouche = nullptr;
    QTimer* m_tmrScanToucheE = nullptr;
};
