/*
 * Builds the about box from a control table, cuts its outline from a background picture and fills
 * it with texts from the desk's files and session. The constructor does all the set-up through
 * Form_Load. After that, painting draws the cut background, a press anywhere hands a move to the
 * window system, F1 opens the box's help topic, and the cross closes and deletes the box. AboutBox
 * holds the box through a guarded pointer, so a box that deleted itself on closing is built again
 * on the next show.
 */
#include "frmapropos.h"

#include "agentdesk/session/desk.h"
#include "agentdesk/session/logonsequence.h"
#include "agentdesk/common/aboutpictures.h"
#include "agentdesk/common/mdldecoupeform.h"
#include "agentdesk/session/mdlmain.h"
#include "agentdesk/session/sessionvalues.h"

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
#include <QPainterPath>
#include <QScreen>
#include <QWindow>

namespace {

// Twips: left, top, width, height. The last three labels get their text from the desk's text files
// through the loader given to FormTable::build. imgCroix stands 480 twips from the right edge, the
// same place croixRect gives in pixels.
const ControlSpec kControls[] = {
    {"Image1", ControlKind::PictureBox, 120, 120, 480, 480},
    {"lblTitre", ControlKind::Label, 720, 180, 4500, 360},
    {"imgCroix", ControlKind::PictureBox, frm_Apropos::kLargeur - 480, 120, 360, 360},
    {"Picture1", ControlKind::PictureBox, 240, 840, 1320, 3300},
    {"lbl_Version", ControlKind::Label, 1800, 840, 4560, 255},
    {"lbl_Avertissement", ControlKind::Label, 1800, 1260, 4560, 1860, tavText("1091", "TAV")},
    {"lbl_Copyright", ControlKind::Label, 1800, 3240, 4560, 255, tavText("1050", "TAV")},
    {"Lbl_email", ControlKind::Label, 1800, 3660, 4560, 255, tavText("1287", "TAV")},
};

// Finds a descendant by object name. It returns null when no child of that type bears the name, so
// each name read in Form_Load must appear in kControls.
template <typename T>
T* control(QWidget* form, const char* name)
{
    return form->findChild<T*>(QLatin1String(name));
}

// The cross's rectangle in pixels, from the same twips as imgCroix in kControls, handed to
// AboutPictures::fond with the box's size.
QRect croixRect()
{
    return QRect(Twips::toPixels(frm_Apropos::kLargeur - 480), Twips::toPixels(120), Twips::toPixels(360),
                 Twips::toPixels(360));
}

} // namespace

