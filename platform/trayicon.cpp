#include "trayicon.h"

#include <QSystemTrayIcon>

namespace {

TrayIcon::Factory& factory()
{
    static TrayIcon::Factory f;
    return f;
}

class SystemTrayIcon : public TrayIcon {
public:
    SystemTrayIcon()
    {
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

} // namespace

std::unique_ptr<TrayIcon> TrayIcon::create()
{
    if (factory())
        return factory()();
    return std::make_unique<SystemTrayIcon>();
}

void TrayIcon::setFactory(Factory f)
{
    factory() = std::move(f);
}

FakeTrayIcons::FakeTrayIcons(bool available)
    : m_available(available)
{
    TrayIcon::setFactory([this] {
        auto icon = std::make_unique<FakeTrayIcon>();
        icon->available = m_available;
        m_last = icon.get();
        ++m_made;
        return icon;
    });
}

FakeTrayIcons::~FakeTrayIcons()
{
    TrayIcon::setFactory({});
}
