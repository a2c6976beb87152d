/*
 * A frameless customer window with two tabs. The list tab searches the customer table through
 * CustomerList, either for the first customers or through a filter of find boxes and an end-date
 * range. The record tab, built in the constructor, reads, saves and deletes one customer through
 * CustomerRecord, lists its call history and offers dialling and mail. Form_Load runs once,
 * guarded by m_charge, from show, showClient and remonteeFiche; it captions everything, places the
 * window and runs the first search. One event filter handles hover pictures (m_survols), clicks,
 * keys and drags. m_ferme, set on close, and QPointer checks stop work once the window has been
 * closed while events ran.
 */
#include "frmclients.h"

#include "agentdesk/session/desk.h"
#include "agentdesk/common/commonwindows.h"
#include "customerhistory.h"

#include "agentdesk/session/deskwindows.h"
#include "agentdesk/session/frmmenus.h"
#include "agentdesk/session/frmsplash.h"
#include "agentdesk/session/localdatabase.h"
#include "agentdesk/session/mainbarpictures.h"
#include "agentdesk/common/mdldecoupeform.h"
#include "agentdesk/session/mdlmain.h"
#include "agentdesk/session/outgoingcall.h"
#include "agentdesk/session/sessionvalues.h"

#include "platform/formtable.h"
#include "platform/messageloop.h"
#include "platform/messagebox.h"
#include "platform/twips.h"
#include "platform/waitcursor.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QDesktopServices>
#include <QDateTime>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QTreeWidget>
#include <QUrl>
#include <QWindow>

#include <random>

// The window's pictures live in this library's resources.
static void initPictures()
{
    // image() calls this before every load, so that the ":/clients/" paths resolve.
    Q_INIT_RESOURCE(clientspictures);
}

namespace {

// Places in twips: left, top, width, height.
const ControlSpec kControles[] = {
    {"lblTitre", ControlKind::Label, 360, 150, 6600, 375},
    {"imgMin", ControlKind::PictureBox, 8640, 150, 375, 375},
    {"imgCroix", ControlKind::PictureBox, 9060, 150, 375, 375},
    {"picOnglets", ControlKind::PictureBox, 240, 720, frmClients::kOngletsListe, 345},
    {"shpOnglet1", ControlKind::Label, 0, 0, 1335, 345, {}, nullptr, "picOnglets"},
    {"lblListe", ControlKind::Label, 60, 45, 1215, 255, tavText("lblListe", "TAV_8"), nullptr, "picOnglets"},
    {"lblInfos", ControlKind::Label, 1395, 45, 1395, 255, tavText("lblInfoClient", "TAV_8"), nullptr, "picOnglets"},
    {"shpContourOnglet", ControlKind::Label, 240, 720, frmClients::kOngletsListe, 345},
    {"chkFiltre", ControlKind::CheckBox, 360, 1200, 3600, 255, tavText("lblFiltre", "TAV_8")},
    {"lblSociete", ControlKind::Label, 360, 1590, 1380, 255},
    {"txtSocieteFind", ControlKind::TextBox, 1770, 1560, 2850, 285},
    {"lblNom", ControlKind::Label, 4860, 1590, 1380, 255},
    {"txtNomFind", ControlKind::TextBox, 6270, 1560, 2850, 285},
    {"lblCP", ControlKind::Label, 360, 1950, 1380, 255},
    {"txtCPFind", ControlKind::TextBox, 1770, 1920, 1050, 285},
    {"lblVille", ControlKind::Label, 4860, 1950, 1380, 255},
    {"txtVilleFind", ControlKind::TextBox, 6270, 1920, 2850, 285},
    {"lblCodeClient", ControlKind::Label, 360, 2310, 1380, 255},
    {"txtCodeClientFind", ControlKind::TextBox, 1770, 2280, 1650, 285},
    {"lblTel", ControlKind::Label, 4860, 2310, 1380, 255},
    {"txtTelFind", ControlKind::TextBox, 6270, 2280, 1800, 285},
    {"chkTriDate", ControlKind::CheckBox, 360, 2730, 255, 255},
    {"lblDateContrat", ControlKind::Label, 660, 2730, 2700, 255, tavText("lblDateFinContratC", "TAV_8")},
    {"lblAnd", ControlKind::Label, 5040, 2730, 450, 255, tavText("lblAnd", "TAV_8")},
    {"imgFind", ControlKind::PictureBox, 8520, 2580, 600, 525},
    {"lblResultats", ControlKind::Label, 360, 3150, 4500, 255},
    {"picClient", ControlKind::PictureBox, 240, 1065, 9135, 6465},
    {"lblInfoClient", ControlKind::Label, 120, 120, 4500, 300, tavText("lblInfoClient", "TAV_8"), nullptr, "picClient"},
    {"picCache", ControlKind::PictureBox, 255, 1035, frmClients::kOngletsDeux - 30, 60},
};

// The record tab, inside picClient: two columns of boxes, the comments
// under them, the dates, then the buttons. Twips.
constexpr int kGauche = 180;
// Left edge of the record tab's right column; kGauche is the left one's.
constexpr int kDroite = 4680;
constexpr int kHaut = 540;
// Row step: a box on row r has its top at kHaut + r * kPas twips.
constexpr int kPas = 390;
constexpr int kLargeurLib = 1380;
constexpr int kLargeurBoite = 2820;
constexpr int kLargeurLarge = 7260;
// kAdresse and kCommentaire are the indices of the two several-line boxes in
// CustomerRecord::kTable.
constexpr int kAdresse = 3;
constexpr int kCommentaire = 11;
// The dates row sits under the comments: row 7 starts at 540 + 7 * 390 = 3270 and its 1100-twip
// box ends at 4370, before 4560.
constexpr int kLigneDates = 4560;
constexpr int kLigneBoutons = 5700;
constexpr int kLigneJournal = 5100;

// Boxes 6 and up take the right column, except the comments, which start on the left and run
// across both columns: i = 7 gives the right column, i = 11 the left.
bool ficheColonneDroite(int i)
{
    return i >= 6 && i != kCommentaire;
}

// The row of box i: company, name, first name, address (two rows), postcode,
// town on the left; code, phone, home phone, mobile, fax, e-mail on the
// right; the comments across under them.
int ficheLigne(int i)
{
    // Indexed by box number. The address spans rows 3 and 4, so the postcode (i = 4) goes to row
    // 5, whose top is 540 + 5 * 390 = 2490 twips.
    static constexpr int lignes[] = {0, 1, 2, 3, 5, 6, 1, 3, 5, 0, 4, 7, 2};
    return lignes[i];
}

// Controls placed inside picClient. imgCall and imgMail stand at 4680 + 1380 + 60 + 2820 - 360 =
// 8580 twips, the last 360 twips before where a full right-column box ends, on rows 1 and 5.
const ControlSpec kFiche[] = {
    {"lblIDClient", ControlKind::Label, 8000, 120, 600, 255, {}, "0", "picClient"},
    {"lblAnnulerB", ControlKind::Label, 8760, 60, 300, 300, {}, "X", "picClient"},
    {"imgCall", ControlKind::PictureBox, kDroite + kLargeurLib + 60 + kLargeurBoite - 360, kHaut + kPas - 45, 360, 360, {},
     nullptr, "picClient"},
    {"imgMail", ControlKind::PictureBox, kDroite + kLargeurLib + 60 + kLargeurBoite - 360, kHaut + 5 * kPas - 45, 360, 360,
     {}, nullptr, "picClient"},
    {"lblLibDateCreate", ControlKind::Label, kGauche, kLigneDates, kLargeurLib, 255, {}, nullptr, "picClient"},
    {"lblDateCreate", ControlKind::Label, kGauche + kLargeurLib + 60, kLigneDates, 1500, 255, {}, nullptr, "picClient"},
    {"chkDateFin", ControlKind::CheckBox, kDroite, kLigneDates, 255, 255, {}, nullptr, "picClient"},
    {"lblDateFinContrat", ControlKind::Label, kDroite + 300, kLigneDates, 1740, 255, {}, nullptr, "picClient"},
    {"imgValider", ControlKind::PictureBox, kGauche, kLigneBoutons, 375, 375, {}, nullptr, "picClient"},
    {"lblModifier", ControlKind::Label, kGauche + 450, kLigneBoutons + 60, 3000, 255, {}, nullptr, "picClient"},
    {"imgAnnuler", ControlKind::PictureBox, kDroite + 1800, kLigneBoutons, 375, 375, {}, nullptr, "picClient"},
    {"lblAnnuler", ControlKind::Label, kDroite + 2250, kLigneBoutons + 60, 1800, 255, tavText("cmdEchap", "TAV_8"),
     nullptr, "picClient"},
    {"lblJournal", ControlKind::Label, kGauche, kLigneJournal, 2400, 255, {}, nullptr, "picClient"},
    {"lblVoirJournal", ControlKind::Label, kGauche + 2460, kLigneJournal, 1800, 255, {}, nullptr, "picClient"},
    {"lblCloseJournal", ControlKind::Label, 5400, 150, 3300, 255, {}, nullptr, "picClient"},
};

// The dial box: a frame of the main bar's dial box under a title strip.
constexpr int kHautCadre = 360;
// Controls of the dial box, placed inside fCall; their tops are offset by kHautCadre, the height
// of the title strip, and the background covers 675 + 360 twips.
const ControlSpec kDialBox[] = {
    {"imgFondCall", ControlKind::PictureBox, 0, 0, 3915, 675 + kHautCadre, {}, nullptr, "fCall"},
    {"lblTitreCall", ControlKind::Label, 150, 60, 3000, 255, tavText("lblTitreCall", "TAV_8"), nullptr, "fCall"},
    {"imgCroixCall", ControlKind::PictureBox, 3915 - 330, 45, 240, 240, {}, nullptr, "fCall"},
    {"cboTel", ControlKind::ComboBox, 220, kHautCadre + 170, 3015, 330, {}, nullptr, "fCall"},
    {"imgMakeCall", ControlKind::PictureBox, 3400, kHautCadre + 120, 465, 435, {}, nullptr, "fCall"},
};

// Design size of the window in twips.
constexpr int kLargeur = 9615;
constexpr int kHauteur = 7770;
// Section of the text files from which texte() reads captions.
const QString kSection = QStringLiteral("TAV_8");
// The list's columns in twips, the town's taking the rest.
constexpr int kColonnes[] = {1500, 2250, 2550, 900};


// An SVG from this library's resources, drawn at the given size.
QPixmap image(const char* name, const QSize& size)
{
    initPictures();
    return svgPicture(QStringLiteral(":/clients/") + QLatin1String(name) + QStringLiteral(".svg"), size);
}

enum class Glyphe { Valider, Croix, Telephone, Mail };

// A round button face with a white glyph.
QPixmap bouton(const QSize& size, const QColor& face, Glyphe glyphe)
{
    // The pixmap starts transparent so that only the circle is painted over the window.
    QPixmap pix(size);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    // Inset by 1.5 pixels so that the one-pixel outline is not clipped at the edges.
    const QRectF r = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(1.5, 1.5, -1.5, -1.5);
    p.setPen(QPen(face.darker(130), 1));
    p.setBrush(face);
    p.drawEllipse(r);
    // A tenth of the width, at least 1.5 pixels: a 25-pixel button gets a 2.5-pixel stroke.
    p.setPen(QPen(Qt::white, qMax(1.5, size.width() / 10.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    // The glyph fills the middle 44% of the circle, 28% being left on each side.
    const QRectF g = r.adjusted(r.width() * 0.28, r.height() * 0.28, -r.width() * 0.28, -r.height() * 0.28);
    switch (glyphe) {
    case Glyphe::Valider:
        p.drawPolyline(QPolygonF({QPointF(g.left(), g.center().y()), QPointF(g.center().x() - g.width() * 0.1, g.bottom()),
                                  QPointF(g.right(), g.top())}));
        break;
    case Glyphe::Croix:
        p.drawLine(g.topLeft(), g.bottomRight());
        p.drawLine(g.topRight(), g.bottomLeft());
        break;
    case Glyphe::Telephone:
        // Angles are in sixteenths of a degree: the arc runs counter-clockwise from 200° to 340°,
        // the lower part of the glyph's box.
        p.drawArc(g, 200 * 16, 140 * 16);
        p.drawLine(QPointF(g.left(), g.center().y()), QPointF(g.left() + g.width() * 0.25, g.center().y()));
        p.drawLine(QPointF(g.right(), g.center().y()), QPointF(g.right() - g.width() * 0.25, g.center().y()));
        break;
    case Glyphe::Mail:
        p.drawRect(g.adjusted(0, g.height() * 0.15, 0, -g.height() * 0.15));
        p.drawPolyline(QPolygonF({QPointF(g.left(), g.top() + g.height() * 0.15), g.center(),
                                  QPointF(g.right(), g.top() + g.height() * 0.15)}));
        break;
    }
    return pix;
}

// Finds a descendant by object name; null when no child of that type bears it, so every name read
// below must appear in one of the tables built before the lookup.
template <typename T>
T* controle(QWidget* form, const char* name)
{
    return form->findChild<T*>(QLatin1String(name));
}

void couleurTexte(QWidget* w, const QColor& colour)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, colour);
    w->setPalette(p);
}

// Without autofill a child widget does not paint its Window colour, so the colour would not show.
void couleurFond(QWidget* w, const QColor& colour)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, colour);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

} // namespace

