/*
 * Builds the modal about window from a table of twip-placed labels and an OK button and styles the
 * name and notice labels. Form_Load then fills every text from the ABOUT and Bouton sections of
 * the language file. The picture comes from the program folder when it loads from there; otherwise
 * builtInPicture draws one at the size of the picture box.
 */
#include "frmapropos.h"

#include "support/mdlgetrep.h"
#include "support/mdllangues.h"
#include "support/procedur.h"

#include "platform/formtable.h"
#include "platform/twips.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

namespace {

const ControlSpec kControls[] = {
    {"Picture1", ControlKind::PictureBox, 120, 120, 1800, 3870},
    {"lbl_NomApplication", ControlKind::Label, 2040, 240, 4170, 375},
    {"lbl_Version", ControlKind::Label, 2040, 720, 4185, 270},
    {"Lbl_email", ControlKind::Label, 2025, 1170, 4410, 240},
    {"lbl_Avertissement", ControlKind::Label, 2160, 1680, 4260, 1560},
    {"lbl_Copyright", ControlKind::Label, 2040, 3480, 4290, 255},
    {"cmd_Ok", ControlKind::CommandButton, 4800, 3720, 1485, 330},
};

} // namespace

void frm_Apropos::showAbout(QWidget* owner, const LanguageFile& language)
{
    // exec returns only once OK, Escape or the close box has ended the dialog, so the caller waits
    // here.
    auto* about = new frm_Apropos(owner, language);
    about->setAttribute(Qt::WA_DeleteOnClose);
    about->exec();
}

frm_Apropos::frm_Apropos(QWidget* owner, const LanguageFile& language)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frm_Apropos"));
    setModal(true);
    setFixedSize(Twips::toPixels(kWidth), Twips::toPixels(kHeight));
    FormTable::build(this, kControls);
    auto* name = findChild<QLabel*>(QStringLiteral("lbl_NomApplication"));
    QFont bold = name->font();
    bold.setBold(true);
    bold.setPixelSize(18); // 13.5 points at the design's 96 dots an inch
    name->setFont(bold);
    findChild<QLabel*>(QStringLiteral("Lbl_email"))->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    auto* notice = findChild<QLabel*>(QStringLiteral("lbl_Avertissement"));
    notice->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    notice->setWordWrap(true);
    auto* ok = findChild<QPushButton*>(QStringLiteral("cmd_Ok"));
    ok->setDefault(true);
    // OK is the default button, so Enter also accepts the dialog.
    ok->setFocus();
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    Form_Load(owner, language);
}

void frm_Apropos::Form_Load(QWidget* owner, const LanguageFile& language)
{
    if (owner)
        setWindowIcon(owner->windowIcon());
    auto* picture = findChild<QLabel*>(QStringLiteral("Picture1"));
    // A missing or unreadable file gives a null pixmap, and only then does the drawn picture take
    // its place.
    const QPixmap own(GetAppFolder() + QStringLiteral("/stat_l3.bmp"));
    picture->setPixmap(own.isNull() ? builtInPicture() : own);
    auto* name = findChild<QLabel*>(QStringLiteral("lbl_NomApplication"));
    name->setText(GetUiText(language, QStringLiteral("ABOUT"), QStringLiteral("Stat_appli")));
    // The title repeats the name label, so it must be read after that label is filled.
    setWindowTitle(name->text());
    findChild<QLabel*>(QStringLiteral("lbl_Version"))->setText(ReadIniVersion(QString()));
    findChild<QLabel*>(QStringLiteral("lbl_Copyright"))->setText(GetUiText(language, QStringLiteral("ABOUT"), QStringLiteral("Copyright")));
    findChild<QLabel*>(QStringLiteral("Lbl_email"))->setText(GetUiText(language, QStringLiteral("ABOUT"), QStringLiteral("Web")));
    findChild<QLabel*>(QStringLiteral("lbl_Avertissement"))
        ->setText(GetUiText(language, QStringLiteral("ABOUT"), QStringLiteral("Avertissement")));
    findChild<QPushButton*>(QStringLiteral("cmd_Ok"))->setText(GetUiText(language, QStringLiteral("Bouton"), QStringLiteral("OK")));
}

QPixmap frm_Apropos::builtInPicture()
{
    // Bars of a day's statistics rising over a blue ground.
    const QSize size(Twips::toPixels(1800), Twips::toPixels(3870));
    QPixmap pixmap(size);
    QPainter p(&pixmap);
    QLinearGradient ground(0, 0, 0, size.height());
    ground.setColorAt(0, QColor(0x1d, 0x3f, 0x7a));
    ground.setColorAt(1, QColor(0x8f, 0xb5, 0xe8));
    p.fillRect(pixmap.rect(), ground);
    const int heights[] = {40, 75, 55, 110, 90, 150};
    // Each bar is a ninth of the width wide, with a third of a bar between bars, and the first
    // starts one bar in. For a width of 120 pixels, bar is 13 and each step is 13 + 4 = 17, so the
    // bars start at 13, 30, 47, 64, 81 and 98, and the last ends at 111, inside the width.
    const int bar = size.width() / 9;
    for (int i = 0; i < 6; ++i) {
        const int h = heights[i];
        p.fillRect(QRect(bar + i * (bar + bar / 3), size.height() - 24 - h, bar, h), QColor(255, 255, 255, 200));
    }
    p.setPen(Qt::white);
    p.drawLine(bar / 2, size.height() - 24, size.width() - bar / 2, size.height() - 24);
    return pixmap;
}
