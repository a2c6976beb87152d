/*
 * Implements the settings dialog: a frameless, shaped modal window in which the supervisor chooses
 * which agents the grid shows (by group or one by one), which groups, the automatic connection and
 * always-on-top. Choices are read and confirmed through m_settings, which works on the ini section
 * SUVELO (ConsoleSettingsStore) and on the other windows (ConsoleSettingsWindows). Loading sets
 * the console's modal-window flag and dechargement clears it, from done or from the destructor,
 * whichever runs first. Painted pictures and labels stand in for the OK and cancel buttons, whose
 * hover and clicks pass through the event filter. SettingsDialogOpener creates the shared
 * right-click menu once and wires the main window into the windows object.
 */
#include "console/frmparametres.h"

#include "console/frmcellule.h"
#include "console/frmmain.h"
#include "console/frmmenu.h"
#include "console/suvelo.h"

#include "agentdesk/common/aboutpictures.h"
#include "agentdesk/common/mdldecoupeform.h"

#include "platform/cursorposition.h"
#include "platform/formtable.h"
#include "platform/helplauncher.h"
#include "platform/twips.h"
#include "platform/windowsystem.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

namespace {

// The ini section of this dialog's reads and writes; its texts come from section SUVELO_8.
const QString kSection = QStringLiteral("SUVELO");

// Places in twips: left, top, width, height.
const ControlSpec kControles[] = {
    {"imgIcone", ControlKind::PictureBox, 135, 195, 300, 300},
    {"lblTitre", ControlKind::Label, 480, 195, 7800, 375, tavText("titreParam", "SUVELO_8")},
    {"imgCroix", ControlKind::PictureBox, 8950, 150, 330, 315},
    {"lblSelectAgents", ControlKind::Label, 120, 840, 4455, 255, tavText("selectAgent", "SUVELO_8")},
    {"optParGroupe", ControlKind::OptionButton, 120, 1200, 4455, 240, tavText("parGroupe", "SUVELO_8")},
    {"lstParGroupes", ControlKind::ListBox, 120, 1440, 4455, 1335},
    {"optSpecifique", ControlKind::OptionButton, 120, 2880, 4455, 240, tavText("spec", "SUVELO_8")},
    {"lstSpecifique", ControlKind::ListBox, 120, 3120, 4455, 4335},
    {"picCache0", ControlKind::PictureBox, 120, 1440, 4455, 1335},
    {"picCache1", ControlKind::PictureBox, 120, 3120, 4455, 4215},
    {"lblSelectGroupes", ControlKind::Label, 4680, 840, 4455, 255, tavText("selectGroupe", "SUVELO_8")},
    {"lstSelectGroupes", ControlKind::ListBox, 4680, 1200, 4470, 6255},
    {"lblInfos", ControlKind::Label, 120, 7440, 8175, 225},
    {"chkAutoconnect", ControlKind::CheckBox, 120, 7665, 8175, 255},
    {"chkTjsVisible", ControlKind::CheckBox, 120, 8040, 4455, 195, tavText("mnuOnTop", "SUVELO_8")},
    {"imgValider", ControlKind::PictureBox, 4680, 7920, 2085, 645},
    {"lblValider", ControlKind::Label, 5040, 8160, 1695, 375},
    {"imgAnnuler", ControlKind::PictureBox, 7080, 7920, 2085, 645},
    {"lblAnnuler", ControlKind::Label, 7440, 8160, 1695, 375},
    {"cmdOK", ControlKind::CommandButton, 120, 120, 1215, 375, tavText("cmdOK", "SUVELO_8")},
    {"cmdEchap", ControlKind::CommandButton, 1440, 120, 1215, 375, tavText("cmdEchap", "SUVELO_8")},
};

// The keyboard buttons' top, out of the window: only their keys reach them.
constexpr int kHorsVue = -3000;

// A button picture: (0) under the pointer, (1) at rest.
QPixmap bouton(const QSize& size, const QColor& teinte, bool survole)
{
    // Drawn on a transparent pixmap so the rounded corners show the window behind.
    QPixmap pix(size);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, size.height());
    // Hovered: a brighter top fading to the full tint; at rest: a softer top fading to a darker
    // tint.
    const QColor haut = survole ? teinte.lighter(150) : teinte.lighter(115);
    g.setColorAt(0, haut);
    g.setColorAt(1, survole ? teinte : teinte.darker(120));
    p.setBrush(g);
    p.setPen(QPen(teinte.darker(160), 1));
    // Inset by 1.5 pixels so the 1-pixel pen lies wholly inside the pixmap.
    p.drawRoundedRect(QRectF(1.5, 1.5, size.width() - 3, size.height() - 3), 8, 8);
    return pix;
}

