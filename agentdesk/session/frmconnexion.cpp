/*
 * Log-on window: a frameless, fixed-size form laid out from a twips table. It checks the typed
 * server by connecting with a placeholder extension, lists that server's agents, loads the
 * selected entry's parameters, and hands off to LogonSequence when the log-on button is clicked.
 * Form_Load reads texts and ini values, fills the languages and runs the first server check;
 * verifServeur leads to listeAgents, which leads to selection. selection records each row's
 * password and language in lists indexed by row position, which txtPass_Change and choices read
 * back. m_occupe blocks re-entry, because the server check, clicks and the log-on sequence all let
 * events run while they work.
 */
#include "frmconnexion.h"

#include "agentdesk/session/desk.h"
#include "agentdesk/common/frmacd.h"
#include "frmsplash.h"
#include "logonsequence.h"
#include "agentdesk/common/mdldecoupeform.h"
#include "mdlfenetres.h"
#include "mdlmain.h"
#include "referencetables.h"
#include "sessionvalues.h"

#include "agentdesk/records/recordswindows.h"
#include "support/mdllangues.h"

#include "acdcontrol/acdtext.h"

#include "platform/formtable.h"
#include "platform/messageloop.h"
#include "platform/shellfolders.h"
#include "platform/twips.h"
#include "platform/waitcursor.h"
#include "platform/windowsystem.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>
#include <QWindow>

namespace {

// Places in twips: left, top, width, height.
const ControlSpec kControles[] = {
    {"lblTitre", ControlKind::Label, 360, 240, 6495, 375},
    {"imgUnload", ControlKind::PictureBox, 6850, 220, 375, 375},
    {"picUnloadOver", ControlKind::PictureBox, 4560, 480, 495, 375},
    {"lblServeur", ControlKind::Label, 4200, 960, 3015, 255},
    {"txtServeur", ControlKind::TextBox, 4200, 1200, 2055, 285},
    {"lblAgentSelect", ControlKind::Label, 1200, 1080, 2415, 375},
    {"lblPoste", ControlKind::Label, 1200, 1470, 1455, 255},
    {"txtPoste", ControlKind::TextBox, 2520, 1440, 855, 315},
    {"lblLangue", ControlKind::Label, 4200, 1560, 1695, 255},
    {"cboLangues", ControlKind::ComboBox, 4200, 1800, 2055, 315},
    {"lblInfos", ControlKind::Label, 120, 2040, 3855, 1695},
    {"lblPass", ControlKind::Label, 4200, 2160, 3015, 255},
    {"txtPass", ControlKind::TextBox, 4200, 2400, 2055, 285},
    {"imgConnexion", ControlKind::PictureBox, 240, 2250, 3495, 660},
    {"lblConnect", ControlKind::Label, 840, 2415, 2895, 435},
    {"lblNbAgents", ControlKind::Label, 4200, 2520, 2895, 255},
    {"picAgents", ControlKind::PictureBox, 4200, 2750, 3000, 2300},
    {"chkAutoConnect", ControlKind::CheckBox, 240, 4800, 3735, 255},
};

// Form size in twips, turned into pixels by setFixedSize; the control positions in kControles are
// absolute within it.
constexpr int kLargeur = 7380;
constexpr int kHauteur = 5175;

// Serves both as the administrator row's text and as the id selection tests: identifiant strips
// "KEY_" from "KEY_ADMIN" and leaves "ADMIN".
const QString kAdmin = QStringLiteral("ADMIN");

QString cleLigne(const QTreeWidgetItem* e)
{
    // Each row's key is kept in column 0's UserRole; a null item gives an empty key, so
    // identifiant then returns an empty id.
    return e ? e->data(0, Qt::UserRole).toString() : QString();
}

} // namespace

