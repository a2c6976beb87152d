/*
 * Builds the agent's preferences window from a control table, binds its check boxes, password
 * boxes and group lists to AgentPreferences, and keeps the window docked to the main bar. Each
 * handler follows one round trip: lisBoites copies the widgets into m_prefs.boxes,
 * AgentPreferences applies its rule, and montreBoites writes the boxes back to the widgets, so the
 * boxes are the state both sides share. The picture buttons and labels have no click signal, so
 * the event filter turns their left-button releases into save or cancel and their Enter and Leave
 * into picture swaps. Presses on imgParam and the password labels move the bar. The bar's moves,
 * resizes and shows, and this window's own show and resize, all call aligne.
 */
#include "frmparametres.h"

#include "agentdesk/session/desk.h"
#include "agentdesk/common/commonwindows.h"
#include "agentdesk/common/frmacd.h"
#include "agentdesk/session/deskwindows.h"
#include "agentdesk/session/frmmain.h"
#include "agentdesk/session/livedocking.h"
#include "agentdesk/session/livewindowbinding.h"
#include "agentdesk/session/mainbarpictures.h"
#include "agentdesk/common/mdldecoupeform.h"
#include "agentdesk/session/mdlmain.h"
#include "agentdesk/session/sessionvalues.h"

#include "platform/formtable.h"
#include "platform/twips.h"
#include "platform/windowsystem.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QWindow>

