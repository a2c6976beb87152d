/*
 * Builds and drives the administrator window. The controls come from a table in twips, lstUsers is
 * added by hand, and m_admin holds the rules and their state. Each action follows one path:
 * lisBoites copies the widgets into m_admin.boxes, a rule of m_admin runs, then montreBoites
 * copies the boxes back. The rules therefore never touch a widget. clearUsers and addUser keep
 * lstUsers and m_admin.users at the same indexes, which the row handlers rely on. The frameless
 * window draws its own outline, moves itself on a press, and hides through lblFermer_Click on
 * Escape or close.
 */
#include "frmadmin.h"
#include "agentdesk/session/desk.h"
#include "agentdesk/common/commonwindows.h"

#include "frmparametres.h"

#include "agentdesk/common/frmacd.h"
#include "agentdesk/session/frmsplash.h"
#include "agentdesk/common/mdldecoupeform.h"
#include "agentdesk/session/mdlmain.h"
#include "agentdesk/session/sessionvalues.h"

#include "platform/formtable.h"
#include "platform/twips.h"
#include "platform/waitcursor.h"
#include "platform/windowsystem.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QWindow>

namespace {

// cmdEchap sits this many twips past the right edge, so it is never seen. Both TradMe and
// resizeEvent put it back there.
constexpr int kEchapDecalage = 2000; // cmdEchap beyond the right edge
// This is the side of imgAdmin in twips, placed kImage + 15 from the right edge.
constexpr int kImage = 480;
constexpr quint32 kAlerte = 255; // red: an hour refused
// This is txtPass's first length limit; montreBoites later sets the limit from the boxes.
constexpr int kPasseAgent = 4;

// The detail frame; the cover lies exactly over it.
constexpr int kCadreX = 4080, kCadreY = 870, kCadreL = 5280, kCadreH = 4500;
// The list of agents.
constexpr int kListeX = 240, kListeY = 870, kListeL = 3600, kListeH = 4500;

// Each entry gives a name, a kind and a rectangle in twips, and optionally a text key and section.
// When it gives a control name after those, that is the control it lies in, and the rectangle is
// taken within it (the entries under picAdmin). Form_Load looks up each control by this name, so
// both places must agree.
const ControlSpec kControls[] = {
    {"lblTitre", ControlKind::Label, 240, 120, 7800, 330},
    {"imgAdmin", ControlKind::PictureBox, frmAdmin::kLargeur - kImage - 15, 60, kImage, kImage},
    {"lblUsers", ControlKind::Label, 240, 600, 3600, 255, tavText("lblListeUsers", "TAV_8")},
    {"lblInfoUser", ControlKind::Label, kCadreX, 600, kCadreL, 255, tavText("lblInfoUser", "TAV_8")},
    {"shpCadre", ControlKind::Label, kCadreX, kCadreY, kCadreL, kCadreH},
    {"lblLibUser", ControlKind::Label, 4200, 975, 1560, 255},
    {"lblIDAgent", ControlKind::Label, 5820, 975, 600, 255},
    {"lblLibelleUser", ControlKind::Label, 6480, 975, 2760, 255},
    {"lblPOSTE", ControlKind::Label, 8700, 975, 540, 255},
    {"lblModifGrp", ControlKind::Label, 4200, 1380, 4080, 255},
    {"chkModifGrp", ControlKind::CheckBox, 8400, 1365, 300, 285},
    {"lblChangePass", ControlKind::Label, 4200, 1710, 4080, 255},
    {"chkModifPass", ControlKind::CheckBox, 8400, 1695, 300, 285},
    {"lblInterception", ControlKind::Label, 4200, 2040, 4080, 255},
    {"chkInterception", ControlKind::CheckBox, 8400, 2025, 300, 285},
    {"lblPass", ControlKind::Label, 4200, 2400, 3180, 255},
    {"txtPass", ControlKind::TextBox, 7500, 2355, 1500, 315},
    {"lblJournal", ControlKind::Label, 4200, 2760, 3180, 255},
    {"chkDelJournal", ControlKind::CheckBox, 7500, 2745, 1740, 285, tavText("1129", "TAV")},
    {"picAdmin", ControlKind::PictureBox, 4140, 3150, 5160, 1680},
    {"lblBaseDonnees", ControlKind::Label, 60, 45, 2040, 255, {}, nullptr, "picAdmin"},
    {"optMode0", ControlKind::OptionButton, 2160, 30, 2940, 285, tavText("212", "TAVCFG"), nullptr, "picAdmin"},
    {"optMode1", ControlKind::OptionButton, 2160, 330, 2940, 285, tavText("213", "TAVCFG"), nullptr, "picAdmin"},
    {"optMode2", ControlKind::OptionButton, 2160, 630, 2940, 285, tavText("214", "TAVCFG"), nullptr, "picAdmin"},
    {"lblAppAssociee", ControlKind::Label, 60, 1005, 2040, 255, tavText("314", "TAVCFG"), nullptr, "picAdmin"},
    {"txtApp", ControlKind::TextBox, 2160, 960, 2940, 315, {}, nullptr, "picAdmin"},
    {"lblHeureReset", ControlKind::Label, 60, 1335, 2040, 255, {}, nullptr, "picAdmin"},
    {"txtHeureReset", ControlKind::TextBox, 2160, 1290, 900, 315, {}, nullptr, "picAdmin"},
    {"picCache", ControlKind::PictureBox, kCadreX, kCadreY, kCadreL, kCadreH},
    {"picInfos", ControlKind::PictureBox, 240, 5490, 5700, 660},
    {"lblInfos", ControlKind::Label, 0, 0, 5700, 660, tavText("lblInfosAdmin", "TAV_8"), nullptr, "picInfos"},
    {"imgValider", ControlKind::PictureBox, 6120, 5550, 360, 360},
    {"lblSave", ControlKind::Label, 6540, 5610, 1400, 255, tavText("lblSaveUser", "TAV_8")},
    {"lblFermer", ControlKind::Label, 8040, 5610, 1320, 255, tavText("lblFermer", "TAV_8")},
    {"cmdEchap", ControlKind::CommandButton, frmAdmin::kLargeur + kEchapDecalage, 0, 300, 300},
};

// lstUsers' columns, in twips.
constexpr int kColonnes[] = {660, 1800, 1080};

// The lookup is by object name and type, so each name and type asked for must match an entry of
// kControls.
template <typename T>
T* control(QWidget* form, const char* name)
{
    return form->findChild<T*>(QLatin1String(name));
}

// This is appended to most captions in TradMe.
const QString kDeuxPoints = QStringLiteral(" :");

bool clicGauche(QEvent* event)
{
    // Only the release of the left button counts, so a press followed by its release acts once.
    return event->type() == QEvent::MouseButtonRelease
           && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
}

// A message box is not one of the program's forms.
bool estBoiteMessage(const QWindow* window)
{
    // A window that no top-level widget owns is not treated as a message box.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->windowHandle() == window)
            return qobject_cast<QMessageBox*>(w) != nullptr;
    }
    return false;
}

} // namespace

