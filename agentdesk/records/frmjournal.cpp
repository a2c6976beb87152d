/*
 * Shows the agent's call history in a window docked to the main bar: a filter strip of dates,
 * duration, qualification and group over a nine-column list, a foot with export and close, and a
 * dial box that pops up over the list. The constructor builds the controls from the twip tables,
 * wires their handlers and calls Form_Load, which fills the filters under boolChargement so no
 * search runs until it ends, then starts following the bar. Each filter change runs listeJournal,
 * which reads filtres() and lets JournalList fill the list through two callbacks. A double-click
 * on a line opens the dial box with its number, and the call is placed from there. Presses on the
 * background, the title picture and the strip drag the main bar, not this window; aligne then
 * re-docks the window on the bar's move and resize events.
 */
#include "frmjournal.h"
#include "agentdesk/session/desk.h"
#include "agentdesk/common/commonwindows.h"

#include "agentdesk/session/deskwindows.h"
#include "agentdesk/session/frmmenus.h"
#include "agentdesk/session/livedocking.h"
#include "agentdesk/session/mainbarpictures.h"
#include "agentdesk/common/mdldecoupeform.h"
#include "agentdesk/session/mdlmain.h"
#include "agentdesk/session/outgoingcall.h"
#include "agentdesk/session/sessionvalues.h"

#include "platform/formtable.h"
#include "platform/messagebox.h"
#include "platform/messageloop.h"
#include "platform/savedialog.h"
#include "platform/twips.h"
#include "platform/waitcursor.h"
#include "platform/windowsystem.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