namespace {

// The layout for a bar of the usual width; the resize keeps imgParam at the
// right edge and the outline around the whole window.
constexpr int kLargeur = 13130;
// Puts cmdEchap out of sight while it stays a child whose click is wired to cancel; resizeEvent
// keeps it at this distance past the current right edge.
constexpr int kEchapDecalage = 2000; // cmdEchap beyond the right edge
// The side of the imgParam picture in twips; its left is set so its right side sits 15 twips
// inside kLargeur: 13130 - 480 - 15 = 12635.
constexpr int kImage = 480;

// Each row gives name, kind, left, top, width and height in twips, and for most a caption key with
// its section. FormTable::build creates the widgets, which Form_Load then finds by name.
// chkAutoconnect and the three password labels carry no caption here because Form_Load builds
// theirs from a value.
const ControlSpec kControls[] = {
    {"lblTitre", ControlKind::Label, 240, 120, 6000, 330, tavText("titreParam", "TAV_8")},
    {"imgParam", ControlKind::PictureBox, kLargeur - kImage - 15, 60, kImage, kImage},
    {"chkLogoff", ControlKind::CheckBox, 240, 720, 4650, 285, tavText("chkLogOff", "TAV_8")},
    {"chkOnTop", ControlKind::CheckBox, 240, 1050, 4650, 285, tavText("chkOnTop", "TAV_8")},
    {"chkMinAuto", ControlKind::CheckBox, 240, 1380, 4650, 285, tavText("chkMinAuto", "TAV_8")},
    {"chkAutoService", ControlKind::CheckBox, 240, 1710, 4650, 285, tavText("chkAutoService", "TAV_8")},
    {"chkNoRetrait", ControlKind::CheckBox, 240, 2040, 4650, 285, tavText("chkNoRetrait", "TAV_8")},
    {"chkGraph", ControlKind::CheckBox, 240, 2370, 4650, 285, tavText("chkGraph", "TAV_8")},
    {"chkRemontee", ControlKind::CheckBox, 240, 2700, 4650, 285, tavText("chkRemontee", "TAV_8")},
    {"chkInterception", ControlKind::CheckBox, 240, 3030, 4650, 285, tavText("chkInterceptionVisu", "TAV_8")},
    {"chkAutoconnect", ControlKind::CheckBox, 240, 3600, 7950, 285},
    {"chkPassword", ControlKind::CheckBox, 5040, 720, 3150, 285, tavText("chkPassword", "TAV_8")},
    {"lblOldPass", ControlKind::Label, 5040, 1140, 2100, 255},
    {"txtOldPass", ControlKind::TextBox, 7200, 1095, 900, 315},
    {"lblNewPass", ControlKind::Label, 5040, 1530, 2100, 255},
    {"txtNewPass", ControlKind::TextBox, 7200, 1485, 900, 315},
    {"lblNewPass2", ControlKind::Label, 5040, 1920, 2100, 255},
    {"txtNewPass2", ControlKind::TextBox, 7200, 1875, 900, 315},
    {"lblGroupes", ControlKind::Label, 8400, 720, 4400, 255, tavText("lblGroupes", "TAV_8")},
    {"lstGroupes", ControlKind::ListBox, 8400, 990, 4400, 2040},
    {"lblGroupesQueue", ControlKind::Label, 8400, 3150, 4400, 255, tavText("lblGroupesToQueue", "TAV_8")},
    {"lstGroupesQueue", ControlKind::ListBox, 8400, 3420, 4400, 2040},
    {"imgValider", ControlKind::PictureBox, 240, 5580, 360, 360},
    {"lblValider", ControlKind::Label, 660, 5640, 1800, 255, tavText("cmdOK", "TAV_8")},
    {"imgAnnuler", ControlKind::PictureBox, 2640, 5580, 360, 360},
    {"lblAnnuler", ControlKind::Label, 3060, 5640, 1800, 255, tavText("cmdEchap", "TAV_8")},
    {"cmdEchap", ControlKind::CommandButton, kLargeur + kEchapDecalage, 0, 300, 300},
};

// Text colour for captions that are off: the queue caption when the queue part is hidden, and the
// password labels while their boxes are disabled.
const QColor kGris(128, 128, 128);

// Looks up a child built from kControls by object name; it gives null when the name or the type
// does not match, so each name Form_Load uses must be in the table with a matching kind.
template <typename T>
T* control(QWidget* form, const char* name)
{
    return form->findChild<T*>(QLatin1String(name));
}

// Rebuilds the list in the items' order, so row i stands for items[i]; lisCoches relies on that
// pairing. Each row keeps its key in Qt::UserRole, the text as tooltip and bold as the item says.
// Only checkable lists get a check box; otherwise the user-checkable flag is cleared.
void remplisListe(QListWidget* list, const QList<PreferenceGroupItem>& items, bool checkable)
{
    list->clear();
    for (const PreferenceGroupItem& it : items) {
        auto* item = new QListWidgetItem(it.text, list);
        item->setData(Qt::UserRole, it.key);
        item->setToolTip(it.text);
        QFont f = item->font();
        f.setBold(it.bold);
        item->setFont(f);
        if (checkable)
            item->setCheckState(it.checked ? Qt::Checked : Qt::Unchecked);
        else
            item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
    }
}

// Copies check states back by row index, stopping at the shorter of the list and the items; a list
// without check boxes leaves its items untouched.
void lisCoches(const QListWidget* list, QList<PreferenceGroupItem>& items, bool checkable)
{
    if (!checkable)
        return;
    for (int i = 0; i < items.size() && i < list->count(); ++i)
        items[i].checked = list->item(i)->checkState() == Qt::Checked;
}

// True only for the release of the left button, so the picture buttons act on release, the way a
// click does.
bool clicGauche(QEvent* event)
{
    return event->type() == QEvent::MouseButtonRelease
           && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
}

} // namespace