// With no accessor given, a lambda reaches the desk host's RadarUZA each time it is called. It
// captures desk by reference, as m_desk does.
frmAdmin::frmAdmin(Desk& desk, std::function<RadarUZA&()> control)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
    , m_desk(desk)
    , m_admin(desk, control ? std::move(control) : [&desk]() -> RadarUZA& { return desk.host.RadarUZA(); })
{
    // The focus connection is made after Form_Load, so fenetreActive only runs once every widget
    // exists.
    Form_Load();
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* w) { fenetreActive(w); });
}

frmAdmin::~frmAdmin() = default;

void frmAdmin::Form_Load()
{
    setObjectName(QStringLiteral("frmAdmin"));
    FormTable::place(this, 0, 0, kLargeur, kHauteur);
    // Table texts are read from the program's text files at build time; TradMe sets them again
    // later.
    FormTable::build(this, kControls, [this](const TextRef& t) {
        return m_desk.files.getTexte(QString::fromLatin1(t.key), QString::fromLatin1(t.section));
    });
    // Each pointer below is found by its kControls name.
    lblTitre = control<QLabel>(this, "lblTitre");
    imgAdmin = control<QLabel>(this, "imgAdmin");
    lblUsers = control<QLabel>(this, "lblUsers");
    lblInfoUser = control<QLabel>(this, "lblInfoUser");
    shpCadre = control<QLabel>(this, "shpCadre");
    lblLibUser = control<QLabel>(this, "lblLibUser");
    lblIDAgent = control<QLabel>(this, "lblIDAgent");
    lblLibelleUser = control<QLabel>(this, "lblLibelleUser");
    lblPOSTE = control<QLabel>(this, "lblPOSTE");
    lblModifGrp = control<QLabel>(this, "lblModifGrp");
    chkModifGrp = control<QCheckBox>(this, "chkModifGrp");
    lblChangePass = control<QLabel>(this, "lblChangePass");
    chkModifPass = control<QCheckBox>(this, "chkModifPass");
    lblInterception = control<QLabel>(this, "lblInterception");
    chkInterception = control<QCheckBox>(this, "chkInterception");
    lblPass = control<QLabel>(this, "lblPass");
    txtPass = control<QLineEdit>(this, "txtPass");
    lblJournal = control<QLabel>(this, "lblJournal");
    chkDelJournal = control<QCheckBox>(this, "chkDelJournal");
    picAdmin = control<QLabel>(this, "picAdmin");
    lblBaseDonnees = control<QLabel>(this, "lblBaseDonnees");
    optMode[0] = control<QRadioButton>(this, "optMode0");
    optMode[1] = control<QRadioButton>(this, "optMode1");
    optMode[2] = control<QRadioButton>(this, "optMode2");
    lblAppAssociee = control<QLabel>(this, "lblAppAssociee");
    txtApp = control<QLineEdit>(this, "txtApp");
    lblHeureReset = control<QLabel>(this, "lblHeureReset");
    txtHeureReset = control<QLineEdit>(this, "txtHeureReset");
    picCache = control<QLabel>(this, "picCache");
    picInfos = control<QLabel>(this, "picInfos");
    lblInfos = control<QLabel>(this, "lblInfos");
    imgValider = control<QLabel>(this, "imgValider");
    lblSave = control<QLabel>(this, "lblSave");
    lblFermer = control<QLabel>(this, "lblFermer");
    cmdEchap = control<QPushButton>(this, "cmdEchap");

    // lstUsers: a list view of three columns with small pictures.
    lstUsers = new QTreeWidget(this);
    lstUsers->setObjectName(QStringLiteral("lstUsers"));
    FormTable::place(lstUsers, kListeX, kListeY, kListeL, kListeH);
    lstUsers->setHeaderLabels({QStringLiteral("ID"), QStringLiteral("Nom"), QStringLiteral("Poste")});
    lstUsers->setRootIsDecorated(false);
    lstUsers->setIconSize(QSize(16, 16));
    // Each of the three column widths is converted from twips to pixels.
    for (int i = 0; i < 3; ++i)
        lstUsers->setColumnWidth(i, Twips::toPixels(kColonnes[i]));
    // lstUsers is created after the table's widgets, so it is explicitly stacked under picCache.
    lstUsers->stackUnder(picCache);
    // A click reads its row; so does a move of the selection by the keys
    // (a press of the mouse waits for its click).
    connect(lstUsers, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { lstUsers_ItemClick(item); });
    connect(lstUsers, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item && QGuiApplication::mouseButtons() == Qt::NoButton)
            lstUsers_ItemClick(item);
    });

    // 2. Colours, the cover over the frame, no row chosen.
    QPalette pal = palette();
    // The window and the three picture boxes share one background. Each of them fills its own
    // background.
    pal.setColor(QPalette::Window, toQColor(ParseHtmlColour(QStringLiteral("#cecfd0"))));
    setPalette(pal);
    setAutoFillBackground(true);
    for (QWidget* w : std::initializer_list<QWidget*>{picCache, picInfos, picAdmin}) {
        w->setPalette(pal);
        w->setAutoFillBackground(true);
    }
    shpCadre->setFrameStyle(QFrame::Box | QFrame::Plain);
    // The cover starts above the detail frame, hiding its boxes until montreBoites sets
    // picCacheShown.
    picCache->raise();
    // lblPOSTE stays hidden, although montreBoites still updates its text.
    lblPOSTE->hide();
    lblInfos->setWordWrap(true);
    lblInfos->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont gras = lblTitre->font();
    gras.setBold(true);
    lblTitre->setFont(gras);
    lblInfoUser->setFont(gras);
    lblUsers->setFont(gras);

    // The password is masked. montreBoites replaces this limit with the larger of txtPassMax and
    // the text's length.
    txtPass->setEchoMode(QLineEdit::Password);
    txtPass->setMaxLength(kPasseAgent);
    txtApp->setMaxLength(64);
    txtHeureReset->setMaxLength(5);
    // txtPass is filtered for each key and for focus in; txtHeureReset for focus in and out.
    for (QWidget* w : std::initializer_list<QWidget*>{txtPass, txtHeureReset})
        w->installEventFilter(this);

    const int cote = Twips::toPixels(360);
    // Both pictures are made once at 360 twips, the size of imgValider, so survol only swaps
    // pixmaps.
    m_imgValiderOver[0] = recordButtonPicture(true, true, cote);
    m_imgValiderOver[1] = recordButtonPicture(true, false, cote);
    imgValider->setPixmap(m_imgValiderOver[1]);
    imgAdmin->setPixmap(tavPicture(QStringLiteral("admin"), imgAdmin->size()));
    // The two save controls react to the pointer entering and leaving, and lblFermer to its click.
    // imgAdmin and lblTitre take presses that move the window.
    for (QWidget* w : std::initializer_list<QWidget*>{imgValider, lblSave, lblFermer, imgAdmin, lblTitre}) {
        w->installEventFilter(this);
        w->setAttribute(Qt::WA_Hover);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{imgValider, lblSave, lblFermer})
        w->setCursor(Qt::PointingHandCursor);

    for (int i = 0; i < 3; ++i)
        connect(optMode[i], &QRadioButton::clicked, this, [this, i] { optMode_Click(i); });
    // cmdEchap never takes focus. A click on it closes the window the same way lblFermer does.
    cmdEchap->setFocusPolicy(Qt::NoFocus);
    connect(cmdEchap, &QPushButton::clicked, this, [this] { lblFermer_Click(); });

    // The widgets first show whatever state m_admin starts with.
    montreBoites();
}

