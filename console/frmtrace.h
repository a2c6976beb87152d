#pragma once
// The trace window: caption "TRACE", a fixed border, 7995 by 6645 twips
// centred on the screen, one read-only text box with both scroll bars that
// fills it within a 120-twip margin and shows the trace lines, newest first.

#include <QWidget>

class QPlainTextEdit;
class TraceLog;

class frmTrace : public QWidget {
    Q_OBJECT
public:
    explicit frmTrace(const TraceLog& log, QWidget* parent = nullptr);
    // Shows the log's lines again.
    void refresh();
    QPlainTextEdit* txtTrace() const { return m_txtTrace; }

private:
    const TraceLog& m_log;
    QPlainTextEdit* m_txtTrace = nullptr;
};
