/*
 * The main bar window. It builds its controls from the twip table, sends every picture button,
 * state button, dial-box and directory-list event through one event filter, and leaves the logic
 * to MainBarState (m_state) and DialBox (m_dialBox). Those two hold the values, and the bar paints
 * them through paint and paintDialBox. Form_Load opens the bar once: texts and layout, the tray
 * icon, the starting state, the live windows, the timers and a first heartbeat, then it shows the
 * bar or keeps it in the tray. closeEvent stops everything and unloads the state once.
 * installMainBar wires the desk's hooks to the bar, which must outlive them.
 */
#include "frmmain.h"
#include "agentdesk/session/desk.h"
#include "agentdesk/common/commonwindows.h"

#include "agentdesk/common/frmacd.h"
#include "frmmenus.h"
#include "livewindows.h"
#include "logonsequence.h"
#include "mainbarpictures.h"
#include "agentdesk/common/mdldecoupeform.h"
#include "deskwindows.h"
#include "mdlicone.h"
#include "mdlfenetres.h"
#include "mdlmain.h"
#include "recordbuttons.h"
#include "sessionvalues.h"

#include "agentdesk/records/recordswindows.h"

#include "platform/formtable.h"
#include "platform/twips.h"
#include "platform/windowsystem.h"

#include "support/mdllangues.h"

#include <QCloseEvent>
#include <QColor>
#include <QComboBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QHash>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>
#include <QWindow>

namespace {

// The bar's size in twips, converted to pixels both at construction and at load.
constexpr int kWidth = 13410;
constexpr int kHeight = 2160;

// The bar as designed; the button row and the dial box move at opening.
const ControlSpec kControls[] = {
    {"lblTitre", ControlKind::Label, 550, 195, 1500, 330},
    {"imgJournal", ControlKind::PictureBox, 0, 120, 510, 450},
    {"imgClients", ControlKind::PictureBox, 0, 120, 510, 450},
    {"imgParam", ControlKind::PictureBox, 0, 120, 510, 450},
    {"imgAPropos", ControlKind::PictureBox, 0, 120, 510, 450},
    {"imgHelp", ControlKind::PictureBox, 0, 120, 510, 450},
    {"picCall", ControlKind::PictureBox, 0, 0, 3915, 675},
    {"txtMakeCall", ControlKind::TextBox, 220, 200, 3015, 300, {}, nullptr, "picCall"},
    {"imgCall", ControlKind::PictureBox, 3400, 120, 465, 435, {}, nullptr, "picCall"},
    {"imgMin", ControlKind::PictureBox, 12515, 185, 330, 315},
    {"imgFIN", ControlKind::PictureBox, 12960, 185, 330, 315},
    {"imgReseau", ControlKind::PictureBox, 210, 240, 210, 225},
    {"lblNomAgent", ControlKind::Label, 550, 765, 1500, 255},
    {"lblPoste", ControlKind::Label, 2100, 765, 900, 255},
    {"lblNumPoste", ControlKind::Label, 3000, 765, 1500, 255},
    {"imgEtat(1)", ControlKind::PictureBox, 195, 1105, 700, 705},
    {"imgEtat(2)", ControlKind::PictureBox, 885, 1110, 700, 705},
    {"imgEtat(3)", ControlKind::PictureBox, 1575, 1110, 700, 705},
    {"imgEtat(0)", ControlKind::PictureBox, 2280, 1110, 700, 705},
    {"lblEtat", ControlKind::Label, 175, 1880, 2895, 255},
    {"lbl_acdapl_cli", ControlKind::Label, 3720, 1125, 1365, 210},
    {"lbl_acdapl_ddi", ControlKind::Label, 3720, 1580, 1365, 210},
    {"lblCodeClient", ControlKind::Label, 5770, 1120, 1365, 210},
    {"lbl_acdapl_groupd", ControlKind::Label, 5770, 1580, 1365, 210},
    {"lbl_attent", ControlKind::Label, 7800, 1120, 750, 210, {}, "00:00:00"},
    {"lblDureeAppel", ControlKind::Label, 7800, 1580, 750, 210, {}, "00:00:00"},
    {"lblQualif", ControlKind::Label, 9120, 1130, 3200, 255},
    {"cboQualif", ControlKind::ComboBox, 9120, 1480, 3200, 330},
    {"imgDebug", ControlKind::PictureBox, 13080, 1320, 255, 255},
};

// The picture buttons with hover pictures, in the order the hover timer
// tests them, and the picture each draws.
const struct {
    const char* control;
    const char* picture;
    bool restingPicture; // false: no picture at rest
} kHoverButtons[] = {
    {"imgAPropos", "apropos", true}, {"imgClients", "clients", true}, {"imgJournal", "journal", true},
    {"imgFIN", "fin", false},        {"imgMin", "min", false},        {"imgParam", "param", true},
    {"imgHelp", "help", true},
};

// A copy of base with only the size and weight changed, so the family stays the bar's own.
QFont pointFont(const QFont& base, double points, bool bold)
{
    QFont f = base;
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

int twipsOf(int pixels)
{
    return Twips::fromPixels(pixels);
}

// The directory list's small icons "tel1", "tel2", "tel3": the kind of
// number (the directory's telephone number and its two other numbers).
QIcon telIcon(const QString& key)
{
    // The colour table is built once. Any key other than the three gives a null icon, so a result
    // with another key shows no icon.
    static const QHash<QString, QColor> colours = {
        {QStringLiteral("tel1"), QColor(0x50, 0xb1, 0x00)},
        {QStringLiteral("tel2"), QColor(0x1f, 0x6f, 0xd0)},
        {QStringLiteral("tel3"), QColor(0xff, 0x77, 0x00)},
    };
    if (!colours.contains(key))
        return QIcon();
    // A transparent 16x16 square with a coloured disc of 10 pixels centred in it.
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter painter(&p);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colours.value(key));
    painter.drawEllipse(QRectF(3, 3, 10, 10));
    return QIcon(p);
}

} // namespace

