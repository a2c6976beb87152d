/*
 * Keeps the process-wide state in one object that stores a pointer to itself in an application
 * property, so current() finds it from anywhere while it lives. One mutex guards every member: the
 * code page, the locale, the program folder, the parts kept in creation order and a stack of hooks
 * for each kind. Parts are made outside the lock and added with a check for duplicates, and the
 * destructor ends them one by one outside the lock, newest first, before it unregisters the
 * object.
 */
#include "platformstate.h"

#include "ansicodepage.h"

#include <QCoreApplication>
#include <QDir>
#include <QVariant>

#include <algorithm>

namespace {

// The application's property that holds the state. It is set once, before
// any thread starts, and only read after: reading it is safe from any thread.
constexpr const char* kProperty = "qrnPlatformState";

} // namespace

PlatformState::PlatformState()
    : m_codePage(AnsiCodePage::codePageOfEnvironment())
    , m_localeId(AnsiCodePage::localeIdOfEnvironment())
{
    QCoreApplication* app = QCoreApplication::instance();
    // The state lives in an application property, so it cannot exist before the application
    // object; a second one would replace the first, so it is refused as well.
    if (!app)
        qFatal("the platform state is made after the application object");
    if (app->property(kProperty).isValid())
        qFatal("the application holds a platform state already");
    app->setProperty(kProperty, QVariant::fromValue<void*>(this));
}

PlatformState::~PlatformState()
{
    // The parts end while the state can still be reached, newest first.
    for (;;) {
        // last is declared outside the locked block, so the part ends after the mutex is released:
        // a part that uses the state as it ends (findPart, required) would otherwise lock the
        // mutex twice.
        std::shared_ptr<void> last;
        {
            std::lock_guard lock(m_mutex);
            if (m_parts.empty())
                break;
            last = std::move(m_parts.back().second);
            m_parts.pop_back();
        }
    }
    // Clearing the property makes current() return nullptr from here on, rather than a pointer to
    // the destroyed object.
    if (QCoreApplication* app = QCoreApplication::instance())
        app->setProperty(kProperty, QVariant());
}

PlatformState* PlatformState::current()
{
    const QCoreApplication* app = QCoreApplication::instance();
    // An unset property gives an invalid QVariant, whose void* value is nullptr, so no state reads
    // as null.
    return app ? static_cast<PlatformState*>(app->property(kProperty).value<void*>()) : nullptr;
}

PlatformState& PlatformState::required(const char* who)
{
    PlatformState* state = current();
    if (!state)
        qFatal("%s needs the platform state: the program makes one in main", who);
    return *state;
}

QString PlatformState::codePage() const
{
    std::lock_guard lock(m_mutex);
    return m_codePage;
}

void PlatformState::setCodePage(const QString& iconvName)
{
    std::lock_guard lock(m_mutex);
    m_codePage = iconvName;
}

int PlatformState::localeId() const
{
    std::lock_guard lock(m_mutex);
    return m_localeId;
}

void PlatformState::setLocaleId(int lcid)
{
    std::lock_guard lock(m_mutex);
    m_localeId = lcid;
}

QString PlatformState::programFolder() const
{
    std::lock_guard lock(m_mutex);
    return m_programFolder;
}

void PlatformState::setProgramFolder(const QString& folder)
{
    std::lock_guard lock(m_mutex);
    // Empty stays empty, meaning no folder is set; any other path is normalized, for example
    // "/opt/app/bin/../" becomes "/opt/app".
    m_programFolder = folder.isEmpty() ? QString() : QDir::cleanPath(folder);
}

void* PlatformState::findPart(std::type_index key) const
{
    std::lock_guard lock(m_mutex);
    for (const auto& [type, part] : m_parts)
        if (type == key)
            return part.get();
    return nullptr;
}

void* PlatformState::addPart(std::type_index key, std::shared_ptr<void> made)
{
    // spare is declared before the lock, so a duplicate part ends after the mutex is released, in
    // the same way as in the destructor.
    std::shared_ptr<void> spare; // one made meanwhile by another thread: ours ends, outside the lock
    std::lock_guard lock(m_mutex);
    // Two threads may both miss in findPart and make a part; the first to get here wins, and both
    // callers receive that same object.
    for (const auto& [type, part] : m_parts) {
        if (type == key) {
            spare = std::move(made);
            return part.get();
        }
    }
    // Appending keeps creation order, which the destructor walks backwards.
    m_parts.emplace_back(key, std::move(made));
    return m_parts.back().second.get();
}

void PlatformState::addHook(std::type_index kind, AppHookBase* hook)
{
    std::lock_guard lock(m_mutex);
    // Adding the same hook twice pushes it twice; removeHook erases every copy of it at once.
    m_hooks[kind].push_back(hook);
}

void PlatformState::removeHook(std::type_index kind, AppHookBase* hook)
{
    std::lock_guard lock(m_mutex);
    const auto it = m_hooks.find(kind);
    if (it == m_hooks.end())
        return;
    std::vector<AppHookBase*>& stack = it->second;
    // Removing from anywhere in the stack lets hooks end in any order; the newest remaining hook
    // is then the one in place.
    stack.erase(std::remove(stack.begin(), stack.end(), hook), stack.end());
}

AppHookBase* PlatformState::hookInPlace(std::type_index kind) const
{
    std::lock_guard lock(m_mutex);
    const auto it = m_hooks.find(kind);
    // The back of the stack is the hook added most recently.
    return it == m_hooks.end() || it->second.empty() ? nullptr : it->second.back();
}