namespace {

// The design, in twips; the width is the docking's.
constexpr int kLargeur = 13130;
// The window's height in twips; the list fills what lies between kHautListe and kBasListe above
// the foot, e.g. 5400 - 1500 - 600 = 3300 twips.
constexpr int kHauteur = 5400;
constexpr int kHautListe = 1500;
constexpr int kBasListe = 600; // room under the list
constexpr int kMargeTitre = 45; // imgJournal from the right edge
// How far past the right edge cmdEchap sits: out of sight, but still a button that keyPressEvent
// clicks on Escape.
constexpr int kDelaCmdEchap = 2000;

// Each entry gives a name, a kind, then left, top, width and height in twips, an optional text
// from the language file and, for some, a parent control. imgJournal's left works out as 13130 -
// 450 - 45 = 12635. The foot buttons start at 0; resizeEvent places them, and imgJournal, again
// for the real width.
const ControlSpec kControls[] = {
    {"lblTitre", ControlKind::Label, 180, 105, 6000, 330},
    {"imgJournal", ControlKind::PictureBox, kLargeur - 450 - kMargeTitre, 45, 450, 450},
    {"lblAppelant", ControlKind::Label, 180, 900, 9000, 300},
    {"lblNumAppelant", ControlKind::Label, 9300, 900, 1500, 300},
    {"picUp", ControlKind::PictureBox, 0, 540, kLargeur, 900},
    {"lblDateDeb", ControlKind::Label, 180, 75, 1260, 255, {}, nullptr, "picUp"},
    {"lblA", ControlKind::Label, 3000, 75, 360, 255, tavText("lblA", "TAV_8"), nullptr, "picUp"},
    {"lblDuree", ControlKind::Label, 5160, 75, 1500, 255, {}, nullptr, "picUp"},
    {"cboTps", ControlKind::ComboBox, 6720, 30, 2400, 330, {}, nullptr, "picUp"},
    {"lblQualif", ControlKind::Label, 180, 495, 1260, 255, {}, nullptr, "picUp"},
    {"cboQualif", ControlKind::ComboBox, 1440, 450, 3480, 330, {}, nullptr, "picUp"},
    {"lblGrpDemande", ControlKind::Label, 5160, 495, 1500, 255, {}, nullptr, "picUp"},
    {"cboGroupes", ControlKind::ComboBox, 6720, 450, 2400, 330, {}, nullptr, "picUp"},
    {"lstTps", ControlKind::ListBox, 9300, 30, 600, 330, {}, nullptr, "picUp"},
    {"lblResultats", ControlKind::Label, 180, kHauteur - 465, 6600, 255},
    {"imgExport", ControlKind::PictureBox, 0, kHauteur - 510, 330, 330},
    {"lblExport", ControlKind::Label, 0, kHauteur - 465, 1500, 255, tavText("1268", "TAV")},
    {"imgValider", ControlKind::PictureBox, 0, kHauteur - 510, 330, 330},
    {"lblFermer", ControlKind::Label, 0, kHauteur - 465, 1200, 255, tavText("lblFermer", "TAV_8")},
    {"cmdEchap", ControlKind::CommandButton, kLargeur + kDelaCmdEchap, 0, 300, 300},
};

// The dial box: a frame of the main bar's dial box under a title strip.
constexpr int kHautCadre = 360;
// Built into fCall; the background's height is the 675-twip box plus the 360-twip title strip,
// 1035 twips, the same height construitAppel gives fCall.
const ControlSpec kDialBox[] = {
    {"imgFondCall", ControlKind::PictureBox, 0, 0, 3915, 675 + kHautCadre, {}, nullptr, "fCall"},
    {"lblTitreCall", ControlKind::Label, 150, 60, 3000, 255, tavText("lblTitreCall", "TAV_8"), nullptr, "fCall"},
    {"imgCroixCall", ControlKind::PictureBox, 3915 - 330, 45, 240, 240, {}, nullptr, "fCall"},
    {"txtMakeCall", ControlKind::TextBox, 220, kHautCadre + 200, 3015, 300, {}, nullptr, "fCall"},
    {"imgCall", ControlKind::PictureBox, 3400, kHautCadre + 120, 465, 435, {}, nullptr, "fCall"},
};

// The most characters the agent types into the dial box.
constexpr int kLongueurAppel = 15;

// Column widths of lstJournal, in twips.
constexpr int kColonnes[9] = {2040, 1000, 1400, 900, 1300, 1300, 1400, 1500, 1500};

// The item role on column 0 that holds the line's direction key, which lignes reads back for the
// export and for ligneChoisie.
constexpr int kIconeRole = Qt::UserRole;

QColor fond()
{
    // The one background colour Form_Load gives the window, the filter strip and the list.
    return toQColor(ParseHtmlColour(QStringLiteral("#cecfd0")));
}

// The text of a table entry in the desk's language.
auto texte(const Desk& desk)
{
    // The returned lambda holds the desk by reference, so it must not outlive the desk; here it is
    // used only while FormTable::build runs.
    return [&desk](const TextRef& ref) { return desk.files.getTexte(QLatin1String(ref.key), QLatin1String(ref.section)); };
}

// A cross inset 4 pixels on each side, drawn with a 2-pixel round-capped pen over transparency.
// construitAppel draws it once at rest into each dial box background, and once in the hover colour
// for imgCroixCall.
QPixmap croix(const QSize& size, const QColor& couleur)
{
    QPixmap pix(size);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(couleur, 2, Qt::SolidLine, Qt::RoundCap));
    const QRectF r = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(4, 4, -4, -4);
    p.drawLine(r.topLeft(), r.bottomRight());
    p.drawLine(r.bottomLeft(), r.topRight());
    return pix;
}