void frmAdmin::TradMe()
{
    // The title joins the session's application title, " - " and the admin title. It is set both
    // on the label and on the window.
    const QString titre = m_desk.session.titreApp + QStringLiteral(" - ") + m_desk.files.getTexte(QStringLiteral("titreAdmin"), QStringLiteral("TAV_8"));
    lblTitre->setText(titre);
    setWindowTitle(titre);
    lblModifGrp->setText(m_desk.files.getTexte(QStringLiteral("lblModifGrp"), QStringLiteral("TAV_8")) + kDeuxPoints);
    lblChangePass->setText(m_desk.files.getTexte(QStringLiteral("lblChangePass"), QStringLiteral("TAV_8")) + kDeuxPoints);
    lblInterception->setText(m_desk.files.getTexte(QStringLiteral("lblInterception"), QStringLiteral("TAV_8")) + kDeuxPoints);
    lblPass->setText(m_desk.files.getTexte(QStringLiteral("lblPass"), QStringLiteral("TAV_8")) + kDeuxPoints);
    lblBaseDonnees->setText(m_desk.files.getTexte(QStringLiteral("205"), QStringLiteral("TAVCFG")) + kDeuxPoints);
    // lblAppAssociee, chkDelJournal, the option buttons and the three labels from lblInfos down
    // take their text without the " :" suffix.
    lblAppAssociee->setText(m_desk.files.getTexte(QStringLiteral("314"), QStringLiteral("TAVCFG")));
    lblHeureReset->setText(m_desk.files.getTexte(QStringLiteral("lblHeureReset"), QStringLiteral("TAV_8")) + kDeuxPoints);
    chkDelJournal->setText(m_desk.files.getTexte(QStringLiteral("1129"), QStringLiteral("TAV")));
    lblJournal->setText(m_desk.files.getTexte(QStringLiteral("titreJournal"), QStringLiteral("TAV_8")) + kDeuxPoints);
    const QString modes[] = {m_desk.files.getTexte(QStringLiteral("212"), QStringLiteral("TAVCFG")),
                             m_desk.files.getTexte(QStringLiteral("213"), QStringLiteral("TAVCFG")),
                             m_desk.files.getTexte(QStringLiteral("214"), QStringLiteral("TAVCFG"))};
    for (int i = 0; i < 3; ++i)
        optMode[i]->setText(modes[i]);
    lblInfos->setText(m_desk.files.getTexte(QStringLiteral("lblInfosAdmin"), QStringLiteral("TAV_8")));
    lblSave->setText(m_desk.files.getTexte(QStringLiteral("lblSaveUser"), QStringLiteral("TAV_8")));
    lblFermer->setText(m_desk.files.getTexte(QStringLiteral("lblFermer"), QStringLiteral("TAV_8")));
    lblUsers->setText(m_desk.files.getTexte(QStringLiteral("lblListeUsers"), QStringLiteral("TAV_8")));
    lblInfoUser->setText(m_desk.files.getTexte(QStringLiteral("lblInfoUser"), QStringLiteral("TAV_8")));
    lblLibUser->setText(m_desk.files.getTexte(QStringLiteral("lblLibelle"), QStringLiteral("TAV_8")) + kDeuxPoints);
    // The button is put back past the right edge at the current width.
    cmdEchap->move(width() + Twips::toPixels(kEchapDecalage), 0);
}