// The save and cancel pictures: a tick and a cross on a round button,
// brighter under the mouse.
QPixmap recordButtonPicture(bool valider, bool dessus, int cote)
{
    // A transparent fill, so the corners outside the circle show whatever lies behind the label.
    QPixmap pix(cote, cote);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor face = valider ? (dessus ? QColor(0x3c, 0xb0, 0x4a) : QColor(0x2e, 0x7d, 0x32))
                                : (dessus ? QColor(0xe0, 0x52, 0x45) : QColor(0xa8, 0x3a, 0x30));
    // The circle is inset one pixel on each side so its one-pixel outline is not cut at the
    // pixmap's edge.
    const QRectF r(1, 1, cote - 2, cote - 2);
    p.setPen(QPen(face.darker(140), 1));
    p.setBrush(face);
    p.drawEllipse(r);
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // u is a quarter of the side: for cote 24, u = 6, and the tick runs from 6 left of centre,
    // down to (-1.5, 4.5), then up to (6, -4.2), y growing downward.
    const double u = cote / 4.0;
    const QPointF m = r.center();
    if (valider) {
        p.drawPolyline(QPolygonF{m + QPointF(-u, 0), m + QPointF(-u * 0.25, u * 0.75), m + QPointF(u, -u * 0.7)});
    } else {
        p.drawLine(m + QPointF(-u * 0.75, -u * 0.75), m + QPointF(u * 0.75, u * 0.75));
        p.drawLine(m + QPointF(-u * 0.75, u * 0.75), m + QPointF(u * 0.75, -u * 0.75));
    }
    return pix;
}

// Every hook captures the bar by reference, so the returned PreferencesDesk must not be used after
// the bar is gone. connectionLost is true when the heartbeat's network indicator reads no network.
PreferencesDesk mainBarDesk(frmMain& bar)
{
    PreferencesDesk d;
    d.control = [&bar]() -> RadarUZA& { return bar.windows().desk.host.RadarUZA(); };
    d.stopHeartbeat = [&bar] { bar.heartbeat().stop(); };
    d.heartbeatTick = [&bar] { bar.tmrGroupsProfile_Timer(); };
    d.connectionLost = [&bar] { return bar.heartbeat().imgReseau == Heartbeat::Reseau::PasDeReseau; };
    d.afficheGraphs = [&bar] { bar.afficheGraphs(); };
    d.afficheQueue = [&bar] { bar.afficheQueue(); };
    d.setBarTopmost = [&bar](bool topmost) { WindowSystem::setTopmost(&bar, topmost); };
    return d;
}

// A frameless tool window with no parent. m_prefs receives three view callbacks: hide, set
// topmost, and focus a password box. The callbacks read the widget pointers when called, not when
// built, so they see the ones Form_Load sets.
frmParametres::frmParametres(Desk& desk, QWidget* mainBar, PreferencesDesk bar)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint)
    , m_desk(desk)
    , m_prefs(desk, std::move(bar),
              PreferencesView{[this] { hide(); }, [this](bool topmost) { setTopmost(topmost); },
                              [this](PasswordBox box) {
                                  // The PasswordBox value indexes this array; slot 0 holds no box,
                                  // and a null slot focuses nothing.
                                  QLineEdit* boxes[] = {nullptr, txtOldPass, txtNewPass, txtNewPass2};
                                  if (QLineEdit* b = boxes[static_cast<int>(box)])
                                      b->setFocus();
                              }})
    , m_mainBar(mainBar)
{
    // The default move hands the drag of the bar to the window system; the member may be replaced
    // after construction.
    startBarMove = [](QWidget* bar) {
        WindowSystem::startSystemMove(bar);
    };
    // The window is complete and docked when the constructor returns.
    Form_Load();
}

frmParametres::~frmParametres() = default;