// m_list searches with the desk's files; the desk is reached through the window set.
frmClients::frmClients(DeskWindows& windows, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
    , m_windows(windows)
    , m_desk(windows.desk)
    , m_list(windows.desk.files)
{
    setObjectName(QStringLiteral("frmClients"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Closing it ends this window alone: the desktop ends through the main
    // bar's quit sequence.
    setAttribute(Qt::WA_QuitOnClose, false);
    // Fixed size, so that the window is never resized away from its cut outline and twips layout.
    setFixedSize(Twips::toPixels(kLargeur), Twips::toPixels(kHauteur));

    FormTable::build(this, kControles, [this](const TextRef& t) {
        return m_desk.files.getTexte(QLatin1String(t.key), QLatin1String(t.section));
    });
    lblTitre = controle<QLabel>(this, "lblTitre");
    imgMin = controle<QLabel>(this, "imgMin");
    imgCroix = controle<QLabel>(this, "imgCroix");
    picOnglets = controle<QLabel>(this, "picOnglets");
    shpOnglet1 = controle<QLabel>(this, "shpOnglet1");
    lblListe = controle<QLabel>(this, "lblListe");
    lblInfos = controle<QLabel>(this, "lblInfos");
    shpContourOnglet = controle<QLabel>(this, "shpContourOnglet");
    chkFiltre = controle<QCheckBox>(this, "chkFiltre");
    lblSociete = controle<QLabel>(this, "lblSociete");
    txtSocieteFind = controle<QLineEdit>(this, "txtSocieteFind");
    lblNom = controle<QLabel>(this, "lblNom");
    txtNomFind = controle<QLineEdit>(this, "txtNomFind");
    lblCP = controle<QLabel>(this, "lblCP");
    txtCPFind = controle<QLineEdit>(this, "txtCPFind");
    lblVille = controle<QLabel>(this, "lblVille");
    txtVilleFind = controle<QLineEdit>(this, "txtVilleFind");
    lblCodeClient = controle<QLabel>(this, "lblCodeClient");
    txtCodeClientFind = controle<QLineEdit>(this, "txtCodeClientFind");
    lblTel = controle<QLabel>(this, "lblTel");
    txtTelFind = controle<QLineEdit>(this, "txtTelFind");
    chkTriDate = controle<QCheckBox>(this, "chkTriDate");
    lblDateContrat = controle<QLabel>(this, "lblDateContrat");
    lblAnd = controle<QLabel>(this, "lblAnd");
    imgFind = controle<QLabel>(this, "imgFind");
    lblResultats = controle<QLabel>(this, "lblResultats");
    picClient = controle<QLabel>(this, "picClient");
    lblInfoClient = controle<QLabel>(this, "lblInfoClient");
    picCache = controle<QLabel>(this, "picCache");

    // The date edits are not in the control table and are placed here in twips.
    DTDebTri = new QDateEdit(this);
    DTDebTri->setObjectName(QStringLiteral("DTDebTri"));
    FormTable::place(DTDebTri, 3390, 2700, 1560, 315);
    DTFinTri = new QDateEdit(this);
    DTFinTri->setObjectName(QStringLiteral("DTFinTri"));
    FormTable::place(DTFinTri, 5520, 2700, 1560, 315);
    for (QDateEdit* d : {DTDebTri, DTFinTri})
        d->setCalendarPopup(true);

    lstClientsView = new QTreeWidget(this);
    lstClientsView->setObjectName(QStringLiteral("lstClients"));
    FormTable::place(lstClientsView, 240, 3480, 9135, 4050);
    lstClientsView->setColumnCount(5);
    lstClientsView->setRootIsDecorated(false);
    lstClientsView->setAllColumnsShowFocus(true);
    lstClientsView->setIconSize(QSize(16, 16));
    lstClientsView->header()->setSectionsClickable(true);
    lstClientsView->header()->setStretchLastSection(false);
    // The town column takes what remains after the frame, the vertical scroll bar and the four
    // fixed columns, so that no horizontal scroll bar shows.
    int reste = lstClientsView->width() - 2 * lstClientsView->frameWidth()
                - style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, lstClientsView);
    for (int c = 0; c < 4; ++c) {
        lstClientsView->header()->resizeSection(c, Twips::toPixels(kColonnes[c]));
        reste -= Twips::toPixels(kColonnes[c]);
    }
    lstClientsView->header()->resizeSection(4, reste);
    lstClientsView->setContextMenuPolicy(Qt::CustomContextMenu);
    // A header click sorts by that column, flipping the order each time.
    connect(lstClientsView->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { lstClients_ColumnClick(column); });
    connect(lstClientsView, &QTreeWidget::itemDoubleClicked, this, [this] { lstClients_DblClick(); });
    // The customer menu opens at the clicked point turned into screen coordinates.
    connect(lstClientsView, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        m_windows.menus().afficheMenuClient(this, lstClientsView->viewport()->mapToGlobal(at));
    });
    // The filter on the list catches the Delete key for supClient.
    lstClientsView->installEventFilter(this);

    // Look.
    QFont titre = font();
    titre.setBold(true);
    titre.setPointSize(12);
    lblTitre->setFont(titre);
    couleurTexte(lblTitre, Qt::white);
    for (QLabel* l : {imgMin, imgCroix, imgFind})
        l->setCursor(Qt::PointingHandCursor);
    // m_survols maps each picture button to its {plain, hover} pair; survol(l, false) puts the
    // plain one up.
    m_survols[imgMin] = {image("min", imgMin->size()), image("min_survol", imgMin->size())};
    m_survols[imgCroix] = {image("croix", imgCroix->size()), image("croix_survol", imgCroix->size())};
    m_survols[imgFind] = {image("recherche", imgFind->size()), image("recherche_survol", imgFind->size())};
    for (QLabel* l : {imgMin, imgCroix, imgFind})
        survol(l, false);
    couleurFond(picOnglets, Qt::white);
    // shpOnglet1 is the grey shape behind the active tab: hidden until a tab is chosen, and
    // lowered under the tab labels.
    couleurFond(shpOnglet1, QColor(0xC0, 0xC0, 0xC0));
    shpOnglet1->hide();
    shpOnglet1->lower();
    for (QLabel* l : {lblListe, lblInfos})
        l->setAlignment(Qt::AlignCenter);
    shpContourOnglet->setFrameShape(QFrame::Box);
    shpContourOnglet->setAttribute(Qt::WA_TransparentForMouseEvents);
    couleurFond(picClient, Qt::white);
    picClient->setFrameShape(QFrame::Box);
    picClient->hide();
    QFont gras = font();
    gras.setBold(true);
    lblInfoClient->setFont(gras);
    couleurFond(picCache, Qt::white);
    picCache->hide();

    // The lengths follow m_boxes' order: postcode 10, code and phone 15, the rest 255. The event
    // filter gives these boxes Return for a search and digit-only typing.
    m_boxes = {txtSocieteFind, txtNomFind, txtCPFind, txtVilleFind, txtCodeClientFind, txtTelFind};
    const int longueurs[] = {255, 255, 10, 255, 15, 15};
    for (int i = 0; i < m_boxes.size(); ++i) {
        m_boxes[i]->setMaxLength(longueurs[i]);
        m_boxes[i]->installEventFilter(this);
    }
    // The title is filtered for dragging, the pictures for hover and clicks, the tab labels for
    // switching tabs.
    for (QWidget* w : {static_cast<QWidget*>(lblTitre), static_cast<QWidget*>(imgMin),
                       static_cast<QWidget*>(imgCroix), static_cast<QWidget*>(imgFind),
                       static_cast<QWidget*>(lblListe), static_cast<QWidget*>(lblInfos)})
        w->installEventFilter(this);

    connect(chkFiltre, &QCheckBox::toggled, this, [this] { chkFiltre_Click(); });
    connect(chkTriDate, &QCheckBox::toggled, this, [this] { chkTriDate_Click(); });
    connect(DTDebTri, &QDateEdit::dateChanged, this, [this] { DTDebTri_Change(); });
    connect(DTFinTri, &QDateEdit::dateChanged, this, [this] { DTFinTri_Change(); });
    // Escape closes the window, going through closeEvent and so setting m_ferme.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);

    construitFiche();

    // The filter's controls start disabled, as after the switch is turned off.
    chkFiltre_Click();
    chkTriDate_Click();
}

// The menu window keeps a pointer to the customer window; it is cleared only when it points to
// this window.
frmClients::~frmClients()
{
    // The menu window must not reach a window that is gone.
    frmMenus& menus = m_windows.menus();
    if (menus.fClients == this)
        menus.fClients = nullptr;
}

// ---------------------------------------------------------------------------
// Loading and placement

void frmClients::Form_Load()
{
    // Later calls (each show, showClient or remonteeFiche) skip the load, so the first search runs
    // once.
    if (m_charge)
        return;
    m_charge = true;

    // 1. Topmost when the agent wants it.
    setWindowFlag(Qt::WindowStaysOnTopHint, m_desk.session.paramAgent.boolTjsVisible);

    // 2. The outline of the background picture.
    ShapeFormRegion(this, ParseHtmlColour(QString::fromLatin1(kTransparentColour)), kTransparentTolerance);

    // 3. Title and colours.
    lblTitre->setText(texte("titreClients"));
    // The title of the taskbar entry: the application's title, then the window's.
    setWindowTitle(m_desk.session.titreApp + QStringLiteral(" - ") + lblTitre->text());
    const QColor fond = toQColor(ParseHtmlColour(QStringLiteral("#CECFD1")));
    QPalette p = palette();
    p.setColor(QPalette::Window, fond);
    setPalette(p);
    couleurFond(chkFiltre, fond);
    chkFiltre->setText(texte("lblFiltre"));

    // 4. Captions.
    const QList<QPair<QLabel*, const char*>> libelles = {{lblSociete, "lblSociete"}, {lblNom, "lblNom"},
                                                         {lblCP, "lblCP"},           {lblVille, "lblVille"},
                                                         {lblCodeClient, "lblCodeClient"}, {lblTel, "lblTel"}};
    for (const auto& [label, key] : libelles)
        label->setText(texte(key) + QStringLiteral(" :"));
    lblDateContrat->setText(texte("lblDateFinContratC"));
    lblAnd->setText(texte("lblAnd"));
    lblListe->setText(texte("lblListe"));
    lblInfos->setText(texte("lblInfoClient"));
    lblInfoClient->setText(lblInfos->text());
    // The five list columns: code, company, name, postcode, town.
    lstClientsView->setHeaderLabels({texte("lblCodeClient"), texte("lblSociete"), texte("lblNom"), texte("lblCP"),
                                     texte("lblVille")});
    // The tab strip starts at the width of the list tab alone.
    largeurOnglets(kOngletsListe);
    for (int i = 0; i < CustomerRecord::kChamps; ++i)
        lblLib[i]->setText(texte(CustomerRecord::kTable[i].libelle) + QStringLiteral(" :"));
    lblLibDateCreate->setText(texte("lblDateCreate") + QStringLiteral(" :"));
    lblDateFinContrat->setText(texte("lblDateFinContrat") + QStringLiteral(" :"));
    lblAnnuler->setText(texte("cmdEchap"));
    lblJournal->setText(texte("lblJournal") + QStringLiteral(" :"));
    lblVoirJournal->setText(QStringLiteral("[") + texte("lblVoirJournal") + QStringLiteral("]"));
    lblCloseJournal->setText(QStringLiteral("[") + texte("lblCloseJournal") + QStringLiteral("]"));
    // The journal's headers must be set before ajusteColonnesJournal measures them.
    lstJournal->setHeaderLabels(JournalList::entetes(m_desk));
    ajusteColonnesJournal();
    lblTitreCall->setText(texte("lblTitreCall"));
    imgMakeCall->setToolTip(texte("lblBtnCall"));
    imgMail->setToolTip(m_desk.files.getTexte(QStringLiteral("51"), QStringLiteral("GESTFICHE")));
    // The phone button: usable while the switch's web services are, with
    // its no-number look until a phone box changes.
    setPicCall(0);
    // With the web services off etatTelephone returns at once, so the button stays disabled.
    imgCall->setEnabled(m_desk.session.boolWSActif);

    // 5. Both end dates today.
    DTDebTri->setDate(QDate::currentDate());
    DTFinTri->setDate(QDate::currentDate());

    // 6. Centred, then shifted a little, so that windows opened one after
    // the other do not hide each other exactly.
    place();

    // 7. The first search (the filter is off: the first customers).
    listeClients();
}

// Centres the window on the primary screen, then shifts it by a random offset; with no screen the
// window stays where it is.
void frmClients::place()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // Seeded with the current milliseconds. Each draw of 1 to 20, less 10, times 100 gives -900 to
    // +1000 twips in steps of 100: draws of 3 and 15 shift by (-700, +500) twips.
    std::mt19937 generateur(quint32(QDateTime::currentMSecsSinceEpoch()));
    std::uniform_int_distribution<int> tirage(1, 20);
    const int dx = (tirage(generateur) - 10) * 100;
    const int dy = (tirage(generateur) - 10) * 100;
    const QPoint centre = screen->geometry().center() - rect().center();
    move(centre + QPoint(Twips::toPixels(dx), Twips::toPixels(dy)));
}

