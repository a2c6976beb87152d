#pragma once
// Stand-in for the grid control: a non-visual grid of texts with fixed
// rows and columns, column widths and row heights in twips, and a current
// cell (Row, Col, Text). The programs fill and read it as they would the
// control; a QTableView shows it (bindGridView), and printing reads it.
//
// Row and column numbers count from 0; the fixed rows and columns are the
// first ones and are part of the grid, as on the control.

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class QTableView;

class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The control's sizes before any is set: 2 x 2 cells, one fixed row and
    // column, 960 twips a column and 240 a row.
    static constexpr int defaultColWidth = 960;
    static constexpr int defaultRowHeight = 240;

    explicit GridModel(QObject* parent = nullptr);

    int Rows() const { return static_cast<int>(m_cells.size()); }
    int Cols() const { return m_cols; }
    // Growing keeps every text and adds empty cells; shrinking drops the
    // rows or columns beyond the new count. Counts below the fixed ones are refused.
    void setRows(int rows);
    void setCols(int cols);

    // Adds rows at the end in one step, each holding its texts from column 0
    // (texts beyond the last column are dropped, missing ones left empty).
    void appendRows(const QList<QStringList>& rows);

    int FixedRows() const { return m_fixedRows; }
    int FixedCols() const { return m_fixedCols; }
    void setFixedRows(int rows);
    void setFixedCols(int cols);

    // Out-of-range cells read as empty and ignore writes.
    QString TextMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString& text);

    // The current cell and its text.
    int Row() const { return m_row; }
    int Col() const { return m_col; }
    void setRow(int row);
    void setCol(int col);
    QString Text() const { return TextMatrix(m_row, m_col); }
    void setText(const QString& text) { setTextMatrix(m_row, m_col, text); }

    // Twips; a value below 0 gives the default back. Out of range: 0.
    int ColWidth(int col) const;
    void setColWidth(int col, int twips);
    int RowHeight(int row) const;
    void setRowHeight(int row, int twips);

    // The alignment of a column's cells in the fixed rows (FixedAlignment)
    // and in the other rows (ColAlignment). Until one is set, numbers go to
    // the right and other texts to the left.
    void setFixedAlignment(int col, Qt::Alignment alignment);
    void setColAlignment(int col, Qt::Alignment alignment);
    Qt::Alignment FixedAlignment(int col) const { return m_fixedAlignments.value(col); }
    Qt::Alignment ColAlignment(int col) const { return m_colAlignments.value(col); }

    // QAbstractTableModel: one model row per grid row.
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

signals:
    void colWidthChanged(int col);
    void rowHeightChanged(int row);

private:
    bool inRange(int row, int col) const { return row >= 0 && row < Rows() && col >= 0 && col < m_cols; }

    QList<QStringList> m_cells; // one list of m_cols texts per row
    int m_cols = 2;
    int m_fixedRows = 1;
    int m_fixedCols = 1;
    int m_row = 1;
    int m_col = 1;
    QList<int> m_colWidths;  // -1: default
    QList<int> m_rowHeights; // -1: default
    QHash<int, Qt::Alignment> m_fixedAlignments;
    QHash<int, Qt::Alignment> m_colAlignments;
};

// Shows model in view as the control shows it: no headers of the view's own,
// fixed cells shaded, column widths and row heights converted to pixels and
// kept up to date.
void bindGridView(QTableView* view, GridModel* model);