void frmParametres::Form_Load()
{
    setObjectName(QStringLiteral("frmParametres"));
    // The size in twips, kLargeur by kHauteur (13130 by 6210), converted by FormTable.
    FormTable::place(this, 0, 0, kLargeur, kHauteur);
    // Captions come from the program's text file, looked up with each row's key and section.
    FormTable::build(this, kControls, [this](const TextRef& t) {
        return m_desk.files.getTexte(QString::fromLatin1(t.key), QString::fromLatin1(t.section));
    });
    lblTitre = control<QLabel>(this, "lblTitre");
    imgParam = control<QLabel>(this, "imgParam");
    chkLogoff = control<QCheckBox>(this, "chkLogoff");
    chkOnTop = control<QCheckBox>(this, "chkOnTop");
    chkMinAuto = control<QCheckBox>(this, "chkMinAuto");
    chkAutoService = control<QCheckBox>(this, "chkAutoService");
    chkNoRetrait = control<QCheckBox>(this, "chkNoRetrait");
    chkGraph = control<QCheckBox>(this, "chkGraph");
    chkRemontee = control<QCheckBox>(this, "chkRemontee");
    chkInterception = control<QCheckBox>(this, "chkInterception");
    chkAutoconnect = control<QCheckBox>(this, "chkAutoconnect");
    chkPassword = control<QCheckBox>(this, "chkPassword");
    lblOldPass = control<QLabel>(this, "lblOldPass");
    lblNewPass = control<QLabel>(this, "lblNewPass");
    lblNewPass2 = control<QLabel>(this, "lblNewPass2");
    txtOldPass = control<QLineEdit>(this, "txtOldPass");
    txtNewPass = control<QLineEdit>(this, "txtNewPass");
    txtNewPass2 = control<QLineEdit>(this, "txtNewPass2");
    lblGroupes = control<QLabel>(this, "lblGroupes");
    lstGroupes = control<QListWidget>(this, "lstGroupes");
    lblGroupesQueue = control<QLabel>(this, "lblGroupesQueue");
    lstGroupesQueue = control<QListWidget>(this, "lstGroupesQueue");
    imgValider = control<QLabel>(this, "imgValider");
    lblValider = control<QLabel>(this, "lblValider");
    imgAnnuler = control<QLabel>(this, "imgAnnuler");
    lblAnnuler = control<QLabel>(this, "lblAnnuler");
    cmdEchap = control<QPushButton>(this, "cmdEchap");

    // 1. Title, caption, colours.
    setWindowTitle(lblTitre->text());
    // The title is bold, and its text is also the window's title.
    QFont titre = lblTitre->font();
    titre.setBold(true);
    lblTitre->setFont(titre);
    // The Base role takes the window colour so the two lists' backgrounds match the window.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, toQColor(ParseHtmlColour(QStringLiteral("#cecfd0"))));
    pal.setColor(QPalette::Base, pal.color(QPalette::Window));
    setPalette(pal);
    setAutoFillBackground(true);
    // The lists get the palette set on them directly as well.
    for (QWidget* w : std::initializer_list<QWidget*>{lstGroupes, lstGroupesQueue})
        w->setPalette(pal);

    // 2. The captions that take a value.
    const auto passe = [this](const char* key) {
        // Each password caption is its text from section TAV_8 followed by " :"; the table leaves
        // these labels without text for that reason.
        return m_desk.files.getTexte(QString::fromLatin1(key), QStringLiteral("TAV_8")) + QStringLiteral(" :");
    };
    lblOldPass->setText(passe("lblOldPass"));
    lblNewPass->setText(passe("lblNewPass"));
    lblNewPass2->setText(passe("lblNewPass2"));
    // The auto-connect caption ends with the server's address in parentheses, so it is built here
    // rather than in kControls.
    chkAutoconnect->setText(m_desk.files.getTexte(QStringLiteral("chkAutoConnect"), QStringLiteral("TAV_8")) + QStringLiteral(" (")
                            + m_desk.session.adresseServeur + QLatin1Char(')'));

    // The password boxes are masked and take four characters at most; eventFilter screens each key
    // press they get.
    for (QLineEdit* box : {txtOldPass, txtNewPass, txtNewPass2}) {
        box->setEchoMode(QLineEdit::Password);
        box->setMaxLength(4);
        box->installEventFilter(this);
    }
    // 360 twips is the size of imgValider and imgAnnuler in kControls, so the pictures fill them;
    // slot 0 is the hover picture, slot 1 the resting one.
    const int cote = Twips::toPixels(360);
    m_imgValiderOver[0] = recordButtonPicture(true, true, cote);
    m_imgValiderOver[1] = recordButtonPicture(true, false, cote);
    m_imgAnnulerOver[0] = recordButtonPicture(false, true, cote);
    m_imgAnnulerOver[1] = recordButtonPicture(false, false, cote);
    imgValider->setPixmap(m_imgValiderOver[1]);
    imgAnnuler->setPixmap(m_imgAnnulerOver[1]);
    // imgParam shows the main bar's parameters picture, unhovered, at the size the table gave the
    // label.
    imgParam->setPixmap(MainBarPictures::button(QStringLiteral("param"), false, imgParam->size()));
    // eventFilter watches these: the picture buttons and their labels for clicks and hover, and
    // imgParam with the three password labels for presses that move the bar.
    for (QWidget* w : std::initializer_list<QWidget*>{imgValider, lblValider, imgAnnuler, lblAnnuler, imgParam,
                                                      lblOldPass, lblNewPass, lblNewPass2}) {
        w->installEventFilter(this);
        w->setAttribute(Qt::WA_Hover);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{imgValider, lblValider, imgAnnuler, lblAnnuler})
        w->setCursor(Qt::PointingHandCursor);

    // 3 and 4. What the agent's rights and the engine allow, set once.
    m_prefs.load();
    // load has filled the boxes; the enablements and visibility below are set once here, and
    // montreBoites never changes them again.
    const PreferenceBoxes& b = m_prefs.boxes;
    chkInterception->setEnabled(b.chkInterceptionEnabled);
    chkInterception->setVisible(b.queueShown);
    lblGroupesQueue->setVisible(b.queueShown);
    lstGroupesQueue->setVisible(b.queueShown);
    // When the queue part is hidden its caption is also greyed.
    if (!b.queueShown) {
        QPalette grey = lblGroupesQueue->palette();
        grey.setColor(QPalette::WindowText, kGris);
        lblGroupesQueue->setPalette(grey);
    }
    chkPassword->setEnabled(b.chkPasswordEnabled);
    // cmdEchap never takes focus; its click cancels, as Escape does in keyPressEvent.
    cmdEchap->setFocusPolicy(Qt::NoFocus);
    connect(cmdEchap, &QPushButton::clicked, this, [this] { lblAnnuler_Click(); });

    // The agent's own clicks.
    connect(chkPassword, &QCheckBox::clicked, this, [this] { chkPassword_Click(); });
    // The auto-connect click reads the boxes but does not write them back to the widgets.
    connect(chkAutoconnect, &QCheckBox::clicked, this, [this] { chkAutoconnect_Click(); });

    // First display of the loaded boxes, after the enablements above.
    montreBoites();

    // 5. Docked from the start, and whenever the bar moves.
    if (m_mainBar)
        m_mainBar->installEventFilter(this);
    // Docks at once; showEvent docks again each time the window is shown.
    aligne();
}

