#pragma once
// frmModifAgent: the dialog in which the supervisor changes one agent: its
// state family, the groups it serves and its rank in each. It reads the
// agent's row of the console's tables, which the stopped refresh leaves
// alone while it is open, and sends one agent order on OK; it shows no
// result (the next refresh does).

#include "console/changedialog.h"

#include <QStringList>

#include <memory>

struct AgentConsole;
class ConsoleTimer;
class QLineEdit;
class QListWidget;
class QListWidgetItem;

class frmModifAgent : public ChangeDialog {
    Q_OBJECT
public:
    // tjsVisible: the main window's always-on-top box (chkTjsVisible).
    frmModifAgent(Suvelo& console, qint32 NumAgtGrp, bool tjsVisible, QWidget* parent = nullptr);
    ~frmModifAgent() override;

    // The designed height, in twips.
    static constexpr int kHauteur = 4080;

    const qint32 NumAgtGrp;

    // Opens the dialog of agent NumAgtGrp modally; returns once it has closed.
    static void afficher(Suvelo& console, qint32 NumAgtGrp, bool tjsVisible);

    // A group item selected (clicked, ticked or cleared): the rank box shows
    // its rank and the rank panel appears.
    void lstGroupes_ItemClick(QListWidgetItem* item);
    // The rank box's text changed: the selected group's rank, kept within 1 to 32.
    void txtRang_Change();
    // The state list is greyed while the agent is routed, ringing, on an
    // ACD call or faulty.
    void tmrEnable_Timer();
    // Sends the order and closes.
    void cmdOK_Click();

    QLabel* lblNom = nullptr;
    QLabel* lblPoste = nullptr;
    QLabel* lblEtat = nullptr;
    QLabel* lblGroupes = nullptr;
    QLabel* lblRang = nullptr;
    QLabel* lblID = nullptr;
    QLabel* lblIDAgent = nullptr;
    QLineEdit* txtNom = nullptr;
    QLineEdit* txtPoste = nullptr;
    QListWidget* lstGroupes = nullptr;
    QWidget* picRang = nullptr;
    QLineEdit* txtRang = nullptr;

    // The rank of each group item.
    QStringList lstRangs;

protected:
    void done(int r) override;

private:
    void Form_Load();
    // The agent's row; an empty one for a number outside the table.
    const AgentConsole& agent() const;
    void rangChange(const QString& texteRang);

    std::unique_ptr<ConsoleTimer> m_tmrEnable;
};
