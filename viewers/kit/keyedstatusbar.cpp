/*
 * Lays out sunken, fixed-width labels in a row ahead of a trailing stretch, and keeps beside each
 * label a Panel record with its key, width in twips and enabled and visible flags. Callers reach
 * panels by 1-based number. panel() turns a number into a record or null, so every accessor
 * ignores numbers out of range. The bar filters each label's events itself: a mouse release on a
 * label becomes clickPanel, which emits panelClicked only while that panel is enabled.
 */
#include "viewers/kit/keyedstatusbar.h"

#include "platform/twips.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

namespace ViewerKit {

KeyedStatusBar::KeyedStatusBar(QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    // The stretch stays last, so panels pack to the left and addPanel inserts in front of it.
    layout->addStretch(1);
}

int KeyedStatusBar::addPanel(const QString& key, int widthTwips, const QString& text)
{
    auto* label = new QLabel(text, this);
    label->setObjectName(key);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setFixedWidth(Twips::toPixels(widthTwips));
    label->installEventFilter(this);
    auto* row = static_cast<QHBoxLayout*>(layout());
    // count() - 1 is the stretch's slot, so the first panel goes in at 0, the second at 1, and so
    // on, keeping panels in the order they were added.
    row->insertWidget(row->count() - 1, label);
    // A pointer from panel() lasts only until the next addPanel, since push_back may move the
    // vector's storage.
    m_panels.push_back({key, widthTwips, true, true, label});
    return panelCount();
}

KeyedStatusBar::Panel* KeyedStatusBar::panel(int number)
{
    return number >= 1 && number <= panelCount() ? &m_panels[number - 1] : nullptr;
}

const KeyedStatusBar::Panel* KeyedStatusBar::panel(int number) const
{
    return number >= 1 && number <= panelCount() ? &m_panels[number - 1] : nullptr;
}

int KeyedStatusBar::panelNumber(const QString& key) const
{
    // On a duplicate key the lowest number wins.
    for (int i = 0; i < panelCount(); ++i)
        if (m_panels[i].key == key)
            return i + 1;
    return 0;
}

QString KeyedStatusBar::key(int number) const
{
    const Panel* p = panel(number);
    return p ? p->key : QString();
}

void KeyedStatusBar::setPanelText(int number, const QString& text)
{
    if (Panel* p = panel(number))
        p->label->setText(text);
}

QString KeyedStatusBar::panelText(int number) const
{
    const Panel* p = panel(number);
    return p ? p->label->text() : QString();
}

void KeyedStatusBar::setPanelToolTip(int number, const QString& text)
{
    if (Panel* p = panel(number))
        p->label->setToolTip(text);
}

QString KeyedStatusBar::panelToolTip(int number) const
{
    const Panel* p = panel(number);
    return p ? p->label->toolTip() : QString();
}

void KeyedStatusBar::setPanelEnabled(int number, bool enabled)
{
    if (Panel* p = panel(number)) {
        p->enabled = enabled;
        p->label->setEnabled(enabled);
    }
}

bool KeyedStatusBar::isPanelEnabled(int number) const
{
    const Panel* p = panel(number);
    return p && p->enabled;
}

void KeyedStatusBar::setPanelVisible(int number, bool visible)
{
    if (Panel* p = panel(number)) {
        p->visible = visible;
        p->label->setVisible(visible);
    }
}

bool KeyedStatusBar::isPanelVisible(int number) const
{
    const Panel* p = panel(number);
    return p && p->visible;
}

void KeyedStatusBar::setPanelWidth(int number, int widthTwips)
{
    if (Panel* p = panel(number)) {
        p->widthTwips = widthTwips;
        p->label->setFixedWidth(Twips::toPixels(widthTwips));
    }
}

int KeyedStatusBar::panelWidth(int number) const
{
    const Panel* p = panel(number);
    return p ? p->widthTwips : 0;
}

void KeyedStatusBar::clickPanel(int number)
{
    const Panel* p = panel(number);
    // The enabled check covers calls made from code as well as clicks routed through eventFilter.
    if (p && p->enabled)
        emit panelClicked(p->key);
}

bool KeyedStatusBar::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        for (int i = 0; i < panelCount(); ++i)
            if (m_panels[i].label == watched) {
                clickPanel(i + 1);
                // The release is consumed whether or not the panel is enabled, so a disabled
                // panel's label never passes it on.
                return true;
            }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace ViewerKit