// The load comes first, so that captions, placement and the first search are done before the
// window appears.
void frmClients::show()
{
    Form_Load();
    QWidget::show();
    raise();
}

// ---------------------------------------------------------------------------
// The search

CustomerFilters frmClients::filters() const
{
    // A snapshot of the filter controls as they stand, for CustomerList::search.
    CustomerFilters f;
    f.filtre = chkFiltre->isChecked();
    f.societe = txtSocieteFind->text();
    f.nom = txtNomFind->text();
    f.cp = txtCPFind->text();
    f.ville = txtVilleFind->text();
    f.code = txtCodeClientFind->text();
    f.tel = txtTelFind->text();
    f.triDate = chkTriDate->isChecked();
    f.debut = DTDebTri->date();
    f.fin = DTFinTri->date();
    return f;
}

bool frmClients::listeClients()
{
    // m_enRecherche blocks a second search started from the events run in step 1; m_ferme blocks
    // searches after closing.
    if (m_enRecherche || m_ferme)
        return false;
    const WaitCursor sablier;
    // 1. Pending events run once; the window may be closed meanwhile.
    const QPointer<frmClients> self(this);
    m_enRecherche = true;
    // Pending events may close the window and, since it is deleted on close, destroy it: the
    // guarded pointer detects the deletion, m_ferme a close that has not deleted it yet.
    QCoreApplication::processEvents();
    if (!self)
        return false;
    m_enRecherche = false;
    if (m_ferme)
        return false;
    // The find button stays off during the search and comes back only while the filter is on.
    imgFind->setEnabled(false);

    // 2 to 4. The rows stand in query order.
    m_desk.base.connecteBase();
    // The lblNewClient text is handed to the search for the new-customer row. An outcome of NotRun
    // leaves the rows already listed.
    const CustomerList::Outcome fait = m_list.search(m_desk.base.cnxBase(), filters(), texte("lblNewClient"));
    if (fait != CustomerList::Outcome::NotRun)
        remplitListe(m_list.rows());

    // 5.
    m_desk.files.logErreur(QStringLiteral("frmClients.listeClients"));
    // Only the filter enables the find button, as in chkFiltre_Click.
    imgFind->setEnabled(chkFiltre->isChecked());
    // The count leaves out the new-customer row: six rows show 5, an empty list 0, not -1.
    lblResultats->setText(texte("lblResultats") + QStringLiteral(" : ")
                          + QString::number(qMax(0, lstClientsView->topLevelItemCount() - 1)));
    // True only for a search that listed rows; remonteeFiche treats anything else as a failure.
    return fait == CustomerList::Outcome::Listed;
}

