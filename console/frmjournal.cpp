/*
 * Builds and runs the call log window. Form_Load builds the controls from the table, adds the date
 * pickers and a table view bound to m_liste, connects the search's callbacks to the progress
 * panel, and starts a one-second timer whose tick runs the first search. afficheModal shows the
 * window and runs a local event loop until fermer quits it. fermer runs only once: it sets
 * m_ferme, which the search polls through stopped and every later handler checks. Pointer handling
 * goes through eventFilter: moves swap the button pictures and left releases run the actions.
 */
#include "frmjournal.h"

#include "console/frmmain.h"
#include "console/suvelo.h"

#include "agentdesk/common/commonwindows.h"
#include "agentdesk/common/mdldecoupeform.h"

#include "platform/formtable.h"
#include "platform/messageloop.h"
#include "platform/twips.h"
#include "platform/waitcursor.h"
#include "platform/windowsystem.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEventLoop>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTableView>

namespace {

// The window's size in twips. The control table, the list's place and the bottom row of buttons
// are all derived from these two values.
constexpr int kLargeur = 13455;
constexpr int kHauteur = 7440;
constexpr int kMargeJournal = 45; // imgJournal from the right edge
// The criteria panel picUp is 1260 twips tall from y 540; the list starts 120 twips below its
// bottom edge.
constexpr int kHautCritere = 1260;
constexpr int kLargeurProgress = 4410;
// With its y negated, cmdEchap sits 3000 twips above the window's top, outside what the window
// shows.
constexpr int kCmdEchapAuDessus = 3000;

// Entries that name "picUp" or "picProgress" are built as that control's children. imgProgress
// starts 0 twips wide and is widened as the search progresses. Each text reference is read through
// the lookup that Form_Load passes to FormTable::build.
const ControlSpec kControls[] = {
    {"lblTitre", ControlKind::Label, 180, 120, 6000, 330, ihmText("SUVELO_8", "titreJournal")},
    {"imgCroix", ControlKind::PictureBox, kLargeur - 420, 90, 300, 300},
    {"picUp", ControlKind::PictureBox, 0, 540, kLargeur, kHautCritere},
    {"lblDateDeb", ControlKind::Label, 180, 150, 1200, 255, {}, nullptr, "picUp"},
    {"lblA", ControlKind::Label, 2980, 150, 360, 255, ihmText("SUVELO_8", "lblA"), nullptr, "picUp"},
    {"lblAgent", ControlKind::Label, 5040, 150, 1300, 255, {}, nullptr, "picUp"},
    {"cboAgents", ControlKind::ComboBox, 6360, 100, 2800, 330, {}, nullptr, "picUp"},
    {"lblNumDemande", ControlKind::Label, 180, 690, 1200, 255, {}, nullptr, "picUp"},
    {"txtNum", ControlKind::TextBox, 1400, 640, 1500, 330, {}, nullptr, "picUp"},
    {"lblDuree", ControlKind::Label, 5040, 690, 1300, 255, {}, nullptr, "picUp"},
    {"cboTps", ControlKind::ComboBox, 6360, 640, 2800, 330, {}, nullptr, "picUp"},
    {"lstTps", ControlKind::ListBox, 9400, 640, 600, 330, {}, nullptr, "picUp"},
    {"imgFind", ControlKind::PictureBox, 9600, 300, 600, 600, {}, nullptr, "picUp"},
    {"imgJournal", ControlKind::PictureBox, kLargeur - 900 - kMargeJournal, 720, 900, 900},
    {"lblResultats", ControlKind::Label, 180, kHauteur - 720, 5000, 255},
    {"imgExport", ControlKind::PictureBox, 7900, kHauteur - 765, 330, 330},
    {"lblExport", ControlKind::Label, 8300, kHauteur - 720, 1800, 255, ihmText("Exportation", "Exporter")},
    {"imgValider", ControlKind::PictureBox, 10500, kHauteur - 765, 330, 330},
    {"lblFermer", ControlKind::Label, 10900, kHauteur - 720, 1800, 255, ihmText("Exportation", "Fermer")},
    {"picProgress", ControlKind::PictureBox, (kLargeur - kLargeurProgress) / 2, 3600, kLargeurProgress, 720},
    {"lblProgress", ControlKind::Label, 150, 90, 4110, 255, {}, nullptr, "picProgress"},
    {"imgProgress", ControlKind::PictureBox, 150, 420, 0, 180, {}, nullptr, "picProgress"},
    {"cmdEchap", ControlKind::CommandButton, 0, -kCmdEchapAuDessus, 300, 300},
};

// The list, under the criteria.
constexpr int kListeHaut = 540 + kHautCritere + 120;
// kListeHaut is 540 + 1260 + 120 = 1920 and kListeBas is 7440 − 900 = 6540. The list is therefore
// 4620 twips tall and ends above lblResultats at 6720.
constexpr int kListeBas = kHauteur - 900;
// Column widths of lstJournal, in twips.
constexpr int kColonnes[6] = {2100, 2300, 1700, 2100, 2500, 2200};

// The background colour of the window and of the criteria panel.
QColor fond()
{
    return toQColor(ParseHtmlColour(QStringLiteral("#CECFD1")));
}

// The cross under the pointer (picCroixOver).
QPixmap croixOver(const QSize& size)
{
    QPixmap pix(size);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0xd9, 0x4b, 0x3f), 2, Qt::SolidLine, Qt::RoundCap));
    // The cross is inset 5 px on every side, so the round caps of the 2 px pen stay inside the
    // pixmap.
    const QRectF r = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(5, 5, -5, -5);
    p.drawLine(r.topLeft(), r.bottomRight());
    p.drawLine(r.bottomLeft(), r.topRight());
    return pix;
}

