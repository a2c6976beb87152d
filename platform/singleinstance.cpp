#include "singleinstance.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>

SingleInstance::SingleInstance(const QString& caption)
    : m_lock(std::make_unique<QLockFile>(lockPath(caption)))
{
    // A held marker never ages: only a holder that is gone frees it.
    m_lock->setStaleLockTime(0);
}

SingleInstance::~SingleInstance()
{
    release();
}

bool SingleInstance::tryTake()
{
    if (m_held)
        return true;
    QDir().mkpath(QFileInfo(m_lock->fileName()).absolutePath());
    m_held = m_lock->tryLock(0);
    return m_held;
}

void SingleInstance::release()
{
    if (!m_held)
        return;
    m_lock->unlock();
    m_held = false;
}

QString SingleInstance::lockPath(const QString& caption)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    // The caption names a file: keep it one plain name.
    QString name = caption;
    for (QChar& c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 32)
            c = QLatin1Char('_');
    return folder + QLatin1Char('/') + name + QStringLiteral(".lock");
}
