#pragma once
// TwoTextTable: a table whose cells each hold a displayed text (the fore text) and a hidden one
// (the back text), a read-only flag, a colour, an alignment and a weight. Cells are addressed
// as (column, row) counted from 1, as the windows describe their grids.
//
// With a heading row (SetHeadingRow(true)) row 1 is the table's horizontal header: always in
// view, not selectable, and column c's heading is header section c - 1, which is also where
// TranslateForm looks for a QTableWidget's headings. Data rows then start at row 2.

#include <QColor>
#include <QTableWidget>
#include <functional>

namespace rk {

class TwoTextTable : public QTableWidget {
    Q_OBJECT

public:
    explicit TwoTextTable(QWidget* parent = nullptr);

    void SetHeadingRow(bool on);
    bool HasHeadingRow() const { return headingRow_; }

    // Counts as seen by the window (the heading row included when there is one).
    void SetColCount(int columns);
    void SetRowCount(int rows);
    int ColCount() const { return columnCount(); }
    int RowCount() const { return rowCount() + (headingRow_ ? 1 : 0); }

    QString ForeText(int col, int row) const;
    void SetForeText(int col, int row, const QString& text);
    QString BackText(int col, int row) const;
    void SetBackText(int col, int row, const QString& text);
    bool ReadOnly(int col, int row) const;
    void SetReadOnly(int col, int row, bool readOnly);
    void SetCellColor(int col, int row, const QColor& color);
    QColor CellColor(int col, int row) const;
    void SetAlignment(int col, int row, Qt::Alignment alignment);
    Qt::Alignment Alignment(int col, int row) const;
    void SetBold(int col, int row, bool bold);
    bool Bold(int col, int row) const;

    int ColWidth(int col) const { return columnWidth(col - 1); }
    void SetColWidth(int col, int width) { setColumnWidth(col - 1, width); }
    void SetRowHeights(int height);
    // Widens a column so its heading and every cell text show in full (in the cell's weight);
    // a column that is wide enough keeps its width.
    void WidenToTexts(int col);

    // Whether the in-place text editor is open.
    bool Editing() const { return state() == QAbstractItemView::EditingState; }

    // The selected cell, (0, 0) when there is none.
    int SelectedCol() const;
    int SelectedRow() const;
    void SelectCell(int col, int row);

    // The cell's rectangle in viewport coordinates; empty for the heading row.
    QRect CellRect(int col, int row) const;
    // (column, row) of the table index, and back.
    int ColOf(const QModelIndex& index) const { return index.column() + 1; }
    int RowOf(const QModelIndex& index) const { return index.row() + (headingRow_ ? 2 : 1); }
    QModelIndex IndexOf(int col, int row) const;

    // What a screen reader says for a cell: (column, row, fore text) -> its words; without it
    // the fore text alone.
    std::function<QString(int col, int row, const QString& text)> announceCell;

protected:
    // The cell item, created on first use; null for the heading row and outside the grid.
    QTableWidgetItem* Cell(int col, int row) const;

private:
    bool headingRow_ = false;
};

}  // namespace rk
