/*
 * Draws every picture of the main bar in code with QPainter, each function returning a new pixmap
 * or icon of the size asked for. Positions taken from the bar's layout are given in twips and
 * turned into pixels by twipsRect, so the art lines up with controls placed in twips. The
 * background starts from the colour parsed from kTransparentColour, so everything outside the
 * rounded bar keeps that colour; the other pictures start from a fully transparent pixmap.
 * background reuses button for its minimise and quit pictures, and dialBox reuses callFrame under
 * its title strip.
 */
#include "mainbarpictures.h"

#include "agentdesk/common/mdldecoupeform.h"

#include "platform/twips.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace MainBarPictures {

namespace {

// Divides each coordinate and size by Twips::perPixel; nothing rounds the results, so edges can
// fall between pixels and antialiasing softens them.
QRectF twipsRect(int left, int top, int width, int height)
{
    const double k = Twips::perPixel;
    return QRectF(left / k, top / k, width / k, height / k);
}

// A QPixmap's content is undefined until it is filled, so every picture but the background starts
// from full transparency and keeps its alpha outside the shape drawn.
QPixmap blank(const QSize& size)
{
    QPixmap p(size);
    p.fill(Qt::transparent);
    return p;
}

// The white box behind each of the call's text fields: 1-pixel grey border, 3-pixel corners.
void field(QPainter& p, const QRectF& r)
{
    p.setPen(QPen(QColor(0x8a, 0x9b, 0xb0), 1));
    p.setBrush(QColor(0xfb, 0xfc, 0xfe));
    p.drawRoundedRect(r, 3, 3);
}

// Indexes 0 to 3 are the four state buttons; any other index, including 4 for button 2's alternate
// blink picture, gives the light orange.
QColor stateColour(int index)
{
    switch (index) {
    case 0: return QColor(0xc8, 0x3a, 0x32); // withdrawn
    case 1: return QColor(0x2e, 0xa0, 0x5a); // in service
    case 2: return QColor(0xe0, 0x7b, 0x22); // clerical work
    case 3: return QColor(0xd9, 0xb3, 0x1c); // temporary absence
    default: return QColor(0xf6, 0xc8, 0x8f); // blink
    }
}

} // namespace