frmMain::frmMain(DeskWindows& windows, QWidget* parent, std::function<RadarUZA&()> control)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
    , m_windows(windows)
    , m_desk(windows.desk)
    , m_state(windows.desk, std::move(control))
    , m_dialBox(windows.desk)
{
    setObjectName(QStringLiteral("frmMain"));
    setAttribute(Qt::WA_QuitOnClose, false);
    // trayAvailable is read on each use. A null trayAvailable counts as no tray, both at load and
    // in imgMin_Click.
    trayAvailable = zoneNotificationDisponible;
    // Each live window is hidden only when its flag says it is shown.
    hideLiveWindows = [this] {
        LiveWindows& w = m_desk.live;
        if (m_desk.session.boolGraphAffiche)
            runHook(w.graph.hide);
        if (m_desk.session.boolQueueAffichee)
            runHook(w.queue.hide);
    };
    // The state calls back into the bar as its view. The destructor clears the view, so the state
    // keeps no pointer to a destroyed bar.
    m_state.setView(this);
    buildControls();
    // The heartbeat's timer, tmrGroupsProfile, is the bar's.
    m_state.heartbeat().setClock(std::make_unique<TimerHeartbeatClock>(this));
    // bindDialBox needs the line edit and the list that buildControls creates, so it has to come
    // after buildControls.
    bindDialBox();
}

frmMain::~frmMain()
{
    m_state.setView(nullptr);
}

// Looks the child up by object name and returns nullptr when the name is absent. The callers use
// only names that the control table or buildControls creates.
QLabel* frmMain::label(const char* name) const
{
    return findChild<QLabel*>(QLatin1String(name));
}

