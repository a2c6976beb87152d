#pragma once
// The administrator password prompt: a small modal window with the prompt,
// a box that shows "*" for each character typed, Cancel (Escape) and OK
// (Enter). Tests hand in a prompt of their own instead of the window.

#include "statmanager/common/passwordprompt.h"

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;
class QLabel;

class frmSaisiePass : public QDialog {
    Q_OBJECT
public:
    // Shows the prompt modally and returns the text typed and confirmed with
    // OK, "-1" after Cancel, or the empty text when the window was closed by
    // its frame. The four texts: the window's caption, the prompt, and the
    // captions of OK and Cancel.
    static QString saisiePass(const QString& fCaption, const QString& LibSaisie, const QString& btnOK,
                              const QString& btnCancel);

    // What a prompt showed.
    using Call = PasswordPromptCall;
    // The answer of prompt to call; the window's when prompt is empty.
    static QString ask(const PasswordPrompt& prompt, const Call& call);

    // Client area, in twips.
    static constexpr int kWidth = 4980;
    static constexpr int kHeight = 1335;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    frmSaisiePass();
    void Form_Load();
    void cmdOK_Click();
    void cmdCancel_Click();

    QLabel* m_lblLibPass = nullptr;
    QLineEdit* m_txtPass = nullptr;
    QPushButton* m_cmdOK = nullptr;
    QPushButton* m_cmdCancel = nullptr;
    QString m_result;
};