// ImageListH: an arrow into the handset for a call taken, out of it for a
// call made.
QIcon fleche(bool entrant)
{
    QPixmap pix(16, 16);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor c = entrant ? QColor(0x2e, 0xa0, 0x5a) : QColor(0x3f, 0x7f, 0xc8);
    p.setPen(QPen(c, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The shaft runs corner to corner: for a call taken from (13,3) down to (3,13), for a call
    // made the other way; b is the arrow's tip.
    const QPointF a = entrant ? QPointF(13, 3) : QPointF(3, 13);
    const QPointF b = entrant ? QPointF(3, 13) : QPointF(13, 3);
    p.drawLine(a, b);
    // Two head strokes, each 7 pixels from the tip: for a call taken, up to (3,6) and right to
    // (10,13); for a call made, left to (6,3) and down to (13,10).
    p.drawLine(b, b + (entrant ? QPointF(0, -7) : QPointF(-7, 0)));
    p.drawLine(b, b + (entrant ? QPointF(7, 0) : QPointF(0, 7)));
    return QIcon(pix);
}

} // namespace

// With a null mainBar the desk's own main bar is used; the window docks to that bar, drags it and
// follows its moves.
frmJournal::frmJournal(DeskWindows& windows, QWidget* mainBar)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint)
    , m_windows(windows)
    , m_desk(windows.desk)
    , m_mainBar(mainBar ? mainBar : windows.mainBar.data())
{
    setObjectName(QStringLiteral("frmJournal"));
    // A tool window: closing it must not end the application.
    setAttribute(Qt::WA_QuitOnClose, false);
    FormTable::place(this, 0, 0, kLargeur, kHauteur);
    // Creates each control of kControls under this window or under its named parent, with its
    // text; the lookups by name below rely on those names.
    FormTable::build(this, kControls, texte(m_desk));
    const auto label = [this](const char* name) { return FormTable::control<QLabel>(this, name); };
    lblTitre = label("lblTitre");
    imgJournal = label("imgJournal");
    lblAppelant = label("lblAppelant");
    lblNumAppelant = label("lblNumAppelant");
    // lblNumAppelant and lstTps stay hidden: the first carries the caller's number into filtres(),
    // the second holds the duration thresholds as text.
    lblNumAppelant->hide();
    picUp = label("picUp");
    cboTps = FormTable::control<QComboBox>(this, "cboTps");
    cboQualif = FormTable::control<QComboBox>(this, "cboQualif");
    cboGroupes = FormTable::control<QComboBox>(this, "cboGroupes");
    lstTps = FormTable::control<QListWidget>(this, "lstTps");
    lstTps->hide();
    lblResultats = label("lblResultats");
    imgExport = label("imgExport");
    lblExport = label("lblExport");
    imgValider = label("imgValider");
    lblFermer = label("lblFermer");
    cmdEchap = FormTable::control<QPushButton>(this, "cmdEchap");

    // The pickers: days in the user's short format.
    const QString format = QLocale().dateFormat(QLocale::ShortFormat);
    // Each picker is a child of picUp, 30 twips down and 1500 wide, with a calendar pop-up.
    const auto picker = [this, &format](const char* name, int left) {
        auto* d = new QDateEdit(picUp);
        d->setObjectName(QLatin1String(name));
        d->setCalendarPopup(true);
        d->setDisplayFormat(format);
        FormTable::place(d, left, 30, 1500, 330);
        return d;
    };
    DTDebut = picker("DTDebut", 1440);
    DTFin = picker("DTFin", 3420);

    construitListe();
    construitAppel();

    // A white one-pixel border over the whole window; mouse events pass through it, and
    // resizeEvent keeps it sized and on top.
    shpContour = new QWidget(this);
    shpContour->setObjectName(QStringLiteral("shpContour"));
    shpContour->setAttribute(Qt::WA_TransparentForMouseEvents);
    shpContour->setStyleSheet(QStringLiteral("#shpContour { border: 1px solid white; }"));
    shpContour->setAttribute(Qt::WA_StyledBackground);

    // The handlers.
    connect(cboQualif, &QComboBox::currentIndexChanged, this, [this] { filtre_Change(); });
    connect(cboGroupes, &QComboBox::currentIndexChanged, this, [this] { filtre_Change(); });
    connect(cboTps, &QComboBox::currentIndexChanged, this, [this] { filtre_Change(); });
    // Each picker tells dates_Change which end the agent moved, so the correction knows which end
    // to keep.
    connect(DTDebut, &QDateEdit::dateChanged, this, [this] { dates_Change(true); });
    connect(DTFin, &QDateEdit::dateChanged, this, [this] { dates_Change(false); });
    connect(txtMakeCall, &QLineEdit::textChanged, this, [this] { txtMakeCall_Change(); });
    // cmdEchap, and so the Escape key, hides the window just as lblFermer does.
    connect(cmdEchap, &QPushButton::clicked, this, [this] { lblFermer_Click(); });

    // Presses that drag the main bar, clicks and hover of the picture
    // buttons and their labels.
    setMouseTracking(true);
    // These widgets route their presses, hover and clicks through eventFilter; the pickers and
    // combo boxes are not in the list and keep their own mouse handling.
    for (QWidget* w : std::initializer_list<QWidget*>{imgJournal, picUp, label("lblDateDeb"), label("lblDuree"),
                                                       label("lblGrpDemande"), label("lblQualif"), imgCall, imgCroixCall,
                                                       imgExport, lblExport, imgValider, lblFermer, fCall, imgFondCall,
                                                       lblTitreCall}) {
        w->installEventFilter(this);
        w->setMouseTracking(true);
    }
    for (QWidget* w : {imgCall, imgCroixCall, imgExport, lblExport, imgValider, lblFermer})
        w->setCursor(Qt::PointingHandCursor);
    // The list's viewport supplies the double-click and the right-button release; txtMakeCall
    // supplies focus and the Enter key.
    lstJournal->viewport()->installEventFilter(this);
    txtMakeCall->installEventFilter(this);

    // Form_Load runs once, at the end of construction, when every control exists.
    Form_Load();
}

