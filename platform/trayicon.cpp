/*
 * Makes tray icons through a test factory when one is in place, otherwise by wrapping
 * QSystemTrayIcon. Every icon made is remembered in the platform state so that activateShown() can
 * reach the visible ones. Weak pointers let the list outlive its icons, and each pass drops the
 * null entries first.
 */
#include "trayicon.h"

#include "platformstate.h"

#include <QList>
#include <QSystemTrayIcon>

namespace {

class SystemTrayIcon : public TrayIcon {
public:
    SystemTrayIcon()
    {
        // Qt's activation reasons are translated to Activation; any reason without its own case
        // becomes Other.
        QObject::connect(&m_icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason r) {
            switch (r) {
            case QSystemTrayIcon::Trigger:
                emit activated(Activation::Click);
                break;
            case QSystemTrayIcon::DoubleClick:
                emit activated(Activation::DoubleClick);
                break;
            case QSystemTrayIcon::Context:
                emit activated(Activation::Context);
                break;
            default:
                emit activated(Activation::Other);
                break;
            }
        });
    }
    bool isAvailable() const override { return QSystemTrayIcon::isSystemTrayAvailable(); }
    void show() override { m_icon.show(); }
    void hide() override { m_icon.hide(); }
    bool isVisible() const override { return m_icon.isVisible(); }
    void setIcon(const QIcon& icon) override { m_icon.setIcon(icon); }
    void setToolTip(const QString& tip) override { m_icon.setToolTip(tip); }
    QString toolTip() const override { return m_icon.toolTip(); }

private:
    QSystemTrayIcon m_icon;
};

// The icons create() made, while they live, kept by the platform state.
struct MadeIcons {
    QList<QPointer<TrayIcon>> icons;
};

QList<QPointer<TrayIcon>>& made()
{
    return PlatformState::required("the tray icons").part<MadeIcons>().icons;
}

} // namespace

std::unique_ptr<TrayIcon> TrayIcon::create()
{
    std::unique_ptr<TrayIcon> icon = [] {
        const TrayIcon::Factory* factory = AppHook<TrayIcon::FactoryKind>::current();
        return factory ? (*factory)() : std::make_unique<SystemTrayIcon>();
    }();
    // Dead entries are pruned here so the list does not grow with every icon ever made.
    made().removeAll(nullptr);
    made().append(icon.get());
    return icon;
}

void TrayIcon::activateShown(Activation reason)
{
    made().removeAll(nullptr);
    // Iterates a copy because a slot may create or destroy icons and so change the list.
    for (const QPointer<TrayIcon>& icon : QList<QPointer<TrayIcon>>(made()))
        if (icon && icon->isVisible())
            emit icon->activated(reason);
}

FakeTrayIcons::FakeTrayIcons(bool available)
    : m_available(available)
    , m_factory([this]() -> std::unique_ptr<TrayIcon> {
        auto icon = std::make_unique<FakeTrayIcon>();
        icon->available = m_available;
        m_last = icon.get();
        ++m_made;
        return icon;
    })
{
}
