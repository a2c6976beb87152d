/*
 * Each hook registers with the platform state current when it is built and later leaves that same
 * stored state; with no state, lookups give nullptr.
 */
#include "apphook.h"

#include "platformstate.h"

AppHookBase::AppHookBase(std::type_index kind)
    : m_kind(kind)
    , m_state(PlatformState::current())
{
    if (m_state)
        m_state->addHook(m_kind, this);
}

AppHookBase::~AppHookBase()
{
    if (m_state)
        m_state->removeHook(m_kind, this);
}

AppHookBase* AppHookBase::inPlace(std::type_index kind)
{
    const PlatformState* state = PlatformState::current();
    return state ? state->hookInPlace(kind) : nullptr;
}