QPixmap background(const QSize& size)
{
    QPixmap pix(size);
    // Filled with the transparent colour rather than Qt::transparent, so the corners outside the
    // rounded bar keep exactly that colour.
    pix.fill(toQColor(ParseHtmlColour(QString::fromLatin1(kTransparentColour))));
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);

    // Half of the 2-pixel pen falls outside the rectangle, so the rectangle is inset to keep the
    // whole border inside the pixmap; the right edge is inset one pixel more.
    const QRectF bar = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(1.5, 1.5, -2.5, -1.5);
    QLinearGradient g(bar.topLeft(), bar.bottomLeft());
    g.setColorAt(0, QColor(0xe6, 0xec, 0xf4));
    g.setColorAt(1, QColor(0xbf, 0xcc, 0xdc));
    p.setPen(QPen(QColor(0x4d, 0x60, 0x7a), 2));
    p.setBrush(g);
    p.drawRoundedRect(bar, 18, 18);

    // The state buttons' tray and their unlit wells (left to right: in
    // service, clerical work, temporary absence, withdrawn).
    p.setPen(QPen(QColor(0x9a, 0xa9, 0xbc), 1));
    p.setBrush(QColor(0xd3, 0xdc, 0xe8));
    p.drawRoundedRect(twipsRect(150, 1060, 2880, 1050), 8, 8);
    // Each well is its 700 x 705 twip box shrunk by 4 pixels on every side, shaded light at the
    // centre and darker at the rim.
    for (int left : {195, 885, 1575, 2280}) {
        const QRectF well = twipsRect(left, 1105, 700, 705).adjusted(4, 4, -4, -4);
        QRadialGradient r(well.center(), well.width() / 2);
        r.setColorAt(0, QColor(0xf4, 0xf6, 0xf9));
        r.setColorAt(1, QColor(0xa7, 0xb2, 0xc1));
        p.setPen(QPen(QColor(0x7c, 0x8a, 0x9d), 1));
        p.setBrush(r);
        p.drawEllipse(well);
    }

    // The call's fields and the qualification panel.
    for (const QRectF& r : {twipsRect(3680, 1080, 1445, 300), twipsRect(3680, 1535, 1445, 300),
                            twipsRect(5730, 1080, 1445, 300), twipsRect(5730, 1535, 1445, 300),
                            twipsRect(7760, 1080, 830, 300), twipsRect(7760, 1535, 830, 300)})
        field(p, r);
    // The pen and brush are set again because field left its own white brush and darker pen
    // behind.
    p.setPen(QPen(QColor(0x9a, 0xa9, 0xbc), 1));
    p.setBrush(QColor(0xd3, 0xdc, 0xe8));
    p.drawRoundedRect(twipsRect(9060, 1060, 3380, 820), 8, 8);

    // The minimise and quit buttons at rest belong to the art.
    p.drawPixmap(twipsRect(12515, 185, 330, 315).topLeft(), button(QStringLiteral("min"), false, twipsRect(12515, 185, 330, 315).size().toSize()));
    p.drawPixmap(twipsRect(12960, 185, 330, 315).topLeft(), button(QStringLiteral("fin"), false, twipsRect(12960, 185, 330, 315).size().toSize()));

    // A thin rule under the title row.
    p.setPen(QPen(QColor(0x9a, 0xa9, 0xbc), 1));
    // A 1-twip-high rectangle serves only for its two top corners: the rule runs horizontally at
    // 700 twips from 300 to 13100 twips.
    p.drawLine(twipsRect(300, 700, 12800, 1).topLeft(), twipsRect(300, 700, 12800, 1).topRight());
    return pix;
}