// The journal's decorative picture: a page of lines.
QPixmap page(const QSize& size)
{
    QPixmap pix(size);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    // The page takes the middle 60 % of the width, with 20 % trimmed on each side, and the full
    // height except 2 px at the top and at the bottom.
    const QRectF r = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(size.width() * 0.2, 2, -size.width() * 0.2, -2);
    p.setPen(QPen(QColor(0x5d, 0x72, 0x8e), 1.5));
    p.setBrush(Qt::white);
    p.drawRoundedRect(r, 3, 3);
    for (int i = 1; i <= 5; ++i) {
        // The five lines sit at 1/6.5 to 5/6.5 of the page's height; 5/6.5 is about 0.77, so a
        // blank margin is left under the last line.
        const double y = r.top() + r.height() * i / 6.5;
        p.drawLine(QPointF(r.left() + 4, y), QPointF(r.right() - 4, y));
    }
    return pix;
}

// A language text without the "&" of a shortcut.
QString sansRaccourci(QString texte)
{
    // Every "&" is removed, not only the first.
    return texte.remove(QLatin1Char('&'));
}

} // namespace

// m_liste is declared before m_recherche, so the list already exists when the search takes a
// reference to it. The whole load runs inside the constructor.
frmJournal::frmJournal(Suvelo& suvelo, bool toujoursVisible, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
    , m_suvelo(suvelo)
    , m_recherche(suvelo.requests, suvelo.state, suvelo.tables, suvelo.files, m_liste)
{
    setObjectName(QStringLiteral("frmJournal"));
    Form_Load(toujoursVisible);
}

frmJournal::~frmJournal()
{
    // An unload that did not go through fermer (the owner went away).
    if (!m_ferme)
        m_suvelo.state.boolFenetreModale = false;
}

void frmJournal::Form_Load(bool toujoursVisible)
{
    // The flag goes up before any control exists. Either fermer or the destructor lowers it again,
    // whichever runs first.
    m_suvelo.state.boolFenetreModale = true;
    const ProgramFiles& files = m_suvelo.files;
    FormTable::place(this, 0, 0, kLargeur, kHauteur);
    // Each table text is fetched by key and section and loses its "&" through sansRaccourci.
    FormTable::build(this, kControls, [&files](const TextRef& ref) {
        return sansRaccourci(files.getTexte(QLatin1String(ref.key), QLatin1String(ref.section)));
    });
    // Most controls, the pictures among them, are fetched as QLabel by their table name.
    auto label = [this](const char* name) { return FormTable::control<QLabel>(this, name); };
    lblTitre = label("lblTitre");
    imgCroix = label("imgCroix");
    picUp = label("picUp");
    imgJournal = label("imgJournal");
    imgFind = label("imgFind");
    lblResultats = label("lblResultats");
    picProgress = label("picProgress");
    lblProgress = label("lblProgress");
    imgProgress = label("imgProgress");
    imgExport = label("imgExport");
    lblExport = label("lblExport");
    imgValider = label("imgValider");
    lblFermer = label("lblFermer");
    cboAgents = FormTable::control<QComboBox>(this, "cboAgents");
    cboTps = FormTable::control<QComboBox>(this, "cboTps");
    txtNum = FormTable::control<QLineEdit>(this, "txtNum");
    lstTps = FormTable::control<QListWidget>(this, "lstTps");
    cmdEchap = FormTable::control<QPushButton>(this, "cmdEchap");

    // The dates: pickers the table has no kind for.
    DTDebut = new QDateEdit(picUp);
    DTDebut->setObjectName(QStringLiteral("DTDebut"));
    FormTable::place(DTDebut, 1400, 100, 1500, 330);
    DTFin = new QDateEdit(picUp);
    DTFin->setObjectName(QStringLiteral("DTFin"));
    FormTable::place(DTFin, 3360, 100, 1500, 330);
    for (QDateEdit* d : {DTDebut, DTFin}) {
        d->setCalendarPopup(true);
        d->setDate(QDate::currentDate());
    }

    // The list: a model shown by a view, the headers in its fixed row.
    lstJournal = new QTableView(this);
    lstJournal->setObjectName(QStringLiteral("lstJournal"));
    FormTable::place(lstJournal, 180, kListeHaut, kLargeur - 360, kListeBas - kListeHaut);
    // The grid has six columns and no fixed column. setRows(1) leaves only row 0, the headers,
    // until a search adds rows.
    m_liste.setCols(6);
    m_liste.setFixedCols(0);
    const QStringList entetes = CallLogSearch::entetes(files);
    // entetes must hold at least six entries. Each column takes its width from kColonnes, given in
    // twips.
    for (int c = 0; c < 6; ++c) {
        m_liste.setTextMatrix(0, c, entetes[c]);
        m_liste.setColWidth(c, kColonnes[c]);
    }
    m_liste.setRows(1);
    bindGridView(lstJournal, &m_liste);
    // Selection takes whole rows. raise puts the view above the controls that the table built
    // before it.
    lstJournal->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstJournal->raise();

    // Colours and texts.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, fond());
    setPalette(pal);
    picUp->setAutoFillBackground(true);
    picUp->setPalette(pal);
    QPalette blanc = palette();
    blanc.setColor(QPalette::Window, Qt::white);
    picProgress->setAutoFillBackground(true);
    picProgress->setPalette(blanc);
    picProgress->setFrameShape(QFrame::Box);
    imgProgress->setAutoFillBackground(true);
    QPalette barre = palette();
    barre.setColor(QPalette::Window, QColor(0x3f, 0x7f, 0xc8));
    imgProgress->setPalette(barre);
    picProgress->hide();
    lblResultats->clear();
    QFont titre = lblTitre->font();
    titre.setBold(true);
    // A font sized in pixels reports −1 from pointSizeF. The two extra units therefore go to
    // whichever unit the font actually uses.
    if (titre.pointSizeF() > 0)
        titre.setPointSizeF(titre.pointSizeF() + 2);
    else
        titre.setPixelSize(titre.pixelSize() + 2);
    lblTitre->setFont(titre);
    setWindowTitle(lblTitre->text());
    const QString deuxPoints = QStringLiteral(" : ");
    label("lblAgent")->setText(files.getTexte(QStringLiteral("lblIDAgt"), QStringLiteral("SUVELO_8")) + deuxPoints);
    label("lblNumDemande")->setText(files.getTexte(QStringLiteral("lblAppele"), QStringLiteral("SUVELO_8")) + deuxPoints);
    label("lblDuree")->setText(files.getTexte(QStringLiteral("lblDuree"), QStringLiteral("SUVELO_8")) + deuxPoints);
    label("lblDateDeb")->setText(files.getTexte(QStringLiteral("Date"), QStringLiteral("JoursEx")) + deuxPoints);
    cboAgents->addItems(CallLogSearch::entreesAgents(files, m_suvelo.tables));
    // Index −1 shows no choice. criteres passes the index on as it stands, −1 included; the same
    // holds for cboTps.
    cboAgents->setCurrentIndex(-1);
    cboTps->addItems(CallLogSearch::entreesTps(files));
    cboTps->setCurrentIndex(-1);
    // lstTps is filled with the values of CallLogSearch::kTps and stays hidden.
    for (int s : CallLogSearch::kTps)
        lstTps->addItem(QString::number(s));
    lstTps->hide();
    // Off the window, still the one Escape presses.
    cmdEchap->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(cmdEchap, &QPushButton::clicked, this, &frmJournal::fermer);

    // The pictures and their looks.
    imgFindOver[0] = boutonRond(imgFind->size(), false, GlypheBouton::Chercher);
    imgFindOver[1] = boutonRond(imgFind->size(), true, GlypheBouton::Chercher);
    imgExportOver[0] = boutonRond(imgExport->size(), true, GlypheBouton::Exporter);
    imgExportOver[1] = boutonRond(imgExport->size(), false, GlypheBouton::Exporter);
    imgValiderOver[0] = boutonRond(imgValider->size(), true, GlypheBouton::Valider);
    imgValiderOver[1] = boutonRond(imgValider->size(), false, GlypheBouton::Valider);
    picCroixOver = croixOver(imgCroix->size());
    imgJournal->setPixmap(page(imgJournal->size()));
    picturesNormales();
    for (QWidget* w : {static_cast<QWidget*>(imgFind), static_cast<QWidget*>(imgExport), static_cast<QWidget*>(lblExport),
                       static_cast<QWidget*>(imgValider), static_cast<QWidget*>(lblFermer), static_cast<QWidget*>(imgCroix),
                       static_cast<QWidget*>(picUp), static_cast<QWidget*>(imgJournal)}) {
        // The filter receives the moves, presses and releases of these controls. Mouse tracking
        // makes moves arrive even with no button held.
        w->installEventFilter(this);
        w->setMouseTracking(true);
    }
    // Moves over the bare window reach mouseMoveEvent, which restores the normal looks.
    setMouseTracking(true);
    // Disabled until the first search has run.
    imgFind->setEnabled(false);

    // When the search asks for the panel, it is reset to an empty bar and raised above the list.
    // When the search asks to hide it, the panel is only hidden.
    m_recherche.progressPanel = [this](bool shown) {
        if (shown) {
            imgProgress->resize(0, imgProgress->height());
            picProgress->raise();
        }
        picProgress->setVisible(shown);
    };
    m_recherche.progress = [this](const CallLogProgress& p) { montreProgression(p); };
    // The search calls stopped to learn whether the window has closed since it began.
    m_recherche.stopped = [this] { return m_ferme; };

    ShapeFormRegion(this, ParseHtmlColour(QLatin1String(kTransparentColour)), kTransparentTolerance);
    if (toujoursVisible)
        WindowSystem::setTopmost(this, true);

    // The first search, a second after opening: today's calls of every agent.
    tmrRefreshJ = m_suvelo.clock().createTimer(QStringLiteral("tmrRefreshJ"));
    tmrRefreshJ->setInterval(1000);
    // The tick stops its timer before searching, so the timer starts at most one search.
    // imgFind_Click also returns at once if a search is already running.
    tmrRefreshJ->onTimeout = [this] {
        tmrRefreshJ->stop();
        imgFind_Click();
    };
    tmrRefreshJ->setEnabled(true);
}

void frmJournal::afficheModal()
{
    // A window that fermer has already closed is not shown again.
    if (m_ferme)
        return;
    setWindowModality(Qt::ApplicationModal);
    // In the middle of the screen the window opens on.
    if (const QScreen* ecran = screen())
        move(ecran->availableGeometry().center() - rect().center());
    show();
    // fermer quits this loop through m_boucle. The pointer is cleared once exec returns, so a
    // later fermer finds no loop to quit.
    QEventLoop boucle;
    m_boucle = &boucle;
    boucle.exec();
    m_boucle = nullptr;
}

void afficheJournal(Suvelo& suvelo, frmMain& main)
{
    // The window lives on this stack frame and is destroyed when afficheModal returns. If the main
    // window has no chkTjsVisible, the call log is not made topmost.
    frmJournal window(suvelo, main.chkTjsVisible && main.chkTjsVisible->isChecked(), &main);
    window.afficheModal();
}

CallLogCriteria frmJournal::criteres() const
{
    // The dates, the agent index (−1 when none is chosen), the number text and the duration index
    // are read as they stand at the moment of the call.
    return {DTDebut->date(), DTFin->date(), cboAgents->currentIndex(), txtNum->text(), cboTps->currentIndex()};
}

void frmJournal::montreProgression(const CallLogProgress& p)
{
    lblProgress->setText(p.texte);
    imgProgress->resize(Twips::toPixels(p.largeur), imgProgress->height());
    // DoEvents lets the window repaint, and take clicks or a close, while the search is running.
    // For this reason imgFind_Click checks m_ferme again once the search returns.
    MessageLoop::DoEvents();
}

void frmJournal::imgFind_Click()
{
    // This guard also covers a click that reaches the window through DoEvents while a search is
    // still running.
    if (m_ferme || m_recherche.running())
        return;
    // The normal look is set and imgFind disabled until the search ends.
    copierImage(imgFind, imgFindOver[0]);
    imgFind->setEnabled(false);
    int count = 0;
    {
        // The hourglass lasts only for this block. The view's updates stay off while rows are
        // added and are turned back on before the cursor is restored.
        WaitCursor sablier;
        lstJournal->setUpdatesEnabled(false);
        count = m_recherche.listeJournal(criteres());
        lstJournal->setUpdatesEnabled(true);
    }
    // The search may have ended because the window closed. In that case the closed window is left
    // as it is.
    if (m_ferme)
        return;
    imgFind->setEnabled(true);
    // The results line is built from the number of rows the search returned.
    lblResultats->setText(CallLogSearch::resultats(m_suvelo.files, count));
}

void frmJournal::lblExport_Click()
{
    const ProgramFiles& files = m_suvelo.files;
    // The three texts, in this order: the confirmation before replacing a file, the export error,
    // and the title.
    const ExportTexts textes{files.getTexte(QStringLiteral("msgConfirmeRemplacement"), QStringLiteral("SUVELO_8")),
                             files.getTexte(QStringLiteral("msgExportErreur"), QStringLiteral("SUVELO_8")),
                             files.getTexte(QStringLiteral("TitreAPP"), QStringLiteral("SUVELO_8"))};
    // CallLogSearch::lignes runs only when exporteListe calls the lambda, so it reads m_liste as
    // it is at that moment.
    exporteListe(this, QStringLiteral("Journal.txt"), textes, [this] { return CallLogSearch::lignes(m_liste); });
}

void frmJournal::fermer()
{
    // fermer can be reached from Escape, the cross, lblFermer, imgValider and closeEvent. It acts
    // only the first time, and once m_ferme is set the destructor no longer lowers the flag.
    if (m_ferme)
        return;
    m_ferme = true;
    // Stopping the timer keeps a first search that has not started yet from running after the
    // close. Hiding the window comes before quitting the loop that afficheModal waits on.
    tmrRefreshJ->stop();
    m_suvelo.state.boolFenetreModale = false;
    hide();
    if (m_boucle)
        m_boucle->quit();
}

// ---------------------------------------------------------------------------
// Pictures, moving, resizing

void frmJournal::picturesNormales()
{
    // imgFind gets its normal look even while it is disabled.
    copierImage(imgFind, imgFindOver[0]);
    copierImage(imgExport, imgExportOver[1]);
    copierImage(imgValider, imgValiderOver[1]);
    // An empty pixmap leaves the cross blank, so it shows only while the pointer is over it.
    copierImage(imgCroix, QPixmap());
}

bool frmJournal::eventFilter(QObject* watched, QEvent* event)
{
    // picUp and imgJournal count as background, and a move over them restores every normal look. A
    // disabled imgFind keeps its current look.
    if (event->type() == QEvent::MouseMove) {
        if (watched == picUp || watched == imgJournal)
            picturesNormales();
        else if (watched == imgFind && imgFind->isEnabled())
            copierImage(imgFind, imgFindOver[1]);
        else if (watched == imgExport || watched == lblExport)
            copierImage(imgExport, imgExportOver[0]);
        else if (watched == imgValider || watched == lblFermer)
            copierImage(imgValider, imgValiderOver[0]);
        else if (watched == imgCroix)
            copierImage(imgCroix, picCroixOver);
        // Handled here: passed on, the window's background would take the
        // normal looks back at once.
        return true;
    } else if (event->type() == QEvent::MouseButtonPress && watched != picUp && watched != imgJournal) {
        // A press on a button is the button's, not a move of the window.
        return true;
    } else if (event->type() == QEvent::MouseButtonRelease
               && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // Only left releases act. A press on picUp or imgJournal is passed on, and a label that
        // does not take the press leaves it to mousePressEvent, which moves the window.
        if (watched == imgFind && imgFind->isEnabled())
            imgFind_Click();
        else if (watched == imgExport || watched == lblExport)
            lblExport_Click();
        else if (watched == imgValider || watched == lblFermer || watched == imgCroix)
            fermer();
    }
    // Releases are passed on here even after their action has run.
    return QWidget::eventFilter(watched, event);
}

void frmJournal::mousePressEvent(QMouseEvent* event)
{
    // A left press anywhere on the bare window starts a move of the window through deplaceFenetre.
    if (event->button() == Qt::LeftButton)
        deplaceFenetre(this);
    QWidget::mousePressEvent(event);
}

void frmJournal::mouseMoveEvent(QMouseEvent* event)
{
    // A move over the bare window means the pointer has left every button.
    picturesNormales();
    QWidget::mouseMoveEvent(event);
}

void frmJournal::keyPressEvent(QKeyEvent* event)
{
    // Escape closes the window; every other key goes to the base class.
    if (event->key() == Qt::Key_Escape) {
        fermer();
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmJournal::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The heights stay as they are. imgJournal is kept 45 twips from the right edge, and the
    // progress panel stays centred across the new width.
    imgJournal->move(width() - Twips::toPixels(kMargeJournal) - imgJournal->width(), imgJournal->y());
    picProgress->move((width() - picProgress->width()) / 2, picProgress->y());
}

void frmJournal::closeEvent(QCloseEvent* event)
{
    // A close from the window system also goes through fermer, so it lowers the flag and ends the
    // loop the same way.
    fermer();
    QWidget::closeEvent(event);
}