// ---------------------------------------------------------------------------
// The agent list, filled by the log-on

void frmAdmin::clearUsers()
{
    // Signals are blocked so clearing does not reach the selection handler. The list and
    // m_admin.users are emptied together, and the selection goes back to -1.
    const QSignalBlocker bloque(lstUsers);
    lstUsers->clear();
    m_admin.users.clear();
    m_admin.selected = -1;
}

void frmAdmin::addUser(const ListRow& row)
{
    const QSignalBlocker bloque(lstUsers);
    // The columns are row.text followed by row.columns. The key is kept in the first column's user
    // data.
    auto* item = new QTreeWidgetItem(lstUsers, QStringList{row.text} + row.columns);
    item->setData(0, Qt::UserRole, row.key);
    item->setIcon(0, QIcon(tavPicture(row.smallIcon, QSize(16, 16))));
    // Appending here as well as to the list keeps item index and user index equal.
    m_admin.users.append(row);
}

// ---------------------------------------------------------------------------
// Boxes

void frmAdmin::lisBoites()
{
    AdminBoxes& b = m_admin.boxes;
    // Only what the administrator can edit is read back: the four check boxes and the three text
    // boxes. Labels, visibility and enabling only go from boxes to widgets.
    b.chkModifGrp = chkModifGrp->isChecked();
    b.chkModifPass = chkModifPass->isChecked();
    b.chkInterception = chkInterception->isChecked();
    b.chkDelJournal = chkDelJournal->isChecked();
    b.txtPass = txtPass->text();
    b.txtApp = txtApp->text();
    b.txtHeureReset = txtHeureReset->text();
}