void frmMain::buildControls()
{
    // The bar is resized first because the background picture below is made at size().
    resize(Twips::toPixels(kWidth), Twips::toPixels(kHeight));
    FormTable::build(this, kControls);

    const QFont base = font();
    m_lblTitre = label("lblTitre");
    m_lblTitre->setFont(pointFont(base, 12, true));
    m_lblNomAgent = label("lblNomAgent");
    m_lblPoste = label("lblPoste");
    m_lblNumPoste = label("lblNumPoste");
    m_lblNomAgent->setFont(pointFont(base, 9.75, true));
    m_lblPoste->setFont(pointFont(base, 9.75, false));
    m_lblNumPoste->setFont(pointFont(base, 9.75, true));
    m_lblEtat = label("lblEtat");
    m_lblEtat->setFont(pointFont(base, 9.75, true));
    m_lblEtat->setAlignment(Qt::AlignCenter);
    for (const char* name : {"lbl_acdapl_cli", "lbl_acdapl_ddi", "lblCodeClient", "lbl_acdapl_groupd", "lbl_attent",
                             "lblDureeAppel"}) {
        QLabel* l = label(name);
        l->setFont(pointFont(base, 8, false));
        l->setAlignment(Qt::AlignCenter);
    }

    m_background = MainBarPictures::background(size());
    // Five pictures: indexes 0 to 3 are each state button's lit picture, and index 4 is the shared
    // blinking one that paint uses for Picture::Blink.
    for (int i = 0; i <= 4; ++i)
        m_imgEtatON[i] = MainBarPictures::etatOn(i, QSize(Twips::toPixels(700), Twips::toPixels(705)));
    for (int i = 0; i < 4; ++i) {
        // The label named imgEtat(i) becomes m_imgEtat[i], and its clicks reach the event filter.
        m_imgEtat[i] = label(QStringLiteral("imgEtat(%1)").arg(i).toLatin1().constData());
        m_imgEtat[i]->setCursor(Qt::PointingHandCursor);
        m_imgEtat[i]->installEventFilter(this);
    }

    for (const auto& h : kHoverButtons) {
        QLabel* b = label(h.control);
        const QString picture = QLatin1String(h.picture);
        // Buttons without a resting picture get a null pixmap, so they show nothing until the
        // pointer is over them.
        Hover hover{b, MainBarPictures::button(picture, true, b->size()),
                    h.restingPicture ? MainBarPictures::button(picture, false, b->size()) : QPixmap()};
        b->setPixmap(hover.rest);
        b->setCursor(Qt::PointingHandCursor);
        b->installEventFilter(this);
        m_hover.push_back(hover);
    }
    auto* picCall = label("picCall");
    // The frame starts with look 0. The "look" property is unset until then, and an unset QVariant
    // reads as 0, so the first paintDialBox with look 0 does not redraw it.
    picCall->setPixmap(MainBarPictures::callFrame(0, picCall->size()));
    m_txtMakeCall = findChild<QLineEdit*>(QStringLiteral("txtMakeCall"));
    m_txtMakeCall->setMaxLength(15);
    m_txtMakeCall->setFrame(false);
    m_txtMakeCall->setFont(pointFont(base, 9.75, false));
    label("imgCall")->setCursor(Qt::PointingHandCursor);
    label("imgDebug")->setToolTip(QStringLiteral("DEBUG"));
    label("imgDebug")->installEventFilter(this);
    // Presses on these labels drag the bar (see eventFilter).
    for (QLabel* l : {m_lblTitre, m_lblNomAgent, m_lblEtat})
        l->installEventFilter(this);

    m_cboQualif = findChild<QComboBox*>(QStringLiteral("cboQualif"));
    m_cboQualif->setEnabled(false);
    // activated fires only on a user's choice, so paint's own setCurrentIndex never comes back
    // into cboQualif_Click.
    connect(m_cboQualif, &QComboBox::activated, this, &frmMain::cboQualif_Click);

    m_lstResults = new QTreeWidget(this);
    m_lstResults->setObjectName(QStringLiteral("lstResults"));
    m_lstResults->setHeaderLabels({QStringLiteral("Nom"), QStringLiteral("Tel")});
    m_lstResults->setRootIsDecorated(false);
    // The list starts hidden at 7635 twips; paintDialBox moves it to whatever left the dial box
    // asks for.
    FormTable::place(m_lstResults, 7635, 510, 6225, 1575);
    m_lstResults->hide();

    const auto timer = [this](const char* name, int ms, bool singleShot, void (frmMain::*handler)()) {
        auto* t = new QTimer(this);
        t->setObjectName(QLatin1String(name));
        t->setInterval(ms);
        t->setSingleShot(singleShot);
        connect(t, &QTimer::timeout, this, handler);
        return t;
    };
    // A single-shot 3 s timer, started after an accepted state click; its tick goes to
    // m_state.tmrEnable.
    m_tmrEnable = timer("tmrEnable", 3000, true, &frmMain::tmrEnable_Timer);
    // Hover is polled every 10 ms rather than tracked by events.
    m_tmrMouseOver = timer("tmrMouseOver", 10, false, &frmMain::tmrMouseOver_Timer);
    m_trmMakeCall = timer("trmMakeCall", 500, false, &frmMain::trmMakeCall_Timer);
    m_tmrDureeCom = timer("tmrDureeCom", 1000, false, &frmMain::tmrDureeCom_Timer);
    // tmrSaisie repeats at the dial box's delay. The dial box starts and stops it through its
    // tmrSaisie hook.
    m_tmrSaisie = new QTimer(this);
    m_tmrSaisie->setObjectName(QStringLiteral("tmrSaisie"));
    m_tmrSaisie->setInterval(DialBox::kDelaiSaisie);
    connect(m_tmrSaisie, &QTimer::timeout, this, [this] { m_dialBox.tmrSaisie_Timer(); });

    // The record buttons and the dial button take their clicks here.
    QLabel* imgCall = label("imgCall");
    imgCall->installEventFilter(this);
    // Mouse tracking makes moves over the dial button reach the filter with no button held.
    imgCall->setMouseTracking(true);
    // The dial button is disabled until the dial box enables it through paintDialBox.
    imgCall->setEnabled(false);
    label("lbl_acdapl_cli")->installEventFilter(this);
    label("imgReseau")->setScaledContents(true);
}

// ---------------------------------------------------------------------------
// Dial box and directory list

void frmMain::bindDialBox()
{
    DialBox& d = m_dialBox;
    // Each hook lets the dial box act on the bar's widgets without holding them.
    d.tmrSaisie = [this](bool run) {
        if (run)
            m_tmrSaisie->start();
        else
            m_tmrSaisie->stop();
    };
    d.focusTo = [this](DialBox::Focus target) {
        if (target == DialBox::Focus::Box)
            m_txtMakeCall->setFocus(Qt::OtherFocusReason);
        else
            m_lstResults->setFocus(Qt::OtherFocusReason);
    };
    // setText emits textChanged, so the dial box also sees its own writes through
    // txtMakeCall_Change.
    d.setText = [this](const QString& text) { m_txtMakeCall->setText(text); };
    // The screen's pointer, whatever window it is over.
    d.sablier = [](bool busy) {
        if (busy)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QGuiApplication::restoreOverrideCursor();
    };
    d.changed = [this] { paintDialBox(); };

    connect(m_txtMakeCall, &QLineEdit::textChanged, this, [this](const QString& text) { m_dialBox.txtMakeCall_Change(text); });
    m_txtMakeCall->installEventFilter(this);
    m_lstResults->installEventFilter(this);
    connect(m_lstResults, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
        // The current row goes to the dial box as a row index, or -1 when there is none.
        m_dialBox.lstResults_Select(current ? m_lstResults->indexOfTopLevelItem(current) : -1);
    });
    connect(m_lstResults, &QTreeWidget::itemDoubleClicked, this, [this] { m_dialBox.lstResults_DblClick(); });
}