// The disc is inset 4 pixels; the gradient centre is moved up and left by a sixth of the size, so
// the top-left reads as lit. The sign's pen is a tenth of the disc's width, never under 2 pixels.
QPixmap etatOn(int index, const QSize& size)
{
    QPixmap pix = blank(size);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(4, 4, -4, -4);
    const QColor c = stateColour(index);
    QRadialGradient g(r.center() - QPointF(r.width() / 6, r.height() / 6), r.width() * 0.7);
    g.setColorAt(0, c.lighter(150));
    g.setColorAt(1, c.darker(115));
    p.setPen(QPen(c.darker(160), 1.5));
    p.setBrush(g);
    p.drawEllipse(r);

    // A white sign for each state.
    p.setPen(QPen(Qt::white, qMax(2.0, r.width() / 10), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    const QPointF m = r.center();
    const double u = r.width() / 5;
    // Index 0 gets one bar, 1 a tick, 3 two upright bars; index 2 and the blink picture 4 both
    // fall to the three-line default.
    switch (index) {
    case 0: p.drawLine(m - QPointF(u, 0), m + QPointF(u, 0)); break;
    case 1: p.drawPolyline(QPolygonF({m + QPointF(-u, 0), m + QPointF(-u / 3, u * 0.8), m + QPointF(u * 1.1, -u * 0.8)})); break;
    case 3:
        p.drawLine(m + QPointF(-u / 2, -u), m + QPointF(-u / 2, u));
        p.drawLine(m + QPointF(u / 2, -u), m + QPointF(u / 2, u));
        break;
    default:
        for (int k = -1; k <= 1; ++k)
            p.drawLine(m + QPointF(-u, k * u * 0.7), m + QPointF(u, k * u * 0.7));
        break;
    }
    return pix;
}

// The face is red under the mouse for "fin", blue under the mouse for the others, slate grey at
// rest; a name not listed gets the face with no sign.
QPixmap button(const QString& name, bool hover, const QSize& size)
{
    QPixmap pix = blank(size);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(1.5, 1.5, -1.5, -1.5);
    const bool closing = name == QLatin1String("fin");
    const QColor face = hover ? (closing ? QColor(0xd9, 0x4b, 0x3f) : QColor(0x3f, 0x7f, 0xc8))
                              : QColor(0x5d, 0x72, 0x8e);
    p.setPen(QPen(face.darker(140), 1));
    p.setBrush(face);
    p.drawRoundedRect(r, 5, 5);

    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    const QPointF m = r.center();
    // The sign's unit is the smaller side divided by 4.5, so every sign fits a square face or an
    // oblong one.
    const double u = qMin(r.width(), r.height()) / 4.5;
    if (name == QLatin1String("journal")) {
        for (int k = -1; k <= 1; ++k)
            p.drawLine(m + QPointF(-u * 1.3, k * u * 0.8), m + QPointF(u * 1.3, k * u * 0.8));
    } else if (name == QLatin1String("clients")) {
        p.drawEllipse(QRectF(m.x() - u * 0.55, m.y() - u * 1.4, u * 1.1, u * 1.1));
        // Angles are in sixteenths of a degree: 0 to 180 degrees is the upper half of the ellipse,
        // drawn below the head.
        p.drawArc(QRectF(m.x() - u * 1.2, m.y() - u * 0.1, u * 2.4, u * 2.4), 0, 180 * 16);
    } else if (name == QLatin1String("param")) {
        p.drawEllipse(m, u * 0.55, u * 0.55);
        // Eight spokes every 45 degrees; each starts at 62% of its 1.3u length, that is 0.806u
        // from the centre, so it stands clear of the 0.55u hub.
        for (int k = 0; k < 8; ++k) {
            QLineF spoke(m, m + QPointF(u * 1.3, 0));
            spoke.setAngle(k * 45.0);
            spoke.setP1(spoke.pointAt(0.62));
            p.drawLine(spoke);
        }
    } else if (name == QLatin1String("apropos")) {
        p.drawLine(m + QPointF(0, -u * 0.2), m + QPointF(0, u * 1.2));
        p.setBrush(Qt::white);
        p.drawEllipse(m + QPointF(0, -u * 0.9), 1.2, 1.2);
    } else if (name == QLatin1String("help")) {
        QPainterPath q;
        q.moveTo(m + QPointF(-u * 0.7, -u * 0.6));
        q.cubicTo(m + QPointF(-u * 0.7, -u * 1.5), m + QPointF(u * 0.9, -u * 1.5), m + QPointF(u * 0.7, -u * 0.5));
        q.cubicTo(m + QPointF(u * 0.5, 0), m + QPointF(0, 0), m + QPointF(0, u * 0.5));
        p.drawPath(q);
        p.setBrush(Qt::white);
        p.drawEllipse(m + QPointF(0, u * 1.2), 1.2, 1.2);
    } else if (name == QLatin1String("min")) {
        p.drawLine(m + QPointF(-u, u * 0.8), m + QPointF(u, u * 0.8));
    } else if (closing) {
        p.drawLine(m + QPointF(-u * 0.8, -u * 0.8), m + QPointF(u * 0.8, u * 0.8));
        p.drawLine(m + QPointF(-u * 0.8, u * 0.8), m + QPointF(u * 0.8, -u * 0.8));
    }
    return pix;
}

// Look 0 gives a thin grey border, looks 1 and 2 a 2-pixel blue one; only look 2 also lightens the
// dial's green by 30%.
QPixmap callFrame(int look, const QSize& size)
{
    QPixmap pix = blank(size);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    // The box (txtMakeCall sits at 220,200 inside the frame).
    const QColor border = look == 0 ? QColor(0x8a, 0x9b, 0xb0) : QColor(0x3f, 0x7f, 0xc8);
    p.setPen(QPen(border, look == 0 ? 1 : 2));
    p.setBrush(QColor(0xfb, 0xfc, 0xfe));
    p.drawRoundedRect(twipsRect(120, 130, 3200, 440), 6, 6);
    // The dial button (imgCall at 3400,120, 465 x 435).
    const QRectF dial = twipsRect(3400, 120, 465, 435).adjusted(1, 1, -1, -1);
    QColor green(0x2e, 0xa0, 0x5a);
    if (look == 2)
        green = green.lighter(130);
    p.setPen(QPen(green.darker(150), 1));
    p.setBrush(green);
    p.drawEllipse(dial);
    // A handset.
    p.setPen(QPen(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // The handset arc sits in the dial's middle half (a quarter cut from each side), drawn from
    // 200 degrees over 140.
    const QRectF arc = dial.adjusted(dial.width() * 0.25, dial.height() * 0.25, -dial.width() * 0.25, -dial.height() * 0.25);
    p.drawArc(arc, 200 * 16, 140 * 16);
    return pix;
}

// The whole box gets the rounded grey face; callFrame then fills what lies below the title strip,
// its height being the box height less titleHeight.
QPixmap dialBox(int look, const QSize& size, int titleHeight)
{
    QPixmap pix = blank(size);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x8a, 0x9b, 0xb0), 1));
    p.setBrush(QColor(0xe8, 0xec, 0xf2));
    p.drawRoundedRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), 6, 6);
    p.drawPixmap(0, titleHeight, callFrame(look, QSize(size.width(), size.height() - titleHeight)));
    return pix;
}

