#pragma once
// frmAPropos: the console's about box, modal. A borderless window cut to the
// outline of its background picture, with the console's title, its version,
// a warning, the copyright and the contact line, a side picture that an
// installation replaces with "suvelo_l2.bmp" in the program folder, and a
// close cross. Topmost when the main window's always-on-top box is ticked.
// It marks a modal window open (boolFenetreModale) from its load to its
// unload.

#include <QDialog>
#include <QPixmap>

class AboutCross;
class QLabel;
class Suvelo;

class frmAPropos : public QDialog {
    Q_OBJECT
public:
    // The load runs here; toujoursVisible: the main window's box.
    frmAPropos(Suvelo& suvelo, bool toujoursVisible, QWidget* parent = nullptr);
    ~frmAPropos() override;

    // The help topic of the box in the console's help file.
    static constexpr int kHelpContext = 100;
    // The designed size, in twips.
    static constexpr int kLargeur = 6600;
    static constexpr int kHauteur = 4875;

    // The cross closes (unloads) the box.
    void imgCroix_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load(bool toujoursVisible);
    void Form_Unload();

    Suvelo& m_suvelo;
    QPixmap m_fond;
    AboutCross* m_croix = nullptr; // imgCroix with picCroixOver
    QLabel* lblTitre = nullptr;
    QLabel* lbl_Avertissement = nullptr;
    QLabel* imgCroix = nullptr;
    bool m_decharge = false;
};
