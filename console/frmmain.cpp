/*
 * Builds and drives the console's main window: a borderless title bar with tool buttons, a grid
 * area of cell picture boxes, and a separate miniature window. The constructor builds the controls
 * from the table and draws every button picture into hidden labels. Form_Load, run once through
 * afficher, then reads the saved placement and settings, fills the state texts, creates each grid
 * position's cell window, miniature and drop frame, and applies the saved sort. Mouse events on
 * the title bar, the tool buttons and the grid pass through eventFilter, which turns them into the
 * Click, MouseDown and MouseMove handlers, with positions converted to twips. closeEvent ends the
 * program unless unloadMainWindow started the close.
 */
#include "frmmain.h"

#include "mdlmain.h"
#include "modresize.h"
#include "suvelo.h"

#include "agentdesk/common/commonwindows.h"
#include "agentdesk/common/couleurs.h"
#include "agentdesk/common/mdlcommun.h"
#include "agentdesk/common/mdldecoupeform.h"

#include "support/mdllangues.h"

#include "platform/formtable.h"
#include "platform/helplauncher.h"
#include "platform/twips.h"
#include "platform/waitcursor.h"
#include "platform/windowsystem.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>

namespace {

// The config section of every setting this window reads or writes.
const QString kSection = QStringLiteral("SUVELO");
// The name of the dynamic property that holds a control's tag; tag reads it and setTag writes it.
const char* const kTagProperty = "Tag";

// Places in twips: left, top, width, height.
const ControlSpec kControles[] = {
    {"picMenu", ControlKind::PictureBox, 15, 15, 10920, 655},
    {"imgIcone", ControlKind::PictureBox, 120, 200, 240, 240, {}, nullptr, "picMenu"},
    {"lblTitre", ControlKind::Label, 480, 185, 2400, 375, {}, nullptr, "picMenu"},
    {"imgStretch", ControlKind::PictureBox, 7560, 0, 12345, 720, {}, nullptr, "picMenu"},
    {"picBouton", ControlKind::PictureBox, 3240, 30, 5385, 555, {}, nullptr, "picMenu"},
    {"imgGrille", ControlKind::PictureBox, 15, 60, 495, 495, {}, nullptr, "picBouton"},
    {"imgTri", ControlKind::PictureBox, 800, 60, 600, 495, {}, nullptr, "picBouton"},
    {"imgTriAgent", ControlKind::PictureBox, 1440, 60, 600, 495, {}, nullptr, "picBouton"},
    {"imgTriGroupe", ControlKind::PictureBox, 2085, 60, 495, 495, {}, nullptr, "picBouton"},
    {"imgParam", ControlKind::PictureBox, 2870, 60, 375, 375, {}, nullptr, "picBouton"},
    {"imgJournal", ControlKind::PictureBox, 3515, 60, 375, 375, {}, nullptr, "picBouton"},
    {"imgApropos", ControlKind::PictureBox, 4160, 60, 375, 375, {}, nullptr, "picBouton"},
    {"imgHelp", ControlKind::PictureBox, 4800, 60, 375, 375, {}, nullptr, "picBouton"},
    {"picClose", ControlKind::PictureBox, 2040, 0, 765, 720, {}, nullptr, "picMenu"},
    {"imgMin", ControlKind::PictureBox, 0, 160, 375, 375, {}, nullptr, "picClose"},
    {"imgClose", ControlKind::PictureBox, 450, 160, 480, 375, {}, nullptr, "picClose"},
    {"chkTjsVisible", ControlKind::CheckBox, 0, 0, 255, 255, {}, nullptr, "picMenu"},
    {"picGrille", ControlKind::PictureBox, 0, 1080, 12885, 7950},
    {"picCellule", ControlKind::PictureBox, 120, 120, 1695, 1695, {}, nullptr, "picGrille"},
    {"imgCellule", ControlKind::PictureBox, 2040, 120, 1725, 1725, {}, nullptr, "picGrille"},
    {"picCelluleV", ControlKind::PictureBox, 0, 0, 1725, 1725, {}, nullptr, "picGrille"},
    {"picDragOK", ControlKind::PictureBox, 0, 0, 480, 480, {}, nullptr, "picGrille"},
    {"picNoDrag", ControlKind::PictureBox, 0, 0, 480, 480, {}, nullptr, "picGrille"},
    {"picUp", ControlKind::PictureBox, 0, 0, 195, 135},
    {"picDown", ControlKind::PictureBox, 0, 0, 195, 135},
    {"picGauche", ControlKind::PictureBox, 0, 0, 135, 195},
    {"picDroite", ControlKind::PictureBox, 0, 0, 135, 195},
};

// The tool buttons: their tool tip (key, section) and the "&" to drop.
struct Bouton {
    const char* name;
    TextRef tip;
    bool sansEsperluette;
};
// The tooltips of the eight tool buttons. Only imgParam and imgApropos lose their "&".
const Bouton kBoutons[] = {
    {"imgGrille", ihmText("SUVELO_8", "mnuGrille"), false},
    {"imgTri", ihmText("SUVELO_8", "lblManuel"), false},
    {"imgTriAgent", ihmText("SUVELO_8", "mnuAgtGrp"), false},
    {"imgTriGroupe", ihmText("SUVELO_8", "mnuGrpAgt"), false},
    {"imgParam", ihmText("SUVELO_8", "mnuParametres"), true},
    {"imgJournal", ihmText("SUVELO_8", "titreJournal"), false},
    {"imgApropos", ihmText("SUVELO_8", "mnuAPropos"), true},
    {"imgHelp", ihmText("Bouton", "Aide"), false},
};

// The cell picture boxes' template size and the miniature's, in twips.
constexpr int kEcartCellule = 100;
// Miniatures are 30 twips apart, and the first row starts 250 twips down in the miniature window.
constexpr int kEcartMiniature = 30;
constexpr int kHautMiniature = 250;

// Converts pixels to twips, the unit of the control tables and of the saved placement.
int twips(int pixels)
{
    return Twips::fromPixels(pixels);
}

// A plain picture for the buttons and icons: a rounded square of a colour.
QPixmap pastille(QSize size, const QColor& colour)
{
    // An empty size falls back to 16 x 16, so the painter always has a surface to draw on.
    QPixmap p(size.isEmpty() ? QSize(16, 16) : size);
    p.fill(Qt::transparent);
    QPainter painter(&p);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(colour.darker(140));
    painter.setBrush(colour);
    // The 1.5 px inset keeps the outline of the 1 px pen, drawn on half pixels, inside the pixmap.
    painter.drawRoundedRect(QRectF(p.rect()).adjusted(1.5, 1.5, -1.5, -1.5), 3, 3);
    return p;
}

// A tool button's picture in one of its roles: (0) mouse over, (1) normal,
// (2) active; its glyph drawn on a rounded square.
QPixmap bouton(QSize size, const QString& glyph, int role)
{
    // role indexes fonds directly: 0 for hover, 1 for normal, 2 for active. The glyph's font is
    // half the height and at least 8 px, so a 33 px button gets a 16 px glyph.
    static const QColor fonds[] = {QColor(0x8C, 0xAA, 0xD2), QColor(0x6E, 0x8C, 0xB4), QColor(0x3C, 0x5A, 0x82)};
    QPixmap p = pastille(size, fonds[role]);
    QPainter painter(&p);
    QFont f = painter.font();
    f.setBold(true);
    f.setPixelSize(qMax(8, size.height() / 2));
    painter.setFont(f);
    painter.setPen(Qt::white);
    painter.drawText(p.rect(), Qt::AlignCenter, glyph);
    return p;
}

// The title bar's background: a gradient from top to bottom.
QPixmap barreTitre(QSize size)
{
    QPixmap p(size);
    // The gradient covers every pixel, so the pixmap needs no fill first.
    QPainter painter(&p);
    QLinearGradient g(0, 0, 0, size.height());
    g.setColorAt(0, QColor(0x5A, 0x78, 0xA0));
    g.setColorAt(1, QColor(0x2D, 0x46, 0x6E));
    painter.fillRect(p.rect(), g);
    return p;
}

// The grid lines of a drop image: a frame one pixel wide.
QPixmap cadre(QSize size)
{
    QPixmap p(size);
    p.fill(Qt::transparent);
    QPainter painter(&p);
    painter.setPen(QColor(0x99, 0x99, 0x99));
    // A w × h rectangle drawn with a pen covers w + 1 pixels, so the rectangle is shrunk by one to
    // keep the right and bottom lines inside.
    painter.drawRect(p.rect().adjusted(0, 0, -1, -1));
    return p;
}

// The cell window until the real one: the group lights' labels and images.
QWidget* celluleMinimale(QWidget* parent)
{
    // Three light images, each beside its letter label. Form_Load looks these names up to set the
    // letters and the tooltips.
    static const ControlSpec kCellule[] = {
        {"imgS", ControlKind::PictureBox, 120, 1320, 225, 225},
        {"lblSatur", ControlKind::Label, 360, 1320, 255, 225},
        {"imgA", ControlKind::PictureBox, 660, 1320, 225, 225},
        {"lblAttente", ControlKind::Label, 900, 1320, 255, 225},
        {"imgD", ControlKind::PictureBox, 1200, 1320, 225, 225},
        {"lblDissu", ControlKind::Label, 1440, 1320, 255, 225},
    };
    // Created as a child of the cell's picture box, so Qt deletes it with the box unless it has
    // already been deleted.
    auto* cell = new QWidget(parent);
    cell->setObjectName(QStringLiteral("frmCellule"));
    FormTable::build(cell, kCellule);
    return cell;
}

} // namespace

