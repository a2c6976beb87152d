#pragma once
// What the agent and group change dialogs share: a borderless modal dialog
// with a title band, a close mark "x" and its OK and cancel buttons; the
// console's modal flag set while it lives; topmost after the main window's
// always-on-top box; the focus on cancel at each activation; a press on the
// background or on one of its move labels hands the window system a move.

#include "console/changerules.h"

#include <QColor>
#include <QDialog>
#include <QList>
#include <QStringList>

#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
class Suvelo;

class ChangeDialog : public QDialog {
    Q_OBJECT
public:
    ~ChangeDialog() override;

    QLabel* lblTitre = nullptr;
    QLabel* lblClose = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdEchap = nullptr;
    // The state list and the order code of each of its entries.
    QComboBox* cboEtats = nullptr;
    QStringList lstNumEtats;

    // Closes without sending anything (cmdEchap, Escape, lblClose).
    void cmdEchap_Click();

    // Shows the dialog modally; returns once it has closed.
    void afficherModal();

protected:
    // height in twips; the width is the same for both dialogs.
    ChangeDialog(Suvelo& console, const char* nom, int hauteur, bool tjsVisible, QWidget* parent);

    // Call after the controls exist: finds the shared ones, binds them.
    void lierCommuns(QList<QLabel*> labelsMobiles);
    // Fills the state list with entries (their texts from the language
    // file) and selects entry choisi.
    void remplirEtats(const QList<StateEntry>& entrees, qsizetype choisi);
    // The order code of the selected state entry.
    qint32 ordreChoisi() const;
    // OK's steps around the request: hourglass, OK off, send, normal pointer, close.
    void envoyer(const std::function<void()>& requete);
    QString texte(const QString& key) const;

    void done(int r) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

    Suvelo& m_console;

private:
    void deplacer();
    void libererModal();

    QList<QLabel*> m_mobiles;
    bool m_modalPose = false;
};

// The width of both change dialogs, in twips.
inline constexpr int kLargeurDialogue = 4485;
// The height of the title band of the change dialogs and the tool window, in twips.
inline constexpr int kBandeauTitre = 375;

// The look of the console's small borderless windows: the background, the
// title band across the top and a one-pixel outline at the window's size.
void peindreFenetre(QWidget* fenetre, const QColor& fond, const QColor& contour);