frmJournal::~frmJournal()
{
    // Takes off the filter that Form_Load put on the main bar, when the bar is still set.
    if (m_mainBar)
        m_mainBar->removeEventFilter(this);
}

QWidget* frmJournal::barre() const
{
    return m_mainBar;
}

void frmJournal::construitListe()
{
    lstJournal = new QTreeWidget(this);
    lstJournal->setObjectName(QStringLiteral("lstJournal"));
    // Nine columns, matching the nine texts of each JournalLine and the nine widths of kColonnes.
    lstJournal->setColumnCount(9);
    lstJournal->setRootIsDecorated(false);
    lstJournal->setUniformRowHeights(true);
    lstJournal->setSelectionMode(QAbstractItemView::SingleSelection);
    lstJournal->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstJournal->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstJournal->setIconSize(QSize(16, 16));
    lstJournal->header()->setStretchLastSection(false);
    lstJournal->header()->setSectionsMovable(false);
    for (int c = 0; c < 9; ++c)
        lstJournal->setColumnWidth(c, Twips::toPixels(kColonnes[c]));
    // Inset 120 twips from the left and right; resizeEvent keeps that inset as the width changes.
    FormTable::place(lstJournal, 120, kHautListe, kLargeur - 240, kHauteur - kHautListe - kBasListe);
    // Built once here; listeJournal gives the same two icons to every row.
    iconeEntrant = fleche(true);
    iconeSortant = fleche(false);
}

void frmJournal::construitAppel()
{
    fCall = new QWidget(this);
    fCall->setObjectName(QStringLiteral("fCall"));
    // fCall exists before FormTable::build runs, because the kDialBox entries name it as their
    // parent.
    FormTable::place(fCall, 0, 0, 3915, 675 + kHautCadre);
    FormTable::build(this, kDialBox, texte(m_desk));
    imgFondCall = fCall->findChild<QLabel*>(QStringLiteral("imgFondCall"));
    lblTitreCall = fCall->findChild<QLabel*>(QStringLiteral("lblTitreCall"));
    imgCroixCall = fCall->findChild<QLabel*>(QStringLiteral("imgCroixCall"));
    txtMakeCall = fCall->findChild<QLineEdit*>(QStringLiteral("txtMakeCall"));
    imgCall = fCall->findChild<QLabel*>(QStringLiteral("imgCall"));
    // At most 15 typed characters; lstJournal_DblClick may raise this for a longer number taken
    // from a line.
    txtMakeCall->setMaxLength(kLongueurAppel);
    txtMakeCall->setFrame(false);
    imgCall->setToolTip(m_desk.files.getTexte(QStringLiteral("lblBtnCall"), QStringLiteral("TAV_8")));

    // The three backgrounds: the title strip over the main bar's frames, the
    // cross drawn at rest.
    const QSize taille = imgFondCall->size();
    // The title strip's height in pixels, so each frame of the main bar's dial box is drawn under
    // it.
    const int haut = Twips::toPixels(kHautCadre);
    // Look 0 is no number typed, 1 a number, 2 the pointer over the call button. The resting cross
    // is drawn into all three, so imgCroixCall itself can stay empty.
    for (int look = 0; look < 3; ++look) {
        QPixmap pix = MainBarPictures::dialBox(look, taille, haut);
        QPainter p(&pix);
        p.setRenderHint(QPainter::Antialiasing);
        p.drawPixmap(imgCroixCall->pos(), croix(imgCroixCall->size(), QColor(0x5d, 0x72, 0x8e)));
        fondCall[look] = pix;
    }
    // The hover cross, which eventFilter puts on imgCroixCall and picturesNormales clears.
    picCroixOver = croix(imgCroixCall->size(), QColor(0xd9, 0x4b, 0x3f));
    imgCall->setPixmap(QPixmap());
    fondAppel(0);
    // The call button starts disabled, with look 0, until txtMakeCall_Change sees text.
    imgCall->setEnabled(false);
    fCall->hide();
}

