#include "loadprogress.h"

#include "frmbarreload.h"

void BarreLoadProgress::open(int stepCount)
{
    frmBarreLoad::instance().AfficheBarreLoad(m_owner, stepCount);
}

void BarreLoadProgress::setLabel(const QString& text)
{
    frmBarreLoad::instance().setLabel(text);
}

void BarreLoadProgress::step()
{
    frmBarreLoad::instance().Incremente();
}

void BarreLoadProgress::close()
{
    frmBarreLoad::instance().CacheBarreLoad();
}
