#pragma once
// The channel grid's in-place text editor for the frequency cells. It takes only the keys a
// frequency needs; Enter inside it only selects or deselects its text, Escape restores the
// cell, and the text is committed when the editor closes (another cell, the grid losing the
// focus, or the window finishing the edit before a command). A commit reaches the window's
// set-text event only when the text differs from the cell's.

#include <QStyledItemDelegate>
#include <functional>

class QLineEdit;

namespace rk {

class TwoTextTable;

class GridCellEditor : public QStyledItemDelegate {
public:
    explicit GridCellEditor(TwoTextTable* grid);

    // An editor was opened on a cell.
    std::function<void(QLineEdit*)> opened;
    // The set-text event: (column, row, committed text), only for a changed text.
    std::function<void(int, int, const QString&)> committed;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    TwoTextTable* grid_;
};

}  // namespace rk
