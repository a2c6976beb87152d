/*
 * Paints the about boxes' pictures on pixmaps of the caller's size. AboutCross filters the cross
 * label's events: moves and entries show the highlighted picture, leaves clear it, and a left
 * release runs the callback while presses and releases never reach the label.
 */
#include "aboutpictures.h"

#include "agentdesk/common/couleurs.h"
#include "agentdesk/common/mdldecoupeform.h"

#include "platform/twips.h"

#include <QEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace AboutPictures {

namespace {

// The box's grey face and the blue of its title band and border.
const QColor kFond(0xce, 0xcf, 0xd1);
const QColor kBordure(0x5d, 0x72, 0x8e);

// An X across the middle half of r, a quarter of each side cut away: a 16 by 16 rectangle gets
// lines across its central 8 by 8.
void dessineCroix(QPainter& p, const QRectF& r, const QColor& couleur)
{
    p.setPen(QPen(couleur, 2, Qt::SolidLine, Qt::RoundCap));
    const QRectF x = r.adjusted(r.width() / 4, r.height() / 4, -r.width() / 4, -r.height() / 4);
    p.drawLine(x.topLeft(), x.bottomRight());
    p.drawLine(x.bottomLeft(), x.topRight());
}

} // namespace

QPixmap fond(const QSize& size, const QRect& croix)
{
    QPixmap pix(size);
    // The whole pixmap first takes the transparent colour, so the corners outside the rounded box
    // keep it.
    pix.fill(toQColor(ParseHtmlColour(QString::fromLatin1(kTransparentColour))));
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing, false);
    // The outline stays inside the pixmap: a width of 100 gives x from 0.5 to 98.5.
    const QRectF r = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(0.5, 0.5, -1.5, -1.5);
    QPainterPath boite;
    boite.addRoundedRect(r, 18, 18);
    p.fillPath(boite, kFond);
    // The title band, 720 twips high, is clipped to the rounded box so its top corners stay round;
    // clipping ends before the outline and the cross.
    p.setClipPath(boite);
    p.fillRect(QRectF(0, 0, size.width(), Twips::toPixels(720)), kBordure);
    p.setClipping(false);
    p.setPen(QPen(kBordure.darker(130), 1));
    p.drawPath(boite);
    dessineCroix(p, croix, Qt::white);
    return pix;
}

QPixmap croixOver(const QSize& size)
{
    QPixmap pix(size);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xd9, 0x4b, 0x3f));
    p.drawEllipse(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1));
    dessineCroix(p, QRectF(QPointF(0, 0), QSizeF(size)), Qt::white);
    return pix;
}

QPixmap image(const QSize& size, bool coin)
{
    QPixmap pix(size);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    if (coin) {
        p.setBrush(Qt::white);
        p.setPen(Qt::NoPen);
        p.drawEllipse(QRectF(2, 2, size.width() - 4, size.height() - 4));
        p.setPen(QPen(kBordure, 2));
        // An open ring on the white disc: QPainter angles are in sixteenths of a degree, so it
        // starts at 30 degrees and spans 300.
        p.drawArc(QRectF(size.width() * 0.25, size.height() * 0.25, size.width() * 0.5, size.height() * 0.5), 30 * 16,
                  300 * 16);
        return pix;
    }
    QLinearGradient g(0, 0, 0, size.height());
    g.setColorAt(0, QColor(0x3f, 0x7f, 0xc8));
    g.setColorAt(1, QColor(0x1f, 0x3f, 0x6a));
    p.setBrush(g);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(0, 0, size.width(), size.height()), 8, 8);
    p.setPen(QPen(QColor(255, 255, 255, 160), 3, Qt::SolidLine, Qt::RoundCap));
    for (int k = 1; k <= 3; ++k) {
        // Three arcs of 90 degrees around mid-width and 45% of the height: a width of 100 gives
        // radii 18, 36 and 54.
        const double r = size.width() * 0.18 * k;
        p.drawArc(QRectF(size.width() / 2.0 - r, size.height() * 0.45 - r, 2 * r, 2 * r), 45 * 16, 90 * 16);
    }
    return pix;
}

} // namespace AboutPictures

// Parented to the label, so Qt deletes it with the label; the highlighted picture is drawn once,
// at the label's size then.
AboutCross::AboutCross(QLabel* croix, std::function<void()> onClick)
    : QObject(croix)
    , m_croix(croix)
    , m_over(AboutPictures::croixOver(croix->size()))
    , m_onClick(std::move(onClick))
{
    croix->setMouseTracking(true);
    croix->installEventFilter(this);
}

void AboutCross::survol(bool dessus)
{
    // A picture on the label means the highlight is shown; an unchanged state assigns nothing, so
    // nothing repaints.
    if (dessus == !m_croix->pixmap().isNull())
        return;
    if (dessus)
        m_croix->setPixmap(m_over);
    else
        m_croix->clear();
}

bool AboutCross::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseMove:
        // Kept here: passed on, the box's own move handler would put the
        // cross out again at once.
        survol(true);
        return true;
    case QEvent::Enter: survol(true); return false;
    case QEvent::Leave: survol(false); return false;
    // Only a left release with a callback set runs it; both presses and releases are kept from the
    // label.
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && m_onClick)
            m_onClick();
        return true;
    case QEvent::MouseButtonPress: return true;
    default: return QObject::eventFilter(watched, event);
    }
}