// ---------------------------------------------------------------------------
// The load

void frmJournal::Form_Load()
{
    // 1. Title and caption.
    const QString titre = m_desk.files.getTexte(QStringLiteral("titreJournal"), QStringLiteral("TAV_8"));
    lblTitre->setText(titre);
    setWindowTitle(titre);
    QFont gras = lblTitre->font();
    gras.setBold(true);
    lblTitre->setFont(gras);
    imgJournal->setPixmap(MainBarPictures::button(QStringLiteral("journal"), false, imgJournal->size()));

    // 2. Colours.
    for (QWidget* w : std::initializer_list<QWidget*>{this, picUp, lstJournal}) {
        QPalette p = w->palette();
        // Window colours the background and Base the fill of the list and its fields.
        p.setColor(QPalette::Window, fond());
        p.setColor(QPalette::Base, fond());
        w->setPalette(p);
        w->setAutoFillBackground(true);
    }

    // 3. The cancel button beyond the right edge.
    cmdEchap->move(width() + Twips::toPixels(kDelaCmdEchap), 0);

    // 4. Texts.
    findChild<QLabel*>(QStringLiteral("lblQualif"))
        ->setText(m_desk.files.getTexte(QStringLiteral("lblQualifSing"), QStringLiteral("TAV_8")) + QStringLiteral(" :"));
    findChild<QLabel*>(QStringLiteral("lblDateDeb"))
        ->setText(m_desk.files.getTexte(QStringLiteral("lblDateDebut"), QStringLiteral("TAV_8")) + QStringLiteral(" :"));
    findChild<QLabel*>(QStringLiteral("lblGrpDemande"))
        ->setText(m_desk.files.getTexte(QStringLiteral("lblGrpDemande"), QStringLiteral("TAV_8")) + QStringLiteral(" :"));
    findChild<QLabel*>(QStringLiteral("lblDuree"))
        ->setText(m_desk.files.getTexte(QStringLiteral("lblDuree"), QStringLiteral("TAV_8")) + QStringLiteral(" :"));
    lblResultats->clear();
    lstJournal->setHeaderLabels(JournalList::entetes(m_desk));

    // 5, 6. The lists and today's days, without filling the list.
    boolChargement = true;
    cboTps->addItems(JournalList::entreesTps(m_desk));
    // lstTps holds each threshold of JournalList::kSeuils as text, in order.
    for (int seuil : JournalList::kSeuils)
        lstTps->addItem(QString::number(seuil));
    cboQualif->addItems(JournalList::entreesQualif(m_desk));
    cboGroupes->addItems(JournalList::entreesGroupes(m_desk));
    DTDebut->setDate(QDate::currentDate());
    DTFin->setDate(QDate::currentDate());
    boolChargement = false;

    // Index 0 holds the hover picture and 1 the resting one; picturesNormales shows the resting
    // ones.
    imgValiderOver[0] = boutonRond(imgValider->size(), true, GlypheBouton::Valider);
    imgValiderOver[1] = boutonRond(imgValider->size(), false, GlypheBouton::Valider);
    imgExportOver[0] = boutonRond(imgExport->size(), true, GlypheBouton::Exporter);
    imgExportOver[1] = boutonRond(imgExport->size(), false, GlypheBouton::Exporter);
    picturesNormales();

    // 7. Docked from now on: it follows the bar's moves and sizes.
    if (m_mainBar)
        m_mainBar->installEventFilter(this);
    aligne();
}

// ---------------------------------------------------------------------------
// What the main bar sets

void frmJournal::setVisible(bool visible)
{
    QWidget::setVisible(visible);
}

void frmJournal::setTopmost(bool topmost)
{
    WindowSystem::setTopmost(this, topmost);
}

void frmJournal::setFilterPanelVisible(bool visible)
{
    picUp->setVisible(visible);
}

void frmJournal::setCallerCaption(const QString& text)
{
    majLabel(lblAppelant, text);
}