void frmClients::remplitListe(const QList<ListRow>& rows)
{
    // clear() deletes the previous items before the new ones are added in one batch.
    lstClientsView->clear();
    const QIcon icone(image("client", QSize(16, 16)));
    QList<QTreeWidgetItem*> items;
    items.reserve(rows.size());
    for (const ListRow& row : rows) {
        // Column 0 holds row.text, then row.columns follow; the key is kept as user data of column
        // 0, from which ligne and remonteeFiche read it back.
        auto* item = new QTreeWidgetItem(QStringList{row.text} + row.columns);
        item->setData(0, Qt::UserRole, row.key);
        // The new-customer row is bold in all five columns and has no icon; ligne rebuilds
        // smallIcon from the same key test.
        if (row.key == CustomerSearch::kNewClientKey) {
            QFont gras = lstClientsView->font();
            gras.setBold(true);
            for (int c = 0; c < 5; ++c)
                item->setFont(c, gras);
        } else
            item->setIcon(0, icone);
        items << item;
    }
    lstClientsView->addTopLevelItems(items);
}

// ---------------------------------------------------------------------------
// The filter area

void frmClients::chkFiltre_Click()
{
    // The find boxes, their captions, the date switch and the find button follow the filter
    // switch.
    const bool on = chkFiltre->isChecked();
    for (QLineEdit* box : std::as_const(m_boxes))
        box->setEnabled(on);
    for (QWidget* w : {static_cast<QWidget*>(lblSociete), static_cast<QWidget*>(lblNom),
                       static_cast<QWidget*>(lblCP), static_cast<QWidget*>(lblVille),
                       static_cast<QWidget*>(lblCodeClient), static_cast<QWidget*>(lblTel),
                       static_cast<QWidget*>(lblDateContrat), static_cast<QWidget*>(imgFind),
                       static_cast<QWidget*>(chkTriDate)})
        w->setEnabled(on);
    // Turning the filter off also clears the date switch and, once the window is loaded, lists the
    // customers again without a filter; while on, focus goes to the company box only once the
    // window is visible.
    if (!on) {
        chkTriDate->setChecked(false);
        if (m_charge)
            listeClients();
    } else if (isVisible())
        txtSocieteFind->setFocus();
}

// The date range and its "and" caption follow the date switch.
void frmClients::chkTriDate_Click()
{
    const bool on = chkTriDate->isChecked();
    DTDebTri->setEnabled(on);
    DTFinTri->setEnabled(on);
    lblAnd->setEnabled(on);
}

void frmClients::DTDebTri_Change()
{
    // Keeps start ≤ end: a start moved to the 10th past an end on the 5th pulls the end to the
    // 10th; that change fires DTFinTri_Change, which finds the dates in order and stops.
    if (DTFinTri->date() < DTDebTri->date())
        DTFinTri->setDate(DTDebTri->date());
}

void frmClients::DTFinTri_Change()
{
    // The mirror rule: an end moved before the start pulls the start back to it.
    if (DTDebTri->date() > DTFinTri->date())
        DTDebTri->setDate(DTFinTri->date());
}

// Reached from a release on the button and from Return in a find box; a disabled button does
// nothing.
void frmClients::imgFind_Click()
{
    if (!imgFind->isEnabled())
        return;
    listeClients();
    // shpOnglet1 shows once a tab has been chosen and hides again on lblAnnuler_Click; when it
    // shows, the window goes back to the list tab after a search that did not close it.
    if (!m_ferme && shpOnglet1->isVisibleTo(picOnglets))
        lblListe_Click();
}

// ---------------------------------------------------------------------------
// The list

QList<ListRow> frmClients::lstClients() const
{
    // Rebuilds each row from its item in display order; ligne returns a value for each existing
    // item.
    QList<ListRow> rows;
    for (int i = 0; i < lstClientsView->topLevelItemCount(); ++i)
        rows << *ligne(lstClientsView->topLevelItem(i));
    return rows;
}

// Null for a null item; otherwise the key, text and columns are read back as remplitListe stored
// them.
std::optional<ListRow> frmClients::ligne(const QTreeWidgetItem* item) const
{
    if (!item)
        return std::nullopt;
    ListRow row;
    row.key = item->data(0, Qt::UserRole).toString();
    row.text = item->text(0);
    row.smallIcon = row.key == CustomerSearch::kNewClientKey ? QString() : QStringLiteral("client");
    for (int c = 1; c < lstClientsView->columnCount(); ++c)
        row.columns << item->text(c);
    return row;
}

// The first selected item, or null when nothing is selected.
std::optional<ListRow> frmClients::lstClientsSelection() const
{
    const QList<QTreeWidgetItem*> selection = lstClientsView->selectedItems();
    if (selection.isEmpty())
        return std::nullopt;
    return ligne(selection.first());
}

void frmClients::lstClients_ColumnClick(int column)
{
    // The order flips before sorting, whichever column was clicked, so a click on a new column
    // sorts it opposite to the last sort.
    m_ordre = m_ordre == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    lstClientsView->sortItems(column, m_ordre);
    lstClientsView->header()->setSortIndicatorShown(true);
    lstClientsView->header()->setSortIndicator(column, m_ordre);
}

// A double click opens the selected row's record through its key.
void frmClients::lstClients_DblClick()
{
    if (const std::optional<ListRow> row = lstClientsSelection())
        showClient(CustomerSearch::cleOf(row->key));
}

// ---------------------------------------------------------------------------
// The record tab

// The most characters a several-line record box holds: its length, or the
// length of the longer text it was given.
constexpr char kLongueurMax[] = "longueurMax";