void frmMain::paintDialBox()
{
    const DialBox& d = m_dialBox;
    QLabel* picCall = label("picCall");
    // The frame is redrawn only when its look changes.
    if (picCall->property("look").toInt() != d.picCall) {
        picCall->setPixmap(MainBarPictures::callFrame(d.picCall, picCall->size()));
        picCall->setProperty("look", d.picCall);
    }
    label("imgCall")->setEnabled(d.imgCallEnabled);

    // The list's own signals would write back what is being painted.
    const QSignalBlocker blocker(m_lstResults);
    // The version number means the list is rebuilt only when the dial box's results have changed,
    // not on every paint.
    if (m_resultatsAffiches != d.resultatsVersion) {
        m_lstResults->clear();
        for (const DialBox::Resultat& r : d.lstResults) {
            auto* item = new QTreeWidgetItem(m_lstResults, {r.nom, r.numero});
            item->setIcon(0, telIcon(r.icone));
        }
        m_resultatsAffiches = d.resultatsVersion;
    }
    // The list's left is compared in twips, the unit the dial box keeps.
    if (twipsOf(m_lstResults->x()) != d.lstResultsLeft)
        FormTable::place(m_lstResults, d.lstResultsLeft, 510, 6225, 1575);
    if (m_lstResults->isVisible() != d.lstResultsVisible) {
        m_lstResults->setVisible(d.lstResultsVisible);
        if (d.lstResultsVisible)
            m_lstResults->raise();
    }
    // A selection of -1, or a row that does not exist, selects nothing.
    QTreeWidgetItem* selected = d.selection >= 0 ? m_lstResults->topLevelItem(d.selection) : nullptr;
    // The selection is resynced when the current row differs, or when that row is current but not
    // highlighted.
    if (m_lstResults->currentItem() != selected || (selected && !selected->isSelected())) {
        m_lstResults->setCurrentItem(selected);
        if (!selected)
            m_lstResults->clearSelection();
    }
}

bool frmMain::dialBoxEvent(QObject* watched, QEvent* event)
{
    if (watched == m_txtMakeCall) {
        switch (event->type()) {
        case QEvent::FocusIn:
            m_dialBox.txtMakeCall_GotFocus();
            // The whole text selected; after a click, once the click has
            // placed the cursor.
            if (static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason)
                QTimer::singleShot(0, m_txtMakeCall, &QLineEdit::selectAll);
            else
                m_txtMakeCall->selectAll();
            // Returning false lets the line edit still handle its focus change.
            return false;
        case QEvent::FocusOut:
            m_dialBox.txtMakeCall_LostFocus();
            return false;
        case QEvent::KeyPress:
            // The key is consumed only when the dial box says so.
            return m_dialBox.txtMakeCall_KeyDown(static_cast<QKeyEvent*>(event)->key());
        default:
            return false;
        }
    }
    if (watched == m_lstResults) {
        if (event->type() == QEvent::FocusIn) {
            m_dialBox.lstResults_GotFocus();
            return false;
        }
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        switch (m_dialBox.lstResults_KeyDown(key->key())) {
        case DialBox::SuiteTouche::Prise:
            return true;
        case DialBox::SuiteTouche::PourLaListe:
            return false;
        case DialBox::SuiteTouche::PourLaBoite: {
            // Typing goes on in the box, behind its text.
            m_txtMakeCall->deselect();
            // With the selection dropped and the cursor at the end, the forwarded key adds to the
            // text instead of replacing it.
            m_txtMakeCall->end(false);
            // A copy is sent because the list's own event is consumed by returning true.
            QKeyEvent forwarded(QEvent::KeyPress, key->key(), key->modifiers(), key->text(), key->isAutoRepeat(),
                                static_cast<quint16>(key->count()));
            QCoreApplication::sendEvent(m_txtMakeCall, &forwarded);
            return true;
        }
        }
    }
    return false;
}

// ---------------------------------------------------------------------------
// Opening