void frmJournal::setCallerNumber(const QString& number)
{
    lblNumAppelant->setText(number);
}

// ---------------------------------------------------------------------------
// The list

JournalFilters frmJournal::filtres() const
{
    JournalFilters f;
    // The filter mode follows whether the strip is shown, not its values; the caller's number
    // comes from the hidden label.
    f.modeFiltre = !picUp->isHidden();
    f.agent = m_desk.session.numAgent;
    f.debut = DTDebut->date();
    f.fin = DTFin->date();
    // The combo boxes give their indexes, not their texts.
    f.qualif = cboQualif->currentIndex();
    f.groupe = cboGroupes->currentIndex();
    f.tps = cboTps->currentIndex();
    f.numAppelant = lblNumAppelant->text();
    return f;
}

void frmJournal::listeJournal()
{
    // DoEvents runs waiting events, which may close and delete this window; the guard then stops
    // the search.
    QPointer<frmJournal> self(this);
    fCall->hide();
    const WaitCursor sablier;
    MessageLoop::DoEvents();
    if (!self)
        return;
    ++m_requetes;
    // JournalList runs the search: it calls the first lambda to empty the list and the second for
    // each line to add, and its returned count goes with the row count into lblResultats.
    const int qualifiees = JournalList::remplit(m_desk,
        filtres(), [this] { lstJournal->clear(); },
        [this](const JournalLine& l) {
            auto* item = new QTreeWidgetItem(lstJournal);
            for (int c = 0; c < 9; ++c)
                item->setText(c, l.textes[std::size_t(c)]);
            item->setData(0, kIconeRole, l.icone);
            // Only the key "sortant" gets the call-made arrow; any other key shows the call-taken
            // arrow.
            item->setIcon(0, l.icone == QLatin1String("sortant") ? iconeSortant : iconeEntrant);
        });
    m_desk.files.logErreur(QStringLiteral("frmJournal.listeJournal"));
    lblResultats->setText(JournalList::resultats(m_desk, lstJournal->topLevelItemCount(), qualifiees));
}

QList<JournalLine> frmJournal::lignes() const
{
    // Rebuilds each row from the list's texts and its icon key, in display order, so the export
    // and the selection see what the list shows.
    QList<JournalLine> out;
    for (int i = 0; i < lstJournal->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = lstJournal->topLevelItem(i);
        JournalLine l;
        l.icone = item->data(0, kIconeRole).toString();
        for (int c = 0; c < 9; ++c)
            l.textes[std::size_t(c)] = item->text(c);
        out << l;
    }
    return out;
}

QStringList frmJournal::titres() const
{
    QStringList out;
    // The heading of every column, in order, for the export.
    for (int c = 0; c < lstJournal->columnCount(); ++c)
        out << lstJournal->headerItem()->text(c);
    return out;
}

std::optional<ListRow> frmJournal::ligneChoisie() const
{
    const QList<QTreeWidgetItem*> selection = lstJournal->selectedItems();
    if (selection.isEmpty())
        return std::nullopt;
    // The row's position in the list; with no match i is -1, and value() then gives a
    // default-constructed JournalLine.
    const int i = lstJournal->indexOfTopLevelItem(selection.first());
    return lignes().value(i).row();
}

void frmJournal::filtre_Change()
{
    if (!boolChargement)
        listeJournal();
}

void frmJournal::dates_Change(bool debut)
{
    // The guard also stops the setDate calls below from coming back here, so one change runs one
    // search.
    if (boolChargement)
        return;
    boolChargement = true;
    // The corrected pair of days; debut tells which picker the agent changed.
    const JournalList::Jours jours = JournalList::corrigeJours({DTDebut->date(), DTFin->date()}, debut);
    DTDebut->setDate(jours.debut);
    DTFin->setDate(jours.fin);
    boolChargement = false;
    listeJournal();
}

// ---------------------------------------------------------------------------
// Dialling