// Builds the kChamps caption and box pairs inside picClient from CustomerRecord::kTable, keeping
// them in lblLib, txtVal, tabColonnes and tabLibelles, then builds the rest of the tab, the dial
// box and the journal.
void frmClients::construitFiche()
{
    using namespace CustomerRecord;
    for (int i = 0; i < kChamps; ++i) {
        const Champ& champ = kTable[i];
        const int gauche = ficheColonneDroite(i) ? kDroite : kGauche;
        const int ligne = ficheLigne(i);
        auto* label = new QLabel(picClient);
        label->setObjectName(QStringLiteral("lblLib%1").arg(i));
        // The caption sits 30 twips below the top of its box, so that the two texts line up.
        FormTable::place(label, gauche, kHaut + ligne * kPas + 30, kLargeurLib, 255);
        lblLib[i] = label;
        // The phone and e-mail boxes are 420 twips narrower, the comments run across both columns
        // at 7260 twips.
        const int largeur = (i == kTel || i == kEmail) ? kLargeurBoite - 420
                            : i == kCommentaire           ? kLargeurLarge
                                                          : kLargeurBoite;
        // The address spans two rows, kPas + 285 = 675 twips high; the comments are 1100.
        const int hauteur = i == kAdresse ? kPas + 285 : i == kCommentaire ? 1100 : 285;
        QWidget* box;
        if (i == kAdresse || i == kCommentaire) {
            auto* multi = new QPlainTextEdit(picClient);
            multi->setProperty(kLongueurMax, champ.longueur);
            multi->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            multi->setTabChangesFocus(true);
            // The limit is read from the property on each change, so that setValeur can raise it.
            // A text over it is cut and the cursor put at the end: with a limit of 255, a paste of
            // 300 characters keeps 255. The cut fires textChanged again, which then finds the text
            // at the limit and stops.
            if (champ.longueur > 0)
                connect(multi, &QPlainTextEdit::textChanged, multi, [multi] {
                    const int longueur = multi->property(kLongueurMax).toInt();
                    if (multi->toPlainText().size() > longueur) {
                        QTextCursor c = multi->textCursor();
                        multi->setPlainText(multi->toPlainText().left(longueur));
                        c.movePosition(QTextCursor::End);
                        multi->setTextCursor(c);
                    }
                });
            box = multi;
        } else {
            auto* line = new QLineEdit(picClient);
            // Fields with no length get 32767, QLineEdit's default.
            line->setMaxLength(champ.longueur > 0 ? champ.longueur : 32767);
            // Each phone box updates the call button as it changes.
            if (i == kTel || i == kGsm || i == kTel2)
                connect(line, &QLineEdit::textChanged, this, [this] { etatTelephone(); });
            box = line;
        }
        box->setObjectName(QStringLiteral("txtVal%1").arg(i));
        FormTable::place(box, gauche + kLargeurLib + 60, kHaut + ligne * kPas, largeur, hauteur);
        tabColonnes[i] = QLatin1String(champ.colonne);
        tabLibelles[i] = QLatin1String(champ.libelle);
        // The box carries its table column name in its "Tag" property.
        box->setProperty("Tag", tabColonnes[i]);
        // The event filter makes boxes flagged as digits-only refuse other printable keys.
        box->installEventFilter(this);
        txtVal[i] = box;
    }
    QFont gras = font();
    gras.setBold(true);
    // Box 1 and the code box are bold.
    for (const int i : {1, kCode})
        txtVal[i]->setFont(gras);

    // kFiche is built after the loop, so its controls can be looked up only from here on.
    FormTable::build(this, kFiche, [this](const TextRef& t) {
        return m_desk.files.getTexte(QLatin1String(t.key), QLatin1String(t.section));
    });
    lblIDClient = controle<QLabel>(this, "lblIDClient");
    lblIDClient->hide();
    // The hidden label holds the record's key; "0" means a new record, which lblModifier_Click
    // passes on to the save.
    lblIDClient->setText(QStringLiteral("0"));
    lblLibDateCreate = controle<QLabel>(this, "lblLibDateCreate");
    lblDateCreate = controle<QLabel>(this, "lblDateCreate");
    chkDateFin = controle<QCheckBox>(this, "chkDateFin");
    lblDateFinContrat = controle<QLabel>(this, "lblDateFinContrat");
    imgValider = controle<QLabel>(this, "imgValider");
    lblModifier = controle<QLabel>(this, "lblModifier");
    imgAnnuler = controle<QLabel>(this, "imgAnnuler");
    lblAnnuler = controle<QLabel>(this, "lblAnnuler");
    lblAnnulerB = controle<QLabel>(this, "lblAnnulerB");
    imgCall = controle<QLabel>(this, "imgCall");
    imgMail = controle<QLabel>(this, "imgMail");
    // The end date stays disabled until chkDateFin is ticked.
    DTFin = new QDateEdit(picClient);
    DTFin->setObjectName(QStringLiteral("DTFin"));
    DTFin->setCalendarPopup(true);
    FormTable::place(DTFin, kDroite + 2100, kLigneDates - 30, 1560, 315);
    DTFin->setEnabled(false);
    connect(chkDateFin, &QCheckBox::toggled, this, [this] { chkDateFin_Click(); });

    lblModifier->setFont(gras);
    // These labels act as buttons through the event filter's click table; the hover pairs below
    // serve the two round buttons.
    for (QLabel* l : {imgValider, lblModifier, imgAnnuler, lblAnnuler, lblAnnulerB, imgCall, imgMail}) {
        l->setCursor(Qt::PointingHandCursor);
        l->installEventFilter(this);
    }
    const QColor valider(0x3f, 0x9f, 0x5f), annuler(0x5d, 0x72, 0x8e);
    // Each button's hover face is the same colour 35% lighter.
    m_survols[imgValider] = {bouton(imgValider->size(), valider, Glyphe::Valider),
                             bouton(imgValider->size(), valider.lighter(135), Glyphe::Valider)};
    m_survols[imgAnnuler] = {bouton(imgAnnuler->size(), annuler, Glyphe::Croix),
                             bouton(imgAnnuler->size(), annuler.lighter(135), Glyphe::Croix)};
    for (QLabel* l : {imgValider, imgAnnuler})
        survol(l, false);
    imgMail->setPixmap(bouton(imgMail->size(), QColor(0x3f, 0x7f, 0xc8), Glyphe::Mail));
    imgMail->setToolTip(m_desk.files.getTexte(QStringLiteral("51"), QStringLiteral("GESTFICHE")));
    lblAnnulerB->setAlignment(Qt::AlignCenter);
    lblAnnulerB->setFont(gras);
    construitAppel();
    construitJournal();
}

void frmClients::construitJournal()
{
    lblJournal = controle<QLabel>(this, "lblJournal");
    lblVoirJournal = controle<QLabel>(this, "lblVoirJournal");
    lblCloseJournal = controle<QLabel>(this, "lblCloseJournal");
    lblCloseJournal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblCloseJournal->hide();
    for (QLabel* l : {lblVoirJournal, lblCloseJournal}) {
        l->setCursor(Qt::PointingHandCursor);
        couleurTexte(l, QColor(0x1f, 0x4f, 0x9f));
        l->installEventFilter(this);
    }
    lstJournal = new QTreeWidget(picClient);
    lstJournal->setObjectName(QStringLiteral("lstJournal"));
    lstJournal->setRootIsDecorated(false);
    lstJournal->setUniformRowHeights(true);
    // Nine columns, headed at load time by JournalList::entetes.
    lstJournal->setColumnCount(9);
    lstJournal->header()->setStretchLastSection(false);
    lstJournal->header()->setSectionsMovable(false);
    // The history list covers the record tab from 480 twips down; lblCloseJournal hides it again.
    FormTable::place(lstJournal, 15, 480, 9100, 4050);
    lstJournal->hide();
}

// The nine columns share the list's width without a horizontal scroll bar:
// each its title's width, and where room is left, the width of a day and
// time, a duration and two ten-digit numbers.
void frmClients::ajusteColonnesJournal()
{
    // Measures after the headers have been set in Form_Load.
    QHeaderView* h = lstJournal->header();
    const QFontMetrics titres(h->font());
    const QFontMetrics cellules(lstJournal->font());
    // Twice the style's header margin plus 4 pixels is added to each measured width.
    const int marge = 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h) + 4;
    const int place = lstJournal->width() - 2 * lstJournal->frameWidth()
                      - style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, lstJournal);
    const QString numero = QStringLiteral("0000000000");
    // Sample cells: a day and time for column 0, a duration for 3, ten-digit numbers for 4 and 5;
    // empty samples leave a column at its title's width.
    const QString exemples[] = {shortDateText(QDate(2000, 12, 31)) + QStringLiteral(" 00:00:00"), {}, {},
                                QStringLiteral("00:00:00"), numero, numero, {}, {}, {}};
    const int n = lstJournal->columnCount();
    QList<int> largeurs, titresSeuls;
    int total = 0, totalTitres = 0;
    for (int c = 0; c < n; ++c) {
        titresSeuls << titres.horizontalAdvance(lstJournal->headerItem()->text(c)) + marge;
        largeurs << qMax(titresSeuls.last(), cellules.horizontalAdvance(exemples[c]) + marge);
        total += largeurs.last();
        totalTitres += titresSeuls.last();
    }
    // When the widths wanted exceed the room, every column falls back to its title's width.
    if (total > place) {
        largeurs = titresSeuls;
        total = totalTitres;
    }
    // The rest goes to the code and the agent's name.
    const int reste = qMax(0, place - total);
    // Columns 1 and 2 share what remains, the odd pixel going to 2: a rest of 101 pixels gives 50
    // and 51.
    largeurs[1] += reste / 2;
    largeurs[2] += reste - reste / 2;
    for (int c = 0; c < n; ++c)
        h->resizeSection(c, largeurs.at(c));
}

