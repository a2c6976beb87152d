/*
 * Builds the borderless connection window from a twips table of controls, paints a rounded panel
 * on the key colour and cuts that colour out of the window's shape, then fills the texts, the
 * saved settings and the language list in the constructor. A click on the drawn button or its
 * label, Return in the address box, and the hidden cmdConnexion's clicked signal all reach
 * cmdConnexion_Click, which hands the window to Connexion as its ConnexionView. Connexion reads
 * the address, the language and the box through the view methods and can disable or unload the
 * window through activer and decharger. m_decharge separates such an unload from a user's close,
 * which ends the program.
 */
#include "console/frmconnexion.h"

#include "console/suvelo.h"

#include "agentdesk/common/mdldecoupeform.h"

#include "platform/formtable.h"
#include "platform/shellfolders.h"
#include "platform/twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>

namespace {

// Places in twips: left, top, width, height.
const ControlSpec kControles[] = {
    {"Image2", ControlKind::PictureBox, 135, 195, 240, 240},
    {"lblTitre", ControlKind::Label, 480, 195, 4000, 315},
    {"imgCroix", ControlKind::PictureBox, 4725, 150, 330, 315},
    {"lblServeur", ControlKind::Label, 120, 960, 2175, 255},
    {"txtServeur", ControlKind::TextBox, 2520, 960, 2415, 285},
    {"lblLangue", ControlKind::Label, 120, 1350, 2175, 255},
    {"cboLangues", ControlKind::ComboBox, 2520, 1320, 2415, 315},
    {"imgValider", ControlKind::PictureBox, 2865, 1800, 2085, 645},
    {"lblValider", ControlKind::Label, 3225, 2040, 1695, 375},
    {"chkAutoConnect", ControlKind::CheckBox, 120, 2520, 4815, 255},
    {"cmdConnexion", ControlKind::CommandButton, 0, 0, 0, 0},
};

// The panel grey is used twice: as the palette's Window colour, so the checkbox fills its
// rectangle with it, and as the brush of the rounded panel in paintEvent.
const QString kFond = QStringLiteral("#CECFD1");

// The connect button's picture: normal (0) or under the pointer (1).
QPixmap imageValider(QSize size, bool dessus)
{
    // The transparent fill leaves clear the corners outside the rounded rectangle, so the grey
    // panel shows through them.
    QPixmap p(size);
    p.fill(Qt::transparent);
    QPainter painter(&p);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(0x40, 0x50, 0x70));
    // The lighter blue is the look under the pointer, the darker one the normal look.
    painter.setBrush(dessus ? QColor(0x5A, 0x7F, 0xC0) : QColor(0x3C, 0x5A, 0x96));
    // Inset by one pixel so the one-pixel outline stays inside the pixmap instead of being cut at
    // its edges.
    painter.drawRoundedRect(QRectF(p.rect()).adjusted(1, 1, -1, -1), 8, 8);
    return p;
}

// The cross's highlighted look.
QPixmap imageCroix(QSize size)
{
    // The cross is drawn only for the hover; survol shows a null pixmap otherwise, so imgCroix is
    // blank when the pointer is away.
    QPixmap p(size);
    p.fill(Qt::transparent);
    QPainter painter(&p);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0xC0, 0x20, 0x20), 2));
    // Inset 5 pixels on each side, so on the 330 by 315 twips control the strokes stop short of
    // the edges.
    const QRectF r = QRectF(p.rect()).adjusted(5, 5, -5, -5);
    painter.drawLine(r.topLeft(), r.bottomRight());
    painter.drawLine(r.topRight(), r.bottomLeft());
    return p;
}

} // namespace