void frmJournal::lstJournal_DblClick()
{
    // Nothing happens without a selected line, or while boolWSActif is false.
    const std::optional<ListRow> row = ligneChoisie();
    if (!row || !m_desk.session.boolWSActif)
        return;
    // The box takes at most kLongueurAppel typed characters; a line's number,
    // up to the journal's 20, comes whole.
    const QString numero = frmMenus::numeroJournal(*row);
    // For example, a 20-character number raises the limit to 20 so that setText does not cut it; a
    // 10-character number leaves the limit at 15.
    txtMakeCall->setMaxLength(qMax(kLongueurAppel, int(numero.size())));
    txtMakeCall->setText(numero);
    // Centred across the list, 600 twips below its top, then raised above it.
    fCall->move(lstJournal->x() + (lstJournal->width() - fCall->width()) / 2, lstJournal->y() + Twips::toPixels(600));
    fCall->show();
    fCall->raise();
    txtMakeCall->setFocus();
}

bool frmJournal::lstJournal_MouseUp(Qt::MouseButton button, const QPoint& global)
{
    // Only a right-button release while boolWSActif is set asks for the menu; the return is
    // afficheMenuJournal's answer.
    if (button != Qt::RightButton || !m_desk.session.boolWSActif)
        return false;
    return m_windows.menus().afficheMenuJournal(ligneChoisie(), global);
}

void frmJournal::txtMakeCall_Change()
{
    // Any character in the box gives look 1 and an enabled call button; an empty box gives look 0
    // and a disabled one.
    const bool texte = !txtMakeCall->text().isEmpty();
    fondAppel(texte ? 1 : 0);
    imgCall->setEnabled(texte);
}

void frmJournal::imgCall_Click()
{
    // Spaces at either end are dropped; a box holding only spaces places no call and stays open.
    const QString numero = txtMakeCall->text().trimmed();
    if (numero.isEmpty())
        return;
    lanceAppel(m_desk, numero);
    fCall->hide();
    lstJournal->setFocus();
}

void frmJournal::imgCroixCall_Click()
{
    fCall->hide();
    lstJournal->setFocus();
}

void frmJournal::fondAppel(int look)
{
    // look must be 0, 1 or 2, the three backgrounds that construitAppel drew.
    copierImage(imgFondCall, fondCall[look]);
}

void frmJournal::picturesNormales()
{
    // The resting pictures of both foot buttons; the cross is emptied because the resting cross is
    // part of the background.
    copierImage(imgValider, imgValiderOver[1]);
    copierImage(imgExport, imgExportOver[1]);
    copierImage(imgCroixCall, QPixmap());
    // The background follows whether the box holds text, as txtMakeCall_Change sets it.
    fondAppel(txtMakeCall->text().isEmpty() ? 0 : 1);
}

// ---------------------------------------------------------------------------
// Export and closing

void frmJournal::lblExport_Click()
{
    // The texts that exporteListe shows; the lambda builds the lines from the list's headings and
    // rows when it is called.
    const ExportTexts textes{m_desk.files.getTexte(QStringLiteral("1272"), QStringLiteral("TAV")),
                             m_desk.files.getTexte(QStringLiteral("msgExportErreur"), QStringLiteral("TAV_8")),
                             m_desk.session.titreApp};
    exporteListe(this, QStringLiteral("Journal.txt"), textes, [this] { return JournalList::lignesExport(titres(), lignes()); });
}

void frmJournal::lblFermer_Click()
{
    // Hidden, not closed: the window stays built with its filters and its list.
    hide();
}

// ---------------------------------------------------------------------------
// Docking, dragging, layout

void frmJournal::aligne()
{
    // Nothing to dock to without a bar.
    const QWidget* bar = barre();
    if (!bar)
        return;
    // The place comes from the bar's geometry in twips, this window's height and the screen foot
    // for the bar; LiveDocking::applique sets it.
    LiveDocking::applique(this, LiveDocking::journal(LiveDocking::enTwips(bar->geometry()),
                                                     Twips::fromPixels(height()), LiveDocking::piedEcran(bar)));
}

void frmJournal::deplaceBarre()
{
    // The move cursor is set around the system move of the bar; this window follows through the
    // bar's Move events.
    setCursor(Qt::SizeAllCursor);
    WindowSystem::startSystemMove(barre());
    unsetCursor();
}

void frmJournal::mousePressEvent(QMouseEvent* event)
{
    // Any press on the window's own background drags the main bar.
    deplaceBarre();
    event->accept();
}

