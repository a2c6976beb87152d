/*
 * Table model holding cell texts, row heights and column widths in twips (-1 meaning default), the
 * current cell, fixed header row and column counts, and per-column alignments. Resizing setters
 * keep the size lists matched to the grid and wrap changes in begin/end calls so views follow.
 * bindGridView hides the headers, converts twips to pixels and reapplies sizes on change,
 * insertion and reset signals. Fixed cells get the button background and left alignment unless an
 * alignment is set.
 */
#include "gridmodel.h"

#include "twips.h"

#include <QApplication>
#include <QHeaderView>
#include <QPalette>
#include <QTableView>

GridModel::GridModel(QObject* parent)
    : QAbstractTableModel(parent)
{
    // Starts with two rows of m_cols empty cells and default sizes everywhere.
    m_cells = {QStringList(m_cols), QStringList(m_cols)};
    m_colWidths = QList<int>(m_cols, -1);
    m_rowHeights = QList<int>(Rows(), -1);
}

void GridModel::setRows(int rows)
{
    // Asking for fewer rows than are fixed, or for the current count, does nothing; the current
    // row is clamped after a shrink.
    if (rows < m_fixedRows || rows == Rows())
        return;
    if (rows > Rows()) {
        beginInsertRows(QModelIndex(), Rows(), rows - 1);
        while (Rows() < rows) {
            m_cells.append(QStringList(m_cols));
            m_rowHeights.append(-1);
        }
        endInsertRows();
    } else {
        beginRemoveRows(QModelIndex(), rows, Rows() - 1);
        m_cells.resize(rows);
        m_rowHeights.resize(rows);
        endRemoveRows();
    }
    m_row = qMin(m_row, rows - 1);
}

void GridModel::appendRows(const QList<QStringList>& rows)
{
    if (rows.isEmpty())
        return;
    beginInsertRows(QModelIndex(), Rows(), Rows() + static_cast<int>(rows.size()) - 1);
    for (const QStringList& texts : rows) {
        if (texts.size() == m_cols) {
            m_cells.append(texts); // shared, not copied
            continue;
        }
        // Rows longer than the column count are cut, and shorter ones are padded with empty texts.
        QStringList row = texts.mid(0, m_cols);
        while (row.size() < m_cols)
            row.append(QString());
        m_cells.append(row);
    }
    m_rowHeights.resize(m_cells.size(), -1);
    endInsertRows();
}

void GridModel::setCols(int cols)
{
    if (cols < m_fixedCols || cols == m_cols)
        return;
    // The begin call must come before the cells change and the end call after, so attached views
    // stay consistent.
    if (cols > m_cols)
        beginInsertColumns(QModelIndex(), m_cols, cols - 1);
    else
        beginRemoveColumns(QModelIndex(), cols, m_cols - 1);
    const bool growing = cols > m_cols;
    for (QStringList& row : m_cells) {
        if (growing)
            while (row.size() < cols)
                row.append(QString());
        else
            row.resize(cols);
    }
    m_colWidths.resize(cols, -1);
    m_cols = cols;
    if (growing)
        endInsertColumns();
    else
        endRemoveColumns();
    m_col = qMin(m_col, cols - 1);
}

void GridModel::setFixedRows(int rows)
{
    // At least one non-fixed row must remain. Every cell is refreshed because background and
    // alignment depend on the fixed count.
    if (rows < 0 || rows >= Rows() || rows == m_fixedRows)
        return;
    m_fixedRows = rows;
    if (Rows() > 0 && m_cols > 0)
        emit dataChanged(index(0, 0), index(Rows() - 1, m_cols - 1));
}

void GridModel::setFixedCols(int cols)
{
    if (cols < 0 || cols >= m_cols || cols == m_fixedCols)
        return;
    m_fixedCols = cols;
    if (Rows() > 0 && m_cols > 0)
        emit dataChanged(index(0, 0), index(Rows() - 1, m_cols - 1));
}

QString GridModel::TextMatrix(int row, int col) const
{
    return inRange(row, col) ? m_cells[row][col] : QString();
}

void GridModel::setTextMatrix(int row, int col, const QString& text)
{
    if (!inRange(row, col) || m_cells[row][col] == text)
        return;
    m_cells[row][col] = text;
    const QModelIndex i = index(row, col);
    emit dataChanged(i, i, {Qt::DisplayRole});
}

void GridModel::setRow(int row)
{
    if (row >= 0 && row < Rows())
        m_row = row;
}

void GridModel::setCol(int col)
{
    if (col >= 0 && col < m_cols)
        m_col = col;
}

int GridModel::ColWidth(int col) const
{
    if (col < 0 || col >= m_cols)
        return 0;
    // A stored -1 means the default width; setColWidth stores any negative width as -1.
    return m_colWidths[col] < 0 ? defaultColWidth : m_colWidths[col];
}