// A frameless tool window holding one hidden 255 × 255 twips label. Form_Load takes the size of
// every miniature from that label.
StandInMiniature::StandInMiniature()
    : m_fenetre(std::make_unique<QWidget>(nullptr, Qt::Tool | Qt::FramelessWindowHint))
{
    m_fenetre->setObjectName(QStringLiteral("frmPopup"));
    m_modele = new QLabel(m_fenetre.get());
    m_modele->setObjectName(QStringLiteral("imgCellule"));
    FormTable::place(m_modele, 0, 0, 255, 255);
    m_modele->hide();
}

// The unique_ptr deletes the window, and Qt deletes the window's children with it.
StandInMiniature::~StandInMiniature() = default;

// m_dialogs points to the console's standInDialogs, and m_miniature to the miniature owned here,
// until either is replaced.
frmMain::frmMain(Suvelo& console, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
    , m_console(console)
    , m_dialogs(&console.standInDialogs)
    , m_standInMiniature(std::make_unique<StandInMiniature>())
{
    m_miniature = m_standInMiniature.get();
    setObjectName(QStringLiteral("frmMain"));
    // The default size until Form_Load applies the saved placement.
    resize(Twips::toPixels(kLargeur), Twips::toPixels(kHauteur));
    setMouseTracking(true);

    FormTable::build(this, kControles);
    picMenu = FormTable::control<QLabel>(this, "picMenu");
    imgIcone = FormTable::control<QLabel>(this, "imgIcone");
    lblTitre = FormTable::control<QLabel>(this, "lblTitre");
    imgStretch = FormTable::control<QLabel>(this, "imgStretch");
    picBouton = FormTable::control<QLabel>(this, "picBouton");
    imgGrille = FormTable::control<QLabel>(this, "imgGrille");
    imgTri = FormTable::control<QLabel>(this, "imgTri");
    imgTriAgent = FormTable::control<QLabel>(this, "imgTriAgent");
    imgTriGroupe = FormTable::control<QLabel>(this, "imgTriGroupe");
    imgParam = FormTable::control<QLabel>(this, "imgParam");
    imgJournal = FormTable::control<QLabel>(this, "imgJournal");
    imgApropos = FormTable::control<QLabel>(this, "imgApropos");
    imgHelp = FormTable::control<QLabel>(this, "imgHelp");
    picClose = FormTable::control<QLabel>(this, "picClose");
    imgMin = FormTable::control<QLabel>(this, "imgMin");
    imgClose = FormTable::control<QLabel>(this, "imgClose");
    chkTjsVisible = FormTable::control<QCheckBox>(this, "chkTjsVisible");
    picGrille = FormTable::control<QLabel>(this, "picGrille");
    picCelluleV = FormTable::control<QLabel>(this, "picCelluleV");
    picDragOK = FormTable::control<QLabel>(this, "picDragOK");
    picNoDrag = FormTable::control<QLabel>(this, "picNoDrag");
    picUp = FormTable::control<QLabel>(this, "picUp");
    picDown = FormTable::control<QLabel>(this, "picDown");
    picGauche = FormTable::control<QLabel>(this, "picGauche");
    picDroite = FormTable::control<QLabel>(this, "picDroite");
    // Index 0 of picCellule and imgCellule is the table's template. Form_Load appends the real
    // controls from index 1, matching each one's "index" property.
    picCellule = {FormTable::control<QLabel>(this, "picCellule")};
    imgCellule = {FormTable::control<QLabel>(this, "imgCellule")};

    VScroll = new QScrollBar(Qt::Vertical, this);
    VScroll->setObjectName(QStringLiteral("VScroll"));
    HScroll = new QScrollBar(Qt::Horizontal, this);
    HScroll->setObjectName(QStringLiteral("HScroll"));
    // The hidden controls are the templates, the scroll bars, the scroll arrows, the drag pictures
    // and the check box, which holds only the always-on-top setting.
    for (QWidget* hidden : {static_cast<QWidget*>(chkTjsVisible), static_cast<QWidget*>(picCellule[0]),
                            static_cast<QWidget*>(imgCellule[0]), static_cast<QWidget*>(picCelluleV),
                            static_cast<QWidget*>(picDragOK), static_cast<QWidget*>(picNoDrag),
                            static_cast<QWidget*>(VScroll), static_cast<QWidget*>(HScroll),
                            static_cast<QWidget*>(picUp), static_cast<QWidget*>(picDown),
                            static_cast<QWidget*>(picGauche), static_cast<QWidget*>(picDroite)})
        hidden->hide();

    // Tag "0" means grid lines off for imgGrille and the manual sort for imgTri. The clicks and
    // iconesParDefaut read these tags.
    setTag(imgGrille, QStringLiteral("0"));
    setTag(imgTri, QStringLiteral("0"));
    // White behind the cell only: a plain "background" would reach the cell
    // window's own labels and paint over its pictures.
    picCellule[0]->setStyleSheet(QStringLiteral("QLabel#picCellule { background: white; }"));
    // The template's frame is the picture that lignesGrille copies to each drop image.
    imgCellule[0]->setPixmap(cadre(imgCellule[0]->size()));
    lblTitre->setStyleSheet(QStringLiteral("background: transparent;"));
    lblTitre->setFont(FormTable::bold(lblTitre->font(), 12));

    // The picture sets of the buttons, then each button at its normal picture.
    const struct {
        QList<QLabel*>* set;
        QLabel* button;
        const char* name;
        const char* glyph;
        int roles;
    } jeux[] = {
        {&picGrilleOver, imgGrille, "picGrilleOver", "#", 3},
        {&picTriOver, imgTri, "picTriOver", "M", 3},
        {&picTriAgentOver, imgTriAgent, "picTriAgentOver", "A", 3},
        {&picTriGroupeOver, imgTriGroupe, "picTriGroupeOver", "G", 3},
        {&picParamOver, imgParam, "picParamOver", "P", 2},
        {&picJournalOver, imgJournal, "picJournalOver", "J", 2},
        {&picAproposOver, imgApropos, "picAproposOver", "i", 2},
        {&picHelpOver, imgHelp, "picHelpOver", "?", 2},
    };
    // Each set gets one hidden label per role. The grid and sort buttons have three roles, the
    // active look included; the other four have hover and normal only. Each button then starts on
    // its normal picture, role 1.
    for (const auto& j : jeux) {
        for (int role = 0; role < j.roles; ++role)
            j.set->append(imageCachee(j.name, role, j.button->size(), bouton(j.button->size(), QLatin1String(j.glyph), role)));
        j.button->setPixmap(j.set->at(1)->pixmap());
    }
    // imgMin and imgClose keep only their hover picture in a label. Their normal pictures are kept
    // as members so that iconesParDefaut can put them back.
    picMinOver = imageCachee("picMinOver", 0, imgMin->size(), bouton(imgMin->size(), QStringLiteral("_"), 0));
    picCloseOver = imageCachee("picCloseOver", 0, imgClose->size(), bouton(imgClose->size(), QStringLiteral("x"), 0));
    m_minNormal = bouton(imgMin->size(), QStringLiteral("_"), 1);
    m_closeNormal = bouton(imgClose->size(), QStringLiteral("x"), 1);
    imgMin->setPixmap(m_minNormal);
    imgClose->setPixmap(m_closeNormal);
    // Two icon pictures, 0 and 1; setIcone picks one of them.
    for (int i = 0; i < 2; ++i)
        picIcone.append(imageCachee("picIcone", i, imgIcone->size(),
                                    pastille(imgIcone->size(), i == 0 ? QColor(0x3C, 0xB4, 0x50) : QColor(0xC8, 0x50, 0x50))));
    // The state pictures fill a cell; colours by the state's family.
    const QSize cellule = picCellule[0]->size();
    // picEtat[0] is null, so states 1 to 15 index the list directly. States 5 to 14 share one
    // blue, darkened 4 % more per state: darker(100) for 5, darker(136) for 14.
    picEtat.append(nullptr);
    for (int i = 1; i <= 15; ++i) {
        const QColor c = i == 1 ? QColor(0xA0, 0xA0, 0xA0)
                         : i == 2 ? QColor(0xF0, 0x96, 0x3C)
                         : (i == 3 || i == 15) ? QColor(0xF0, 0xD2, 0x50)
                         : i == 4 ? QColor(0x50, 0xC8, 0x64)
                                  : QColor(0x50, 0x8C, 0xDC).darker(100 + 4 * (i - 5));
        picEtat.append(imageCachee("picEtat", i, cellule, pastille(cellule, c)));
    }
    // picGroupe[0] is null too, so the five group pictures are indexed 1 to 5.
    picGroupe.append(nullptr);
    // The group pictures: closed, open, following its schedule, trunk group
    // saturated, overloaded (calls deterred or the trunk group filling).
    const QColor groupes[] = {QColor(0xC8, 0x50, 0x50), QColor(0x3C, 0xA0, 0x78), QColor(0x50, 0x8C, 0xDC),
                              QColor(0xF0, 0x96, 0x3C), QColor(0xF0, 0xD2, 0x50)};
    for (int i = 1; i <= 5; ++i)
        picGroupe.append(imageCachee("picGroupe", i, cellule, pastille(cellule, groupes[i - 1])));
    picCapture = imageCachee("picCapture", 0, cellule, QPixmap());
    picPopupVide = imageCachee("picPopupVide", 0, QSize(17, 17), pastille(QSize(17, 17), QColor(0xE6, 0xE6, 0xE6)));
    picMenu->setPixmap(barreTitre(picMenu->size()));
    imgStretch->setScaledContents(true);

    // Each clickable label, the scroll arrows included, gets a plain picture if it has none, the
    // hand cursor, mouse tracking and this window's filter.
    for (QLabel* b : {imgGrille, imgTri, imgTriAgent, imgTriGroupe, imgParam, imgJournal, imgApropos, imgHelp,
                      imgMin, imgClose, picUp, picDown, picGauche, picDroite}) {
        if (b->pixmap().isNull())
            b->setPixmap(pastille(b->size(), QColor(0x6E, 0x8C, 0xB4)));
        b->setCursor(Qt::PointingHandCursor);
        b->setMouseTracking(true);
        b->installEventFilter(this);
    }
    // The background areas get the filter as well, so that eventFilter handles title drags, grid
    // presses and the return to normal looks.
    for (QWidget* w : {static_cast<QWidget*>(picMenu), static_cast<QWidget*>(lblTitre),
                       static_cast<QWidget*>(imgStretch), static_cast<QWidget*>(picBouton),
                       static_cast<QWidget*>(picClose), static_cast<QWidget*>(picGrille)}) {
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
    setIcone(0);
    // The defaults for the hooks: the minimal cell, the normal button looks, and the console's
    // refresh stop and start.
    creerCellule = celluleMinimale;
    refreshIcones = [this] { iconesParDefaut(); };
    stopRefresh = [this] { m_console.tablesLink.stopRefreshTimer(); };
    startRefresh = [this] { m_console.refresh.timer().setEnabled(true); };
    tmrRefresh_Timer = [this] { m_console.tmrRefresh_Timer(); };
}

frmMain::~frmMain()
{
    m_trayHook = {};
}

QString frmMain::tag(const QObject* control)
{
    // A null control gives an empty string, and so does a control without the property.
    return control ? control->property(kTagProperty).toString() : QString();
}

void frmMain::setTag(QObject* control, const QString& value)
{
    if (control)
        control->setProperty(kTagProperty, value);
}

QString frmMain::texte(const char* key, const char* section) const
{
    return m_console.files.getTexte(QLatin1String(key), QLatin1String(section));
}

QString frmMain::config(const QString& key) const
{
    // An unset key reads as an empty string.
    return m_console.lireConfig(key, QString(), kSection);
}

void frmMain::ecrit(const QString& key, const QString& value) const
{
    m_console.files.ecritIni(key, value, kSection);
}

QWidget* frmMain::frmCel(int row, int column) const
{
    // Cells are stored row by row from a 1-based row and column. With 5 columns, (2, 3) gives 1·5
    // + 2 = 7. A row beyond the grid fails the size check and gives null.
    const int i = (row - 1) * m_console.state.nbColonnes + (column - 1);
    if (row < 1 || column < 1 || column > m_console.state.nbColonnes || i >= m_cellules.size())
        return nullptr;
    return m_cellules[i].data();
}

void frmMain::Form_Load()
{
    // The load runs only once, however many times afficher is called.
    if (m_loaded)
        return;
    m_loaded = true;
    const ConsoleState& state = m_console.state;
    // 1. The hourglass for the whole load.
    WaitCursor attente;

    // 2, 3. The tray icon and the procedure that receives its mouse actions.
    m_tray = TrayIcon::create();
    const QIcon icone = QApplication::windowIcon();
    // The application's icon is used if it has one, otherwise the first picIcone picture.
    m_tray->setIcon(icone.isNull() ? QIcon(picIcone[0]->pixmap()) : icone);
    m_tray->setToolTip(tipIconeBarre(texte("TitreAPP"), ReadIniVersion()));
    m_tray->show();
    // With boolProjet set, the tray icon is shown but its actions are not connected.
    if (!state.boolProjet)
        m_trayHook = connect(m_tray.get(), &TrayIcon::activated, this, &frmMain::procIconeBarre);

    // 4. Help context.
    m_helpContext = kHelpContext;

    // 5. The saved placement.
    // The desktop in twips, so that a saved place off it counts as absent.
    QRect bureau;
    // The desktop comes from the primary screen's virtual geometry. Without a screen the rectangle
    // stays empty.
    if (const QScreen* ecran = QGuiApplication::primaryScreen()) {
        const QRect g = ecran->virtualGeometry();
        bureau = QRect(twips(g.x()), twips(g.y()), twips(g.width()), twips(g.height()));
    }
    // lirePlacement reads through config. A missing width or height falls back to the defaults,
    // and etat 1 or 2 are the codes that windowState writes.
    const PlacementPrincipale p = lirePlacement([this](const QString& key) { return config(key); }, bureau);
    move(Twips::toPixels(p.left), Twips::toPixels(p.top));
    resize(Twips::toPixels(p.width.value_or(kLargeur)), Twips::toPixels(p.height.value_or(kHauteur)));
    if (p.etat == 1)
        setWindowState(Qt::WindowMinimized);
    else if (p.etat == 2)
        setWindowState(Qt::WindowMaximized);

    // 6. No refresh during the load.
    if (stopRefresh)
        stopRefresh();

    // 7. Caption and title; the tool bar after the title.
    const QString titre = texte("TitreAPP");
    setWindowTitle(titre);
    lblTitre->setText(titre);
    lblTitre->adjustSize();
    // The tool bar starts 300 twips after the end of the resized title. A title at 480 twips that
    // is 2000 twips wide puts it at 2780.
    picBouton->move(Twips::toPixels(twips(lblTitre->x()) + twips(lblTitre->width()) + 300), picBouton->y());

    // 8. Colours.
    const QColor fond = toQColor(ParseHtmlColour(QStringLiteral("#CECED0")));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, fond);
    setPalette(palette);
    setAutoFillBackground(true);
    picMenu->setAutoFillBackground(true);
    picMenu->setPalette(palette);
    // imgStretch shows the title bar's gradient, stretched because its contents are scaled.
    imgStretch->setPixmap(picMenu->pixmap());

    // 9. Tool tips.
    for (const Bouton& b : kBoutons) {
        QString tip = m_console.files.getTexte(QLatin1String(b.tip.key), QLatin1String(b.tip.section));
        if (b.sansEsperluette)
            tip.remove(QLatin1Char('&'));
        FormTable::control<QLabel>(this, b.name)->setToolTip(tip);
    }

    // 10. The call log needs an engine of 700 or more.
    imgJournal->setEnabled(state.boolJournal);

    // 11. The state texts of the drawing.
    ConsoleState& etat = m_console.state;
    // A list of 16 entries, so states 1 to 15 index it directly. State 15 then takes state 3's
    // text in place of its own.
    etat.libEtatAgent = QStringList(16);
    for (int i = 1; i <= 15; ++i)
        etat.libEtatAgent[i] = m_console.files.getTexte(QStringLiteral("Etat%1").arg(i), QStringLiteral("SUVELO_8"));
    etat.libEtatAgent[15] = etat.libEtatAgent[3];
    // Eight entries, for the group states 1 to 7.
    etat.libEtatGroupe = QStringList(8);
    for (int i = 1; i <= 7; ++i)
        etat.libEtatGroupe[i] = m_console.files.getTexte(QStringLiteral("EtatGrpVisu%1").arg(i), QStringLiteral("SUVELO_8"));

    // 12. The grid area.
    picGrille->setAutoFillBackground(true);
    picGrille->setPalette(palette);

    // 13. One picture box with its cell window, one miniature and one drop
    // image per grid position, rows then columns.
    const QSize cellule(twips(picCellule[0]->width()), twips(picCellule[0]->height()));
    QLabel* modeleMiniature = m_miniature->imgCelluleModele();
    const QSize miniature(twips(modeleMiniature->width()), twips(modeleMiniature->height()));
    const QString dissu = texte("grpD"), dissuTip = texte("grpDissu");
    const QString attente2 = texte("grpA"), attenteTip = texte("grpAtten");
    const QString satur = texte("grpS"), saturTip = texte("grpSatur");
    int i = 1;
    // i runs from 1, row by row: with 3 columns, (2, 1) is 4. picCellule and imgCellule hold
    // position i at index i, and m_cellules at index i − 1, as frmCel computes it.
    for (int row = 1; row <= state.nbLignes; ++row) {
        for (int column = 1; column <= state.nbColonnes; ++column, ++i) {
            const QString place = QStringLiteral("%1;%2").arg(row).arg(column);
            auto* pic = new QLabel(picGrille);
            pic->setObjectName(QStringLiteral("picCellule"));
            pic->setProperty("index", i);
            pic->setStyleSheet(picCellule[0]->styleSheet());
            // The boxes stay hidden here; whichever code draws the grid decides when to show them.
            pic->hide();
            auto* mini = new QLabel(m_miniature->fenetre());
            mini->setObjectName(QStringLiteral("imgCellule"));
            mini->setProperty("index", i);
            mini->setScaledContents(true);

            // If creerCellule is unset or returns null, m_cellules keeps a null entry, the
            // captions are skipped, and frmCel returns null for that cell.
            QWidget* cel = creerCellule ? creerCellule(pic) : nullptr;
            m_cellules.append(cel);
            const QSize taille(Twips::toPixels(cellule.width()), Twips::toPixels(cellule.height()));
            if (cel) {
                cel->move(0, 0);
                cel->resize(taille);
                auto legende = [cel](const char* label, const QString& text, const QString& tip) {
                    if (auto* l = cel->findChild<QLabel*>(QLatin1String(label))) {
                        l->setText(text);
                        l->setToolTip(tip);
                    }
                };
                legende("lblDissu", dissu, dissuTip);
                legende("lblAttente", attente2, attenteTip);
                legende("lblSatur", satur, saturTip);
                // Each light image takes its letter label's tooltip, set just above.
                const std::pair<const char*, const char*> images[] = {
                    {"imgS", "lblSatur"}, {"imgA", "lblAttente"}, {"imgD", "lblDissu"}};
                for (const auto& [image, label] : images) {
                    auto* img = cel->findChild<QLabel*>(QLatin1String(image));
                    auto* lbl = cel->findChild<QLabel*>(QLatin1String(label));
                    if (img && lbl)
                        img->setToolTip(lbl->toolTip());
                }
                cel->show();
            }

            // Left is (column − 1)·(width + 100) + 100. With 1695-twip cells, column 3 starts at
            // 2·1795 + 100 = 3690.
            FormTable::place(pic, (column - 1) * (cellule.width() + kEcartCellule) + kEcartCellule,
                             (row - 1) * (cellule.height() + kEcartCellule) + kEcartCellule, cellule.width(),
                             cellule.height());
            setTag(pic, place);
            m_console.tabGrille(row, column).index = i;
            picCellule.append(pic);

            FormTable::place(mini, (column - 1) * (miniature.width() + kEcartMiniature) + kEcartMiniature,
                             (row - 1) * (miniature.height() + kEcartMiniature) + kHautMiniature, miniature.width(),
                             miniature.height());
            setTag(mini, place);
            mini->show();
            imgCelluleMiniature.append(mini);

            auto* drop = new QLabel(picGrille);
            drop->setObjectName(QStringLiteral("imgCellule"));
            drop->setProperty("index", i);
            // The drop image reaches 15 twips beyond the box on every side and carries the grid
            // lines.
            FormTable::place(drop, twips(pic->x()) - 15, twips(pic->y()) - 15, twips(pic->width()) + 30,
                             twips(pic->height()) + 30);
            setTag(drop, place);
            drop->show();
            imgCellule.append(drop);
        }
    }

    // 14. The grid's top scroll position.
    VScroll->setRange(0, 1 << 20);
    VScroll->setValue(twips(picMenu->height()));

    // 15. The miniature window's size.
    if (!imgCelluleMiniature.isEmpty()) {
        const QLabel* last = imgCelluleMiniature.last();
        m_miniature->fenetre()->resize(Twips::toPixels(twips(last->x()) + miniature.width() + 15),
                                       Twips::toPixels(twips(last->y()) + miniature.height() + 15));
    }

    // 16, 17. Always on top; the grid lines.
    if (config(QStringLiteral("ontop")) == QLatin1String("1")) {
        chkTjsVisible->setChecked(true);
        WindowSystem::setTopmost(this, true);
    }
    // imgGrille's tag is still "0" here, so the click turns the lines on and writes "1" back.
    if (config(QStringLiteral("grille")) == QLatin1String("1"))
        imgGrille_Click();

    // 18, 19. The tables, then the first placement (which ends with a refresh).
    m_console.tables.majGrpAgts();
    m_console.placement.organiseGrille(0);

    // 20. The saved sort mode.
    switch (modeTriSauve(config(QStringLiteral("triAgtGrp")), config(QStringLiteral("triGrpAgt")))) {
    case 1: imgTriAgent_Click(); break;
    case 2: imgTriGroupe_Click(); break;
    default: imgTri_Click(); break;
    }

    // 21. Normal button pictures.
    Form_MouseMove(Qt::NoButton, 0, 0);
}

void frmMain::afficher()
{
    Form_Load();
    if (isMinimized()) {
        // Minimised lives in the tray, unless the tray does not react
        // ("/PROJET:1") or there is none: then it stays on the taskbar.
        const bool tray = m_tray && m_tray->isAvailable() && !m_console.state.boolProjet;
        if (tray)
            hide();
        else
            showMinimized();
        return;
    }
    if (isMaximized())
        showMaximized();
    else
        show();
}

QString frmMain::caption() const
{
    return windowTitle();
}

void frmMain::setCaption(const QString& caption)
{
    // The title is set only when it differs.
    if (windowTitle() != caption)
        setWindowTitle(caption);
}

void frmMain::setIcone(int picture)
{
    m_icone = picture;
    // A picture number out of range is still stored, but the shown image does not change.
    if (picture >= 0 && picture < picIcone.size())
        imgIcone->setPixmap(picIcone[picture]->pixmap());
}

void frmMain::majGrille()
{
    if (dessinerGrille)
        dessinerGrille();
}

// --- The exit's steps ---

void frmMain::stopRefreshTimer()
{
    if (stopRefresh)
        stopRefresh();
}

void frmMain::decrocheFenetre()
{
    // The tray's mouse actions are disconnected first, so none arrives during the exit.
    disconnect(m_trayHook);
    m_trayHook = {};
}

void frmMain::removeTrayIcon()
{
    if (m_tray)
        m_tray->hide();
    m_tray.reset();
}

bool frmMain::isMinimised() const
{
    return isMinimized();
}

QRect frmMain::placeTwips() const
{
    const QRect g = geometry();
    return {twips(g.x()), twips(g.y()), twips(g.width()), twips(g.height())};
}

int frmMain::windowState() const
{
    // 1 for minimised, 2 for maximised and 0 otherwise, the codes that Form_Load reads back.
    if (isMinimized())
        return 1;
    if (isMaximized())
        return 2;
    return 0;
}

void frmMain::unloadCell(int row, int column)
{
    if (QWidget* cel = frmCel(row, column))
        delete cel;
    // unloadDetail then lets whoever set it deal with the cell's detail windows.
    if (unloadDetail)
        unloadDetail(row, column);
}

void frmMain::unloadToolWindows()
{
    if (unloadMenuAndTool)
        unloadMenuAndTool();
    if (QWidget* popup = m_miniature->fenetre())
        popup->hide();
}

void frmMain::unloadMainWindow()
{
    // m_unloading keeps closeEvent from calling finProgramme for this close.
    m_unloading = true;
    close();
    hide();
}

// --- Actions ---

void frmMain::lignesGrille(bool on)
{
    // Index 0 is the template with the frame. Turning the lines on copies it to every drop image;
    // turning them off clears them all.
    const QPixmap lignes = on ? imgCellule[0]->pixmap() : QPixmap();
    for (qsizetype i = 1; i < imgCellule.size(); ++i)
        imgCellule[i]->setPixmap(lignes);
}

void frmMain::imgGrille_Click()
{
    // Tag "0" means the lines are off now, so this click turns them on, and the reverse.
    const bool on = tag(imgGrille) == QLatin1String("0");
    const QString value = on ? QStringLiteral("1") : QStringLiteral("0");
    ecrit(QStringLiteral("grille"), value);
    setTag(imgGrille, value);
    lignesGrille(on);
}

void frmMain::trier(int numSens)
{
    // modeTri gives the tag and both saved values. The grid is sorted before the values are
    // written.
    const ModeTri mode = modeTri(numSens);
    setTag(imgTri, mode.tag);
    m_console.placement.organiseGrille(numSens);
    ecrit(QStringLiteral("triAgtGrp"), mode.triAgtGrp);
    ecrit(QStringLiteral("triGrpAgt"), mode.triGrpAgt);
}

void frmMain::imgTri_Click()
{
    // With optAgents set to "1", the manual sort becomes the agent sort.
    if (m_console.lireConfig(QStringLiteral("optAgents"), QString(), kSection) == QLatin1String("1")) {
        imgTriAgent_Click();
        return;
    }
    trier(0);
}

void frmMain::imgTriAgent_Click()
{
    trier(1);
}

void frmMain::imgTriGroupe_Click()
{
    trier(2);
}

void frmMain::appliquerTri(int numSens)
{
    // 1 and 2 pick a sort; any other value takes the manual path, which optAgents can still turn
    // into the agent sort.
    switch (numSens) {
    case 1: imgTriAgent_Click(); break;
    case 2: imgTriGroupe_Click(); break;
    default: imgTri_Click(); break;
    }
}

void frmMain::appliquerTopmost()
{
    WindowSystem::setTopmost(this, chkTjsVisible->isChecked());
}

void frmMain::imgParam_Click()
{
    // The action runs through the console's gate and does nothing while disconnected. Otherwise it
    // stops the refresh, opens the dialog, reapplies topmost, the grid and the sort, restores the
    // looks and runs one refresh step.
    m_console.gate.act([this] {
        if (!m_console.state.boolConnecte)
            return;
        if (stopRefresh)
            stopRefresh();
        m_dialogs->parametres();
        appliquerTopmost();
        m_console.placement.organiseGrille(0);
        appliquerTri(tag(imgTri).toInt());
        Form_MouseMove(Qt::NoButton, 0, 0);
        if (tmrRefresh_Timer)
            tmrRefresh_Timer();
    });
}

void frmMain::imgJournal_Click()
{
    // Form_Load disables the button when boolJournal is false.
    if (!imgJournal->isEnabled())
        return;
    m_console.gate.act([this] {
        if (!m_console.state.boolConnecte || !m_console.state.boolJournal)
            return;
        if (stopRefresh)
            stopRefresh();
        m_dialogs->journal();
        Form_MouseMove(Qt::NoButton, 0, 0);
        if (tmrRefresh_Timer)
            tmrRefresh_Timer();
    });
}

void frmMain::imgApropos_Click()
{
    // Unlike the settings and the call log, the about box only re-enables the refresh timer and
    // runs no refresh step at once.
    m_console.gate.act([this] {
        if (stopRefresh)
            stopRefresh();
        m_dialogs->aPropos();
        if (startRefresh)
            startRefresh();
    });
}

void frmMain::imgHelp_Click()
{
    m_helpContext = kHelpButtonContext;
    HelpLauncher::open(m_console.state.fichierAide, m_helpContext);
}

void frmMain::imgMin_Click()
{
    // OR-ing the flag keeps Qt::WindowMaximized, so a later restore can return the window to its
    // maximised size.
    setWindowState(QWidget::windowState() | Qt::WindowMinimized);
    // In the tray while there is one that reacts; else on the taskbar.
    if (m_tray && m_tray->isAvailable() && !m_console.state.boolProjet)
        hide();
    else
        showMinimized();
}

void frmMain::imgClose_Click()
{
    m_console.finProgramme();
}

void frmMain::titre_MouseDown()
{
    // The window is moved only from its normal state.
    if (modResize::etatFenetre(this) != modResize::WindowState::Normal)
        return;
    deplaceFenetre(this);
}

void frmMain::titre_DblClick()
{
    if (isMaximized())
        showNormal();
    else
        showMaximized();
}

QLabel* frmMain::imageCachee(const char* name, int index, QSize size, const QPixmap& picture)
{
    auto* image = new QLabel(this);
    image->setObjectName(QLatin1String(name));
    image->setProperty("index", index);
    image->resize(size);
    image->setPixmap(picture);
    image->hide();
    return image;
}

void frmMain::iconesParDefaut()
{
    const QString tri = tag(imgTri);
    // The button whose mode is on gets its active picture (role 2), the others their normal one.
    // With imgTri's tag "1", imgTriAgent shows as active.
    copierImage(imgGrille, picGrilleOver[tag(imgGrille) == QLatin1String("1") ? 2 : 1]);
    copierImage(imgTri, picTriOver[tri == QLatin1String("0") ? 2 : 1]);
    copierImage(imgTriAgent, picTriAgentOver[tri == QLatin1String("1") ? 2 : 1]);
    copierImage(imgTriGroupe, picTriGroupeOver[tri == QLatin1String("2") ? 2 : 1]);
    copierImage(imgParam, picParamOver[1]);
    copierImage(imgJournal, picJournalOver[1]);
    copierImage(imgApropos, picAproposOver[1]);
    copierImage(imgHelp, picHelpOver[1]);
    copierImage(imgMin, m_minNormal);
    copierImage(imgClose, m_closeNormal);
}

void frmMain::survol(QLabel* button)
{
    // Each button gets its hover picture, role 0. Any other label gets null.
    const QLabel* over = button == imgGrille      ? picGrilleOver.value(0)
                         : button == imgTri       ? picTriOver.value(0)
                         : button == imgTriAgent  ? picTriAgentOver.value(0)
                         : button == imgTriGroupe ? picTriGroupeOver.value(0)
                         : button == imgParam     ? picParamOver.value(0)
                         : button == imgJournal   ? picJournalOver.value(0)
                         : button == imgApropos   ? picAproposOver.value(0)
                         : button == imgHelp      ? picHelpOver.value(0)
                         : button == imgMin       ? picMinOver
                         : button == imgClose     ? picCloseOver
                                                  : nullptr;
    copierImage(button, over);
}

void frmMain::Form_MouseDown(Qt::MouseButton button, int x, int y)
{
    // modResize decides from the window state, the button, the inner size and the press point
    // whether the press falls on a resize border.
    const QSize inner(twips(width()), twips(height()));
    modResize::appliquer(this, modResize::bordureRedim(modResize::etatFenetre(this), button, inner, x, y));
}

void frmMain::Form_MouseMove(Qt::MouseButtons, int x, int y)
{
    if (refreshIcones)
        refreshIcones();
    const QSize inner(twips(width()), twips(height()));
    // An empty result leaves the cursor as it is. The arrow only unsets a cursor this window set
    // itself.
    const auto shape = modResize::curseurRedim(modResize::etatFenetre(this), inner, x, y);
    if (!shape)
        return;
    if (*shape == Qt::ArrowCursor) {
        if (testAttribute(Qt::WA_SetCursor))
            unsetCursor();
    } else {
        setCursor(*shape);
    }
}

void frmMain::picGrille_MouseDown(Qt::MouseButton button, int x, int y)
{
    // Grid coordinates are shifted by the grid's offset, so presses near the grid's edges count as
    // window-edge presses.
    Form_MouseDown(button, x + twips(picGrille->x()), y + twips(picGrille->y()));
}

void frmMain::picGrille_MouseMove(Qt::MouseButtons buttons, int x, int y)
{
    Form_MouseMove(buttons, x + twips(picGrille->x()), y + twips(picGrille->y()));
}

void frmMain::procIconeBarre(TrayIcon::Activation reason)
{
    // A single click counts as a pass of the pointer, a double click as a double click, anything
    // else as other. actionIconeBarre then weighs boolProjet and the modal flag.
    const SourisIcone souris = reason == TrayIcon::Activation::Click         ? SourisIcone::Passage
                               : reason == TrayIcon::Activation::DoubleClick ? SourisIcone::DoubleClic
                                                                             : SourisIcone::Autre;
    switch (actionIconeBarre(souris, m_console.state.boolProjet, m_console.state.boolFenetreModale)) {
    case ActionIcone::Miniature:
        m_miniature->Affiche();
        break;
    case ActionIcone::Restaurer:
        // The restore goes back to maximised if boolMaximise is set.
        if (m_console.state.boolMaximise)
            showMaximized();
        else
            showNormal();
        break;
    case ActionIcone::Rien:
        break;
    }
}

// --- Events ---

void frmMain::mousePressEvent(QMouseEvent* event)
{
    // Pixel positions become twips for the handlers.
    const QPoint p = event->position().toPoint();
    Form_MouseDown(event->button(), twips(p.x()), twips(p.y()));
}

void frmMain::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    Form_MouseMove(event->buttons(), twips(p.x()), twips(p.y()));
}

