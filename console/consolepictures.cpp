#include "consolepictures.h"

#include "statemappings.h"

#include "platform/twips.h"

#include <QPainter>
#include <QPainterPath>

#include <stdexcept>

namespace {

// The cell's size in pixels.
const int kCote = Twips::toPixels(1695);

// A cell's picture: a rounded tile of the colour with a mark in its middle.
QPixmap tuile(const QColor& fond, const QColor& marque, int forme)
{
    QPixmap pix(kCote, kCote);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath bord;
    bord.addRoundedRect(QRectF(1, 1, kCote - 2, kCote - 2), 8, 8);
    QLinearGradient degrade(0, 0, 0, kCote);
    degrade.setColorAt(0, fond.lighter(135));
    degrade.setColorAt(1, fond);
    p.fillPath(bord, degrade);
    p.setPen(QPen(fond.darker(140), 1));
    p.drawPath(bord);
    // The mark sits in the state picture's hot area.
    const QRectF zone(Twips::toPixels(240), Twips::toPixels(600), Twips::toPixels(1215), Twips::toPixels(615));
    const QRectF carre(zone.center().x() - zone.height() / 2 + 4, zone.top() + 4, zone.height() - 8, zone.height() - 8);
    p.setPen(QPen(marque, 3, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    switch (forme % 4) {
    case 0: p.drawEllipse(carre); break;
    case 1: p.drawRoundedRect(carre, 4, 4); break;
    case 2:
        p.drawLine(carre.topLeft(), carre.bottomRight());
        p.drawLine(carre.bottomLeft(), carre.topRight());
        break;
    default: p.drawArc(carre, 30 * 16, 300 * 16); break;
    }
    return pix;
}

} // namespace

ConsolePictures::ConsolePictures()
{
    // The agent states by family: free green, on a call red, busy in
    // another way orange, anything else grey; each state its own mark.
    for (int n = 1; n <= 15; ++n) {
        QColor fond(176, 176, 176);
        switch (familleEtat(n)) {
        case 3: fond = QColor(96, 192, 96); break;
        case 2: fond = QColor(220, 96, 80); break;
        case 1: fond = QColor(240, 160, 64); break;
        default: break;
        }
        m_etats[std::size_t(n - 1)] = tuile(fond, Qt::white, n);
    }
    const QColor groupes[] = {QColor(88, 136, 208), QColor(96, 192, 96), QColor(160, 160, 160), QColor(220, 64, 56),
                              QColor(240, 150, 48)};
    for (int n = 1; n <= 5; ++n)
        m_groupes[std::size_t(n - 1)] = tuile(groupes[n - 1], Qt::white, n + 1);
    m_vide = QPixmap(kCote, kCote);
    m_vide.fill(QColor(232, 232, 232));
}

const QPixmap& ConsolePictures::picEtat(int n) const
{
    if (n < 1 || n > 15)
        throw std::out_of_range("picEtat");
    return m_etats[std::size_t(n - 1)];
}

const QPixmap& ConsolePictures::picGroupe(int n) const
{
    if (n < 1 || n > 5)
        throw std::out_of_range("picGroupe");
    return m_groupes[std::size_t(n - 1)];
}