frmConnexion::frmConnexion(Desk& desk, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
    , m_desk(desk)
{
    setObjectName(QStringLiteral("frmConnexion"));
    setFixedSize(Twips::toPixels(kLargeur), Twips::toPixels(kHauteur));
    QPalette fond = palette();
    fond.setColor(QPalette::Window, toQColor(ParseHtmlColour(QStringLiteral("#E0E0E0"))));
    setPalette(fond);

    // The controls must be built before the FormTable::control lookups below can find them by
    // name.
    FormTable::build(this, kControles);
    lblTitre = FormTable::control<QLabel>(this, "lblTitre");
    imgUnload = FormTable::control<QLabel>(this, "imgUnload");
    picUnloadOver = FormTable::control<QLabel>(this, "picUnloadOver");
    lblServeur = FormTable::control<QLabel>(this, "lblServeur");
    txtServeur = FormTable::control<QLineEdit>(this, "txtServeur");
    lblAgentSelect = FormTable::control<QLabel>(this, "lblAgentSelect");
    lblPoste = FormTable::control<QLabel>(this, "lblPoste");
    txtPoste = FormTable::control<QLineEdit>(this, "txtPoste");
    lblLangue = FormTable::control<QLabel>(this, "lblLangue");
    cboLangues = FormTable::control<QComboBox>(this, "cboLangues");
    lblInfos = FormTable::control<QLabel>(this, "lblInfos");
    lblPass = FormTable::control<QLabel>(this, "lblPass");
    txtPass = FormTable::control<QLineEdit>(this, "txtPass");
    imgConnexion = FormTable::control<QLabel>(this, "imgConnexion");
    lblConnect = FormTable::control<QLabel>(this, "lblConnect");
    lblNbAgents = FormTable::control<QLabel>(this, "lblNbAgents");
    picAgents = FormTable::control<QLabel>(this, "picAgents");
    chkAutoConnect = FormTable::control<QCheckBox>(this, "chkAutoConnect");

    lblTitre->setFont(FormTable::bold(font(), 12));
    lblTitre->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    imgUnload->setCursor(Qt::PointingHandCursor);
    // The hover picture is scaled to imgUnload's size and stays hidden; tmrMouseOver_Timer copies
    // it onto imgUnload while the pointer is over it.
    picUnloadOver->setPixmap(tavPicture(QStringLiteral("fermer_survol"), imgUnload->size()));
    picUnloadOver->hide();
    txtServeur->setMaxLength(25);
    lblAgentSelect->setFont(FormTable::bold(font(), 12));
    txtPoste->setMaxLength(6);
    txtPoste->setAlignment(Qt::AlignCenter);
    txtPoste->setFont(FormTable::bold(font()));
    lblInfos->setFont(FormTable::bold(font()));
    lblInfos->setStyleSheet(QStringLiteral("color: red; background: transparent;"));
    lblInfos->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblInfos->setWordWrap(true);
    lblPass->setFont(FormTable::bold(font()));
    lblPass->setStyleSheet(QStringLiteral("color: red; background: transparent;"));
    lblPass->hide();
    txtPass->setEchoMode(QLineEdit::Password);
    txtPass->hide();
    imgConnexion->setPixmap(tavPicture(QStringLiteral("connexion_bouton"), imgConnexion->size()));
    imgConnexion->setCursor(Qt::PointingHandCursor);
    imgConnexion->hide();
    lblConnect->setFont(FormTable::bold(font(), 12));
    lblConnect->setAlignment(Qt::AlignCenter);
    lblConnect->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    lblConnect->setCursor(Qt::PointingHandCursor);
    picAgents->setAutoFillBackground(true);
    picAgents->hide();
    chkAutoConnect->setAutoFillBackground(true);
    chkAutoConnect->hide();

    // The list is a child of picAgents, so showing or hiding picAgents shows or hides the whole
    // list.
    lstAgents = new QTreeWidget(picAgents);
    lstAgents->setObjectName(QStringLiteral("lstAgents"));
    FormTable::place(lstAgents, 0, 0, 2985, 2100);
    lstAgents->setColumnCount(2);
    lstAgents->setHeaderLabels({QStringLiteral("Nom"), QStringLiteral("Poste")});
    lstAgents->setRootIsDecorated(false);
    lstAgents->setIconSize(QSize(16, 16));
    // The names' column, and the extensions' across the rest of the list
    // (room left for its vertical scroll bar), so that it needs no
    // horizontal one.
    lstAgents->header()->resizeSection(0, Twips::toPixels(1900));
    // Column 1 takes the list width minus both frame edges, the vertical scroll bar's extent and
    // column 0's 1900 twips, so the two columns together fit inside the viewport.
    lstAgents->header()->resizeSection(1, lstAgents->width() - 2 * lstAgents->frameWidth()
                                              - style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, lstAgents)
                                              - Twips::toPixels(1900));
    connect(lstAgents, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { lstAgents_ItemClick(item); });

    connect(txtPass, &QLineEdit::textChanged, this, [this] { txtPass_Change(); });
    connect(txtServeur, &QLineEdit::textChanged, this, [this] { txtServeur_Change(); });
    // The filter handles dragging by the title, clicks on the close and log-on images, and key
    // presses in the password and server fields.
    for (QWidget* w : {static_cast<QWidget*>(lblTitre), static_cast<QWidget*>(imgUnload),
                       static_cast<QWidget*>(imgConnexion), static_cast<QWidget*>(lblConnect),
                       static_cast<QWidget*>(txtPass), static_cast<QWidget*>(txtServeur)})
        w->installEventFilter(this);

    tmrMouseOver = new QTimer(this);
    // The close image's hover state is polled every 10 ms rather than tracked through enter and
    // leave events.
    tmrMouseOver->setInterval(10);
    connect(tmrMouseOver, &QTimer::timeout, this, [this] { tmrMouseOver_Timer(); });
    tmrMouseOver->start();

    // Centres the window on the primary screen; with no screen the position is left unchanged.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

frmConnexion::~frmConnexion() = default;

// ---------------------------------------------------------------------------
// Loading

void frmConnexion::Form_Load()
{
    // 1. Shape.
    ShapeFormRegion(this, ParseHtmlColour(QString::fromLatin1(kTransparentColour)), kTransparentTolerance);

    // 2. Panel colours.
    const QColor gris = toQColor(ParseHtmlColour(QStringLiteral("#CECFD1")));
    for (QWidget* w : {static_cast<QWidget*>(chkAutoConnect), picAgents}) {
        QPalette p = w->palette();
        p.setColor(QPalette::Window, gris);
        w->setPalette(p);
    }

    // 3, 4, 5. Texts.
    m_desk.session.titreApp = m_desk.files.getTexte(QStringLiteral("TitreAPP"), QStringLiteral("TAV_8"));
    // The title is also kept in session.titreApp, where other code can read it.
    setWindowTitle(m_desk.session.titreApp);
    lblTitre->setText(m_desk.session.titreApp);
    lblServeur->setText(m_desk.files.getTexte(QStringLiteral("IPServeur"), QStringLiteral("TAV_8")) + QStringLiteral(" :"));
    lblLangue->setText(m_desk.files.getTexte(QStringLiteral("Langue"), QStringLiteral("TAV_8")) + QStringLiteral(" :"));
    lblPass->setText(m_desk.files.getTexte(QStringLiteral("lblPass"), QStringLiteral("TAV_8")) + QStringLiteral(" :"));
    lblPoste->setText(m_desk.files.getTexte(QStringLiteral("lblPoste"), QStringLiteral("TAV_8")) + QStringLiteral(" :"));
    lblInfos->clear();
    lblNumAgentSelect.clear();
    lblPosteSelect.clear();

    // 6, 7. The automatic-connection box and the log-on button's texts.
    chkAutoConnect->setText(m_desk.files.getTexte(QStringLiteral("chkAutoConnect"), QStringLiteral("TAV_8")));
    // The box starts checked when SaisiePoste holds anything but "1"; an absent key defaults to
    // "1", so the box then starts unchecked.
    chkAutoConnect->setChecked(m_desk.files.litIni(QStringLiteral("SaisiePoste"), QStringLiteral("1"), QStringLiteral("VOICE_SERVER"))
                               != QLatin1String("1"));
    imgConnexion->setToolTip(m_desk.files.getTexte(QStringLiteral("Connexion"), QStringLiteral("TAV_8")));
    lblConnect->setText(imgConnexion->toolTip());

    // 8. The saved server and extension.
    txtServeur->setText(m_desk.files.litIni(QStringLiteral("VS_addr"), QString(), QStringLiteral("VOICE_SERVER")));
    lblAgentSelect->clear();
    txtPoste->setText(m_desk.files.litIni(QStringLiteral("Poste"), QString(), QStringLiteral("AGENT")));
    lblNbAgents->clear();

    // 9, 10. Languages.
    remplitLangues();

    // 11. The server check.
    tmrVerifServeur_Timer();
    m_desk.files.logErreur(QStringLiteral("frmConnexion.Form_Load"));
}

void frmConnexion::remplitLangues()
{
    const QDir dossier(ShellFolders::programFolder());
    // The language files are listed in name order, so the combo lists them in file-name order.
    lstLangues = dossier.entryList({QStringLiteral("tav_lg??.txt")}, QDir::Files, QDir::Name);
    cboLangues->clear();
    lstNumLangues.clear();
    int retenue = -1;
    for (const QString& nom : std::as_const(lstLangues)) {
        // The two characters after "tav_lg": "tav_lg03.txt" gives "03"; names whose two characters
        // are not numeric are skipped.
        const QString chiffres = nom.mid(6, 2);
        if (!estNumerique(chiffres))
            continue;
        const QString texte = ReadFileText(dossier.filePath(nom), 400);
        const QString langue = GetLanguageText(QStringLiteral("LANG"), QStringLiteral("1"), QString(), texte, UpperCopy(texte));
        // A file with no LANG text is skipped before either list is appended, so cboLangues rows
        // and lstNumLangues stay index-aligned.
        if (langue.isEmpty())
            continue;
        cboLangues->addItem(langue);
        lstNumLangues.append(chiffres);
        // "03" converts to 3 and is compared with the current language; when nothing matches, the
        // first entry is selected.
        if (chiffres.trimmed().toInt() == m_desk.files.langue.langueCourante)
            retenue = cboLangues->count() - 1;
    }
    if (cboLangues->count() > 0)
        cboLangues->setCurrentIndex(retenue >= 0 ? retenue : 0);
}

// ---------------------------------------------------------------------------
// The server check and the agent list

void frmConnexion::tmrVerifServeur_Timer()
{
    if (m_occupe)
        return;
    // The flag is restored to false on every exit. It stops an Enter key or a focus-out, handled
    // while the check pumps events, from starting a second check.
    const QScopedValueRollback occupe(m_occupe, true);
    verifServeur();
}

void frmConnexion::verifServeur()
{
    const WaitCursor sablier;
    const QString s = txtServeur->text().trimmed();
    // The check runs only for a non-empty server that differs from the last address that
    // succeeded, unless boolForceVerif is set. The flag is cleared before connecting, so after a
    // failure the same address needs a new force.
    if (!s.isEmpty() && (boolForceVerif || s != m_desk.session.adresseServeur)) {
        boolForceVerif = false;
        lblInfos->setText(m_desk.files.getTexte(QStringLiteral("lblConnexion"), QStringLiteral("TAV_8")));
        // Lets the "connecting" text paint before ConnectTAV blocks in its wait.
        MessageLoop::DoEvents();
        // A connection with the placeholder extension, only to read the list.
        if (m_desk.host.ConnectTAV(s, QStringLiteral("0000"))) {
            lblInfos->clear();
            // Recorded only on success, so a failed address is checked again the next time it is
            // used.
            m_desk.session.adresseServeur = s;
            listeAgents();
            picAgents->show();
        } else {
            lblInfos->setText(m_desk.files.getTexte(QStringLiteral("lblConnexionErr"), QStringLiteral("TAV_8")));
        }
    }
    m_desk.files.logErreur(QStringLiteral("frmConnexion.tmrVerifServeur_Timer"));
}

void frmConnexion::listeAgents()
{
    ::RadarUZA& acd = m_desk.host.RadarUZA();
    AdminWindow& admin = m_desk.records.frmAdmin();
    // The saved extension is used to preselect the matching agent row below.
    const QString p = m_desk.files.litIni(QStringLiteral("Poste"), QString(), QStringLiteral("AGENT"));
    int choix = 0; // position in the list, from 0

    lstAgents->clear();
    lstPass.clear();
    lstLanguesAgents.clear();
    // lstPass and lstLanguesAgents are indexed by row position, so each row added to lstAgents
    // must append one entry to each list, as the administrator row does here.
    admin.clearUsers();
    lblNbAgents->clear();

    // The administrator entry, always first.
    auto* entreeAdmin = new QTreeWidgetItem(lstAgents, {kAdmin, QString()});
    entreeAdmin->setData(0, Qt::UserRole, QStringLiteral("KEY_ADMIN"));
    entreeAdmin->setIcon(0, QIcon(tavPicture(QStringLiteral("admin"), QSize(16, 16))));
    lstPass.append(QString());
    lstLanguesAgents.append(QStringLiteral("0"));
    admin.addUser({QStringLiteral("KEY_ADMIN"), QStringLiteral("0"), QStringLiteral("agentAdmin"), {kAdmin}});

    // The server's list, then the check's agent link is closed again.
    QList<SAgentName> liste;
    acd.GetAgentNameList(liste);
    // The connection is closed as soon as the list has arrived; the check keeps no agent link
    // open.
    acd.Disconnect();

    m_desk.tables.tabAgents.reset();
    const QIcon iconeAgent(tavPicture(QStringLiteral("agent"), QSize(16, 16)));
    // With fewer than 32 entries, only the administrator row remains, nothing is selected,
    // lblNbAgents stays empty and tabAgents stays reset; the caller still shows picAgents.
    if (liste.size() < 32) {
        // No list came: the listing stops here, before any selection.
        m_desk.files.Err.set(9, QStringLiteral("Subscript out of range"));
        m_desk.files.logErreur(QStringLiteral("frmConnexion.listeAgents"));
        return;
    }
    for (const SAgentName& a : std::as_const(liste)) {
        const QString nom = AcdText::fieldText(a.AgentName);
        // Rows with blank names are skipped before anything is appended, which keeps the
        // positional lists aligned.
        if (nom.trimmed().isEmpty())
            continue;
        const QString poste = AcdText::fieldText(a.AgentExt);
        const QString cle = QStringLiteral("KEY_") + QString::number(a.AgentId);
        auto* entree = new QTreeWidgetItem(lstAgents, {nom, poste});
        entree->setData(0, Qt::UserRole, cle);
        entree->setIcon(0, iconeAgent);
        lstPass.append(QString());
        lstLanguesAgents.append(QStringLiteral("0"));
        if (!p.isEmpty() && p == poste)
            choix = lstAgents->topLevelItemCount() - 1;
        admin.addUser({cle, QString::number(a.AgentId), QStringLiteral("agent"), {nom, poste}});
        m_desk.tables.tabAgents.append(a.AgentId, nom);
    }

    // The administrator's record first: the site's record pop-up comes from it.
    lstAgents->setCurrentItem(entreeAdmin);
    selection(entreeAdmin);
    const int nombre = lstAgents->topLevelItemCount();
    // The count includes the administrator row: an administrator plus 3 agents shows 4. If no
    // extension matched, choix is still 0 and the administrator row is selected a second time.
    if (nombre > 1) {
        lblNbAgents->setText(m_desk.files.getTexte(QStringLiteral("lblAgents"), QStringLiteral("TAV_8")) + QLatin1Char(' ')
                             + QString::number(nombre));
        QTreeWidgetItem* e = lstAgents->topLevelItem(choix);
        lstAgents->setCurrentItem(e);
        selection(e);
    }
    m_desk.files.logErreur(QStringLiteral("frmConnexion.listeAgents"));
}

// ---------------------------------------------------------------------------
// Selection of an entry and the password

QString frmConnexion::identifiant(const QTreeWidgetItem* e)
{
    // Drops the four-character "KEY_" prefix: "KEY_17" gives "17" and "KEY_ADMIN" gives "ADMIN".
    return cleLigne(e).mid(4);
}

void frmConnexion::lstAgents_ItemClick(QTreeWidgetItem* e)
{
    // Clicks are ignored while another busy operation runs, because selection waits on the server.
    if (m_occupe || !e)
        return;
    const QScopedValueRollback occupe(m_occupe, true);
    if (lstAgents->currentItem() != e)
        lstAgents->setCurrentItem(e);
    selection(e);
}

void frmConnexion::selection(QTreeWidgetItem* e)
{
    if (!e)
        return;
    ::RadarUZA& acd = m_desk.host.RadarUZA();
    const QString id = identifiant(e);
    lblAgentSelect->setText(e->text(0));
    lblPosteSelect = e->text(kColonnePoste);
    {
        // The list is disabled during the parameter request so it takes no clicks meanwhile; the
        // wait cursor ends with this block.
        lstAgents->setEnabled(false);
        const WaitCursor sablier;
        if (id != kAdmin) {
            m_desk.session.numAgent = id.toInt();
            m_desk.session.AppelCourant.tpsAttente = -1;
            m_desk.session.nomAgent = e->text(0);
            m_desk.session.numPoste = txtPoste->text();
            // The agent's parameters are requested for the extension currently typed, not for the
            // row's own extension.
            acd.GetAgentParam(m_desk.session.adresseServeur, m_desk.session.numAgent, txtPoste->text(), m_desk.session.paramAgent);
            txtPass->setMaxLength(4);
        } else {
            // The administrator is queried with agent -1 and no extension, and the session's
            // remontee mode and application are taken from that answer.
            acd.GetAgentParam(m_desk.session.adresseServeur, -1, QString(), m_desk.session.paramAgent);
            m_desk.session.numAgent = -1;
            m_desk.session.modeRemontee = m_desk.session.paramAgent.remonteeClientType;
            m_desk.session.appliRemontee = m_desk.session.paramAgent.remonteeClientApp;
            txtPass->setMaxLength(8);
        }
        lstAgents->setEnabled(true);
    }

    // On a request error the log-on button is hidden and the method returns before the row's
    // password and language are recorded; the password fields stay as they were.
    if (acd.getLastError() != ErrACD::NO_ERROR) {
        imgConnexion->hide();
        m_desk.files.logErreur(QStringLiteral("frmConnexion.lstAgents_ItemClick"));
        return;
    }
    const int position = lstAgents->indexOfTopLevelItem(e);
    // Stores the server's password and language for this row; txtPass_Change compares against this
    // copy.
    if (position >= 0 && position < lstPass.size()) {
        lstPass[position] = m_desk.session.paramAgent.password;
        lstLanguesAgents[position] = QString::number(m_desk.session.paramAgent.numLangue);
    }

    // With a password, the log-on button stays hidden and no agent is recorded as chosen until
    // txtPass_Change sees a match.
    if (!m_desk.session.paramAgent.password.isEmpty()) {
        imgConnexion->hide();
        chkAutoConnect->hide();
        lblPass->show();
        txtPass->clear();
        txtPass->show();
        lblNbAgents->hide();
        lblNumAgentSelect.clear();
    } else {
        imgConnexion->show();
        chkAutoConnect->show();
        chkAutoConnect->setChecked(false);
        lblPass->hide();
        txtPass->hide();
        lblNbAgents->show();
        lblNumAgentSelect = id;
    }

    // The entry's language.
    const QString langue = QStringLiteral("%1").arg(m_desk.session.paramAgent.numLangue, 2, 10, QLatin1Char('0'));
    int ligne = -1;
    for (int i = 0; i < lstNumLangues.size(); ++i)
        if (lstNumLangues.at(i).toUpper() == langue.toUpper()) {
            ligne = i;
            break;
        }
    if (cboLangues->count() > 0)
        cboLangues->setCurrentIndex(ligne >= 0 ? ligne : 0);
    m_desk.files.logErreur(QStringLiteral("frmConnexion.lstAgents_ItemClick"));
}

void frmConnexion::txtPass_Change()
{
    QTreeWidgetItem* e = lstAgents->currentItem();
    if (!e)
        return;
    const int position = lstAgents->indexOfTopLevelItem(e);
    const QString attendu = position >= 0 && position < lstPass.size() ? lstPass.at(position) : QString();
    // The typed text is trimmed and uppercased, then compared with the stored password exactly;
    // for example, stored "AB12" matches a typed " ab12".
    if (txtPass->text().trimmed().toUpper() == attendu) {
        imgConnexion->show();
        lblNumAgentSelect = identifiant(e);
        // On a match the session keeps the uppercased password, and on a mismatch it is cleared,
        // so a later mistyped character revokes the log-on.
        m_desk.session.paramAgent.password = attendu.toUpper();
    } else {
        imgConnexion->hide();
        lblNumAgentSelect.clear();
        m_desk.session.paramAgent.password.clear();
    }
}

LogonChoices frmConnexion::choices() const
{
    // A snapshot of the window's state for the log-on sequence; langue keeps its default when no
    // language is selected.
    LogonChoices c;
    c.poste = txtPoste->text();
    c.serveur = txtServeur->text();
    c.numAgentSelect = lblNumAgentSelect;
    c.posteSelect = lblPosteSelect;
    c.entreeChoisie = lstAgents->currentItem() != nullptr;
    c.connexionVisible = imgConnexion->isVisibleTo(this);
    const int ligne = cboLangues->currentIndex();
    if (ligne >= 0 && ligne < lstNumLangues.size())
        c.langue = lstNumLangues.at(ligne).trimmed().toInt();
    // Counts as seen only when the window itself is visible too, which is never the case in
    // connexionDirecte.
    c.autoConnexionVue = chkAutoConnect->isVisibleTo(this) && isVisible();
    c.autoConnexion = chkAutoConnect->isChecked();
    for (int i = 0; i < lstAgents->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* e = lstAgents->topLevelItem(i);
        // Includes the administrator row, whose id "ADMIN" converts to 0.
        c.agents.append({e->text(0), e->text(kColonnePoste), identifiant(e).toInt()});
    }
    return c;
}

void frmConnexion::reselect()
{
    // Reruns the selection for the current row and does nothing when no row is current.
    selection(lstAgents->currentItem());
}

void frmConnexion::showInfo(const QString& text)
{
    lblInfos->setText(text);
}

void frmConnexion::clearPassword()
{
    // Signals are blocked so that clearing the field does not run txtPass_Change, which would hide
    // the button and clear the session password.
    const QSignalBlocker bloque(txtPass);
    txtPass->clear();
}

void frmConnexion::setPoste(const QString& text)
{
    txtPoste->setText(text);
}

void frmConnexion::focusPoste()
{
    txtPoste->setFocus();
}

void frmConnexion::showWhenHidden()
{
    if (isHidden())
        show();
}

void frmConnexion::setLogonEnabled(bool enabled)
{
    imgConnexion->setEnabled(enabled);
    lblConnect->setEnabled(enabled);
}

void frmConnexion::closeWindow()
{
    close();
}

void frmConnexion::txtServeur_Change()
{
    // Any edit to the server hides the old server's agents and the log-on button, so entries from
    // a previous server cannot be used.
    picAgents->hide();
    imgConnexion->hide();
    lblNbAgents->clear();
}

// ---------------------------------------------------------------------------
// The log-on sequence

void frmConnexion::imgConnexion_Click()
{
    if (m_occupe)
        return;
    const QScopedValueRollback occupe(m_occupe, true);
    // Runs with m_occupe set, so server checks, list clicks and repeated clicks are ignored until
    // the sequence returns.
    LogonSequence(m_desk, *this).run();
}

// ---------------------------------------------------------------------------
// Window handling

void frmConnexion::paintEvent(QPaintEvent*)
{
    // The background picture is rebuilt only when the window size changes.
    if (m_fond.size() != size())
        m_fond = tavPicture(QStringLiteral("connexion"), size());
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_fond);
}

