#pragma once
// The administrator password prompt: a small modal window with the prompt,
// a box that shows "*" for each character typed, Cancel (Escape) and OK
// (Enter). Tests answer it through an answerer instead of the window.

#include <QDialog>
#include <QString>

#include <functional>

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

    // What a prompt showed, for an answerer.
    struct Call {
        QString caption;
        QString prompt;
        QString okCaption;
        QString cancelCaption;
    };
    // With an answerer installed, saisiePass returns its answer and no window
    // opens; none: the window again.
    using Answerer = std::function<QString(const Call&)>;
    static void setAnswerer(Answerer answerer);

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
