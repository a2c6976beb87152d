#pragma once
// The server address dialog of the manager's start-up: the statistics
// server's address and the language. OK gives the address and switches to
// the chosen language; Cancel (Escape) and the frame's close give nothing and
// change nothing.

#include "cmblangue.h"
#include "statmanager/common/managersettings.h"

#include <QDialog>

#include <memory>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmSaisieIP : public QDialog {
    Q_OBJECT
public:
    // Shows the dialog modally, address in its box, selected. OK leaves
    // that box's text without the blanks around it in settings.enteredAddress
    // and switches settings to the chosen language when it is another one;
    // the help file is left to the caller.
    static void saisieIP(ManagerSettings& settings, const QString& address);

    // Client area, in twips.
    static constexpr int kWidth = 4800;
    static constexpr int kHeight = 1770;

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit frmSaisieIP(ManagerSettings& settings);
    void Form_Load();
    void cmdOK_Click();

    ManagerSettings& m_settings;
    QGroupBox* m_Frame1 = nullptr;
    QLabel* m_lblIP = nullptr;
    QLineEdit* m_txtIP = nullptr;
    QLabel* m_lblLangues = nullptr;
    QComboBox* m_cmbLangue = nullptr;
    QPushButton* m_cmdOK = nullptr;
    QPushButton* m_cmdEchap = nullptr;
    std::unique_ptr<LanguageCombo> m_languages;
};