void frmConnexion::mousePressEvent(QMouseEvent* event)
{
    // The background; the title comes through the event filter.
    if (event->button() == Qt::LeftButton && surLeFond(this, event))
        deplaceFenetre(this);
    QWidget::mousePressEvent(event);
}

void frmConnexion::changeEvent(QEvent* event)
{
    // When the window becomes active while a password is expected, the focus goes to the password
    // field.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && txtPass->isVisibleTo(this)
        && lstAgents->currentItem())
        txtPass->setFocus();
    QWidget::changeEvent(event);
}

bool frmConnexion::eventFilter(QObject* watched, QEvent* event)
{
    const auto type = event->type();
    if (type == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == lblTitre) {
            // A left press on the title drags the window, which is otherwise frameless.
            deplaceFenetre(this);
            return true;
        }
    }
    if (type == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == imgUnload) {
            // Closes the window and ends the program.
            close();
            // The window is closed first, then the process is ended with code 0.
            m_desk.endProcess(0);
            return true;
        }
        // The caption label sits over the button image, so it starts a log-on only when the button
        // is visible.
        if (watched == imgConnexion || (watched == lblConnect && imgConnexion->isVisibleTo(this))) {
            imgConnexion_Click();
            return true;
        }
    }
    if (type == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool entree = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (watched == txtPass) {
            if (entree) {
                imgConnexion_Click();
                return true;
            }
            // An agent's password takes digits only; the administrator's any key.
            QTreeWidgetItem* e = lstAgents->currentItem();
            // The administrator row is at index 0, so any row after it is an agent.
            const bool agent = e && lstAgents->indexOfTopLevelItem(e) > 0;
            // Only keys that type a character are filtered: editing and
            // navigation keys keep their work.
            if (agent && !key->text().isEmpty() && key->text().at(0).isPrint()
                && !filtreTouche(key->text().at(0).unicode(), QString()))
                return true;
        } else if (watched == txtServeur) {
            if (entree) {
                if (imgConnexion->isVisibleTo(this)) {
                    imgConnexion_Click();
                } else {
                    // Enter in the server field logs on when that is possible, and otherwise
                    // forces a check even if the address is unchanged.
                    boolForceVerif = true;
                    tmrVerifServeur_Timer();
                }
                return true;
            }
            // Any other key marks the server as edited, so the next focus-out runs a forced check.
            boolServeurModifie = true;
        }
    }
    if (type == QEvent::FocusOut && watched == txtServeur) {
        // Leaving the field checks the server only if it was edited since the last check, and it
        // clears the mark so the check runs once.
        if (!txtServeur->text().isEmpty() && boolServeurModifie) {
            boolServeurModifie = false;
            boolForceVerif = true;
            tmrVerifServeur_Timer();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmConnexion::tmrMouseOver_Timer()
{
    const bool dessus = isVisible() && sourisSurObjet(imgUnload, this);
    // The picture changes only when the hover state flips; a hidden window counts as not hovered.
    if (dessus == m_survolUnload)
        return;
    m_survolUnload = dessus;
    if (dessus)
        imgUnload->setPixmap(picUnloadOver->pixmap());
    else
        imgUnload->clear();
}

// ---------------------------------------------------------------------------

QPointer<frmConnexion> afficheConnexion(Desk& desk)
{
    // The guarded pointer becomes null once the window closes and deletes itself.
    QPointer<frmConnexion> f = new frmConnexion(desk);
    f->setAttribute(Qt::WA_DeleteOnClose);
    // Shown before Form_Load, so the shaping and the server check's messages act on a visible
    // window.
    f->show();
    f->Form_Load();
    return f;
}

QPointer<frmConnexion> connexionDirecte(Desk& desk)
{
    QPointer<frmConnexion> f = new frmConnexion(desk);
    f->setAttribute(Qt::WA_DeleteOnClose);
    // The window is never shown here. Form_Load can pump events during its server check, and the
    // window may close and be deleted meanwhile, hence the pointer test before logging on.
    f->Form_Load();
    if (f)
        f->imgConnexion_Click();
    return f;
}