void frmClients::construitAppel()
{
    // fCall is made before the table is built, so that the kDialBox entries find it as their
    // parent.
    fCall = new QWidget(this);
    fCall->setObjectName(QStringLiteral("fCall"));
    FormTable::place(fCall, 2850, 3000, 3915, 675 + kHautCadre);
    FormTable::build(this, kDialBox, [this](const TextRef& t) {
        return m_desk.files.getTexte(QLatin1String(t.key), QLatin1String(t.section));
    });
    imgFondCall = controle<QLabel>(this, "imgFondCall");
    lblTitreCall = controle<QLabel>(this, "lblTitreCall");
    cboTel = controle<QComboBox>(this, "cboTel");
    imgMakeCall = controle<QLabel>(this, "imgMakeCall");
    imgCroixCall = controle<QLabel>(this, "imgCroixCall");
    cboTel->setEditable(true);
    cboTel->setInsertPolicy(QComboBox::NoInsert);
    // Typing is limited to the phone field's length; imgCall_Click raises it for longer numbers.
    cboTel->lineEdit()->setMaxLength(CustomerRecord::kTable[CustomerRecord::kTel].longueur);
    cboTel->installEventFilter(this);
    // Key presses reach the editable combo's line edit, so both are filtered for Return.
    cboTel->lineEdit()->installEventFilter(this);
    connect(cboTel, &QComboBox::editTextChanged, this, [this] { cboTel_Change(); });
    imgMakeCall->setToolTip(m_desk.files.getTexte(QStringLiteral("lblBtnCall"), QStringLiteral("TAV_8")));
    for (QLabel* l : {imgMakeCall, imgCroixCall}) {
        l->setCursor(Qt::PointingHandCursor);
        l->installEventFilter(this);
    }
    const QSize taille = imgFondCall->size();
    const int haut = Twips::toPixels(kHautCadre);
    // Three backgrounds, picked by fondAppel: 0 while the box is empty, 1 with a number, 2 while
    // the pointer is on the call button.
    for (int look = 0; look < 3; ++look)
        m_fondsAppel[look] = MainBarPictures::dialBox(look, taille, haut);
    m_survols[imgCroixCall] = {image("croix", imgCroixCall->size()), image("croix_survol", imgCroixCall->size())};
    survol(imgCroixCall, false);
    imgFondCall->lower();
    fondAppel(0);
    imgMakeCall->setEnabled(false);
    // The dial box stays hidden until imgCall_Click.
    fCall->hide();
}

QString frmClients::valeur(int i) const
{
    // Single-line boxes are QLineEdit; the other boxes are the two QPlainTextEdit.
    if (auto* line = qobject_cast<QLineEdit*>(txtVal[i]))
        return line->text();
    return static_cast<QPlainTextEdit*>(txtVal[i])->toPlainText();
}

void frmClients::setValeur(int i, const QString& text)
{
    // The box's length limits what the agent types: a longer text from the
    // table or the call is shown whole, so that a save writes it back whole.
    const int longueur = CustomerRecord::kTable[i].longueur > 0 ? CustomerRecord::kTable[i].longueur : 32767;
    // A field of length 30 given a text of 40 characters gets a limit of 40. The property is
    // raised before setPlainText, so the textChanged cap does not cut the text.
    const int limite = qMax(longueur, int(text.size()));
    if (auto* line = qobject_cast<QLineEdit*>(txtVal[i])) {
        line->setMaxLength(limite);
        line->setText(text);
    } else {
        txtVal[i]->setProperty(kLongueurMax, limite);
        static_cast<QPlainTextEdit*>(txtVal[i])->setPlainText(text);
    }
}

void frmClients::showClient(qint64 id, bool boolRemonteeFiche)
{
    using namespace CustomerRecord;
    // 1. The history of an earlier record goes.
    lstJournal->hide();
    lblCloseJournal->hide();
    // Key 0 opens a new record; any other key reads the customer from the table.
    lblIDClient->setText(QString::number(id));
    if (id != 0) {
        // 2.
        lblModifier->setText(texte("lblModifClient"));
        Fiche fiche;
        m_desk.base.connecteBase();
        const Resultat lu = lit(m_desk.base.cnxBase(), id, fiche);
        // Only a read that succeeded fills the record; a failed read sets the error, and any other
        // result leaves the boxes as they were.
        if (lu == Resultat::Fait) {
            lblDateCreate->setText(fiche.creation.isValid() ? fiche.creation.toString(QStringLiteral("dd/MM/yyyy"))
                                                            : QString());
            // No end date in the table: the switch is cleared and the date set to today. An
            // unknown end leaves both as they were.
            if (fiche.finNulle) {
                chkDateFin->setChecked(false);
                DTFin->setDate(QDate::currentDate());
            } else if (!fiche.finInconnue) {
                DTFin->setDate(fiche.fin);
                chkDateFin->setChecked(true);
            }
            for (int i = 0; i < kChamps; ++i)
                setValeur(i, fiche.textes[i]);
            // Switches to the record tab, focusing the code box when the window is visible.
            lblInfos_Click();
        } else if (lu == Resultat::Echec) {
            m_desk.files.Err.set(1, QStringLiteral("the customer could not be read"));
        }
    } else {
        // 3.
        lblModifier->setText(texte("lblAddClient"));
        lblDateCreate->setText(QStringLiteral("-"));
        DTFin->setDate(QDate::currentDate());
        chkDateFin->setChecked(false);
        for (int i = 0; i < kChamps; ++i)
            setValeur(i, QString());
        lblInfos_Click();
    }
    // Called directly, since toggled does not fire when the switch kept its state, so DTFin's
    // enabled state follows the switch.
    chkDateFin_Click();
    // 4.
    if (boolRemonteeFiche) {
        Form_Load(); // the load captions the window first
        if (id != 0)
            setWindowTitle(m_desk.session.titreApp + QStringLiteral(" - ") + valeur(1).trimmed() + QStringLiteral(" ") + valeur(2));
        show();
    }
    // 5.
    m_desk.files.logErreur(QStringLiteral("frmClients.showClient"));
}

void frmClients::chkDateFin_Click()
{
    DTFin->setEnabled(chkDateFin->isChecked());
}

void frmClients::lblModifier_Click()
{
    using namespace CustomerRecord;
    // 0 for a new record.
    const qint64 cle = lblIDClient->text().toLongLong();
    // 1. The code check, on the code the save stores.
    bool echec = false;
    // codeLibre is false for a code in use or for a check that failed, told apart by echec.
    if (!codeLibre(m_desk.base.cnxBase(), valeur(kCode), cle, &echec)) {
        if (echec) {
            m_desk.files.Err.set(1, QStringLiteral("the customer code could not be checked"));
            m_desk.files.logErreur(QStringLiteral("frmClients.lblModifier_Click"));
            MsgBox(texte("msgClientNonEnregistre"), Msg::vbOKOnly | Msg::vbExclamation, m_desk.session.titreApp);
            return;
        }
        QString code = valeur(kCode);
        // Quotes are taken out, and the code replaces each '|' in the GESTFICHE text 52.
        code.remove(QLatin1Char('"'));
        MsgBox(m_desk.files.getTexte(QStringLiteral("52"), QStringLiteral("GESTFICHE")).replace(QLatin1Char('|'), code.trimmed()),
               Msg::vbOKOnly);
        return;
    }
    // 2 to 4.
    Textes textes;
    for (int i = 0; i < kChamps; ++i)
        textes[i] = valeur(i);
    // The end date goes with the save only while its switch is on.
    const std::optional<QDate> fin = chkDateFin->isChecked() ? std::optional<QDate>(DTFin->date()) : std::nullopt;
    if (!enregistre(m_desk.base.cnxBase(), cle, textes, fin)) {
        // The agent's text stays on screen to be saved again.
        m_desk.files.Err.set(1, QStringLiteral("the customer could not be saved"));
        m_desk.files.logErreur(QStringLiteral("frmClients.lblModifier_Click"));
        MsgBox(texte("msgClientNonEnregistre"), Msg::vbOKOnly | Msg::vbExclamation, m_desk.session.titreApp);
        return;
    }
    // 5.
    m_desk.files.logErreur(QStringLiteral("frmClients.lblModifier_Click"));
    // Back to the list tab before refreshing it.
    lblAnnuler_Click();
    if (chkFiltre->isChecked())
        chkFiltre->setChecked(false); // its own effects: end-date switch off, a fresh search
    else
        listeClients();
}

