/*
 * Builds the group dialog from its control table, fills the read-only label and the state list
 * from the group's row of the console's tables, and on OK sends one group order with the chosen
 * state entry. Unlike the agent dialog it has no timer and no list: the state choice is its only
 * input.
 */
#include "frmmodifgroupe.h"

#include "console/changerules.h"
#include "console/consoleroutines.h"
#include "console/statemappings.h"
#include "console/suvelo.h"

#include "platform/formtable.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const ControlSpec kControls[] = {
    {"lblTitre", ControlKind::Label, 120, 60, 3900, 255},
    {"lblClose", ControlKind::Label, 4185, 45, 240, 285, {}, "x"},
    {"lblID", ControlKind::Label, 0, 0, 0, 0},
    {"lblIDGroupe", ControlKind::Label, 0, 0, 0, 0},
    {"lblLib", ControlKind::Label, 120, 540, 1245, 255},
    {"txtLib", ControlKind::TextBox, 1440, 495, 2925, 315},
    {"lblEtat", ControlKind::Label, 120, 915, 1245, 255},
    {"cboEtats", ControlKind::ComboBox, 1440, 870, 2925, 315},
    {"cmdOK", ControlKind::CommandButton, 1605, 1305, 1320, 375},
    {"cmdEchap", ControlKind::CommandButton, 3045, 1305, 1320, 375},
};

// The label box's length limit; setText cuts a longer label to 30 characters.
constexpr int kLibelleMax = 30;

} // namespace

frmModifGroupe::frmModifGroupe(Suvelo& console, qint32 numAgtGrp, bool tjsVisible, QWidget* parent)
    : ChangeDialog(console, "frmModifGroupe", kHauteur, tjsVisible, parent)
    , NumAgtGrp(numAgtGrp)
{
    FormTable::build(this, kControls);
    lblLib = FormTable::control<QLabel>(this, "lblLib");
    lblEtat = FormTable::control<QLabel>(this, "lblEtat");
    lblID = FormTable::control<QLabel>(this, "lblID");
    lblIDGroupe = FormTable::control<QLabel>(this, "lblIDGroupe");
    txtLib = FormTable::control<QLineEdit>(this, "txtLib");
    lierCommuns({lblLib, lblEtat});

    lblID->hide();
    lblIDGroupe->hide();
    txtLib->setReadOnly(true);
    txtLib->setMaxLength(kLibelleMax);
    connect(cmdOK, &QPushButton::clicked, this, &frmModifGroupe::cmdOK_Click);

    Form_Load();
}

void frmModifGroupe::afficher(Suvelo& console, qint32 numAgtGrp, bool tjsVisible)
{
    // The dialog lives on the stack and is destroyed once afficherModal returns after its closing.
    frmModifGroupe dialogue(console, numAgtGrp, tjsVisible);
    dialogue.afficherModal();
}

void frmModifGroupe::Form_Load()
{
    // One shared empty row for a number outside 1 to tabGrp.size(), so the dialog still opens,
    // with a blank label.
    static const GroupeConsole aucun;
    const ConsoleTables& tables = m_console.tables;
    const GroupeConsole& groupe =
        NumAgtGrp >= 1 && NumAgtGrp <= tables.tabGrp.size() ? tables.groupe(NumAgtGrp) : aucun;
    const QString id = QString::number(NumAgtGrp);
    setWindowTitle(texte(QStringLiteral("lblIDGrp")) + QLatin1Char(' ') + id);
    lblTitre->setText(windowTitle());
    lblID->setText(texte(QStringLiteral("lblIDGrp")));
    lblIDGroupe->setText(id);
    lblLib->setText(texte(QStringLiteral("lblLibelle")) + QStringLiteral(" : "));
    lblEtat->setText(texte(QStringLiteral("lblEtat")) + QStringLiteral(" : "));
    txtLib->setText(groupe.libelle);

    const QList<StateEntry> entrees = groupStateEntries();
    // The picture text read as a whole number and written back.
    const std::optional<qint32> image = enEntier(groupe.strImage);
    // A picture text read as a number is rewritten in its plain decimal form before
    // imageVersOrdreGroupe maps it; a text that is not a whole number goes on unchanged.
    const QString texteImage = image ? QString::number(*image) : groupe.strImage;
    // imageVersOrdreGroupe gives the order code of the group's picture, and entryOfCode finds the
    // list entry to select for it.
    remplirEtats(entrees, entryOfCode(entrees, imageVersOrdreGroupe(texteImage)));
}

void frmModifGroupe::cmdOK_Click()
{
    envoyer([&] {
        // The order carries the group number and the state entry chosen.
        m_console.refresh.changerEtatGroupe(NumAgtGrp, ordreChoisi());
    });
}
