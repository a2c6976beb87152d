#include "windowplaces.h"

#include <QApplication>
#include <QEvent>
#include <QRegularExpression>
#include <QWindow>
#include <QWidget>

namespace WindowPlaces {
namespace {

// The property a window carries once it was placed.
constexpr const char* kPlaced = "qrnWindowPlaced";

class Placer : public QObject {
public:
    Placer(QHash<QString, QPoint> places, QObject* parent)
        : QObject(parent)
        , m_places(std::move(places))
    {
    }

protected:
    // The show event comes before the window is mapped, so the window system
    // receives the place with the window.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show || !watched->isWidgetType())
            return false;
        auto* window = static_cast<QWidget*>(watched);
        if (!window->isWindow() || window->property(kPlaced).toBool())
            return false;
        const auto place = m_places.constFind(window->objectName());
        if (place == m_places.constEnd())
            return false;
        window->setProperty(kPlaced, true);
        // Set even when the window already stands there (a new window is at
        // 0,0 until shown): a window given no place is put by the window
        // system wherever it likes.
        if (QWindow* handle = window->windowHandle())
            handle->setFramePosition(*place);
        else
            window->move(*place);
        return false;
    }

private:
    QHash<QString, QPoint> m_places;
};

} // namespace

QHash<QString, QPoint> parse(const QString& entries)
{
    static const QRegularExpression entry(QStringLiteral(R"(^\s*([^=\s]+)\s*=\s*(-?\d+)\s*,\s*(-?\d+)\s*$)"));
    QHash<QString, QPoint> places;
    for (const QString& text : entries.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch m = entry.match(text);
        if (m.hasMatch())
            places.insert(m.captured(1), QPoint(m.captured(2).toInt(), m.captured(3).toInt()));
    }
    return places;
}

QObject* install()
{
    QHash<QString, QPoint> places = parse(qEnvironmentVariable("QRN_WINDOW_PLACES"));
    if (places.isEmpty() || !qApp)
        return nullptr;
    auto* placer = new Placer(std::move(places), qApp);
    qApp->installEventFilter(placer);
    return placer;
}

} // namespace WindowPlaces