// ---------------------------------------------------------------------------
// Boxes

void frmParametres::lisBoites()
{
    // Every check box and password text is copied; list checks only for checkable lists. The save
    // flag is not read here, since setSaveEnabled keeps it.
    PreferenceBoxes& b = m_prefs.boxes;
    b.chkLogoff = chkLogoff->isChecked();
    b.chkOnTop = chkOnTop->isChecked();
    b.chkMinAuto = chkMinAuto->isChecked();
    b.chkAutoService = chkAutoService->isChecked();
    b.chkNoRetrait = chkNoRetrait->isChecked();
    b.chkGraph = chkGraph->isChecked();
    b.chkRemontee = chkRemontee->isChecked();
    b.chkInterception = chkInterception->isChecked();
    b.chkPassword = chkPassword->isChecked();
    b.txtOldPass = txtOldPass->text();
    b.txtNewPass = txtNewPass->text();
    b.txtNewPass2 = txtNewPass2->text();
    b.chkAutoconnect = chkAutoconnect->isChecked();
    lisCoches(lstGroupes, b.lstGroupes, b.lstGroupesCheckable);
    lisCoches(lstGroupesQueue, b.lstGroupesQueue, b.lstGroupesQueueCheckable);
}

void frmParametres::montreBoites()
{
    // Both lists are rebuilt by each call, so a row the agent had selected in them is lost.
    const PreferenceBoxes& b = m_prefs.boxes;
    chkLogoff->setChecked(b.chkLogoff);
    chkOnTop->setChecked(b.chkOnTop);
    chkMinAuto->setChecked(b.chkMinAuto);
    chkAutoService->setChecked(b.chkAutoService);
    chkNoRetrait->setChecked(b.chkNoRetrait);
    chkGraph->setChecked(b.chkGraph);
    chkRemontee->setChecked(b.chkRemontee);
    chkInterception->setChecked(b.chkInterception);
    chkPassword->setChecked(b.chkPassword);
    txtOldPass->setText(b.txtOldPass);
    txtNewPass->setText(b.txtNewPass);
    txtNewPass2->setText(b.txtNewPass2);
    // The password boxes and their labels follow one flag: black labels when enabled, grey
    // otherwise.
    for (QLineEdit* box : {txtOldPass, txtNewPass, txtNewPass2})
        box->setEnabled(b.passwordBoxesEnabled);
    for (QLabel* label : {lblOldPass, lblNewPass, lblNewPass2}) {
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, b.passwordBoxesEnabled ? QColor(Qt::black) : kGris);
        label->setPalette(pal);
    }
    chkAutoconnect->setChecked(b.chkAutoconnect);
    remplisListe(lstGroupes, b.lstGroupes, b.lstGroupesCheckable);
    remplisListe(lstGroupesQueue, b.lstGroupesQueue, b.lstGroupesQueueCheckable);
    // lblValider's enabled state mirrors the boxes' flag; survol and lblValider_Click read it.
    lblValider->setEnabled(b.lblValiderEnabled);
}

