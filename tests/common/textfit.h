#pragma once
// The texts of a window that do not fit their controls, as the user would
// see them cut: a label, check box, option button or command button whose
// text needs more room than the control has, a list column whose title is
// wider than the column, a list that needs a horizontal scroll bar, a grid
// cell whose text needs more room than its column and row give. Each entry
// names the control, its text and the room needed and given.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStringList>
#include <QStyle>
#include <QTableView>
#include <QTreeWidget>

namespace TextFit {

inline QString plain(QString text)
{
    text.remove(QLatin1Char('&'));
    return text;
}

// A control of no size holds a value for the code, and is never seen.
inline bool carriesValueOnly(const QWidget* w)
{
    return w->width() <= 0 || w->height() <= 0;
}

inline QString entry(const QWidget* w, const QString& text, int needed, int given)
{
    return QStringLiteral("%1 \"%2\": needs %3 px, has %4").arg(w->objectName(), text).arg(needed).arg(given);
}

// The cells of a grid whose text its cell cuts: wider than the column less
// the item's text margins, or, wrapped at words when the grid wraps, taller
// than the row. Hidden and empty columns and rows are left out.
inline QStringList overflowingCells(const QTableView* grid)
{
    QStringList out;
    const QAbstractItemModel* model = grid->model();
    if (!model)
        return out;
    const QFontMetrics fm(grid->font());
    const int margin = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
    for (int c = 0; c < model->columnCount(); ++c) {
        const int width = grid->columnWidth(c) - margin;
        if (grid->isColumnHidden(c) || grid->columnWidth(c) <= 0)
            continue;
        for (int r = 0; r < model->rowCount(); ++r) {
            if (grid->isRowHidden(r) || grid->rowHeight(r) <= 0)
                continue;
            const QString text = model->data(model->index(r, c)).toString();
            if (text.trimmed().isEmpty())
                continue;
            const QRect needed = grid->wordWrap()
                ? fm.boundingRect(QRect(0, 0, qMax(width, 1), 100000), Qt::TextWordWrap, text)
                : fm.boundingRect(QRect(0, 0, 100000, 100000), 0, text);
            const QString where = QStringLiteral("%1 (%2,%3)").arg(grid->objectName()).arg(r).arg(c);
            if (needed.width() > width)
                out << QStringLiteral("%1 \"%2\": needs %3 px, has %4").arg(where, text).arg(needed.width()).arg(width);
            else if (needed.height() > grid->rowHeight(r))
                out << QStringLiteral("%1 \"%2\": needs %3 px high, has %4").arg(where, text).arg(needed.height()).arg(grid->rowHeight(r));
        }
    }
    return out;
}

inline QStringList overflowingTexts(const QWidget* window)
{
    QStringList out;
    for (const QLabel* l : window->findChildren<QLabel*>()) {
        if (l->text().isEmpty() || !l->pixmap().isNull() || carriesValueOnly(l))
            continue;
        const QFontMetrics fm(l->font());
        const QRect room = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
        if (l->wordWrap()) {
            const QRect needed =
                fm.boundingRect(QRect(0, 0, room.width(), 100000), Qt::TextWordWrap | l->alignment(), l->text());
            if (needed.height() > room.height() || needed.width() > room.width())
                out << entry(l, l->text(), needed.height(), room.height());
        } else {
            const int needed = fm.boundingRect(QRect(0, 0, 100000, 100000), l->alignment(), l->text()).width();
            if (needed > room.width())
                out << entry(l, l->text(), needed, room.width());
        }
    }
    for (const QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        if (b->text().isEmpty() || carriesValueOnly(b))
            continue;
        const QString text = plain(b->text());
        const QFontMetrics fm(b->font());
        int needed = fm.horizontalAdvance(text);
        if (qobject_cast<const QCheckBox*>(b))
            needed += b->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, b)
                      + b->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, b);
        else if (qobject_cast<const QRadioButton*>(b))
            needed += b->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, b)
                      + b->style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, b);
        else if (qobject_cast<const QPushButton*>(b))
            needed += 2 * b->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b);
        else
            continue;
        if (needed > b->width())
            out << entry(b, text, needed, b->width());
    }
    for (const QTreeWidget* t : window->findChildren<QTreeWidget*>()) {
        const QHeaderView* h = t->header();
        const QFontMetrics fm(h->font());
        const int margin = 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
        for (int c = 0; c < t->columnCount(); ++c) {
            const QString title = t->headerItem()->text(c);
            const int needed = fm.horizontalAdvance(title) + margin;
            if (!h->isSectionHidden(c) && needed > h->sectionSize(c))
                out << entry(t, title, needed, h->sectionSize(c));
        }
        if (t->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff && t->horizontalScrollBar()->maximum() > 0)
            out << entry(t, QStringLiteral("(horizontal scroll bar)"), h->length(), t->viewport()->width());
    }
    for (const QTableView* g : window->findChildren<QTableView*>())
        out << overflowingCells(g);
    return out;
}

} // namespace TextFit