void frmMain::closeEvent(QCloseEvent* event)
{
    // A close that is not the program's own ends the program.
    if (!m_unloading)
        m_console.finProgramme();
    // The close is always accepted.
    event->accept();
}

bool frmMain::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // Only mouse events are handled here; the rest pass through unchanged.
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseMove
        && type != QEvent::MouseButtonDblClick)
        return QWidget::eventFilter(watched, event);
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint p = mouse->position().toPoint();
    // The title bar, the tool bar's background and the grid area handle
    // their own mouse events, which go no further.
    if (watched == picMenu || watched == lblTitre || watched == imgStretch) {
        // The move starts once the pressed mouse has moved by the drag
        // distance: a window system running a move keeps the pointer, and the
        // second click of a double click would never come here.
        const QPoint global = mouse->globalPosition().toPoint();
        if (type == QEvent::MouseButtonPress)
            m_pressionTitre = global;
        else if (type == QEvent::MouseButtonRelease)
            m_pressionTitre.reset();
        else if (type == QEvent::MouseButtonDblClick) {
            m_pressionTitre.reset();
            titre_DblClick();
        } else if (type == QEvent::MouseMove) {
            if (m_pressionTitre && mouse->buttons() != Qt::NoButton
                && (global - *m_pressionTitre).manhattanLength() >= QApplication::startDragDistance()) {
                m_pressionTitre.reset();
                titre_MouseDown();
            }
            if (refreshIcones)
                refreshIcones();
            // Moves over imgStretch feed the resize cursor in window coordinates. Over picMenu, a
            // cursor this window set is removed.
            if (watched == imgStretch) {
                const QPoint w = imgStretch->mapTo(this, p);
                Form_MouseMove(mouse->buttons(), twips(w.x()), twips(w.y()));
            } else if (watched == picMenu && testAttribute(Qt::WA_SetCursor)) {
                unsetCursor();
            }
        }
        return true;
    }
    // picBouton is the tool bar's background. Its moves update the cursor and its presses are
    // swallowed, so they reach no other handler.
    if (watched == picBouton) {
        if (type == QEvent::MouseMove) {
            const QPoint w = picBouton->mapTo(this, p);
            Form_MouseMove(mouse->buttons(), twips(w.x()), twips(w.y()));
        }
        return true;
    }
    // Over the background behind the minimise and close buttons, a move only restores the normal
    // looks.
    if (watched == picClose) {
        if (type == QEvent::MouseMove)
            if (refreshIcones)
                refreshIcones();
        return true;
    }
    if (watched == picGrille) {
        if (type == QEvent::MouseButtonPress)
            picGrille_MouseDown(mouse->button(), twips(p.x()), twips(p.y()));
        else if (type == QEvent::MouseMove)
            picGrille_MouseMove(mouse->buttons(), twips(p.x()), twips(p.y()));
        return true;
    }
    // What remains are the buttons. A move over one shows its hover picture.
    if (type == QEvent::MouseMove) {
        if (auto* button = qobject_cast<QLabel*>(watched))
            survol(button);
        return true;
    }
    if (type == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton) {
        auto* w = qobject_cast<QWidget*>(watched);
        // A release outside the button's rectangle cancels the click, and the event is passed on
        // unhandled.
        if (!w || !w->rect().contains(p))
            return false;
        if (watched == imgGrille) imgGrille_Click();
        else if (watched == imgTri) imgTri_Click();
        else if (watched == imgTriAgent) imgTriAgent_Click();
        else if (watched == imgTriGroupe) imgTriGroupe_Click();
        else if (watched == imgParam) imgParam_Click();
        else if (watched == imgJournal) imgJournal_Click();
        else if (watched == imgApropos) imgApropos_Click();
        else if (watched == imgHelp) imgHelp_Click();
        else if (watched == imgMin) imgMin_Click();
        else if (watched == imgClose) imgClose_Click();
        // After a click, presses and double clicks on the buttons go to the base class.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