void frmClients::lblAnnuler_Click()
{
    // Returns to the list tab and hides the record, its dial box and the tab shape, so
    // imgFind_Click no longer switches tabs.
    lblListe_Click();
    shpOnglet1->hide();
    picClient->hide();
    picCache->hide();
    fCall->hide();
    largeurOnglets(kOngletsListe);
}

void frmClients::supClient(const ListRow& itemClient)
{
    // 1.
    const qint64 cle = CustomerSearch::cleOf(itemClient.key);
    // Key 0, the new-customer row among them, deletes nothing.
    if (cle == 0)
        return;
    // 2.
    QString question = texte("msgConfirmSupClient");
    // $CLIENT is replaced by the row's column 1, the company.
    question.replace(QStringLiteral("$CLIENT"), itemClient.columns.value(1).trimmed());
    // The second button, No, is the default.
    if (MsgBox(question, Msg::vbYesNo | Msg::vbQuestion | Msg::vbDefaultButton2, texte("msgSup")) != Msg::vbYes)
        return;
    // 3.
    const QPointer<frmClients> self(this);
    if (!CustomerRecord::supprime(m_desk.base.cnxBase(), cle)) {
        m_desk.files.Err.set(1, QStringLiteral("the customer could not be deleted"));
        m_desk.files.logErreur(QStringLiteral("frmClients.supClient"));
        MsgBox(texte("msgClientNonSupprime"), Msg::vbOKOnly | Msg::vbExclamation, m_desk.session.titreApp);
        if (!self)
            return;
    }
    listeClients();
}

void frmClients::remonteeFiche(const QString& idClient, const QString& numTel)
{
    // The agent may close the window while events run: it is then left alone.
    const QPointer<frmClients> self(this);
    // True once the window is destroyed or closed.
    const auto ferme = [&self] { return !self || self->m_ferme; };
    // The search on one find box, filter on: the customers found; none when
    // the window was closed meanwhile or the search failed (the window then
    // stays on its list, shown).
    const auto cherche = [&](QLineEdit* box, const QString& text) -> std::optional<int> {
        chkFiltre->setChecked(true);
        // The box's length limits typing: the call's code or number is
        // searched whole.
        box->setMaxLength(qMax(box->maxLength(), int(text.size())));
        box->setText(text);
        const bool fait = listeClients();
        if (ferme())
            return std::nullopt;
        if (!fait) {
            show();
            return std::nullopt;
        }
        // The number of customers found, leaving out the new-customer row.
        return lstClientsView->topLevelItemCount() - 1;
    };
    // Row i of the list, selected and shown as a pop-up.
    const auto affiche = [this](int i) {
        QTreeWidgetItem* it = lstClientsView->topLevelItem(i);
        lstClientsView->setCurrentItem(it);
        it->setSelected(true);
        // The key is read back from the item's user data; showClient's second argument loads and
        // shows the window.
        showClient(CustomerSearch::cleOf(it->data(0, Qt::UserRole).toString()), true);
    };
    // 4. A new record, saved only when the agent saves.
    const auto nouvelle = [&] {
        // The code and phone are set after showClient has cleared the boxes, so they stay.
        showClient(0, true);
        setValeur(CustomerRecord::kCode, idClient);
        setValeur(CustomerRecord::kTel, numTel);
    };
    {
        // 1. The load and its first search come before the pop-up's.
        const WaitCursor sablier;
        // Pending events run before the load, so ferme() is checked again afterwards.
        MessageLoop::DoEvents();
        if (!ferme())
            Form_Load();
        if (ferme()) {
        } else if (!idClient.isEmpty()) {
            // 2. The code alone: the number is not tried. The last of them.
            if (const std::optional<int> n = cherche(txtCodeClientFind, idClient))
                *n > 0 ? affiche(*n) : nouvelle();
        } else if (!numTel.isEmpty()) {
            // 3.
            if (const std::optional<int> n = cherche(txtTelFind, numTel)) {
                // One match opens row 1; several leave the list shown to choose from; none opens a
                // new record with the call's code and number.
                if (*n == 1)
                    affiche(1);
                else if (*n >= 2)
                    show();
                else
                    nouvelle();
            }
        } else {
            nouvelle();
        }
    }
    // 5.
    m_desk.files.logErreur(QStringLiteral("frmClients.remonteeFiche"));
}

void frmClients::lblVoirJournal_Click()
{
    // The link is disabled while the history loads, so a click from events run meanwhile is
    // ignored.
    if (!lblVoirJournal->isEnabled())
        return;
    const WaitCursor sablier;
    lblVoirJournal->setEnabled(false);
    listeJournal();
    lblVoirJournal->setEnabled(true);
}

void frmClients::lblCloseJournal_Click()
{
    lblCloseJournal->hide();
    lstJournal->hide();
}

void frmClients::listeJournal()
{
    using namespace CustomerRecord;
    // 1.
    lstJournal->clear();
    // 2 to 5. A failure keeps the lines listed so far.
    m_desk.base.connecteBase();
    // The history is looked up from the phones and code as they stand in the boxes, unsaved
    // changes included.
    const CustomerHistory::Fiche fiche{valeur(kTel), valeur(kTel2), valeur(kGsm), valeur(kCode)};
    // Each history line becomes an item, one text per column.
    CustomerHistory::remplit(m_desk, fiche, [this](const JournalLine& l) {
        auto* it = new QTreeWidgetItem(lstJournal);
        for (int c = 0; c < int(l.textes.size()); ++c)
            it->setText(c, l.textes[std::size_t(c)]);
    });
    // 6.
    m_desk.files.logErreur(QStringLiteral("frmClients.listeJournal"));
    lstJournal->show();
    lstJournal->raise();
    lblCloseJournal->show();
    lblCloseJournal->raise();
}

// ---------------------------------------------------------------------------
// Dialling and mail

void frmClients::setPicCall(int look)
{
    // The picture is redrawn only when the look changes.
    if (m_picCall == look)
        return;
    m_picCall = look;
    // Look 1 draws a green button, any other look a grey one.
    imgCall->setPixmap(bouton(imgCall->size(), look == 1 ? QColor(0x3f, 0x9f, 0x5f) : QColor(0xa0, 0xa8, 0xb4),
                              Glyphe::Telephone));
}

void frmClients::etatTelephone()
{
    // With the web services off the button keeps its load-time state.
    if (!m_desk.session.boolWSActif)
        return;
    using namespace CustomerRecord;
    bool numero = false;
    // Any of the three phone boxes holding a non-blank number enables the button.
    for (const int i : {kTel, kGsm, kTel2})
        numero = numero || !valeur(i).trimmed().isEmpty();
    setPicCall(numero ? 1 : 0);
    imgCall->setEnabled(numero);
}

void frmClients::imgCall_Click()
{
    if (!imgCall->isEnabled())
        return;
    CustomerRecord::Textes textes;
    for (int i = 0; i < CustomerRecord::kChamps; ++i)
        textes[i] = valeur(i);
    const QStringList numeros = CustomerRecord::numeros(textes);
    // The combo's limit is raised to the longest number, so that none is cut.
    int longueur = CustomerRecord::kTable[CustomerRecord::kTel].longueur;
    for (const QString& numero : numeros)
        longueur = qMax(longueur, int(numero.size()));
    cboTel->lineEdit()->setMaxLength(longueur);
    cboTel->clear();
    cboTel->addItems(numeros);
    // The first number is shown; with no number the text is empty, which leaves imgMakeCall
    // disabled.
    cboTel->setEditText(numeros.value(0));
    // Called directly so the background and button follow the text even when it did not change.
    cboTel_Change();
    fCall->show();
    fCall->raise();
    cboTel->setFocus();
}

// A right press opens the call menu with the three phone numbers; it does nothing while the button
// is disabled.
bool frmClients::imgCall_RightDown(const QPoint& global)
{
    if (!imgCall->isEnabled())
        return false;
    using namespace CustomerRecord;
    return m_windows.menus().afficheMenuCall({valeur(kTel), valeur(kTel2), valeur(kGsm)}, texte("lblTitreCall"),
                                                global);
}

// Swaps the background only when the look changes.
void frmClients::fondAppel(int look)
{
    if (m_fondAppel == look)
        return;
    m_fondAppel = look;
    imgFondCall->setPixmap(m_fondsAppel[look]);
}

