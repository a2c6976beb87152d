/*
 * Builds the about box. Its controls come from a table of places in twips; the window is cut to
 * the outline of its background and then filled with pictures and texts. Mouse presses are routed
 * so that the background, the title and the warning move the window, while the other labels
 * swallow theirs. The load runs in the constructor and sets boolFenetreModale. The unload clears
 * it once, from close or from destruction, guarded by m_decharge.
 */
#include "frmapropos.h"

#include "suvelo.h"

#include "agentdesk/common/aboutpictures.h"
#include "agentdesk/common/mdlcommun.h"
#include "agentdesk/common/mdldecoupeform.h"

#include "platform/formtable.h"
#include "platform/helplauncher.h"
#include "platform/shellfolders.h"
#include "platform/twips.h"
#include "platform/windowsystem.h"
#include "support/mdllangues.h"

#include <QDir>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>

namespace {

// Each entry gives a name, a kind, then left, top, width and height in twips, and optionally a
// language text. The cross sits 480 twips in from the right edge: 6600 - 480 = 6120.
const ControlSpec kControles[] = {
    {"Image1", ControlKind::PictureBox, 120, 120, 480, 480},
    {"lblTitre", ControlKind::Label, 720, 180, 4500, 360},
    {"imgCroix", ControlKind::PictureBox, frmAPropos::kLargeur - 480, 120, 360, 360},
    {"Picture1", ControlKind::PictureBox, 240, 840, 1320, 3300},
    {"lbl_Version", ControlKind::Label, 1800, 840, 4560, 255},
    {"lbl_Avertissement", ControlKind::Label, 1800, 1260, 4560, 1860, tavText("lblAvertissement", "SUVELO_8")},
    {"lbl_Copyright", ControlKind::Label, 1800, 3240, 4560, 255, tavText("Copyright", "ABOUT")},
    {"Lbl_email", ControlKind::Label, 1800, 3660, 4560, 255, tavText("lblEmail", "SUVELO_8")},
};

// This is the cross's place in pixels, matching imgCroix's entry in the table, and it is handed to
// the background picture.
QRect croixRect()
{
    return QRect(Twips::toPixels(frmAPropos::kLargeur - 480), Twips::toPixels(120), Twips::toPixels(360),
                 Twips::toPixels(360));
}

} // namespace

