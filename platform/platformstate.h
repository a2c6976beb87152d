#pragma once
// What the platform keeps for the whole process, in one object the program
// makes: the system's ANSI code page and locale, the program folder, the
// hooks in place (apphook.h), and the part each stand-in keeps of the
// machine's state (the current printer, the tray icons made, the key
// tracker, the network library's start).
//
// A program makes one in main, right after its application object and
// before any window or thread, and keeps it to the end; the test main does
// the same. The object registers itself with the application and is reached
// through it; its members may be used from any thread. Without one (a tool
// that never made it) the code page, the locale and the program folder are
// the system's, and no hook is in place.

#include <QString>

#include <memory>
#include <mutex>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

class AppHookBase;

class PlatformState {
public:
    PlatformState();
    ~PlatformState();
    PlatformState(const PlatformState&) = delete;
    PlatformState& operator=(const PlatformState&) = delete;

    // The one the running application holds; nullptr when none does.
    static PlatformState* current();
    // The same, for the stand-ins that cannot run without one (printers,
    // tray icons, keys): a program that made none stops with a message.
    static PlatformState& required(const char* who);

    // The code page standing for the system's ANSI code page and the system
    // default locale identifier: the environment's when the object is made
    // (see ansicodepage.h), until set.
    QString codePage() const;
    void setCodePage(const QString& iconvName);
    int localeId() const;
    void setLocaleId(int lcid);

    // The folder set in place of the running program's; empty when none is.
    QString programFolder() const;
    void setProgramFolder(const QString& folder);

    // The part of type T a stand-in keeps for the process, made with T() at
    // its first use and ended, newest first, with this object (so before the
    // application). The part's own members are its business: those used
    // from several threads guard themselves.
    template <class T>
    T& part()
    {
        const std::type_index key(typeid(T));
        if (void* found = findPart(key))
            return *static_cast<T*>(found);
        // Made outside the lock: a part may use the state as it starts.
        std::shared_ptr<void> made = std::make_shared<T>();
        return *static_cast<T*>(addPart(key, std::move(made)));
    }

    // The hooks in place, for apphook.cpp: the newest of a kind is in place.
    void addHook(std::type_index kind, AppHookBase* hook);
    void removeHook(std::type_index kind, AppHookBase* hook);
    AppHookBase* hookInPlace(std::type_index kind) const;

private:
    void* findPart(std::type_index key) const;
    void* addPart(std::type_index key, std::shared_ptr<void> made);

    mutable std::mutex m_mutex;
    QString m_codePage;
    int m_localeId = 0;
    QString m_programFolder;
    std::vector<std::pair<std::type_index, std::shared_ptr<void>>> m_parts;
    std::unordered_map<std::type_index, std::vector<AppHookBase*>> m_hooks;
};
