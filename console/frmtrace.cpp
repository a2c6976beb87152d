/*
 * Builds the fixed-size trace window from twip measures and fills its single read-only text box
 * from a TraceLog. refresh replaces the whole text with the log's current text, so later lines
 * appear only after another call.
 */
#include "frmtrace.h"

#include "tracelog.h"

#include "platform/formtable.h"
#include "platform/twips.h"

#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>

namespace {
constexpr int kWidthTwips = 7995;
constexpr int kHeightTwips = 6645;
constexpr int kMarginTwips = 120;
} // namespace

frmTrace::frmTrace(const TraceLog& log, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_log(log)
{
    setObjectName(QStringLiteral("frmTrace"));
    setWindowTitle(QStringLiteral("TRACE"));
    setFixedSize(Twips::toPixels(kWidthTwips), Twips::toPixels(kHeightTwips));
    m_txtTrace = new QPlainTextEdit(this);
    m_txtTrace->setObjectName(QStringLiteral("txtTrace"));
    m_txtTrace->setReadOnly(true);
    m_txtTrace->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_txtTrace->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_txtTrace->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The box is inset by the margin on all four sides: 7995 - 240 by 6645 - 240, that is 7755 x
    // 6405 twips.
    FormTable::place(m_txtTrace, kMarginTwips, kMarginTwips, kWidthTwips - 2 * kMarginTwips,
                     kHeightTwips - 2 * kMarginTwips);
    // Centred once at construction; with no primary screen the window keeps the position Qt gives
    // it.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

void frmTrace::refresh()
{
    m_txtTrace->setPlainText(m_log.text());
}