// The flags make the box a top-level window without a frame. startMove is set before Form_Load
// runs, and a test can assign another function afterwards.
frm_Apropos::frm_Apropos(Desk& desk, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
    , m_desk(desk)
{
    startMove = [](QWidget* box) {
        WindowSystem::startSystemMove(box);
    };
    // Closing deletes the box, which empties AboutBox's guarded pointer so that its next show
    // builds a new one.
    setAttribute(Qt::WA_DeleteOnClose);
    // Closing it ends the box alone: the desktop ends through the main bar's
    // quit sequence.
    setAttribute(Qt::WA_QuitOnClose, false);
    Form_Load();
}

void frm_Apropos::Form_Load()
{
    setObjectName(QStringLiteral("frm_Apropos"));
    // The size is set from the twips design before the controls are built, and setFixedSize then
    // keeps the window from being resized away from the cut outline.
    FormTable::place(this, 0, 0, kLargeur, kHauteur);
    setFixedSize(size());
    // Table entries that carry a text reference are filled from the desk's files with that key and
    // section.
    FormTable::build(this, kControls, [this](const TextRef& t) {
        return m_desk.files.getTexte(QString::fromLatin1(t.key), QString::fromLatin1(t.section));
    });
    lblTitre = control<QLabel>(this, "lblTitre");
    lbl_Version = control<QLabel>(this, "lbl_Version");
    Lbl_email = control<QLabel>(this, "Lbl_email");
    lbl_Avertissement = control<QLabel>(this, "lbl_Avertissement");
    lbl_Copyright = control<QLabel>(this, "lbl_Copyright");
    Picture1 = control<QLabel>(this, "Picture1");
    Image1 = control<QLabel>(this, "Image1");
    imgCroix = control<QLabel>(this, "imgCroix");

    // 1. The outline, cut from the background picture.
    m_fond = AboutPictures::fond(size(), croixRect());
    // AboutCross wraps the cross picture and calls imgCroix_Click when it is clicked;
    // mouseMoveEvent turns its hover look off.
    m_croix = new AboutCross(imgCroix, [this] { imgCroix_Click(); });
    // The window's region keeps only the pixels that are not the transparent colour, within the
    // tolerance.
    ShapeFormRegion(this, ParseHtmlColour(QString::fromLatin1(kTransparentColour)), kTransparentTolerance);

    // 2. The back colour.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, toQColor(ParseHtmlColour(QStringLiteral("#CECFD1"))));
    setPalette(pal);

    // 3. Topmost after the preference as it stands now.
    setWindowFlag(Qt::WindowStaysOnTopHint, m_desk.session.paramAgent.boolTjsVisible);

    // 4. The installation's side picture, when it has one.
    Picture1->setPixmap(AboutPictures::image(Picture1->size(), false));
    // The built-in picture goes up first; a tav_l2.bmp in the program folder that loads replaces
    // it, and the label takes the file's size. A missing or unreadable file leaves the built-in
    // picture.
    const QString propre = QDir(ShellFolders::programFolder()).filePath(QStringLiteral("tav_l2.bmp"));
    if (fichierExiste(propre)) {
        const QPixmap installee(propre);
        if (!installee.isNull()) {
            Picture1->setPixmap(installee);
            Picture1->resize(installee.size());
        }
    }
    Image1->setPixmap(AboutPictures::image(Image1->size(), true));

    // 5. The texts and the help topic.
    QPalette blanc = lblTitre->palette();
    blanc.setColor(QPalette::WindowText, Qt::white);
    lblTitre->setPalette(blanc);
    QFont titre = lblTitre->font();
    titre.setBold(true);
    titre.setPointSize(12);
    lblTitre->setFont(titre);
    lblTitre->setText(m_desk.session.titreApp);
    lblTitre->adjustSize();
    setWindowTitle(m_desk.session.titreApp);
    lbl_Version->setText(ReadIniVersion(QString()));
    lbl_Avertissement->setWordWrap(true);
    lbl_Avertissement->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Lbl_email->setAlignment(Qt::AlignCenter);

    // Presses on these labels fall through to the form, so that a press on any of them starts a
    // move. imgCroix is left out so that it still gets its clicks.
    for (QLabel* l : {lblTitre, lbl_Version, Lbl_email, lbl_Avertissement, lbl_Copyright, Picture1, Image1})
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
    // With tracking on, moves arrive without a pressed button, so the cross's hover look is
    // cleared as soon as the pointer is over the form.
    setMouseTracking(true);

    // Centred on the primary screen; with no screen the box stays where Qt put it.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

void frm_Apropos::imgCroix_Click()
{
    close();
}

void frm_Apropos::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawPixmap(0, 0, m_fond);
}

// m_dragging and the four-way cursor last until the button is released.
void frm_Apropos::mousePressEvent(QMouseEvent*)
{
    // Any button: the box moves with the pointer.
    m_dragging = true;
    setCursor(Qt::SizeAllCursor);
    if (startMove)
        startMove(this);
}

void frm_Apropos::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_dragging) {
        m_dragging = false;
        unsetCursor();
    }
    QWidget::mouseReleaseEvent(event);
}

void frm_Apropos::mouseMoveEvent(QMouseEvent* event)
{
    // Any move reported to the form itself switches the cross back to its plain look.
    m_croix->survol(false);
    QWidget::mouseMoveEvent(event);
}

void frm_Apropos::keyPressEvent(QKeyEvent* event)
{
    // F1 opens the help file at kHelpContext and is not passed on.
    if (event->key() == Qt::Key_F1) {
        HelpLauncher::open(m_desk.session.fichierAide, kHelpContext);
        return;
    }
    QWidget::keyPressEvent(event);
}

// m_box turns null once the box deletes itself on close, so a new box is built then; otherwise the
// open box is shown and brought to the front.
void AboutBox::show()
{
    if (!m_box)
        m_box = new frm_Apropos(m_desk);
    m_box->show();
    m_box->raise();
}
