#pragma once
// The console's connection window: the server's address, the language and
// the automatic connection at the next start; its connect button runs the
// steps of Connexion. Borderless and shaped like its background picture; a
// press on the window or its title drags it; the cross ends the program at
// once. Loading it (the constructor) fills it from the settings and the
// language files; the splash loads it hidden for an automatic connection.

#include "console/connexion.h"

#include <QStringList>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class Suvelo;

class frmConnexion : public QWidget, private ConnexionView {
    Q_OBJECT
public:
    explicit frmConnexion(Suvelo& console, QWidget* parent = nullptr);
    ~frmConnexion() override;

    // The connect button's click (only while it is enabled); true when connected.
    bool cmdConnexion_Click();
    // The cross: the end of the program, without the exit's steps.
    void imgCroix_Click();

    Connexion& connexion() { return m_connexion; }

    // --- Controls ---
    QLabel* Image2 = nullptr;
    QLabel* lblTitre = nullptr;
    QLabel* imgCroix = nullptr;
    QLabel* lblServeur = nullptr;
    QLineEdit* txtServeur = nullptr;
    QLabel* lblLangue = nullptr;
    QComboBox* cboLangues = nullptr;
    QLabel* imgValider = nullptr;
    QLabel* lblValider = nullptr;
    QCheckBox* chkAutoConnect = nullptr;
    QPushButton* cmdConnexion = nullptr;
    // The hidden lists: the language numbers in the order of cboLangues.
    QStringList lstNumLangues;

    static constexpr int kLargeur = 5175;
    static constexpr int kHauteur = 2850;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // ConnexionView
    QString texteServeur() const override;
    int langueChoisie() const override;
    bool autoConnectCoche() const override;
    bool estVisible() const override;
    void activer(bool on) override;
    void decharger() override;

    void survol(bool croix, bool valider);

    Suvelo& m_console;
    Connexion m_connexion;
    bool m_decharge = false;
};