void frmMain::Form_Load()
{
    // A second call does nothing.
    if (m_state.ouverte())
        return;
    m_state.setOuverte(true);
    // From here on the bar owns the session and the program ends through its
    // way out alone: the log-on window giving way to it, or a customer
    // window or the about box closed while the bar is the one window left
    // (it counts for none, nor does it hidden in the tray), must not end it.
    QGuiApplication::setQuitOnLastWindowClosed(false);

    // 1, 2. Size, counters, title and place.
    resize(Twips::toPixels(kWidth), Twips::toPixels(kHeight));
    m_state.dureeEnCours = -1;
    m_state.dureeSonnerie = -1;
    m_lblTitre->setText(m_desk.session.titreApp);
    m_lblTitre->adjustSize();
    label("lblQualif")->setText(m_desk.files.getTexte(QStringLiteral("lblQualif"), QStringLiteral("TAV_8")));
    // The saved position is in twips.
    move(Twips::toPixels(m_desk.session.paramAgent.posLEFT), Twips::toPixels(m_desk.session.paramAgent.posTOP));

    // 3. The button row follows the title.
    int left = twipsOf(m_lblTitre->x()) + twipsOf(m_lblTitre->width()) + 250;
    for (const char* name : {"imgJournal", "imgClients", "imgParam", "imgAPropos", "imgHelp"}) {
        QLabel* b = label(name);
        FormTable::place(b, left, 120, 510, 450);
        left += 510 + 150;
    }
    QLabel* imgHelp = label("imgHelp");
    FormTable::place(label("picCall"), twipsOf(imgHelp->x()) + twipsOf(imgHelp->width()) + 180, 0, 3915, 675);

    // 4, 5. Shape, and topmost when the agent wants it.
    ShapeFormRegion(this, ParseHtmlColour(QString::fromLatin1(kTransparentColour)), kTransparentTolerance);
    setWindowFlag(Qt::WindowStaysOnTopHint, m_desk.session.paramAgent.boolTjsVisible);

    // 6, 7. The tray icon, red to begin with.
    m_state.couleurIcone = QStringLiteral("Rouge");
    // In project mode the tray icon is not made.
    if (!m_desk.start.boolProjet) {
        m_windows.tray.ajouteIconeBarre(MainBarPictures::trayIcon(0), m_desk.session.titreApp + QLatin1Char(' ') + ReadIniVersion(QStringLiteral("Tav.exe")));
        m_windows.tray.accrocheFenetre();
    }

    // 8, 9. Texts, dial box, state texts.
    m_lblPoste->setText(m_desk.files.getTexte(QStringLiteral("lblPoste"), QStringLiteral("TAV_8")) + QStringLiteral(" :"));
    m_lblPoste->adjustSize();
    // lblPoste was just resized, so lblNumPoste is realigned after it.
    alignLblPoste();
    m_txtMakeCall->setEnabled(m_desk.session.boolWSActif);
    MainBarState::chargeTabEtats(m_desk);
    // The buttons do not follow tabEtats order: imgEtat(0) shows state 1, imgEtat(1) shows 4,
    // imgEtat(2) shows 3 and imgEtat(3) shows 2.
    m_imgEtat[0]->setToolTip(m_desk.session.tabEtats[1]);
    m_imgEtat[1]->setToolTip(m_desk.session.tabEtats[4]);
    m_imgEtat[2]->setToolTip(m_desk.session.tabEtats[3]);
    m_imgEtat[3]->setToolTip(m_desk.session.tabEtats[2]);

    // 10. The server is told the state the bar starts in.
    if (!m_desk.session.boolMakeCallClear)
        imgEtat_Click(m_desk.session.etatBouton);

    // 11. Tool tips.
    const auto tip = [this](const char* control, const QString& text) { label(control)->setToolTip(text); };
    tip("imgParam", m_desk.files.getTexte(QStringLiteral("titreParam"), QStringLiteral("TAV_8")));
    tip("imgJournal", m_desk.files.getTexte(QStringLiteral("titreJournal"), QStringLiteral("TAV_8")));
    tip("imgAPropos", m_desk.files.getTexte(QStringLiteral("lblAPropos"), QStringLiteral("TAV_8")));
    tip("imgClients", m_desk.files.getTexte(QStringLiteral("titreClients"), QStringLiteral("TAV_8")));
    tip("lbl_attent", m_desk.files.getTexte(QStringLiteral("lblTpsAttente"), QStringLiteral("TAV_8")));
    tip("lblDureeAppel", m_desk.files.getTexte(QStringLiteral("lblTpsAppel"), QStringLiteral("TAV_8")));
    tip("imgCall", m_desk.files.getTexte(QStringLiteral("lblBtnCall"), QStringLiteral("TAV_8")));
    label("lblQualif")->setText(m_desk.files.getTexte(QStringLiteral("lblQualif"), QStringLiteral("TAV_8")));
    tip("imgHelp", m_desk.files.getTexte(QStringLiteral("1047"), QStringLiteral("TAV")));
    tip("lbl_acdapl_cli", m_desk.files.getTexte(QStringLiteral("1080"), QStringLiteral("TAV")));
    tip("lbl_acdapl_ddi", m_desk.files.getTexte(QStringLiteral("1081"), QStringLiteral("TAV")));
    tip("lblCodeClient", m_desk.files.getTexte(QStringLiteral("1082"), QStringLiteral("TAV")));
    tip("lbl_acdapl_groupd", m_desk.files.getTexte(QStringLiteral("1083"), QStringLiteral("TAV")));
    m_windows.menus().chargeLibellesIcone();

    // 12. First display, the live windows, the first heartbeat.
    m_state.dureeEnCours = -1;
    majAffichage();
    afficheGraphs();
    afficheQueue();
    unsetCursor();
    m_tmrMouseOver->start();
    m_trmMakeCall->start();
    m_tmrDureeCom->start();
    // Called directly so that the first heartbeat does not wait a full timer period.
    tmrGroupsProfile_Timer();

    // 13. Shown, or kept in the tray.
    const bool intoTray = m_desk.session.boolPremierPlanLogon && !m_desk.start.boolProjet && trayAvailable && trayAvailable();
    if (!intoTray) {
        show();
    } else {
        hide();
        if (hideLiveWindows)
            hideLiveWindows();
    }
}