frmConnexion::frmConnexion(Suvelo& console, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
    , m_console(console)
    , m_connexion(console)
{
    setObjectName(QStringLiteral("frmConnexion"));
    // An accepted close deletes the window; closeEvent accepts only after m_decharge is set.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(Twips::toPixels(kLargeur), Twips::toPixels(kHauteur));
    QFont police(QStringLiteral("Verdana"));
    police.setPointSizeF(8.25);
    setFont(police);
    // Mouse tracking sends moves without a pressed button, which the hover looks need.
    setMouseTracking(true);

    // The names passed to FormTable::control below must match the names in kControles.
    FormTable::build(this, kControles);
    Image2 = FormTable::control<QLabel>(this, "Image2");
    lblTitre = FormTable::control<QLabel>(this, "lblTitre");
    imgCroix = FormTable::control<QLabel>(this, "imgCroix");
    lblServeur = FormTable::control<QLabel>(this, "lblServeur");
    txtServeur = FormTable::control<QLineEdit>(this, "txtServeur");
    lblLangue = FormTable::control<QLabel>(this, "lblLangue");
    cboLangues = FormTable::control<QComboBox>(this, "cboLangues");
    imgValider = FormTable::control<QLabel>(this, "imgValider");
    lblValider = FormTable::control<QLabel>(this, "lblValider");
    chkAutoConnect = FormTable::control<QCheckBox>(this, "chkAutoConnect");
    cmdConnexion = FormTable::control<QPushButton>(this, "cmdConnexion");

    Image2->setPixmap(QApplication::windowIcon().pixmap(Image2->size()));
    lblTitre->setFont(FormTable::bold(font(), 12));
    lblTitre->adjustSize();
    imgCroix->setCursor(Qt::PointingHandCursor);
    lblServeur->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblLangue->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    imgValider->setCursor(Qt::PointingHandCursor);
    imgValider->setPixmap(imageValider(imgValider->size(), false));
    lblValider->setAlignment(Qt::AlignCenter);
    lblValider->setFont(FormTable::bold(font()));
    lblValider->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    lblValider->setCursor(Qt::PointingHandCursor);
    // cmdConnexion has a zero size in the table and stays hidden; its enabled state is the gate
    // checked by cmdConnexion_Click and by the hover test of the connect picture.
    cmdConnexion->hide();
    cmdConnexion->setDefault(true);
    connect(cmdConnexion, &QPushButton::clicked, this, [this] { cmdConnexion_Click(); });
    // These five get the filter: lblTitre for dragging, imgCroix, imgValider and lblValider for
    // hover and click, txtServeur for Return.
    for (QWidget* w : {static_cast<QWidget*>(lblTitre), static_cast<QWidget*>(imgCroix),
                       static_cast<QWidget*>(imgValider), static_cast<QWidget*>(lblValider),
                       static_cast<QWidget*>(txtServeur)}) {
        w->installEventFilter(this);
        w->setMouseTracking(true);
    }

    // 1. The shape and the background colour.
    const QColor gris = toQColor(ParseHtmlColour(kFond));
    QPalette fond = palette();
    fond.setColor(QPalette::Window, gris);
    setPalette(fond);
    chkAutoConnect->setAutoFillBackground(true);
    chkAutoConnect->setPalette(fond);
    // Pixels within kTransparentTolerance of the key colour are left out of the window, which
    // removes the corners that paintEvent fills with that colour.
    ShapeFormRegion(this, ParseHtmlColour(QString::fromLatin1(kTransparentColour)), kTransparentTolerance);

    // 2. Texts.
    const QString section = QStringLiteral("SUVELO_8");
    const QString titre = m_console.files.getTexte(QStringLiteral("TitreAPP"), section);
    setWindowTitle(titre);
    lblTitre->setText(titre);
    // Sized again now that the title text is known.
    lblTitre->adjustSize();
    lblServeur->setText(m_console.files.getTexte(QStringLiteral("IPServeur"), section) + QStringLiteral(" :"));
    lblLangue->setText(m_console.files.getTexte(QStringLiteral("Langue"), section) + QStringLiteral(" :"));
    chkAutoConnect->setText(m_console.files.getTexte(QStringLiteral("chkAutoConnect"), section));
    cmdConnexion->setText(m_console.files.getTexte(QStringLiteral("Connexion"), section));
    lblValider->setText(cmdConnexion->text());

    // 3. The settings.
    chkAutoConnect->setChecked(autoConnectActif(
        m_console.lireConfig(QStringLiteral("autoconnect"), QStringLiteral("0"), QStringLiteral("SUVELO"))));
    // With no saved server the box starts empty.
    txtServeur->setText(m_console.lireConfig(QStringLiteral("Server_name"), QString(), QStringLiteral("NET")));

    // 4, 5. The languages.
    const LanguageList langues = listeLangues(ShellFolders::programFolder(), m_console.files.languePrefixe,
                                              m_console.numLangue());
    cboLangues->addItems(langues.noms);
    lstNumLangues = langues.numeros;
    cboLangues->setCurrentIndex(langues.selection);

    // Centred on the primary screen; with no screen the window keeps its default position.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

frmConnexion::~frmConnexion() = default;

bool frmConnexion::cmdConnexion_Click()
{
    // While Connexion has disabled the window, a click or Return does nothing and reports no
    // connection.
    if (!cmdConnexion->isEnabled())
        return false;
    return m_connexion.cmdConnexion_Click(*this);
}

void frmConnexion::imgCroix_Click()
{
    // Set before hiding so that a close arriving later is accepted instead of running the cross
    // again.
    m_decharge = true;
    hide();
    deleteLater();
    // endProcess is optional; without it the window only unloads.
    if (m_console.endProcess)
        m_console.endProcess();
}

QString frmConnexion::texteServeur() const
{
    return txtServeur->text();
}

int frmConnexion::langueChoisie() const
{
    const int i = cboLangues->currentIndex();
    // An empty combo gives index -1, which returns -1; for example index 2 with lstNumLangues
    // {"1","3","7"} returns 7, and a number that does not parse returns 0.
    if (i < 0 || i >= lstNumLangues.size())
        return -1;
    return lstNumLangues.at(i).toInt();
}

bool frmConnexion::autoConnectCoche() const
{
    return chkAutoConnect->isChecked();
}

bool frmConnexion::estVisible() const
{
    return isVisible();
}

void frmConnexion::activer(bool on)
{
    // With the button disabled, cmdConnexion_Click refuses and the connect picture no longer
    // lights; the whole window is disabled too.
    cmdConnexion->setEnabled(on);
    setEnabled(on);
}

void frmConnexion::decharger()
{
    // The same unload as the cross but without calling endProcess.
    m_decharge = true;
    hide();
    deleteLater();
}

void frmConnexion::survol(bool croix, bool valider)
{
    // A non-null pixmap means the cross is shown, so the pixmap is replaced only when the wanted
    // state differs: croix true over a null pixmap gives true != false and draws the cross.
    if (croix != !imgCroix->pixmap().isNull())
        imgCroix->setPixmap(croix ? imageCroix(imgCroix->size()) : QPixmap());
    // The dynamic property remembers which connect picture is shown; before it is set it reads
    // false, matching the normal picture set in the constructor.
    const bool montre = imgValider->property("dessus").toBool();
    if (valider != montre) {
        imgValider->setProperty("dessus", valider);
        imgValider->setPixmap(imageValider(imgValider->size(), valider));
    }
}

void frmConnexion::paintEvent(QPaintEvent*)
{
    // The background picture: a rounded panel on the key colour, which the
    // shape cuts away.
    QPainter painter(this);
    // The whole rectangle gets the key colour first, so everything outside the rounded panel is
    // cut away.
    painter.fillRect(rect(), toQColor(ParseHtmlColour(QString::fromLatin1(kTransparentColour))));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x60, 0x60, 0x68), 2));
    painter.setBrush(toQColor(ParseHtmlColour(kFond)));
    painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 14, 14);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xB4, 0xB6, 0xBA));
    // A lighter band 600 twips high, inset 4 pixels, forms the header behind the title and icon.
    painter.drawRoundedRect(QRectF(4, 4, width() - 8, Twips::toPixels(600)), 10, 10);
}

