#include "apphook.h"

#include <QCoreApplication>
#include <QVariant>

namespace {

AppHookBase* newestOf(const char* name)
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app ? static_cast<AppHookBase*>(app->property(name).value<void*>()) : nullptr;
}

void setNewest(const char* name, AppHookBase* hook)
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->setProperty(name, hook ? QVariant::fromValue<void*>(hook) : QVariant());
}

} // namespace

AppHookBase::AppHookBase(const char* name)
    : m_name(name)
    , m_older(newestOf(name))
{
    setNewest(name, this);
}

AppHookBase::~AppHookBase()
{
    AppHookBase* newest = newestOf(m_name);
    if (newest == this) {
        setNewest(m_name, m_older);
        return;
    }
    // A newer hook still lives: this one leaves the chain below it.
    for (AppHookBase* h = newest; h; h = h->m_older) {
        if (h->m_older == this) {
            h->m_older = m_older;
            return;
        }
    }
}

AppHookBase* AppHookBase::inPlace(const char* name)
{
    return newestOf(name);
}
