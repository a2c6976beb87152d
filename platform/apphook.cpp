#include "apphook.h"

#include "platformstate.h"

AppHookBase::AppHookBase(const char* name)
    : m_name(name)
    , m_state(PlatformState::current())
{
    if (m_state)
        m_state->addHook(m_name, this);
}

AppHookBase::~AppHookBase()
{
    if (m_state)
        m_state->removeHook(m_name, this);
}

AppHookBase* AppHookBase::inPlace(const char* name)
{
    const PlatformState* state = PlatformState::current();
    return state ? state->hookInPlace(name) : nullptr;
}