// A heading: grey bold text, centred, in a light grey frame.
void entete(QLabel* l)
{
    QFont f = FormTable::bold(l->font());
    f.setPointSizeF(9.75);
    l->setFont(f);
    l->setAlignment(Qt::AlignCenter);
    l->setStyleSheet(QStringLiteral("color: rgb(128,128,128); border: 1px solid rgb(224,224,224);"));
}

} // namespace

// ---------------------------------------------------------------------------
// The settings file

QString ConsoleSettingsStore::lireConfig(const QString& key, const QString& defaut) const
{
    // Reads go through the console's config reader with the caller's default; writes go straight
    // to the ini file, both in section SUVELO.
    return m_console.lireConfig(key, defaut, kSection);
}

void ConsoleSettingsStore::ecritIni(const QString& key, const QString& value)
{
    m_console.files.ecritIni(key, value, kSection);
}

// ---------------------------------------------------------------------------
// The other windows

bool ConsoleSettingsWindows::tjsVisible() const
{
    // chkTjsVisible is a getter set by SettingsDialogOpener::brancher; before it is set, or when
    // it returns null, the box reads as unticked and setTjsVisible changes nothing.
    const QCheckBox* box = chkTjsVisible ? chkTjsVisible() : nullptr;
    return box && box->isChecked();
}

void ConsoleSettingsWindows::setTjsVisible(bool checked)
{
    if (QCheckBox* box = chkTjsVisible ? chkTjsVisible() : nullptr)
        box->setChecked(checked);
}

void ConsoleSettingsWindows::fenetresInfoAuPremierPlan(bool topmost)
{
    // No getter wired: there are no detail windows to change.
    if (!fenetresInfo)
        return;
    for (QWidget* w : fenetresInfo()) {
        // Each open detail window takes the chosen topmost state and is raised.
        WindowSystem::setTopmost(w, topmost);
        w->raise();
    }
}

// ---------------------------------------------------------------------------
// Loading