void GridModel::setColWidth(int col, int twips)
{
    if (col < 0 || col >= m_cols)
        return;
    m_colWidths[col] = twips < 0 ? -1 : twips;
    emit colWidthChanged(col);
}

int GridModel::RowHeight(int row) const
{
    if (row < 0 || row >= Rows())
        return 0;
    return m_rowHeights[row] < 0 ? defaultRowHeight : m_rowHeights[row];
}

void GridModel::setRowHeight(int row, int twips)
{
    if (row < 0 || row >= Rows())
        return;
    m_rowHeights[row] = twips < 0 ? -1 : twips;
    emit rowHeightChanged(row);
}

int GridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : Rows();
}

int GridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_cols;
}

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !inRange(index.row(), index.column()))
        return {};
    const bool fixed = index.row() < m_fixedRows || index.column() < m_fixedCols;
    switch (role) {
    case Qt::DisplayRole:
        return m_cells[index.row()][index.column()];
    case Qt::BackgroundRole:
        if (fixed)
            return QApplication::palette().button();
        return {};
    case Qt::TextAlignmentRole: {
        // Explicit alignments are looked up by column: fixed rows use m_fixedAlignments, all other
        // rows m_colAlignments.
        const auto& set = index.row() < m_fixedRows ? m_fixedAlignments : m_colAlignments;
        if (set.contains(index.column()))
            return QVariant::fromValue(set.value(index.column()));
        // Numbers to the right, other texts to the left, as the control does.
        bool number = false;
        // A text such as " 12.5 " counts as a number and goes right, unless it is in a fixed row
        // or column.
        m_cells[index.row()][index.column()].trimmed().toDouble(&number);
        return QVariant::fromValue(Qt::AlignVCenter | (number && !fixed ? Qt::AlignRight : Qt::AlignLeft));
    }
    default:
        return {};
    }
}

void GridModel::setFixedAlignment(int col, Qt::Alignment alignment)
{
    if (col < 0 || col >= m_cols)
        return;
    m_fixedAlignments.insert(col, alignment);
    if (m_fixedRows > 0)
        emit dataChanged(index(0, col), index(m_fixedRows - 1, col), {Qt::TextAlignmentRole});
}

void GridModel::setColAlignment(int col, Qt::Alignment alignment)
{
    if (col < 0 || col >= m_cols)
        return;
    m_colAlignments.insert(col, alignment);
    if (Rows() > m_fixedRows)
        emit dataChanged(index(m_fixedRows, col), index(Rows() - 1, col), {Qt::TextAlignmentRole});
}

void bindGridView(QTableView* view, GridModel* model)
{
    view->setModel(model);
    view->horizontalHeader()->hide();
    view->verticalHeader()->hide();
    view->horizontalHeader()->setMinimumSectionSize(0);
    view->verticalHeader()->setMinimumSectionSize(0);
    // Sizes are stored in twips and converted to pixels only here; a minimum section size of 0
    // lets zero-width columns and rows actually shrink.
    auto applyCol = [view, model](int col) { view->setColumnWidth(col, Twips::toPixels(model->ColWidth(col))); };
    auto applyRow = [view, model](int row) { view->setRowHeight(row, Twips::toPixels(model->RowHeight(row))); };
    // Rows of the default height take the header's default size, so that
    // rows added in number cost no resize each.
    view->verticalHeader()->setDefaultSectionSize(Twips::toPixels(GridModel::defaultRowHeight));
    auto applyAll = [model, applyCol, applyRow] {
        for (int c = 0; c < model->Cols(); ++c)
            applyCol(c);
        for (int r = 0; r < model->Rows(); ++r)
            applyRow(r);
    };
    applyAll();
    QObject::connect(model, &GridModel::colWidthChanged, view, applyCol);
    QObject::connect(model, &GridModel::rowHeightChanged, view, applyRow);
    QObject::connect(model, &QAbstractItemModel::rowsInserted, view,
                     [model, applyRow](const QModelIndex&, int first, int last) {
                         // Inserted rows of the default height already get the header's default
                         // size, so only rows with another height are resized.
                         for (int r = first; r <= last; ++r)
                             if (model->RowHeight(r) != GridModel::defaultRowHeight)
                                 applyRow(r);
                     });
    QObject::connect(model, &QAbstractItemModel::columnsInserted, view,
                     [applyCol](const QModelIndex&, int first, int last) {
                         for (int c = first; c <= last; ++c)
                             applyCol(c);
                     });
    // After a reset every column and row is sized again.
    QObject::connect(model, &QAbstractItemModel::modelReset, view, applyAll);
}
