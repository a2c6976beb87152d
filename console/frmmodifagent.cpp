/*
 * Builds the agent dialog from its control table and fills it from the agent's row of the
 * console's tables, keeping one rank text per group item in lstRangs for the rank box to edit. The
 * constructor binds the controls, wires the list and the rank box, runs Form_Load, and then starts
 * a 100 ms timer that greys the state list while the agent is busy; done stops that timer. On OK
 * the ticks of every item and their ranks go through tickedLists into one agent order, sent by
 * envoyer.
 */
#include "frmmodifagent.h"

#include "console/changerules.h"
#include "console/statemappings.h"
#include "console/suvelo.h"

#include "platform/formtable.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

// The two zero-size labels hold the identity text and number; they are hidden in the constructor.
const ControlSpec kControls[] = {
    {"lblTitre", ControlKind::Label, 120, 60, 3900, 255},
    {"lblClose", ControlKind::Label, 4185, 45, 240, 285, {}, "x"},
    {"lblID", ControlKind::Label, 0, 0, 0, 0},
    {"lblIDAgent", ControlKind::Label, 0, 0, 0, 0},
    {"lblNom", ControlKind::Label, 120, 540, 1245, 255},
    {"txtNom", ControlKind::TextBox, 1440, 495, 2925, 315},
    {"lblPoste", ControlKind::Label, 120, 915, 1245, 255},
    {"txtPoste", ControlKind::TextBox, 1440, 870, 1245, 315},
    {"lblEtat", ControlKind::Label, 120, 1290, 1245, 255},
    {"cboEtats", ControlKind::ComboBox, 1440, 1245, 2925, 315},
    {"lblGroupes", ControlKind::Label, 120, 1665, 1245, 255},
    {"lstGroupes", ControlKind::ListBox, 120, 1950, 2925, 1470},
    {"picRang", ControlKind::PictureBox, 3165, 1950, 1200, 690},
    {"lblRang", ControlKind::Label, 45, 45, 1110, 255, {}, nullptr, "picRang"},
    {"txtRang", ControlKind::TextBox, 45, 330, 600, 315, {}, "99", "picRang"},
    {"cmdOK", ControlKind::CommandButton, 1605, 3555, 1320, 375},
    {"cmdEchap", ControlKind::CommandButton, 3045, 3555, 1320, 375},
};

// Being routed, ringing, on an ACD call, faulty.
bool etatOccupe(const QString& image)
{
    // Plain text comparison, not a number: "6" counts as busy, while any other spelling of the
    // same value does not.
    return image == QLatin1String("6") || image == QLatin1String("7") || image == QLatin1String("8")
           || image == QLatin1String("11");
}

} // namespace

frmModifAgent::frmModifAgent(Suvelo& console, qint32 numAgtGrp, bool tjsVisible, QWidget* parent)
    : ChangeDialog(console, "frmModifAgent", kHauteur, tjsVisible, parent)
    , NumAgtGrp(numAgtGrp)
{
    FormTable::build(this, kControls);
    lblNom = FormTable::control<QLabel>(this, "lblNom");
    lblPoste = FormTable::control<QLabel>(this, "lblPoste");
    lblEtat = FormTable::control<QLabel>(this, "lblEtat");
    lblGroupes = FormTable::control<QLabel>(this, "lblGroupes");
    lblRang = FormTable::control<QLabel>(this, "lblRang");
    lblID = FormTable::control<QLabel>(this, "lblID");
    lblIDAgent = FormTable::control<QLabel>(this, "lblIDAgent");
    txtNom = FormTable::control<QLineEdit>(this, "txtNom");
    txtPoste = FormTable::control<QLineEdit>(this, "txtPoste");
    lstGroupes = FormTable::control<QListWidget>(this, "lstGroupes");
    picRang = FormTable::control<QWidget>(this, "picRang");
    txtRang = FormTable::control<QLineEdit>(this, "txtRang");
    lierCommuns({lblNom, lblPoste, lblEtat});

    lblID->hide();
    lblIDAgent->hide();
    txtNom->setReadOnly(true);
    txtPoste->setReadOnly(true);
    txtRang->setAlignment(Qt::AlignRight);
    txtRang->setFont(FormTable::bold(txtRang->font()));
    // Two characters from the keyboard, enough for the ranks up to 32.
    txtRang->setMaxLength(2);
    picRang->hide();

    connect(lstGroupes, &QListWidget::itemClicked, this, &frmModifAgent::lstGroupes_ItemClick);
    // A tick or a clear changes an item without always selecting it; making it current first lets
    // rangChange write that item's rank rather than the previously selected one.
    connect(lstGroupes, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        lstGroupes->setCurrentItem(item);
        lstGroupes_ItemClick(item);
    });
    // textEdited, not textChanged: only keyboard edits reach txtRang_Change, so the setText in
    // lstGroupes_ItemClick does not re-enter it; that path calls rangChange itself.
    connect(txtRang, &QLineEdit::textEdited, this, &frmModifAgent::txtRang_Change);
    connect(cmdOK, &QPushButton::clicked, this, &frmModifAgent::cmdOK_Click);

    Form_Load();

    m_tmrEnable = m_console.clock().createTimer(QStringLiteral("tmrEnable"));
    m_tmrEnable->setInterval(100);
    m_tmrEnable->onTimeout = [this] { tmrEnable_Timer(); };
    m_tmrEnable->start();
}

