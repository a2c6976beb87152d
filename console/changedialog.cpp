/*
 * Base of the change dialogs. The constructor sets the console's modal flag, and libererModal
 * clears it once, from done or from the destructor, whichever comes first. A derived dialog
 * creates its controls, then calls lierCommuns to find the shared ones by name and remplirEtats to
 * fill the state list with its order codes. Its OK handler calls envoyer to send the request. A
 * left press on the background or on a move label hands the window a system move. paintEvent draws
 * the shared background, band and outline.
 */
#include "changedialog.h"

#include "console/suvelo.h"

#include "agentdesk/common/mdldecoupeform.h"

#include "platform/formtable.h"
#include "platform/twips.h"
#include "platform/waitcursor.h"
#include "platform/windowsystem.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace {

const QColor kFond(0xce, 0xcf, 0xd1);
const QColor kBandeau(0x5d, 0x72, 0x8e);
const QColor kContour(0x80, 0x80, 0x80);

} // namespace

void peindreFenetre(QWidget* fenetre, const QColor& fond, const QColor& contour)
{
    QPainter p(fenetre);
    p.fillRect(fenetre->rect(), fond);
    // The band is kBandeauTitre twips high, converted to pixels, and spans the full width.
    p.fillRect(QRect(0, 0, fenetre->width(), Twips::toPixels(kBandeauTitre)), kBandeau);
    p.setPen(contour);
    // adjusted(0, 0, −1, −1) puts the right and bottom edges of the one-pixel outline on the last
    // pixel column and row.
    p.drawRect(fenetre->rect().adjusted(0, 0, -1, -1));
}

ChangeDialog::ChangeDialog(Suvelo& console, const char* nom, int hauteur, bool tjsVisible, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m_console(console)
{
    setObjectName(QLatin1String(nom));
    setModal(true);
    resize(Twips::toPixels(kLargeurDialogue), Twips::toPixels(hauteur));
    // Set at load, cleared at unload, by any way of closing.
    m_console.state.boolFenetreModale = true;
    // m_modalPose records that this dialog set the flag, so only this dialog clears it.
    m_modalPose = true;
    if (tjsVisible)
        WindowSystem::setTopmost(this, true);
}

ChangeDialog::~ChangeDialog()
{
    libererModal();
}

void ChangeDialog::libererModal()
{
    // The guard makes the second call, from the destructor after done, leave the flag as it is.
    if (m_modalPose)
        m_console.state.boolFenetreModale = false;
    m_modalPose = false;
}

void ChangeDialog::lierCommuns(QList<QLabel*> labelsMobiles)
{
    lblTitre = FormTable::control<QLabel>(this, "lblTitre");
    lblClose = FormTable::control<QLabel>(this, "lblClose");
    cmdOK = FormTable::control<QPushButton>(this, "cmdOK");
    cmdEchap = FormTable::control<QPushButton>(this, "cmdEchap");
    cboEtats = FormTable::control<QComboBox>(this, "cboEtats");

    QPalette titre = lblTitre->palette();
    titre.setColor(QPalette::WindowText, Qt::white);
    lblTitre->setPalette(titre);
    lblClose->setPalette(titre);
    lblClose->setCursor(Qt::PointingHandCursor);
    lblClose->setAlignment(Qt::AlignCenter);
    // The close mark is a label, so its press is caught by the event filter.
    lblClose->installEventFilter(this);

    cmdOK->setText(texte(QStringLiteral("cmdOK")));
    cmdEchap->setText(texte(QStringLiteral("cmdEchap")));
    // OK is the default button, so Enter triggers it. Cancel never becomes the default.
    cmdOK->setDefault(true);
    cmdOK->setAutoDefault(true);
    cmdEchap->setAutoDefault(false);
    // Escape rejects the dialog: the same as cancel.
    connect(cmdEchap, &QPushButton::clicked, this, &ChangeDialog::cmdEchap_Click);

    // The title always moves the dialog and is listed ahead of the caller's labels.
    labelsMobiles.prepend(lblTitre);
    m_mobiles = labelsMobiles;
    for (QLabel* label : std::as_const(m_mobiles))
        label->installEventFilter(this);
}

QString ChangeDialog::texte(const QString& key) const
{
    return m_console.files.getTexte(key, QStringLiteral("SUVELO_8"));
}

void ChangeDialog::remplirEtats(const QList<StateEntry>& entrees, qsizetype choisi)
{
    for (const StateEntry& e : entrees) {
        cboEtats->addItem(texte(e.key));
        // lstNumEtats grows in step with cboEtats, so an entry's index also gives its order code.
        lstNumEtats << QString::number(e.code);
    }
    cboEtats->setCurrentIndex(int(choisi));
}

qint32 ChangeDialog::ordreChoisi() const
{
    // value() gives an empty string for an index out of range, such as −1 with nothing selected,
    // and that reads as 0.
    return lstNumEtats.value(cboEtats->currentIndex()).toInt();
}

void ChangeDialog::cmdEchap_Click()
{
    reject();
}

void ChangeDialog::afficherModal()
{
    exec();
}

void ChangeDialog::envoyer(const std::function<void()>& requete)
{
    {
        // The wait cursor lasts only while the request runs. It ends with this block, before
        // accept closes the dialog.
        const WaitCursor sablier;
        cmdOK->setEnabled(false);
        requete();
    }
    accept();
}

void ChangeDialog::done(int r)
{
    // Every close (accept, reject, Escape or the close mark) passes through done, so the flag
    // clears at once rather than when the dialog is destroyed.
    libererModal();
    QDialog::done(r);
}

void ChangeDialog::changeEvent(QEvent* event)
{
    // Each activation puts the focus back on cancel. The null check covers activations that happen
    // before lierCommuns.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && cmdEchap)
        cmdEchap->setFocus(Qt::ActiveWindowFocusReason);
    QDialog::changeEvent(event);
}

void ChangeDialog::deplacer()
{
    // The move cursor shows while startSystemMove runs and is restored once it returns.
    QApplication::setOverrideCursor(Qt::SizeAllCursor);
    WindowSystem::startSystemMove(this);
    QApplication::restoreOverrideCursor();
}

void ChangeDialog::mousePressEvent(QMouseEvent* event)
{
    // The background; the labels that move the dialog come through the event
    // filter.
    if (event->button() == Qt::LeftButton && surLeFond(this, event))
        deplacer();
    QDialog::mousePressEvent(event);
}

bool ChangeDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Only left presses are handled here. Every other event goes on to QDialog.
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == lblClose) {
            cmdEchap_Click();
            return true;
        }
        if (m_mobiles.contains(watched)) {
            deplacer();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ChangeDialog::paintEvent(QPaintEvent*)
{
    peindreFenetre(this, kFond, kContour);
}