// ---------------------------------------------------------------------------
// PreferencesWindow

void frmParametres::setVisible(bool visible)
{
    // Only forwards; the docking happens in showEvent.
    QWidget::setVisible(visible);
}

void frmParametres::setSaveEnabled(bool enabled)
{
    // Kept in the boxes too, so the next montreBoites does not undo it.
    m_prefs.boxes.lblValiderEnabled = enabled;
    lblValider->setEnabled(enabled);
}

void frmParametres::getParametres()
{
    // The same round trip as the handlers: widgets to boxes, AgentPreferences reloads, boxes back
    // to widgets.
    lisBoites();
    m_prefs.getParametres();
    montreBoites();
}

void frmParametres::setTopmost(bool topmost)
{
    WindowSystem::setTopmost(this, topmost);
}

// ---------------------------------------------------------------------------
// Handlers

void frmParametres::listeGroupes()
{
    // Widgets to boxes, AgentPreferences rebuilds the group lists, boxes back to the lists.
    lisBoites();
    m_prefs.listeGroupes();
    montreBoites();
}

void frmParametres::chkPassword_Click()
{
    lisBoites();
    m_prefs.chkPassword_Click();
    montreBoites();
    // When the password change has just been turned on, the cursor goes to the old password box.
    if (m_prefs.boxes.chkPassword)
        txtOldPass->setFocus();
}

void frmParametres::chkAutoconnect_Click()
{
    lisBoites();
    m_prefs.chkAutoconnect_Click();
}

void frmParametres::lblValider_Click()
{
    // imgValider stays enabled while saving is off, so a click on it reaches here and stops on
    // this check.
    if (!lblValider->isEnabled())
        return;
    lisBoites();
    m_prefs.lblValider_Click();
    montreBoites();
}

void frmParametres::lblAnnuler_Click()
{
    // The boxes are read first so AgentPreferences sees what the agent changed; nothing is
    // redisplayed, the hide callback closes the window.
    lisBoites();
    m_prefs.lblAnnuler_Click();
}

// ---------------------------------------------------------------------------
// Events