void frmJournal::keyPressEvent(QKeyEvent* event)
{
    // The cancel button takes the Escape key that no control took.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        cmdEchap->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmJournal::mouseMoveEvent(QMouseEvent* event)
{
    // With the pointer over the background, the foot buttons, the cross and the dial box
    // background go back to rest.
    picturesNormales();
    QWidget::mouseMoveEvent(event);
}

void frmJournal::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int w = width();
    const int h = height();
    // The title picture stays 45 twips from the right edge.
    imgJournal->move(w - imgJournal->width() - Twips::toPixels(kMargeTitre), imgJournal->y());
    picUp->resize(w, picUp->height());
    // The list keeps equal margins: its left offset is given to the right side too.
    lstJournal->resize(w - 2 * lstJournal->x(), lstJournal->height());
    // The buttons at the foot, from the right edge.
    const int marge = Twips::toPixels(180);
    lblFermer->move(w - marge - lblFermer->width(), lblFermer->y());
    imgValider->move(lblFermer->x() - imgValider->width() - Twips::toPixels(60), imgValider->y());
    lblExport->move(imgValider->x() - Twips::toPixels(240) - lblExport->width(), lblExport->y());
    imgExport->move(lblExport->x() - imgExport->width() - Twips::toPixels(60), imgExport->y());
    cmdEchap->move(w + Twips::toPixels(kDelaCmdEchap), 0);
    shpContour->setGeometry(0, 0, w, h);
    shpContour->raise();
    // A height change also moves the docked place, so the window docks again.
    aligne();
}

void frmJournal::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Each show docks again against the bar's present place.
    aligne();
}

bool frmJournal::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == m_mainBar) {
        // The bar's events are only watched, never consumed.
        if (type == QEvent::Move || type == QEvent::Resize)
            aligne();
        return false;
    }
    if (watched == lstJournal->viewport()) {
        if (type == QEvent::MouseButtonDblClick) {
            // Deferred until the view has handled the double-click, so ligneChoisie reads the
            // selection the click left.
            QTimer::singleShot(0, this, [this] { lstJournal_DblClick(); });
        } else if (type == QEvent::MouseButtonRelease) {
            const auto* me = static_cast<QMouseEvent*>(event);
            // The release still goes on to the list, whatever the menu does.
            lstJournal_MouseUp(me->button(), me->globalPosition().toPoint());
        }
        return false;
    }
    if (watched == txtMakeCall) {
        if (type == QEvent::FocusIn) {
            // Deferred to the event loop, so the selection is made after the focus event has been
            // handled.
            QTimer::singleShot(0, txtMakeCall, [box = txtMakeCall] { box->selectAll(); });
        } else if (type == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Enter places the call only when the call button is enabled, that is when the box
            // holds text; the key is then consumed.
            if ((key == Qt::Key_Return || key == Qt::Key_Enter) && imgCall->isEnabled()) {
                imgCall_Click();
                return true;
            }
        }
        return false;
    }
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w)
        return false;
    // Hover: each button, or its label, lights its picture; the call button lights the dial box's
    // look 2.
    if (type == QEvent::MouseMove) {
        if (w == imgCall) {
            fondAppel(2);
        } else if (w == imgCroixCall) {
            copierImage(imgCroixCall, picCroixOver);
        } else if (w == imgExport || w == lblExport) {
            copierImage(imgExport, imgExportOver[0]);
        } else if (w == imgValider || w == lblFermer) {
            copierImage(imgValider, imgValiderOver[0]);
        } else {
            picturesNormales();
        }
        // Handled here: passed on, the move would reach the window's
        // background, which puts the normal pictures back.
        return true;
    }
    // A click is a left release still inside the widget, so a press released off the button does
    // nothing; the release is not consumed.
    if (type == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton
        && w->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
        // The call button's click is ignored while it is disabled, as the Enter key is.
        if (w == imgCall && imgCall->isEnabled())
            imgCall_Click();
        else if (w == imgCroixCall)
            imgCroixCall_Click();
        else if (w == imgExport || w == lblExport)
            lblExport_Click();
        else if (w == imgValider || w == lblFermer)
            lblFermer_Click();
        return false;
    }
    if (type == QEvent::MouseButtonPress) {
        // The title picture, the filter strip and the strip's labels drag the main bar.
        if (w == imgJournal || w == picUp || w->parentWidget() == picUp)
            deplaceBarre();
        // The buttons and the dial box take their own presses.
        return true;
    }
    return false;
}
