#pragma once
// What a program or a test puts in place of one outside effect (a message box
// answered, a help request recorded, the pointer's place given …) for as long
// as the object lives. The object registers itself under its kind with the
// platform state the running application holds (platformstate.h);
// the routine of the effect asks it for the one in place. A newer one of the
// same kind takes the place until it ends; then the older one has it again.
// No platform state, or none in place: the real effect. Nothing is kept at
// namespace scope.

#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>

class PlatformState;

class AppHookBase {
public:
    AppHookBase(const AppHookBase&) = delete;
    AppHookBase& operator=(const AppHookBase&) = delete;

protected:
    explicit AppHookBase(std::type_index kind);
    ~AppHookBase();

    // The newest hook of that kind still alive; nullptr when none is.
    static AppHookBase* inPlace(std::type_index kind);

private:
    std::type_index m_kind;
    PlatformState* m_state; // the one it registered with, which outlives it
};

// One kind of hook. Kind gives what the hook holds (a function, or a value
// such as regional formats): struct SomeKind { using Value = std::function<...>; }.
template <class Kind>
class AppHook : public AppHookBase {
public:
    using Value = typename Kind::Value;

    explicit AppHook(Value value)
        : AppHookBase(typeid(Kind))
        , m_value(std::move(value))
    {
    }

    // What the hook in place holds; nullptr when none is (or its function is
    // empty).
    static const Value* current()
    {
        const auto* hook = static_cast<const AppHook*>(AppHookBase::inPlace(typeid(Kind)));
        if (!hook)
            return nullptr;
        if constexpr (std::is_constructible_v<bool, const Value&>) {
            if (!hook->m_value)
                return nullptr;
        }
        return &hook->m_value;
    }

private:
    Value m_value;
};