bool frmParametres::eventFilter(QObject* watched, QEvent* event)
{
    // The bar's events only trigger a re-dock and are never consumed.
    if (watched == m_mainBar) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show: aligne(); break;
        default: break;
        }
        return false;
    }
    // A key press carrying text that texteAutorise refuses is swallowed; keys with no text, such
    // as the arrows, always pass.
    if (watched == txtOldPass || watched == txtNewPass || watched == txtNewPass2) {
        // Digits, Enter and Backspace only.
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (!key->text().isEmpty() && !texteAutorise(key->text(), QString()))
                return true;
        }
        return false;
    }
    // Enter and Leave swap the picture and still go on to the widget.
    if (watched == imgValider || watched == imgAnnuler) {
        if (event->type() == QEvent::Enter || event->type() == QEvent::Leave) {
            survol(static_cast<QLabel*>(watched), event->type() == QEvent::Enter);
            return false;
        }
    }
    // A left release on a picture or its label runs save or cancel and is consumed.
    if (clicGauche(event)) {
        if (watched == imgValider || watched == lblValider) {
            lblValider_Click();
            return true;
        }
        if (watched == imgAnnuler || watched == lblAnnuler) {
            lblAnnuler_Click();
            return true;
        }
    }
    // A press on imgParam or a password label starts the bar's move on the left button; a press of
    // any button there is consumed.
    if (event->type() == QEvent::MouseButtonPress
        && (watched == imgParam || watched == lblOldPass || watched == lblNewPass || watched == lblNewPass2)) {
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            deplaceBarre();
        return true;
    }
    // Their releases go to mouseReleaseEvent so the move cursor is restored, and then on to the
    // base filter.
    if (event->type() == QEvent::MouseButtonRelease
        && (watched == imgParam || watched == lblOldPass || watched == lblNewPass || watched == lblNewPass2))
        mouseReleaseEvent(static_cast<QMouseEvent*>(event));
    return QWidget::eventFilter(watched, event);
}

void frmParametres::survol(QLabel* image, bool dessus)
{
    // Slot 0 holds the hover picture, slot 1 the resting one.
    const QPixmap* images = image == imgValider ? m_imgValiderOver : m_imgAnnulerOver;
    // The save picture answers only while the save is possible.
    if (image == imgValider && !lblValider->isEnabled())
        dessus = false;
    copierImage(image, images[dessus ? 0 : 1]);
}

void frmParametres::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    aligne();
}

void frmParametres::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // imgParam at the right edge.
    if (imgParam)
        imgParam->move(width() - imgParam->width() - 1, imgParam->y());
    if (cmdEchap)
        cmdEchap->move(width() + Twips::toPixels(kEchapDecalage), 0);
    // aligne uses this window's height, so every resize docks it again.
    aligne();
}

void frmParametres::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    // shpContour: the outline around the whole window.
    QPainter p(this);
    // The rectangle is shrunk by one pixel so its right and bottom lines fall on the last pixel
    // column and row.
    p.setPen(QPen(QColor(0x5d, 0x72, 0x8e), 1));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void frmParametres::aligne()
{
    // With no bar, or once the bar is destroyed, the window stays where it is.
    if (!m_mainBar)
        return;
    // LiveDocking places the window from the bar's geometry in twips, this window's height in
    // twips and the bar's screen foot.
    LiveDocking::applique(this, LiveDocking::preferences(LiveDocking::enTwips(m_mainBar->geometry()),
                                                         Twips::fromPixels(height()),
                                                         LiveDocking::piedEcran(m_mainBar)));
}

void frmParametres::deplaceBarre()
{
    // The main bar moves; this window follows it.
    m_dragging = true;
    // The move cursor stays until the release clears m_dragging in mouseReleaseEvent.
    setCursor(Qt::SizeAllCursor);
    if (startBarMove)
        startBarMove(m_mainBar);
}

void frmParametres::mousePressEvent(QMouseEvent* event)
{
    // The background; the picture and the password labels come through the
    // event filter.
    if (event->button() == Qt::LeftButton && surLeFond(this, event))
        deplaceBarre();
}

void frmParametres::mouseReleaseEvent(QMouseEvent* event)
{
    // The cursor is reset only after a move; other releases leave it as it is.
    if (m_dragging) {
        m_dragging = false;
        unsetCursor();
    }
    QWidget::mouseReleaseEvent(event);
}

void frmParametres::keyPressEvent(QKeyEvent* event)
{
    // Escape cancels, as cmdEchap's click does, and goes no further.
    if (event->key() == Qt::Key_Escape) {
        lblAnnuler_Click();
        return;
    }
    QWidget::keyPressEvent(event);
}
