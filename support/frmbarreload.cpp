/*
 * A borderless tool window, centred on its owner's window, that shows a bar growing with each
 * counted step and one label line. AfficheBarreLoad sets the step count and disables the owner.
 * Incremente and setLabel update the display, then call ReplaceF to re-centre the window and pump
 * events. CacheBarreLoad hides the window and enables the owner again. The bar is a label filled
 * with its window colour.
 */
#include "frmbarreload.h"

#include "platform/formtable.h"
#include "platform/messageloop.h"
#include "platform/twips.h"

#include <QLabel>
#include <QPainter>

namespace {

const ControlSpec designTable[] = {
    {"imgProgress", ControlKind::PictureBox, 105, 120, 4110, 195},
    {"lblProgress", ControlKind::Label, 120, 360, 4185, 195},
};

constexpr int designWidth = 4320;
constexpr int designHeight = 600;

} // namespace

frmBarreLoad::frmBarreLoad(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmBarreLoad"));
    FormTable::place(this, 0, 0, designWidth, designHeight);
    setFixedSize(size());
    FormTable::build(this, designTable);

    m_imgProgress = findChild<QLabel*>(QStringLiteral("imgProgress"));
    // Without auto-fill the label would not paint its Window colour, and the bar would not show.
    m_imgProgress->setAutoFillBackground(true);
    QPalette bar = m_imgProgress->palette();
    bar.setColor(QPalette::Window, QColor(0, 0, 128));
    m_imgProgress->setPalette(bar);

    m_lblProgress = findChild<QLabel*>(QStringLiteral("lblProgress"));
    QPalette text = m_lblProgress->palette();
    text.setColor(QPalette::WindowText, Qt::black);
    m_lblProgress->setPalette(text);
}

QString frmBarreLoad::labelText() const
{
    return m_lblProgress->text();
}

void frmBarreLoad::showBar()
{
    m_imgProgress->setGeometry(barLeft, barTop, qRound(m_barWidth), m_imgProgress->height());
    // The width is rounded to whole pixels, and a zero width hides the bar entirely.
    m_imgProgress->setVisible(m_barWidth > 0);
}

void frmBarreLoad::AfficheBarreLoad(QWidget* owner, int stepCount)
{
    m_owner = owner;
    m_stepCount = stepCount;
    // A step count of zero gives a zero step, so the bar never grows: the first step makes
    // m_stepsDone 1, which never equals 0.
    m_stepWidth = stepCount == 0 ? 0.0 : 275.0 / stepCount;
    m_stepsDone = 0;
    m_lblProgress->clear();
    m_barWidth = 0;
    showBar();
    show();
    if (m_owner)
        m_owner->setEnabled(false);
}

void frmBarreLoad::CacheBarreLoad()
{
    hide();
    if (m_owner) {
        m_owner->setEnabled(true);
        m_owner->activateWindow();
    }
}

void frmBarreLoad::Incremente()
{
    ++m_stepsDone;
    // With 4 steps each step is 68.75: three steps reach 206.25 and the fourth sets exactly 275,
    // so rounding leaves no gap.
    if (m_stepsDone == m_stepCount)
        m_barWidth = fullWidth;
    else
        m_barWidth = static_cast<float>(m_barWidth + m_stepWidth);
    showBar();
    ReplaceF();
}

void frmBarreLoad::setLabel(const QString& text)
{
    m_lblProgress->setText(text.isEmpty() ? QString() : QStringLiteral("> ") + text);
    ReplaceF();
}

void frmBarreLoad::ReplaceF()
{
    if (m_owner) {
        // The owner's outer rectangle, right and bottom exclusive.
        const QRect r = m_owner->window()->frameGeometry();
        const double left = r.x();
        const double top = r.y();
        const double right = r.x() + r.width();
        const double bottom = r.y() + r.height();
        // The window is raised only while the owner's window is active, so it does not come up
        // over another program's window.
        if (m_owner->window()->isActiveWindow()) {
            show();
            raise();
        }
        const auto newLeft = Twips::roundHalfEven(((right - left) / 2 + left - width() / 2.0) * Twips::perPixel);
        const auto newTop = Twips::roundHalfEven(((bottom - top) / 2 + top - height() / 2.0) * Twips::perPixel);
        // Positions are compared in twips, and each coordinate is moved only when it differs. For
        // example, an owner frame at x 100 and 800 pixels wide, with this window 200 wide, gives a
        // centred left edge at 500 − 100 = 400 pixels.
        if (x() * Twips::perPixel != newLeft)
            move(Twips::toPixels(static_cast<double>(newLeft)), y());
        if (y() * Twips::perPixel != newTop)
            move(x(), Twips::toPixels(static_cast<double>(newTop)));
    }
    MessageLoop::DoEvents();
}

void frmBarreLoad::paintEvent(QPaintEvent*)
{
    // Shape1: the outline around the whole window.
    QPainter painter(this);
    painter.setPen(Qt::black);
    // Shrinking the rectangle by one pixel keeps the right and bottom lines inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
