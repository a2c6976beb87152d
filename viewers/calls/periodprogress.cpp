/*
 * Forwards each progress call to the frmBarreLoad instance: show puts it over the owner with its
 * step count, and hide hides it.
 */
#include "periodprogress.h"

#include "support/frmbarreload.h"

void BarreLoadProgress::show(int steps)
{
    frmBarreLoad::instance().AfficheBarreLoad(m_owner, steps);
}

void BarreLoadProgress::setLabel(const QString& text)
{
    frmBarreLoad::instance().setLabel(text);
}

void BarreLoadProgress::step()
{
    frmBarreLoad::instance().Incremente();
}

void BarreLoadProgress::hide()
{
    frmBarreLoad::instance().CacheBarreLoad();
}
