#pragma once
// The designed pictures of the about boxes of the agent desktop and the
// supervisor console: the background on the transparent colour with its
// title band, the close cross at rest and under the pointer, the side
// picture an installation may replace, and the corner picture; and the
// boxes' close cross.

#include <QObject>
#include <QPixmap>
#include <QRect>
#include <QSize>

#include <functional>

class QLabel;

namespace AboutPictures {

// The background of a box of that size, the cross at rest drawn in croix.
QPixmap fond(const QSize& size, const QRect& croix);
// The cross under the pointer (picCroixOver).
QPixmap croixOver(const QSize& size);
// The side picture (coin false) or the corner picture (coin true).
QPixmap image(const QSize& size, bool coin);

} // namespace AboutPictures

// The close cross of an about box (imgCroix): it shows its highlighted
// picture (picCroixOver) while the pointer is over it and none elsewhere, a
// picture being assigned only when it differs; a left click runs onClick.
// It lives as long as the cross.
class AboutCross : public QObject {
public:
    AboutCross(QLabel* croix, std::function<void()> onClick);
    // The pointer over the cross (true) or over the box's background.
    void survol(bool dessus);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* m_croix;
    QPixmap m_over;
    std::function<void()> m_onClick;
};
