#pragma once
// The calls viewer's day table: its work folder, the day file and the work
// copy "voie.txt" the queries read, the open text database and the last
// query text. Preparing a day finds its file key in the day index, fetches
// the day file in server mode when it is missing, and copies it over the work
// copy. Nothing here changes the process's current folder.

#include "calltable.h"

#include "support/dayindex.h"

#include <QString>
#include <QStringList>

class StatTransfer;

class CallDayTable {
public:
    // The copy of a prepared day: once (the day synthesis, the lost-calls
    // list), or retried while it fails, at most 101 tries and 100 pauses of
    // 50 ms that let events run (the period synthesis).
    enum class CopyMode { Single, Retried };
    static constexpr int copyPauses = 100;
    static constexpr int copyPauseMs = 50;

    // The work folder (the one holding "schema.ini", the day files and the
    // work copy), and whether day files come from the statistics server
    // (through transfer, the viewer's, which outlives the table).
    void setWorkFolder(const QString& folder) { m_workFolder = folder; }
    QString workFolder() const { return m_workFolder; }
    void setServerMode(bool server) { m_serverMode = server; }
    bool serverMode() const { return m_serverMode; }
    void setTransfer(StatTransfer* transfer) { m_transfer = transfer; }

    // The days the viewer offers, filled while its window loads.
    DayTable& DayIndex() { return m_dayIndex; }
    const DayTable& DayIndex() const { return m_dayIndex; }

    // OpenStatTable: opens the work folder as the text database.
    bool OpenStatTable() { return m_table.open(m_workFolder); }
    CallTable& table() { return m_table; }

    // Prepares the day of that long date label for a query: false, with
    // nothing done, when the day index has no key for it. The work copy is
    // deleted before the copy, so a day whose copy fails reads as a day
    // without records, never as the day read before.
    bool prepareDay(const QString& longLabel, CopyMode mode);

    QString dayFilePath() const { return m_dayFile; }
    void setDayFilePath(const QString& path) { m_dayFile = path; }
    // copieFileVoies: the day file copied over the work copy; false on any
    // failure, without a word.
    bool copyDayFile() const;
    // Server mode: brings remoteFile ("appel/" & key & ".lgn", its ".gz" twin
    // first) into the day file path, unless the copy there is up to date.
    void fetchDayFile(const QString& remoteFile);
    QString workCopyPath() const;

    // Keeps queryText as the last query text and tells whether the columns
    // can be read (OpenQuery).
    bool OpenQuery(const QString& queryText, const QStringList& columns);
    QString lastQueryText() const { return m_lastQuery; }
    void setLastQueryText(const QString& text) { m_lastQuery = text; }

private:
    QString m_workFolder;
    bool m_serverMode = false;
    StatTransfer* m_transfer = nullptr;
    DayTable m_dayIndex;
    CallTable m_table;
    QString m_dayFile;
    QString m_lastQuery;
};