void frmAdmin::montreBoites()
{
    const AdminBoxes& b = m_admin.boxes;
    majLabel(lblIDAgent, b.lblIDAgent);
    majLabel(lblLibelleUser, b.lblLibelleUser);
    majLabel(lblPOSTE, b.lblPOSTE);
    chkModifGrp->setChecked(b.chkModifGrp);
    chkModifPass->setChecked(b.chkModifPass);
    chkInterception->setChecked(b.chkInterception);
    for (QWidget* w : std::initializer_list<QWidget*>{chkModifGrp, chkModifPass, chkInterception})
        w->setEnabled(b.rightsEnabled);
    chkInterception->setVisible(b.interceptionShown);
    lblInterception->setVisible(b.interceptionShown);
    lblHeureReset->setVisible(b.heureShown);
    txtHeureReset->setVisible(b.heureShown);
    chkDelJournal->setChecked(b.chkDelJournal);

    // The limit is never below the text shown, so setText does not cut a longer stored value. For
    // example, txtPassMax 4 and a 6-character text give a limit of 6.
    txtPass->setMaxLength(qMax(b.txtPassMax, int(b.txtPass.size())));
    txtPass->setText(b.txtPass);

    // An index outside 0 to 2 leaves the option buttons as they were.
    if (b.optMode >= 0 && b.optMode < 3)
        optMode[b.optMode]->setChecked(true);
    txtApp->setEnabled(b.txtAppEnabled);
    txtApp->setText(b.txtApp);
    txtHeureReset->setText(b.txtHeureReset);
    QPalette heure = txtHeureReset->palette();
    // Under alert the hour turns kAlerte; otherwise it takes the window's text colour.
    heure.setColor(QPalette::Text, b.heureAlerte ? toQColor(kAlerte) : palette().color(QPalette::WindowText));
    txtHeureReset->setPalette(heure);

    picAdmin->setVisible(b.picAdminShown);
    picCache->setVisible(b.picCacheShown);
    // Raising it again whenever it is shown keeps the cover above the frame's boxes.
    if (b.picCacheShown)
        picCache->raise();
    lblSave->setEnabled(b.lblSaveEnabled);
    // With saving disabled, the save picture returns to its resting state even if the pointer is
    // still over it.
    if (!b.lblSaveEnabled)
        survol(false);
}