void frmConnexion::mousePressEvent(QMouseEvent* event)
{
    // The background; the title comes through the event filter.
    if (event->button() == Qt::LeftButton && surLeFond(this, event))
        deplaceFenetre(this);
    QWidget::mousePressEvent(event);
}

void frmConnexion::mouseMoveEvent(QMouseEvent* event)
{
    // A move that reaches the window itself clears both hover looks.
    survol(false, false);
    QWidget::mouseMoveEvent(event);
}

void frmConnexion::closeEvent(QCloseEvent* event)
{
    // The window's own close (its system menu) ends the program as the cross does.
    if (!m_decharge) {
        // Ignoring keeps the window alive; imgCroix_Click then sets m_decharge and ends the
        // program.
        event->ignore();
        imgCroix_Click();
        return;
    }
    QWidget::closeEvent(event);
}

bool frmConnexion::eventFilter(QObject* watched, QEvent* event)
{
    const auto type = event->type();
    if (type == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton
        && watched == lblTitre) {
        // Consumed so the title label does not also handle the press.
        deplaceFenetre(this);
        return true;
    }
    if (type == QEvent::MouseMove) {
        if (watched == imgCroix)
            survol(true, false);
        else if ((watched == imgValider || watched == lblValider) && cmdConnexion->isEnabled())
            survol(false, true);
    }
    // The click acts on the left button's release, not its press.
    if (type == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == imgCroix) {
            imgCroix_Click();
            return true;
        }
        if (watched == imgValider || watched == lblValider) {
            cmdConnexion_Click();
            return true;
        }
    }
    if (type == QEvent::KeyPress && watched == txtServeur) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Both Return keys connect; the key is consumed so the line edit does not handle it.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            cmdConnexion_Click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
