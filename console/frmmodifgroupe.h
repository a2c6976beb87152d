#pragma once
// frmModifGroupe: the dialog in which the supervisor closes a group, opens
// it, or puts it back on its time slots. It reads the group's row of the
// console's tables and sends one group order on OK.

#include "console/changedialog.h"

#include <QStringList>

class QLineEdit;

class frmModifGroupe : public ChangeDialog {
    Q_OBJECT
public:
    // tjsVisible: the main window's always-on-top box (chkTjsVisible).
    frmModifGroupe(Suvelo& console, qint32 NumAgtGrp, bool tjsVisible, QWidget* parent = nullptr);

    // The designed height, in twips.
    static constexpr int kHauteur = 1800;

    const qint32 NumAgtGrp;

    // Opens the dialog of group NumAgtGrp modally; returns once it has closed.
    static void afficher(Suvelo& console, qint32 NumAgtGrp, bool tjsVisible);

    // Sends the order and closes.
    void cmdOK_Click();

    QLabel* lblLib = nullptr;
    QLabel* lblEtat = nullptr;
    QLabel* lblID = nullptr;
    QLabel* lblIDGroupe = nullptr;
    QLineEdit* txtLib = nullptr;

private:
    void Form_Load();
};