void frmAdmin::agit(const std::function<void()>& action)
{
    // The boxes are read first so the action sees the latest edits.
    lisBoites();
    {
        // The wait cursor ends with this block, so the boxes are shown again after it is gone.
        const WaitCursor sablier;
        action();
    }
    montreBoites();
}

// ---------------------------------------------------------------------------
// Handlers

void frmAdmin::lstUsers_ItemClick(QTreeWidgetItem* item)
{
    // The item's index in the list is also its index in m_admin.users. A null item, or one not
    // found at top level, does nothing.
    const int row = item ? lstUsers->indexOfTopLevelItem(item) : -1;
    if (row < 0)
        return;
    // The item is made current with signals blocked, so currentItemChanged does not run this
    // handler a second time.
    if (lstUsers->currentItem() != item) {
        const QSignalBlocker bloque(lstUsers);
        lstUsers->setCurrentItem(item);
    }
    agit([this, row] { m_admin.lstUsers_ItemClick(row); });
}

void frmAdmin::optMode_Click(int index)
{
    // This is the same read, rule and show sequence as agit, but without the wait cursor.
    lisBoites();
    m_admin.optMode_Click(index);
    montreBoites();
}

void frmAdmin::lblSave_Click()
{
    // The picture's clicks are routed here by the event filter, so this check also covers them
    // when the label is disabled.
    if (!lblSave->isEnabled())
        return;
    agit([this] { m_admin.lblSave_Click(); });
}

void frmAdmin::lblFermer_Click()
{
    // The window is only hidden. It ends the program, with code 0, only when boolNoFrmMain is set.
    hide();
    if (boolNoFrmMain)
        m_desk.endProcess(0);
}

void frmAdmin::fenetreActive(QWindow* window)
{
    // Another program (no window of ours active) or a message box of ours
    // does not change the program's active form.
    if (!window || estBoiteMessage(window))
        return;
    // Every window of the program that gains focus is recorded. The Activate step runs only when
    // focus moves here from a different window, so repeated signals for this window do nothing.
    const QWindow* avant = m_fenetreActive;
    m_fenetreActive = window;
    if (window != windowHandle() || avant == window)
        return;
    QTreeWidgetItem* courant = lstUsers->currentItem();
    // With no current row nothing is reread. Otherwise that row becomes the selection before the
    // rule runs.
    if (!courant)
        return;
    m_admin.selected = lstUsers->indexOfTopLevelItem(courant);
    agit([this] { m_admin.Form_Activate(); });
}

// ---------------------------------------------------------------------------
// Events