// ---------------------------------------------------------------------------
// Display

void frmMain::setALLEtatOff(int imgSauf)
{
    m_state.setALLEtatOff(imgSauf);
    paint();
}

void frmMain::alignLblPoste()
{
    // lblPoste sits 45 twips after the name, and the number 30 twips after lblPoste.
    m_lblPoste->move(m_lblNomAgent->x() + m_lblNomAgent->width() + Twips::toPixels(45), m_lblPoste->y());
    m_lblNumPoste->move(m_lblPoste->x() + m_lblPoste->width() + Twips::toPixels(30), m_lblNumPoste->y());
}

void frmMain::paint()
{
    const MainBarState::Texts& t = m_state.texts;
    if (windowTitle() != t.caption)
        setWindowTitle(t.caption);
    const QString nom = m_lblNomAgent->text();
    const QString num = m_lblNumPoste->text();
    majLabel(m_lblNomAgent, t.lblNomAgent);
    majLabel(m_lblNumPoste, t.lblNumPoste);
    // Sizes and positions are redone only when the name or the number text has changed.
    if (nom != m_lblNomAgent->text() || num != m_lblNumPoste->text()) {
        m_lblNomAgent->adjustSize();
        m_lblNumPoste->adjustSize();
        alignLblPoste();
    }
    majLabel(m_lblEtat, t.lblEtat);
    majLabel(label("lbl_acdapl_cli"), t.lbl_acdapl_cli);
    majLabel(label("lbl_acdapl_ddi"), t.lbl_acdapl_ddi);
    majLabel(label("lbl_acdapl_groupd"), t.lbl_acdapl_groupd);
    majLabel(label("lblCodeClient"), t.lblCodeClient);
    majLabel(label("lbl_attent"), t.lbl_attent);
    majLabel(label("lblDureeAppel"), t.lblDureeAppel);

    for (int i = 0; i < 4; ++i) {
        QLabel* b = m_imgEtat[i];
        switch (m_state.imgEtat[i]) {
        case MainBarState::Picture::None:
            // The label is cleared only when it holds a picture, so repeated paints do nothing.
            if (!b->pixmap().isNull())
                b->clear();
            break;
        case MainBarState::Picture::Lit: b->setPixmap(m_imgEtatON[i]); break;
        case MainBarState::Picture::Blink: b->setPixmap(m_imgEtatON[4]); break;
        }
        // Locked buttons keep their pictures (a disabled label would grey
        // them); they only stop taking clicks.
        b->setCursor(m_state.boutonsEtatActifs ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }

    // The qualification box mirrors the state's lists.
    QStringList shown;
    for (int i = 0; i < m_cboQualif->count(); ++i)
        shown << m_cboQualif->itemText(i);
    // The box is rebuilt only when its lines differ from the state's, so an unchanged box keeps
    // its index.
    if (shown != m_state.cboQualif) {
        m_cboQualif->clear();
        m_cboQualif->addItems(m_state.cboQualif);
    }
    if (m_cboQualif->currentIndex() != m_state.cboQualifIndex)
        m_cboQualif->setCurrentIndex(m_state.cboQualifIndex);
    m_cboQualif->setEnabled(m_state.cboQualifEnabled);

    // The network indicator.
    const Heartbeat& heartbeat = m_state.heartbeat();
    QLabel* reseau = label("imgReseau");
    // The property is unset before the first paint, which gives -1, so the first paint always
    // applies the indicator, even for Aucun.
    const int current = reseau->property("reseau").isValid() ? reseau->property("reseau").toInt() : -1;
    const int wanted = static_cast<int>(heartbeat.imgReseau);
    if (current != wanted) {
        switch (heartbeat.imgReseau) {
        case Heartbeat::Reseau::Aucun: reseau->clear(); break;
        case Heartbeat::Reseau::Retard: reseau->setPixmap(MainBarPictures::reseau(1, reseau->size())); break;
        case Heartbeat::Reseau::PasDeReseau: reseau->setPixmap(MainBarPictures::reseau(0, reseau->size())); break;
        }
        reseau->setProperty("reseau", wanted);
    }
    if (reseau->toolTip() != heartbeat.imgReseauToolTip)
        reseau->setToolTip(heartbeat.imgReseauToolTip);
}

void frmMain::setTrayPicture(bool green)
{
    // Picture 1 is the green icon and picture 0 the red one.
    m_windows.tray.majIconeBarre(MainBarPictures::trayIcon(green ? 1 : 0), QString());
}

void frmMain::removeTrayIcon()
{
    // The window is unhooked from the tray before the icon is removed.
    m_windows.tray.decrocheFenetre();
    m_windows.tray.supprimeIconeBarre();
}

void frmMain::pickUpAnswered(const std::optional<QString>& text)
{
    // Shown by the waiting-calls window.
    runHook(m_desk.live.pickUpAnswered, text);
}

void frmMain::paintEvent(QPaintEvent* /*event*/)
{
    QPainter p(this);
    p.drawPixmap(0, 0, m_background);
}

QPoint frmMain::positionTwips() const
{
    return QPoint(twipsOf(x()), twipsOf(y()));
}

// ---------------------------------------------------------------------------
// Handlers

void frmMain::imgEtat_Click(int index)
{
    // The enable timer starts only when the state accepts the click.
    if (!m_state.imgEtat_Click(index))
        return;
    m_tmrEnable->start();
}

void frmMain::tmrEnable_Timer()
{
    m_tmrEnable->stop();
    m_state.tmrEnable();
}

void frmMain::trmMakeCall_Timer()
{
    m_state.trmMakeCall();
}

void frmMain::tmrDureeCom_Timer()
{
    m_state.tmrDureeCom();
}

void frmMain::cboQualif_Click(int index)
{
    m_state.cboQualif_Click(index);
}

void frmMain::tmrMouseOver_Timer()
{
    // No polling while the bar is hidden or in the tray.
    if (!isVisible())
        return;
    for (Hover& h : m_hover) {
        const bool over = sourisSurObjet(h.button, this);
        // The pictures are set only on a change. When the pointer leaves, buttons without a
        // resting picture, fin and min, are cleared.
        if (over == h.showsOver)
            continue;
        h.showsOver = over;
        if (over)
            h.button->setPixmap(h.over);
        else if (h.rest.isNull())
            h.button->clear();
        else
            h.button->setPixmap(h.rest);
    }
}

void frmMain::imgFIN_Click()
{
    // The position is handed over as a function, so the state reads it at the moment it needs it.
    m_state.imgFIN_Click([this] { return positionTwips(); });
}

void frmMain::imgMin_Click()
{
    if (trayAvailable && trayAvailable()) {
        // With a tray, the bar and its live windows hide, and the tray brings them back.
        hide();
        if (hideLiveWindows)
            hideLiveWindows();
    } else {
        // Nowhere to hide into: the bar goes to the task bar.
        showMinimized();
    }
}

void frmMain::imgHelp_Click()
{
    // The posted F1 is handled later by keyPressEvent, the same path as the key itself.
    QCoreApplication::postEvent(this, new QKeyEvent(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier));
}

void frmMain::imgAPropos_Click()
{
    m_desk.records.frm_Apropos().show();
}

void frmMain::imgClients_Click()
{
    ::imgClients_Click(m_desk);
}

void frmMain::imgJournal_Click()
{
    ::imgJournal_Click(m_desk);
}

void frmMain::imgParam_Click()
{
    ::imgParam_Click(m_desk, [this] { tmrGroupsProfile_Timer(); });
}

void frmMain::lbl_acdapl_cli_Click()
{
    ::lbl_acdapl_cli_Click(m_desk, label("lbl_acdapl_cli")->text());
}

void frmMain::imgDebug_DblClick()
{
    const QString path = m_desk.files.getFichierDebug();
    const QFileInfo file(path);
    // The debug file opens in the system's default application only when it exists as a non-empty
    // file.
    if (!path.isEmpty() && file.isFile() && file.size() > 0)
        QDesktopServices::openUrl(QUrl::fromLocalFile(file.absoluteFilePath()));
}

void frmMain::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        // The help file the log-on chose for the agent's language.
        const QFileInfo help(m_desk.session.fichierAide);
        if (!m_desk.session.fichierAide.isEmpty() && help.isFile())
            QDesktopServices::openUrl(QUrl::fromLocalFile(help.absoluteFilePath()));
        return;
    }
    QWidget::keyPressEvent(event);
}