frmParametres::frmParametres(Suvelo& console, SettingsWindows& windows, frmMenu& menu, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m_console(console)
    , m_windows(windows)
    , m_menu(menu)
    , m_store(console)
    , m_settings(m_store, windows, console.tables, console.tabGrille, console.placement)
{
    setObjectName(QStringLiteral("frmParametres"));
    setModal(true);
    // Placed and sized from the design size in twips, then fixed at that size.
    FormTable::place(this, 0, 0, kLargeur, kHauteur);
    setFixedSize(size());
    // Control texts given as a key and section are looked up in the program's text files.
    FormTable::build(this, kControles, [this](const TextRef& t) {
        return m_console.files.getTexte(QString::fromLatin1(t.key), QString::fromLatin1(t.section));
    });
    imgIcone = FormTable::control<QLabel>(this, "imgIcone");
    lblTitre = FormTable::control<QLabel>(this, "lblTitre");
    imgCroix = FormTable::control<QLabel>(this, "imgCroix");
    lblSelectAgents = FormTable::control<QLabel>(this, "lblSelectAgents");
    optParGroupe = FormTable::control<QRadioButton>(this, "optParGroupe");
    lstParGroupes = FormTable::control<QListWidget>(this, "lstParGroupes");
    optSpecifique = FormTable::control<QRadioButton>(this, "optSpecifique");
    lstSpecifique = FormTable::control<QListWidget>(this, "lstSpecifique");
    picCache[0] = FormTable::control<QLabel>(this, "picCache0");
    picCache[1] = FormTable::control<QLabel>(this, "picCache1");
    lblSelectGroupes = FormTable::control<QLabel>(this, "lblSelectGroupes");
    lstSelectGroupes = FormTable::control<QListWidget>(this, "lstSelectGroupes");
    lblInfos = FormTable::control<QLabel>(this, "lblInfos");
    chkAutoconnect = FormTable::control<QCheckBox>(this, "chkAutoconnect");
    chkTjsVisible = FormTable::control<QCheckBox>(this, "chkTjsVisible");
    imgValider = FormTable::control<QLabel>(this, "imgValider");
    lblValider = FormTable::control<QLabel>(this, "lblValider");
    imgAnnuler = FormTable::control<QLabel>(this, "imgAnnuler");
    lblAnnuler = FormTable::control<QLabel>(this, "lblAnnuler");
    cmdOK = FormTable::control<QPushButton>(this, "cmdOK");
    cmdEchap = FormTable::control<QPushButton>(this, "cmdEchap");

    // Loaded from the constructor, so everything is filled before exec shows the dialog.
    Form_Load();
}

frmParametres::~frmParametres()
{
    // dechargement tests m_charge, so the destructor clears the modal flag only when done has not
    // already done so.
    dechargement();
}

void frmParametres::Form_Load()
{
    // 1. A modal dialog of the console is open.
    m_console.state.boolFenetreModale = true;
    // Paired with dechargement, which clears the modal flag only while this is true.
    m_charge = true;

    // 2. The outline, cut from the background picture.
    m_fond = AboutPictures::fond(size(), imgCroix->geometry());
    ShapeFormRegion(this, ParseHtmlColour(QString::fromLatin1(kTransparentColour)), kTransparentTolerance);

    // 3. Topmost with the main window's box.
    const SettingsChoices lu = m_settings.lire();
    // Made topmost only when the stored choice is on; the box mirrors that choice either way.
    if (lu.tjsVisible)
        WindowSystem::setTopmost(this, true);
    chkTjsVisible->setChecked(lu.tjsVisible);

    // 4. Texts; the keyboard buttons out of sight, their captions on the labels.
    const QString titre = m_console.files.getTexte(QStringLiteral("titreParam"), QStringLiteral("SUVELO_8"));
    setWindowTitle(titre);
    setWindowIcon(QApplication::windowIcon());
    imgIcone->setPixmap(QApplication::windowIcon().pixmap(imgIcone->size()));
    lblTitre->setFont(FormTable::bold(lblTitre->font(), 12));
    lblTitre->setStyleSheet(QStringLiteral("color: white;"));
    entete(lblSelectAgents);
    entete(lblSelectGroupes);
    // cmdOK alone is the default button, so Enter confirms wherever the focus is; autoDefault off
    // stops a focused cmdEchap from taking over as the default.
    cmdOK->setDefault(true);
    cmdOK->setAutoDefault(false);
    cmdEchap->setAutoDefault(false);
    cmdOK->move(cmdOK->x(), Twips::toPixels(kHorsVue));
    cmdEchap->move(cmdEchap->x(), Twips::toPixels(kHorsVue));
    // The painted buttons show the keyboard buttons' own texts, so both come from the same
    // language entries.
    lblValider->setText(cmdOK->text());
    lblAnnuler->setText(cmdEchap->text());
    for (QLabel* l : {lblValider, lblAnnuler}) {
        l->setAlignment(Qt::AlignCenter);
        l->setCursor(Qt::PointingHandCursor);
    }
    lblValider->setFont(FormTable::bold(lblValider->font()));
    for (QLabel* l : {imgValider, imgAnnuler, imgCroix})
        l->setCursor(Qt::PointingHandCursor);
    lblInfos->hide();

    // Index 0 is the hovered picture and 1 the one at rest, matching the 0 or 1 that survol
    // chooses.
    m_valider[0] = bouton(imgValider->size(), QColor(0x3c, 0x8c, 0x4b), true);
    m_valider[1] = bouton(imgValider->size(), QColor(0x3c, 0x8c, 0x4b), false);
    m_annuler[0] = bouton(imgAnnuler->size(), QColor(0x9a, 0x4a, 0x3e), true);
    m_annuler[1] = bouton(imgAnnuler->size(), QColor(0x9a, 0x4a, 0x3e), false);
    // The cross has only a hover picture: at rest imgCroix holds no pixmap, which is what
    // croixSurvolee tests.
    m_croixOver = AboutPictures::croixOver(imgCroix->size());
    imgValider->setPixmap(m_valider[1]);
    imgAnnuler->setPixmap(m_annuler[1]);
    for (QLabel* l : {lblValider, lblAnnuler})
        l->setStyleSheet(QStringLiteral("color: white;"));

    // The options: italic, dark blue text on their own back colour.
    for (QRadioButton* o : {optParGroupe, optSpecifique}) {
        QFont f = o->font();
        f.setItalic(true);
        o->setFont(f);
        o->setAutoFillBackground(true);
        QPalette pal = o->palette();
        pal.setColor(QPalette::WindowText, QColor(0, 0, 192));
        pal.setColor(QPalette::Window, QColor(241, 241, 241));
        o->setPalette(pal);
    }
    // White masks that cover the list of the mode not chosen.
    for (QLabel* m : picCache) {
        m->setAutoFillBackground(true);
        QPalette pal = m->palette();
        pal.setColor(QPalette::Window, Qt::white);
        m->setPalette(pal);
    }

    // 5. The mode and its mask.
    optParGroupe->setChecked(lu.parGroupe);
    optSpecifique->setChecked(!lu.parGroupe);
    // false: each mask's visibility is set from the options, not only raised.
    masques(false);

    // 6. The back colour; the two boxes take it.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, toQColor(ParseHtmlColour(QStringLiteral("#CECFD1"))));
    setPalette(pal);
    for (QCheckBox* c : {chkAutoconnect, chkTjsVisible}) {
        c->setAutoFillBackground(true);
        c->setPalette(pal);
    }

    // 7. The automatic connection to the server of the last connection test.
    chkAutoconnect->setText(m_console.files.getTexte(QStringLiteral("chkAutoConnect"), QStringLiteral("SUVELO_8"))
                            + QStringLiteral(" (") + m_console.state.serveurACD + QLatin1Char(')'));
    chkAutoconnect->setChecked(lu.autoconnect);

    // 8. The lists, groups first.
    remplirListe(lstParGroupes, lu.parGroupes, false);
    remplirListe(lstSelectGroupes, lu.selectGroupes, false);
    remplirListe(lstSpecifique, lu.specifique, true);

    // What the user does.
    connect(optParGroupe, &QRadioButton::clicked, this, [this] { optClick(); });
    connect(optSpecifique, &QRadioButton::clicked, this, [this] { optClick(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdEchap, &QPushButton::clicked, this, [this] { cmdEchap_Click(); });
    for (QListWidget* l : {lstParGroupes, lstSelectGroupes, lstSpecifique}) {
        // A click on an item copies its text into lblInfos.
        connect(l, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { lblInfos->setText(item->text()); });
        // Filtered on the viewport, where mouse presses land, so a right click can pop up the
        // shared menu.
        l->viewport()->installEventFilter(this);
    }
    // Their focus-in clears lblInfos.
    for (QWidget* w : std::initializer_list<QWidget*>{optParGroupe, optSpecifique, cmdOK, cmdEchap})
        w->installEventFilter(this);
    // Mouse tracking lets moves with no button pressed reach the filter, for the hover pictures.
    for (QWidget* w : std::initializer_list<QWidget*>{imgValider, lblValider, imgAnnuler, lblAnnuler, imgCroix, lblTitre}) {
        w->installEventFilter(this);
        w->setMouseTracking(true);
    }
    setMouseTracking(true);

    // Centred on the primary screen; without one the window keeps its design place.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

void frmParametres::remplirListe(QListWidget* liste, const QList<bool>& coches, bool agents)
{
    liste->clear();
    // Items are numbered from 1: item n shows n, a dot and the name of agent or group n, and is
    // ticked from coches[n−1]. Example: coches {true, false} gives item "1." ticked and item "2."
    // clear. The tables must hold at least coches.size() rows.
    for (qint32 n = 1; n <= coches.size(); ++n) {
        const QString nom = agents ? m_console.tables.agent(n).libAgent : m_console.tables.groupe(n).libelle;
        const QString texte = QString::number(n) + QLatin1Char('.') + nom;
        auto* item = new QListWidgetItem(texte, liste);
        item->setToolTip(texte);
        item->setData(Qt::UserRole, n);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(coches.at(n - 1) ? Qt::Checked : Qt::Unchecked);
    }
}

// ---------------------------------------------------------------------------
// The boxes and the ways out

SettingsChoices frmParametres::choix() const
{
    // One flag per item, in row order, the same layout remplirListe was given.
    const auto coches = [](const QListWidget* liste) {
        QList<bool> c(liste->count());
        for (int i = 0; i < liste->count(); ++i)
            c[i] = liste->item(i)->checkState() == Qt::Checked;
        return c;
    };
    SettingsChoices c;
    c.parGroupe = optParGroupe->isChecked();
    c.parGroupes = coches(lstParGroupes);
    c.selectGroupes = coches(lstSelectGroupes);
    c.specifique = coches(lstSpecifique);
    c.autoconnect = chkAutoconnect->isChecked();
    c.tjsVisible = chkTjsVisible->isChecked();
    return c;
}

void frmParametres::cmdOK_Click()
{
    // Every choice goes to confirmer first; accept then closes through done.
    m_settings.confirmer(choix());
    accept();
}

void frmParametres::cmdEchap_Click()
{
    // The base reject is named explicitly because reject is overridden to call here; an
    // unqualified call would loop.
    QDialog::reject();
}

void frmParametres::reject()
{
    // Escape, the cross and the window's close all cancel.
    cmdEchap_Click();
}

void frmParametres::done(int result)
{
    // Runs before the base done, so the modal flag is already cleared when exec returns.
    dechargement();
    QDialog::done(result);
}

void frmParametres::dechargement()
{
    // Reached from done and again from the destructor; m_charge makes the second call do nothing.
    if (!m_charge)
        return;
    m_charge = false;
    m_console.state.boolFenetreModale = false;
}

// ---------------------------------------------------------------------------
// The masks and the hover

void frmParametres::optClick()
{
    masques(false);
}

// With activationSeule true, the visible masks are only raised again, on activation, to keep them
// over their lists.
void frmParametres::masques(bool activationSeule)
{
    if (!activationSeule) {
        // picCache[0] lies over lstParGroupes and shows in the one-by-one mode; picCache[1] lies
        // over lstSpecifique and shows in the by-group mode.
        picCache[0]->setVisible(optSpecifique->isChecked());
        picCache[1]->setVisible(optParGroupe->isChecked());
    }
    for (QLabel* m : picCache) {
        // isHidden, not isVisible: a mask set to show counts even before the dialog itself is
        // shown.
        if (!m->isHidden())
            m->raise();
    }
}

void frmParametres::survol(QWidget* sous)
{
    // 0 hovered, 1 at rest; for example the pointer over lblValider gives valider 0 and annuler 1.
    const int valider = (sous == imgValider || sous == lblValider) ? 0 : 1;
    const int annuler = (sous == imgAnnuler || sous == lblAnnuler) ? 0 : 1;
    // A picture is set only when it differs from the one shown.
    if (imageValider() != valider)
        imgValider->setPixmap(m_valider[valider]);
    if (imageAnnuler() != annuler)
        imgAnnuler->setPixmap(m_annuler[annuler]);
    const bool croix = sous == imgCroix;
    if (croix != croixSurvolee()) {
        if (croix)
            imgCroix->setPixmap(m_croixOver);
        else
            imgCroix->clear();
    }
}

int frmParametres::imageValider() const
{
    // The picture shown is found by comparing cache keys with the two stored pixmaps; any other
    // gives −1, so survol then sets one.
    const qint64 k = imgValider->pixmap().cacheKey();
    return k == m_valider[0].cacheKey() ? 0 : k == m_valider[1].cacheKey() ? 1 : -1;
}

int frmParametres::imageAnnuler() const
{
    const qint64 k = imgAnnuler->pixmap().cacheKey();
    return k == m_annuler[0].cacheKey() ? 0 : k == m_annuler[1].cacheKey() ? 1 : -1;
}

bool frmParametres::croixSurvolee() const
{
    return !imgCroix->pixmap().isNull();
}

// ---------------------------------------------------------------------------
// Events

void frmParametres::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The cut background picture fills the window; the controls lie over it.
    p.drawPixmap(0, 0, m_fond);
}

void frmParametres::mousePressEvent(QMouseEvent* event)
{
    // Any button on the background moves the window; the title does through
    // the event filter.
    if (surLeFond(this, event))
        deplaceFenetre(this);
}

void frmParametres::mouseMoveEvent(QMouseEvent* event)
{
    // The window itself is none of the buttons, so a move on the bare background puts every
    // picture at rest.
    survol(this);
    QDialog::mouseMoveEvent(event);
}

void frmParametres::keyPressEvent(QKeyEvent* event)
{
    // F1 is handled here and not passed on to QDialog.
    if (event->key() == Qt::Key_F1) {
        // The help file chosen at connection.
        HelpLauncher::open(m_console.state.fichierAide, kHelpContext);
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmParametres::changeEvent(QEvent* event)
{
    // On activation the masks are only raised again, not shown or hidden.
    if (event->type() == QEvent::ActivationChange)
        masques(true);
    QDialog::changeEvent(event);
}

bool frmParametres::eventFilter(QObject* watched, QEvent* event)
{
    auto* w = qobject_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::FocusIn:
        if (w == optParGroupe || w == optSpecifique || w == cmdOK || w == cmdEchap)
            lblInfos->clear();
        break;
    case QEvent::Enter:
    case QEvent::MouseMove:
        // A move over a button stops here: the window's own move handler
        // would put every picture back at rest.
        if (w == imgValider || w == lblValider || w == imgAnnuler || w == lblAnnuler || w == imgCroix) {
            survol(w);
            // Enter is handled and passed on (false); MouseMove is consumed.
            return event->type() == QEvent::MouseMove;
        }
        if (w == lblTitre)
            survol(this);
        break;
    case QEvent::MouseButtonPress: {
        const auto* m = static_cast<QMouseEvent*>(event);
        if (w == lblTitre) {
            // A press on the title starts the window drag and goes no further.
            deplaceFenetre(this);
            return true;
        }
        for (QListWidget* l : {lstParGroupes, lstSelectGroupes, lstSpecifique}) {
            // A right press on a list's viewport pops the shared menu at the cursor for that list;
            // the press does not reach the list.
            if (w == l->viewport() && m->button() == Qt::RightButton) {
                m_menu.popupFor(l, CursorPosition::pos());
                return true;
            }
        }
        break;
    }
    case QEvent::MouseButtonRelease: {
        const auto* m = static_cast<QMouseEvent*>(event);
        // Only left releases act; the buttons answer on release, not on press.
        if (m->button() != Qt::LeftButton)
            break;
        if (w == imgValider || w == lblValider) {
            cmdOK_Click();
            return true;
        }
        if (w == imgAnnuler || w == lblAnnuler || w == imgCroix) {
            cmdEchap_Click();
            return true;
        }
        break;
    }
    default: break;
    }
    return QDialog::eventFilter(watched, event);
}

void afficheParametres(Suvelo& console, SettingsWindows& windows, frmMenu& menu)
{
    // Held on the stack: exec returns after done, and the destructor then finds m_charge already
    // false.
    frmParametres dialog(console, windows, menu);
    dialog.exec();
}

SettingsDialogOpener::SettingsDialogOpener(Suvelo& console)
    : m_console(console)
{
}

SettingsDialogOpener::~SettingsDialogOpener() = default;

void SettingsDialogOpener::afficher()
{
    // The menu takes its texts when it loads, after the language.
    if (!m_menu)
        m_menu = std::make_unique<frmMenu>(m_console.files);
    // The one menu is kept across openings of the dialog.
    afficheParametres(m_console, windows, *m_menu);
}

void SettingsDialogOpener::brancher(const frmMain& main)
{
    // main is captured by reference, so each call reads its current box and cells; the main window
    // must outlive these getters.
    windows.chkTjsVisible = [&main] { return main.chkTjsVisible; };
    windows.fenetresInfo = [this, &main] {
        QList<QWidget*> ouvertes;
        // Grid positions are numbered from 1 in rows and columns, as frmCel takes them.
        for (qint32 l = 1; l <= m_console.tabGrille.nbLignes(); ++l) {
            for (qint32 c = 1; c <= m_console.tabGrille.nbColonnes(); ++c) {
                // A detail window that has closed is gone from its cell.
                if (const auto* cell = dynamic_cast<const frmCellule*>(main.frmCel(l, c)); cell && cell->frmInfo)
                    ouvertes << cell->frmInfo.data();
            }
        }
        return ouvertes;
    };
}
