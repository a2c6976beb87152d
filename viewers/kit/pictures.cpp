/*
 * Wires click handlers to pictures through small event-filter objects. Sizes and masks the picture
 * strip picCache from the status bar's panel widths. Prints the top of a chart page on the current
 * printer. bindPictures builds on onClick and openHelp, and resizePicCache builds on
 * picCacheWidth.
 */
#include "viewers/kit/pictures.h"

#include "viewers/kit/keyedstatusbar.h"

#include "platform/graphlib.h"
#include "platform/helplauncher.h"
#include "platform/printdevice.h"
#include "platform/twips.h"

#include <QEvent>
#include <QRegion>
#include <QWidget>

namespace ViewerKit {

namespace {

class ClickFilter : public QObject {
public:
    // Parented to the widget, the filter is deleted along with it.
    ClickFilter(QWidget* widget, std::function<void()> handler)
        : QObject(widget), m_handler(std::move(handler))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // An empty handler lets the release pass on; otherwise the release is consumed. Qt runs
        // the filter installed last first, so a later onClick on the same widget keeps earlier
        // ones from seeing the release.
        if (event->type() == QEvent::MouseButtonRelease && m_handler) {
            m_handler();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_handler;
};

} // namespace

void onClick(QWidget* widget, const std::function<void()>& handler)
{
    if (widget)
        new ClickFilter(widget, handler);
}

std::optional<int> picCacheWidth(const KeyedStatusBar& bar, int picCacheLeftTwips)
{
    int sum = 0;
    for (int panel = 1; panel <= 5; ++panel)
        sum += bar.panelWidth(panel);
    // Example: panels 1 to 5 at 1500, 1500, 900, 500 and 3200 twips sum to 7600, and a strip whose
    // left is at 3000 gets 7600 - 3000 - 500 = 4100.
    const int width = sum - picCacheLeftTwips - 500;
    if (width < 0)
        return std::nullopt;
    return width;
}

void resizePicCache(QWidget* picCache, const KeyedStatusBar& bar)
{
    if (!picCache)
        return;
    const auto width = picCacheWidth(bar, Twips::fromPixels(picCache->x()));
    if (width)
        picCache->resize(Twips::toPixels(*width), picCache->height());
    // The strip draws nothing of its own and lies over status panels.
    const QRegion pictures = picCache->childrenRegion();
    if (!pictures.isEmpty())
        picCache->setMask(pictures);
}

void openHelp(const QString& helpFile, int helpContext)
{
    HelpLauncher::open(helpFile, helpContext);
}

void bindPictures(QWidget* picPrint, QWidget* picAide, const std::function<void()>& print,
                  const std::function<QString()>& helpFile, int helpContext,
                  const QString& printTip, const QString& helpTip)
{
    if (picPrint) {
        picPrint->setToolTip(printTip);
        onClick(picPrint, print);
    }
    if (picAide) {
        picAide->setToolTip(helpTip);
        // helpFile is called at each click, so the name used is the one current at that moment; an
        // empty function gives an empty name.
        onClick(picAide, [helpFile, helpContext] { openHelp(helpFile ? helpFile() : QString(), helpContext); });
    }
}

void printChartPageTop(const QString& caption, GraphModel& chart)
{
    PrintDevice& p = Printers::current();
    p.setFontName(QStringLiteral("MS Sans Serif"));
    p.setFontSize(10);
    p.Print(QString(), false);
    const QString title = caption.toUpper();
    // A page 12000 wide with a title 2000 wide puts the title's left edge at 5000.
    p.setCurrentX(double(Twips::intDiv(p.Width() - p.TextWidth(title), 2)));
    p.setCurrentY(0);
    p.Print(title);

    chart.writeImage();
    p.PaintSvg(chart.picture(), 500, 500, p.Width() - 1400, p.Height() / 2.5);

    p.setFontSize(8);
    p.setCurrentX(1000);
    p.setCurrentY(p.Height() / 2);
}

} // namespace ViewerKit