// ---------------------------------------------------------------------------
// Mouse: picture buttons, dragging

void frmMain::startDrag()
{
    // The window system moves the bar; m_dragging lets the release reset the cursor.
    m_dragging = true;
    setCursor(Qt::SizeAllCursor);
    WindowSystem::startSystemMove(this);
}

void frmMain::mousePressEvent(QMouseEvent* event)
{
    // The background drags the bar; the title and the agent's name and state
    // do through the event filter.
    if (surLeFond(this, event))
        startDrag();
}

void frmMain::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_dragging) {
        m_dragging = false;
        unsetCursor();
    }
    QWidget::mouseReleaseEvent(event);
}

bool frmMain::eventFilter(QObject* watched, QEvent* event)
{
    // The dial box and the list get the first look at every filtered event.
    if (dialBoxEvent(watched, event))
        return true;
    auto* w = qobject_cast<QLabel*>(watched);
    if (!w)
        return QWidget::eventFilter(watched, event);
    const QString name = w->objectName();
    if (event->type() == QEvent::MouseButtonPress
        && (w == m_lblTitre || w == m_lblNomAgent || w == m_lblEtat)) {
        // The press is consumed, so the label does not handle it.
        startDrag();
        return true;
    }
    if (event->type() == QEvent::MouseButtonDblClick && name == QLatin1String("imgDebug")) {
        imgDebug_DblClick();
        return true;
    }
    if (name == QLatin1String("imgCall") && (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter)) {
        m_dialBox.imgCall_MouseMove();
        // Not consumed, so the label still gets its move.
        return false;
    }
    // Presses are consumed and the click acts on release, like a button.
    if (event->type() == QEvent::MouseButtonPress)
        return true; // a picture button takes its own presses
    if (event->type() != QEvent::MouseButtonRelease)
        return QWidget::eventFilter(watched, event);
    const auto* mouse = static_cast<QMouseEvent*>(event);
    // A release outside the label cancels the click, so the user can back out by moving off the
    // button.
    if (mouse->button() != Qt::LeftButton || !w->rect().contains(mouse->position().toPoint()))
        return QWidget::eventFilter(watched, event);

    // A state button's release is consumed even while the buttons are locked.
    for (int i = 0; i < 4; ++i)
        if (w == m_imgEtat[i]) {
            if (m_state.boutonsEtatActifs)
                imgEtat_Click(i);
            return true;
        }
    if (name == QLatin1String("imgFIN"))
        imgFIN_Click();
    else if (name == QLatin1String("imgMin"))
        imgMin_Click();
    else if (name == QLatin1String("imgHelp"))
        imgHelp_Click();
    else if (name == QLatin1String("imgAPropos"))
        imgAPropos_Click();
    else if (name == QLatin1String("imgClients"))
        imgClients_Click();
    else if (name == QLatin1String("imgJournal"))
        imgJournal_Click();
    else if (name == QLatin1String("imgParam"))
        imgParam_Click();
    else if (name == QLatin1String("imgCall")) {
        // The click goes through only when the dial box's own state allows it, not the widget's.
        if (m_dialBox.imgCallEnabled)
            m_dialBox.imgCall_Click();
    } else if (name == QLatin1String("lbl_acdapl_cli"))
        lbl_acdapl_cli_Click();
    else if (m_dragging) {
        m_dragging = false;
        unsetCursor();
    }
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------
// The way out

void frmMain::closeEvent(QCloseEvent* event)
{
    // Closed by the quit sequence, or by the window system: either way the
    // program ends once the bar has unloaded.
    const bool quitting = m_desk.start.boolQuitte;
    // The old value decides the ending. If the quit sequence had already set the flag, it ends the
    // program itself; otherwise the process ends here.
    m_desk.start.boolQuitte = true;
    // m_unloaded makes a second close skip the unload.
    if (!m_unloaded) {
        m_unloaded = true;
        m_tmrMouseOver->stop();
        m_trmMakeCall->stop();
        m_tmrDureeCom->stop();
        m_tmrEnable->stop();
        m_tmrSaisie->stop();
        m_state.heartbeat().stop();
        // The state is unloaded only if the bar was opened by Form_Load.
        if (m_state.ouverte())
            m_state.dechargement();
    }
    event->accept();
    if (!quitting)
        m_desk.endProcess(0);
}

// ---------------------------------------------------------------------------

void installMainBar(frmMain& bar)
{
    Desk& desk = bar.windows().desk;
    // Host events go straight to the bar's state.
    desk.host.forwardTo(bar.state());
    // Every hook captures the bar or the desk by reference, so the bar must outlive the hooks.
    desk.quitHooks.closeMainBar = [&bar] { bar.close(); };
    desk.tray.showMainBar = [&bar] {
        // showNormal brings the bar back from the tray or the task bar, and raise brings it to the
        // front.
        bar.showNormal();
        bar.raise();
    };
    desk.tray.showGraphs = [&desk] {
        LiveWindows& w = desk.live;
        // The graphs are shown first, then redrawn from the kept group profile.
        runHook(w.graph.show);
        runHook(w.verifEtatsGraph);
    };
    desk.tray.showQueue = [&desk] {
        LiveWindows& w = desk.live;
        runHook(w.queue.show);
        // The queue window is shown, then its list is refreshed.
        runHook(w.refreshListeQueue, false);
    };
    desk.tray.popupTrayMenu = [&bar](const QPoint& cursor) { bar.windows().menus().afficheMenuIcone(cursor); };
}