// Which 0 gives a red circle crossed by a diagonal; any other value gives a yellow dial with two
// hands, one up by 30% of the height and one right by 25% of the width.
QPixmap reseau(int which, const QSize& size)
{
    QPixmap pix = blank(size);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(1, 1, -1, -1);
    if (which == 0) {
        p.setPen(QPen(QColor(0xc8, 0x3a, 0x32), 2));
        p.setBrush(Qt::white);
        p.drawEllipse(r);
        p.drawLine(r.topRight() + QPointF(-2, 2), r.bottomLeft() + QPointF(2, -2));
    } else {
        p.setPen(QPen(QColor(0xb0, 0x7a, 0x10), 1.5));
        p.setBrush(QColor(0xf6, 0xd3, 0x6b));
        p.drawEllipse(r);
        p.drawLine(r.center(), r.center() + QPointF(0, -r.height() * 0.3));
        p.drawLine(r.center(), r.center() + QPointF(r.width() * 0.25, 0));
    }
    return pix;
}

// The same drawing is made at 16, 22, 32 and 48 pixels and added to one icon, so each use takes
// the size nearest to its need. Which 1 gives green, any other value red.
QIcon trayIcon(int which)
{
    QIcon icon;
    for (int edge : {16, 22, 32, 48}) {
        QPixmap pix = blank(QSize(edge, edge));
        QPainter p(&pix);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor c = which == 1 ? QColor(0x2e, 0xa0, 0x5a) : QColor(0xc8, 0x3a, 0x32);
        const QRectF r(1, 1, edge - 2, edge - 2);
        p.setPen(QPen(c.darker(150), 1));
        p.setBrush(c);
        p.drawEllipse(r);
        p.setPen(QPen(Qt::white, qMax(1.5, edge / 10.0), Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawArc(r.adjusted(edge * 0.22, edge * 0.22, -edge * 0.22, -edge * 0.22), 20 * 16, 140 * 16);
        p.drawLine(QPointF(edge / 2.0, edge * 0.45), QPointF(edge / 2.0, edge * 0.75));
        // The painter is ended before the pixmap goes into the icon, so all of its drawing is in
        // the copy the icon keeps.
        p.end();
        icon.addPixmap(pix);
    }
    return icon;
}

} // namespace MainBarPictures
