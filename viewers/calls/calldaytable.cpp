/*
 * Prepares a day of calls for querying and remembers the last query text. prepareDay turns a long
 * date label into the day file path in the work folder, fetches that file in server mode when it
 * is absent, and copies it over the work copy the queries read. The copy is made once or retried
 * with pauses. OpenQuery only records the text and checks the columns against the table.
 */
#include "calldaytable.h"

#include "callprocedures.h"

#include "support/dayindex.h"
#include "support/mdlftp.h"

#include "platform/messageloop.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QString CallDayTable::workCopyPath() const
{
    return QDir(m_workFolder).filePath(CallTable::tableName);
}

bool CallDayTable::prepareDay(const QString& longLabel, CopyMode mode)
{
    const QString key = FindDayKey(m_dayIndex, longLabel);
    if (key.isEmpty())
        return false;
    const QString fileName = key + QStringLiteral(".lgn");
    m_dayFile = QDir(m_workFolder).filePath(fileName);
    if (m_serverMode && !QFileInfo::exists(m_dayFile))
        fetchDayFile(QStringLiteral("appel/") + fileName);

    const QString workCopy = workCopyPath();
    // Deleting first means a failed copy leaves no work copy, instead of the previous day's file.
    QFile::remove(workCopy);
    bool copied = CopyFileOrFalse(m_dayFile, workCopy);
    if (mode == CopyMode::Retried) {
        // In Retried mode there are at most 100 pauses of 50 ms, so up to 101 tries and about 5 s
        // of waiting, with events running during each pause.
        for (int pauses = 0; !copied && pauses < copyPauses; ++pauses) {
            MessageLoop::PumpFor(copyPauseMs);
            copied = CopyFileOrFalse(m_dayFile, workCopy);
        }
    }
    // True once the key was found, whatever the copy gave.
    return true;
}

void CallDayTable::fetchDayFile(const QString& remoteFile)
{
    // Without a transfer, nothing is fetched and the day file stays absent.
    if (m_transfer)
        m_transfer->GetFileIfNewer(remoteFile, m_dayFile, false, true);
}

bool CallDayTable::copyDayFile() const
{
    return CopyFileOrFalse(m_dayFile, workCopyPath());
}

bool CallDayTable::OpenQuery(const QString& queryText, const QStringList& columns)
{
    // The text is kept even when the columns cannot be read.
    m_lastQuery = queryText;
    return m_table.canRead(columns);
}