bool frmAdmin::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtPass) {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // Each key carrying text is offered to the rules, and a refused key is swallowed. Keys
            // without text, such as arrows, pass through.
            if (!key->text().isEmpty() && !m_admin.txtPass_KeyAccepted(key->text()))
                return true;
        } else if (event->type() == QEvent::FocusIn) {
            // On focus the whole password is selected, so typing replaces it.
            txtPass->selectAll();
        }
        return false;
    }
    if (watched == txtHeureReset) {
        if (event->type() == QEvent::FocusIn) {
            // Entering and leaving the hour box each run a rule between the two copies. selectAll
            // comes after montreBoites so it selects the text just set.
            lisBoites();
            m_admin.txtHeureReset_GotFocus();
            montreBoites();
            txtHeureReset->selectAll();
        } else if (event->type() == QEvent::FocusOut) {
            lisBoites();
            m_admin.txtHeureReset_LostFocus();
            montreBoites();
        }
        return false;
    }
    if (watched == imgValider || watched == lblSave) {
        if (event->type() == QEvent::Enter || event->type() == QEvent::Leave) {
            // The hover picture follows the pointer, and the event still goes on to the widget.
            survol(event->type() == QEvent::Enter);
            return false;
        }
    }
    if (clicGauche(event)) {
        // A left release on the save picture or label saves, and one on lblFermer closes. Both are
        // consumed.
        if (watched == imgValider || watched == lblSave) {
            lblSave_Click();
            return true;
        }
        if (watched == lblFermer) {
            lblFermer_Click();
            return true;
        }
    }
    // A left press starts the move. Presses of any button on these two are consumed.
    if ((watched == imgAdmin || watched == lblTitre) && event->type() == QEvent::MouseButtonPress) {
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            deplace();
        return true;
    }
    // The release is passed to the window's own handler, which ends the drag and restores the
    // cursor, and then goes on to the widget.
    if ((watched == imgAdmin || watched == lblTitre) && event->type() == QEvent::MouseButtonRelease)
        mouseReleaseEvent(static_cast<QMouseEvent*>(event));
    return QWidget::eventFilter(watched, event);
}

void frmAdmin::survol(bool dessus)
{
    // The save picture answers only while the save is possible.
    if (!lblSave->isEnabled())
        dessus = false;
    // Index 0 is the hover picture and 1 the resting one.
    copierImage(imgValider, m_imgValiderOver[dessus ? 0 : 1]);
}

void frmAdmin::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // imgAdmin at the right edge.
    if (imgAdmin)
        imgAdmin->move(width() - imgAdmin->width() - 1, imgAdmin->y());
    if (cmdEchap)
        cmdEchap->move(width() + Twips::toPixels(kEchapDecalage), 0);
}

void frmAdmin::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    // shpContour: the outline around the whole window.
    QPainter p(this);
    p.setPen(QPen(QColor(0x5d, 0x72, 0x8e), 1));
    // The pen is one pixel wide, and the rectangle is shrunk by one so its right and bottom lines
    // fall inside the window.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void frmAdmin::deplace()
{
    // The window moves itself.
    m_dragging = true;
    // The move cursor stays until a release reaches mouseReleaseEvent, directly or through the
    // event filter.
    setCursor(Qt::SizeAllCursor);
    // The window system carries out the move, and no positions are tracked here.
    WindowSystem::startSystemMove(this);
}

void frmAdmin::mousePressEvent(QMouseEvent* event)
{
    // The background; the picture and the title come through the event
    // filter.
    if (event->button() == Qt::LeftButton && surLeFond(this, event))
        deplace();
}

void frmAdmin::mouseReleaseEvent(QMouseEvent* event)
{
    // Only a move started by deplace resets the cursor.
    if (m_dragging) {
        m_dragging = false;
        unsetCursor();
    }
    QWidget::mouseReleaseEvent(event);
}

void frmAdmin::keyPressEvent(QKeyEvent* event)
{
    // Escape closes the window like lblFermer; other keys are handled as usual.
    if (event->key() == Qt::Key_Escape) {
        lblFermer_Click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmAdmin::closeEvent(QCloseEvent* event)
{
    // The close is refused and handled like lblFermer: the window is hidden, and the program ends
    // only when boolNoFrmMain is set.
    event->ignore();
    lblFermer_Click();
}