frmModifAgent::~frmModifAgent() = default;

void frmModifAgent::afficher(Suvelo& console, qint32 numAgtGrp, bool tjsVisible)
{
    // The dialog lives on the stack: afficherModal returns once it has closed, and it is destroyed
    // with this call.
    frmModifAgent dialogue(console, numAgtGrp, tjsVisible);
    dialogue.afficherModal();
}

const AgentConsole& frmModifAgent::agent() const
{
    // One shared empty row, returned for 0, negative numbers or numbers past the end of tabAgt, so
    // readers never index outside the table.
    static const AgentConsole aucun;
    const ConsoleTables& tables = m_console.tables;
    return NumAgtGrp >= 1 && NumAgtGrp <= tables.tabAgt.size() ? tables.agent(NumAgtGrp) : aucun;
}

void frmModifAgent::done(int r)
{
    // Stopped before the base closes, so tmrEnable_Timer no longer runs on a closing dialog.
    m_tmrEnable->stop();
    ChangeDialog::done(r);
}

void frmModifAgent::Form_Load()
{
    const AgentConsole& agent = this->agent();
    const QString id = QString::number(NumAgtGrp);
    setWindowTitle(texte(QStringLiteral("lblIDAgt")) + QLatin1Char(' ') + id);
    lblTitre->setText(windowTitle());
    lblID->setText(texte(QStringLiteral("lblIDAgt")));
    lblIDAgent->setText(id);
    lblNom->setText(texte(QStringLiteral("lblNom")) + QStringLiteral(" : "));
    lblPoste->setText(texte(QStringLiteral("lblPoste")) + QStringLiteral(" : "));
    lblEtat->setText(texte(QStringLiteral("lblEtat")) + QStringLiteral(" : "));
    lblGroupes->setText(texte(QStringLiteral("lblGroupes")) + QStringLiteral(" : "));
    lblRang->setText(texte(QStringLiteral("lblRang")) + QStringLiteral(" :"));
    txtNom->setText(agent.libAgent);
    txtPoste->setText(agent.poste);

    // Without a station (empty poste) the list's entries differ and entry 0 is selected; otherwise
    // the selected entry is the one whose code matches the state family of the agent's picture.
    const QList<StateEntry> entrees = agentStateEntries(!agent.poste.isEmpty());
    remplirEtats(entrees, agent.poste.isEmpty() ? 0 : entryOfCode(entrees, familleEtat(agent.image)));

    // Keeps itemChanged from firing while the items are added and ticked, so filling runs no
    // lstGroupes_ItemClick.
    const QSignalBlocker bloque(lstGroupes);
    // lstRangs is indexed by list row, so it must line up with the order of tabGrp used below: row
    // n holds the group at position n of tabGrp.
    lstRangs = initialRanks(agent.lstGroupes, agent.lstRangs, NumAgtGrp);
    for (const GroupeConsole& groupe : std::as_const(m_console.tables.tabGrp)) {
        const qint32 g = groupe.id;
        const QString libelle = QString::number(groupe.id) + QLatin1Char('.') + groupe.libelle;
        auto* item = new QListWidgetItem(libelle, lstGroupes);
        item->setToolTip(libelle);
        item->setData(Qt::UserRole, groupe.id);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(idDansListe(agent.lstGroupes, g) ? Qt::Checked : Qt::Unchecked);
    }
}

void frmModifAgent::lstGroupes_ItemClick(QListWidgetItem* item)
{
    if (!item)
        return;
    lstGroupes->setCurrentItem(item);
    const int n = lstGroupes->row(item);
    // value() gives an empty text for a row past the end of lstRangs, which clears the box instead
    // of failing.
    const QString rang = lstRangs.value(n);
    txtRang->setText(rang);
    picRang->show();
    // The box's text changed because a group was selected (the whole rank,
    // even one longer than the box takes from the keyboard).
    rangChange(rang);
}

void frmModifAgent::txtRang_Change()
{
    rangChange(txtRang->text());
}

void frmModifAgent::rangChange(const QString& texteRang)
{
    const int n = lstGroupes->currentRow();
    // No current row (−1), or a row without a rank entry, leaves lstRangs as it is.
    if (n < 0 || n >= lstRangs.size())
        return;
    lstRangs[n] = typedRank(texteRang, NumAgtGrp);
}

void frmModifAgent::tmrEnable_Timer()
{
    // Stopped while the check runs and started again after it, so each tick rearms the 100 ms
    // interval.
    m_tmrEnable->stop();
    const bool actif = !etatOccupe(agent().strImage);
    // setEnabled only when the busy state has changed since the last tick.
    if (cboEtats->isEnabled() != actif)
        cboEtats->setEnabled(actif);
    m_tmrEnable->start();
}

void frmModifAgent::cmdOK_Click()
{
    // Built in row order, the same order as lstRangs, so tickedLists pairs each tick with its
    // group's rank.
    QList<bool> coches;
    for (int i = 0; i < lstGroupes->count(); ++i)
        coches << (lstGroupes->item(i)->checkState() == Qt::Checked);
    const AgentLists listes = tickedLists(coches, lstRangs);
    envoyer([&] {
        // The order carries the agent number, the state entry chosen and the ticked groups with
        // their ranks.
        m_console.refresh.changerEtatAgent(NumAgtGrp, ordreChoisi(), listes.groups, listes.ranks);
    });
}
