/*
 * Forwards each LoadProgress call to the shared progress window, which opens over the owner kept
 * here.
 */
#include "loadprogress.h"

#include "frmbarreload.h"

void BarreLoadProgress::open(int stepCount)
{
    m_window.AfficheBarreLoad(m_owner, stepCount);
}

void BarreLoadProgress::setLabel(const QString& text)
{
    m_window.setLabel(text);
}

void BarreLoadProgress::step()
{
    m_window.Incremente();
}

void BarreLoadProgress::close()
{
    m_window.CacheBarreLoad();
}
