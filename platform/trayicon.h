#pragma once
// Stand-in for an icon in the notification area of the taskbar: whether the
// desktop has such an area, the icon shown or hidden, its picture and tip,
// and the user's mouse actions on it as a signal. The real one is a
// QSystemTrayIcon; tests put a factory in place that makes a FakeTrayIcon,
// which they activate themselves.

#include "apphook.h"

#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class TrayIcon : public QObject {
    Q_OBJECT
public:
    enum class Activation { Click, DoubleClick, Context, Other };

    // False where the desktop has no notification area.
    virtual bool isAvailable() const = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual bool isVisible() const = 0;
    virtual void setIcon(const QIcon& icon) = 0;
    virtual void setToolTip(const QString& tip) = 0;
    virtual QString toolTip() const = 0;

    // A new icon, hidden: a QSystemTrayIcon, or what the factory in place makes.
    static std::unique_ptr<TrayIcon> create();
    using Factory = std::function<std::unique_ptr<TrayIcon>()>;
    struct FactoryKind {
        using Value = Factory;
    };
    // For the documentation's pictures (platform/screengrab): the user's
    // action on every shown icon that create() made and that still lives.
    static void activateShown(Activation reason);

signals:
    void activated(TrayIcon::Activation reason);
};

// An icon that only remembers: tests set whether a tray exists and play the
// user's actions with activate().
class FakeTrayIcon : public TrayIcon {
    Q_OBJECT
public:
    bool available = true;
    bool visible = false;
    QString tip;
    QIcon icon;

    bool isAvailable() const override { return available; }
    void show() override { visible = true; }
    void hide() override { visible = false; }
    bool isVisible() const override { return visible; }
    void setIcon(const QIcon& i) override { icon = i; }
    void setToolTip(const QString& t) override { tip = t; }
    QString toolTip() const override { return tip; }

    void activate(Activation reason) { emit activated(reason); }
};

// Makes fake icons while it lives; the last one made is at hand.
class FakeTrayIcons {
public:
    explicit FakeTrayIcons(bool available = true);
    // The icon made last; null when none or when it is gone.
    FakeTrayIcon* last() const { return m_last.data(); }
    int made() const { return m_made; }
    // Whether the icons made from now on find a notification area.
    void setAvailable(bool available) { m_available = available; }

private:
    QPointer<FakeTrayIcon> m_last;
    int m_made = 0;
    bool m_available;
    AppHook<TrayIcon::FactoryKind> m_factory;
};