frmAPropos::frmAPropos(Suvelo& suvelo, bool toujoursVisible, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m_suvelo(suvelo)
{
    // Closing deletes the box, so the destructor runs after closeEvent has already unloaded it;
    // m_decharge keeps the unload to a single run.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    Form_Load(toujoursVisible);
}

frmAPropos::~frmAPropos()
{
    Form_Unload();
}

void frmAPropos::Form_Load(bool toujoursVisible)
{
    // 1. A modal window of the console is open.
    m_suvelo.state.boolFenetreModale = true;
    setObjectName(QStringLiteral("frmAPropos"));
    FormTable::place(this, 0, 0, kLargeur, kHauteur);
    // The size comes from the twips place and is then fixed.
    setFixedSize(size());
    FormTable::build(this, kControles, [this](const TextRef& t) {
        return m_suvelo.files.getTexte(QString::fromLatin1(t.key), QString::fromLatin1(t.section));
    });
    // These lookups use the object names from kControles; a name that differs from the table
    // yields a null pointer.
    lblTitre = findChild<QLabel*>(QStringLiteral("lblTitre"));
    lbl_Avertissement = findChild<QLabel*>(QStringLiteral("lbl_Avertissement"));
    imgCroix = findChild<QLabel*>(QStringLiteral("imgCroix"));
    auto* Picture1 = findChild<QLabel*>(QStringLiteral("Picture1"));
    auto* Image1 = findChild<QLabel*>(QStringLiteral("Image1"));

    // The outline cut from the background picture, the back colour, and
    // topmost after the main window's box.
    m_fond = AboutPictures::fond(size(), croixRect());
    m_croix = new AboutCross(imgCroix, [this] { imgCroix_Click(); });
    ShapeFormRegion(this, ParseHtmlColour(QString::fromLatin1(kTransparentColour)), kTransparentTolerance);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, toQColor(ParseHtmlColour(QStringLiteral("#CECFD1"))));
    setPalette(pal);
    if (toujoursVisible)
        WindowSystem::setTopmost(this, true);

    // 2. The installation's side picture, when it has one.
    Picture1->setPixmap(AboutPictures::image(Picture1->size(), false));
    const QString propre = QDir(ShellFolders::programFolder()).filePath(QStringLiteral("suvelo_l2.bmp"));
    if (fichierExiste(propre)) {
        const QPixmap installee(propre);
        if (!installee.isNull()) {
            Picture1->setPixmap(installee);
            Picture1->resize(installee.size());
        }
    }
    Image1->setPixmap(AboutPictures::image(Image1->size(), true));

    // 3. The texts.
    const QString titre = m_suvelo.files.getTexte(QStringLiteral("TitreAPP"), QStringLiteral("SUVELO_8"));
    QPalette blanc = lblTitre->palette();
    blanc.setColor(QPalette::WindowText, Qt::white);
    lblTitre->setPalette(blanc);
    QFont gras = lblTitre->font();
    gras.setBold(true);
    gras.setPointSize(12);
    lblTitre->setFont(gras);
    lblTitre->setText(titre);
    lblTitre->adjustSize();
    setWindowTitle(titre);
    findChild<QLabel*>(QStringLiteral("lbl_Version"))->setText(ReadIniVersion(QStringLiteral("suvelo.exe")));
    lbl_Avertissement->setWordWrap(true);
    lbl_Avertissement->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    findChild<QLabel*>(QStringLiteral("Lbl_email"))->setAlignment(Qt::AlignCenter);

    // Presses on the title and the warning reach the window, which moves;
    // the other pictures and lines keep theirs.
    for (QLabel* l : findChildren<QLabel*>()) {
        if (l == lblTitre || l == lbl_Avertissement)
            l->setAttribute(Qt::WA_TransparentForMouseEvents);
        else if (l != imgCroix)
            l->installEventFilter(this);
    }
    // With tracking on, plain moves over the dialog reach mouseMoveEvent, which clears the cross's
    // hover.
    setMouseTracking(true);

    // The box is centred on the primary screen; with no screen it stays where it was placed.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

void frmAPropos::Form_Unload()
{
    if (m_decharge)
        return;
    m_decharge = true;
    m_suvelo.state.boolFenetreModale = false;
}

void frmAPropos::closeEvent(QCloseEvent* event)
{
    Form_Unload();
    QDialog::closeEvent(event);
}

void frmAPropos::imgCroix_Click()
{
    close();
}

bool frmAPropos::eventFilter(QObject* watched, QEvent* event)
{
    // The other pictures and lines keep their presses.
    if (event->type() == QEvent::MouseButtonPress)
        return true;
    return QDialog::eventFilter(watched, event);
}

void frmAPropos::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The background is drawn unscaled at the top-left corner.
    p.drawPixmap(0, 0, m_fond);
}

void frmAPropos::mousePressEvent(QMouseEvent*)
{
    // The background, the title and the warning move the box.
    deplaceFenetre(this);
}

void frmAPropos::mouseMoveEvent(QMouseEvent* event)
{
    // Any move over the dialog itself turns the cross's hover picture off.
    m_croix->survol(false);
    QDialog::mouseMoveEvent(event);
}

void frmAPropos::keyPressEvent(QKeyEvent* event)
{
    // Keys other than F1 get the dialog's default handling.
    if (event->key() == Qt::Key_F1) {
        // The console's help file, chosen at connection, at the box's topic.
        HelpLauncher::open(m_suvelo.state.fichierAide, kHelpContext);
        return;
    }
    QDialog::keyPressEvent(event);
}