void frmClients::cboTel_Change()
{
    // Any typed text, even spaces alone, enables the call button; imgMakeCall_Click trims it.
    const bool texteSaisi = !cboTel->currentText().isEmpty();
    fondAppel(texteSaisi ? 1 : 0);
    imgMakeCall->setEnabled(texteSaisi);
}

void frmClients::imgMakeCall_Click()
{
    const QString numero = cboTel->currentText().trimmed();
    if (!imgMakeCall->isEnabled() || numero.isEmpty())
        return;
    // The dial may run events (its question, the switch's answer) in which
    // the window can be closed.
    const QPointer<frmClients> self(this);
    lanceAppel(m_desk, numero);
    // After a dial that closed the window nothing more is touched.
    if (!self || m_ferme)
        return;
    fCall->hide();
}

void frmClients::imgCroixCall_Click()
{
    fCall->hide();
}

void frmClients::imgMail_Click()
{
    // An empty address opens nothing; otherwise a mailto URL goes to the system's mail handler.
    const QString adresse = valeur(CustomerRecord::kEmail);
    if (adresse.isEmpty())
        return;
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(adresse);
    QDesktopServices::openUrl(url);
}

// ---------------------------------------------------------------------------
// Tabs

void frmClients::largeurOnglets(int twips)
{
    // Only the width changes, for the tab strip and its outline together.
    for (QWidget* w : {static_cast<QWidget*>(picOnglets), static_cast<QWidget*>(shpContourOnglet)})
        w->resize(Twips::toPixels(twips), w->height());
}

void frmClients::lblInfos_Click()
{
    // The inactive tab's caption is grey, the active one's black.
    couleurTexte(lblListe, QColor(128, 128, 128));
    couleurTexte(lblInfos, Qt::black);
    largeurOnglets(kOngletsDeux);
    // picCache covers the strip between the tabs and picClient's top; raised after picClient, it
    // stays above it, and the tab outline goes over both.
    picCache->show();
    picCache->raise();
    FormTable::place(shpOnglet1, 0, 0, 1335, 345);
    shpOnglet1->show();
    shpOnglet1->lower();
    picClient->show();
    picClient->raise();
    picCache->raise();
    shpContourOnglet->raise();
    lblListe->setCursor(Qt::PointingHandCursor);
    lblInfos->unsetCursor();
    if (isVisible())
        txtVal[CustomerRecord::kCode]->setFocus();
}

void frmClients::lblListe_Click()
{
    couleurTexte(lblInfos, QColor(128, 128, 128));
    couleurTexte(lblListe, Qt::black);
    // The grey shape moves behind the list tab, and the record and its cover are hidden.
    FormTable::place(shpOnglet1, 1315, 0, 2000, 345);
    shpOnglet1->show();
    shpOnglet1->lower();
    picClient->hide();
    picCache->hide();
    lblInfos->setCursor(Qt::PointingHandCursor);
    lblListe->unsetCursor();
}

// ---------------------------------------------------------------------------
// Mouse, keyboard, drawing

void frmClients::survol(QLabel* image, bool over)
{
    // Labels with no pair in m_survols are left alone.
    const auto it = m_survols.constFind(image);
    if (it == m_survols.cend())
        return;
    // Assigned only when it differs from the one shown.
    copierImage(image, (*it)[over ? 1 : 0]);
}

QLabel* frmClients::imageSurvolee(QObject* control) const
{
    // A button's label lights its picture.
    if (control == lblModifier)
        return imgValider;
    if (control == lblAnnuler)
        return imgAnnuler;
    auto* image = qobject_cast<QLabel*>(control);
    return m_survols.contains(image) ? image : nullptr;
}

bool frmClients::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // Entering and leaving a picture button or its label swaps its hover picture, and the event
    // still goes on.
    if (type == QEvent::Enter || type == QEvent::Leave)
        if (QLabel* image = imageSurvolee(watched))
            survol(image, type == QEvent::Enter);
    // In the find boxes Return runs a search and is consumed.
    if (auto* box = qobject_cast<QLineEdit*>(watched); box && m_boxes.contains(box) && type == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            imgFind_Click();
            return true;
        }
        // Postcode, code and phone: digits only from the keyboard (a pasted
        // text is not filtered).
        const bool chiffres = box == txtCPFind || box == txtCodeClientFind || box == txtTelFind;
        const QString t = key->text();
        // A printable key that filtreTouche rejects is swallowed; keys with no printable text,
        // such as Backspace, pass.
        if (chiffres && t.size() == 1 && t.at(0).isPrint() && !filtreTouche(t.at(0).unicode(), QString()))
            return true;
        return false;
    }
    // Record boxes: digits only from the keyboard where the record asks it.
    if (type == QEvent::KeyPress) {
        // Record boxes flagged as digits-only in the table get the same key test.
        for (int i = 0; i < CustomerRecord::kChamps; ++i) {
            if (watched != txtVal[i] || !CustomerRecord::kTable[i].chiffres)
                continue;
            const QString t = static_cast<QKeyEvent*>(event)->text();
            if (t.size() == 1 && t.at(0).isPrint() && !filtreTouche(t.at(0).unicode(), QString()))
                return true;
        }
        // Return in the dial box dials when the call button is enabled and is consumed either way.
        if (watched == cboTel || watched == cboTel->lineEdit()) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                if (imgMakeCall->isEnabled())
                    imgMakeCall_Click();
                return true;
            }
        }
    }
    // The pointer on an enabled call button shows background 2; leaving restores the one that fits
    // the text.
    if (watched == imgMakeCall && type == QEvent::Enter && imgMakeCall->isEnabled())
        fondAppel(2);
    if (watched == imgMakeCall && type == QEvent::Leave)
        cboTel_Change();
    // A right press on imgCall opens the call menu and is consumed, whether or not the button is
    // enabled.
    if (type == QEvent::MouseButtonPress && watched == imgCall
        && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        imgCall_RightDown(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        return true;
    }
    // Left releases on these controls run their handler and are consumed; Qt delivers a release to
    // the control that got the press.
    if (type == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        const std::pair<QObject*, void (frmClients::*)()> clics[] = {
            {imgValider, &frmClients::lblModifier_Click}, {lblModifier, &frmClients::lblModifier_Click},
            {imgAnnuler, &frmClients::lblAnnuler_Click},  {lblAnnuler, &frmClients::lblAnnuler_Click},
            {lblAnnulerB, &frmClients::lblAnnuler_Click}, {imgCall, &frmClients::imgCall_Click},
            {imgMail, &frmClients::imgMail_Click},        {imgMakeCall, &frmClients::imgMakeCall_Click},
            {imgCroixCall, &frmClients::imgCroixCall_Click}, {lblVoirJournal, &frmClients::lblVoirJournal_Click},
            {lblCloseJournal, &frmClients::lblCloseJournal_Click},
        };
        for (const auto& [control, handler] : clics)
            if (watched == control) {
                (this->*handler)();
                return true;
            }
    }
    // Delete on the list deletes the selected customer after confirmation and is consumed even
    // with no selection.
    if (watched == lstClientsView && type == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        if (const std::optional<ListRow> row = lstClientsSelection())
            supClient(*row);
        return true;
    }
    // A left release on the find button searches, on the cross closes, on the minimise picture
    // minimises.
    if (watched == imgFind || watched == imgCroix || watched == imgMin) {
        if (type == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            if (watched == imgFind)
                imgFind_Click();
            else if (watched == imgCroix)
                close();
            else
                showMinimized();
            return true;
        }
    }
    if (type == QEvent::MouseButtonPress) {
        // A press on the title drags the window with any button.
        if (watched == lblTitre) {
            deplaceFenetre(this);
            return true;
        }
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            // A left press switches tabs only when the other tab is showing.
            if (watched == lblListe && picClient->isVisible()) {
                lblListe_Click();
                return true;
            }
            if (watched == lblInfos && !picClient->isVisible()) {
                lblInfos_Click();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmClients::paintEvent(QPaintEvent*)
{
    // The background is loaded on the first paint and again only when the size differs.
    if (m_fond.size() != size())
        m_fond = image("clients_fond", size());
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_fond);
}

void frmClients::mousePressEvent(QMouseEvent* event)
{
    // The background drags the window, with any button; the title does
    // through the event filter.
    if (surLeFond(this, event))
        deplaceFenetre(this);
    QWidget::mousePressEvent(event);
}

// m_ferme is set before the base class handles the close, so searches and dials running events
// stop touching the window.
void frmClients::closeEvent(QCloseEvent* event)
{
    m_ferme = true;
    QWidget::closeEvent(event);
}

// A caption from the TAV_8 section of the desk's text files.
QString frmClients::texte(const char* key) const
{
    return m_desk.files.getTexte(QLatin1String(key), kSection);
}
