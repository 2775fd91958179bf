/*
 * Supplies the channel grid's in-place frequency editor. createEditor builds a frameless QLineEdit
 * aligned like its cell, with a KeyFilter for the MHz unit, and passes it to `opened`.
 * setEditorData loads the cell's shown text with all of it selected. setModelData writes nothing
 * into the model itself: it hands a changed text to `committed`, with the grid's column and row.
 */
#include "gui/channels/grid_cell_editor.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "gui/channels/key_filter.h"
#include "gui/channels/two_text_table.h"

namespace rk {

GridCellEditor::GridCellEditor(TwoTextTable* grid) : QStyledItemDelegate(grid), grid_(grid) {}

QWidget* GridCellEditor::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                      const QModelIndex& index) const
{
    auto* editor = new QLineEdit(parent);
    editor->setFrame(false);
    editor->setAlignment(Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt()));
    new KeyFilter(editor, FrequencyUnit);
    if (opened)
        opened(editor);
    return editor;
}

void GridCellEditor::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* line = static_cast<QLineEdit*>(editor);
    line->setText(index.data(Qt::DisplayRole).toString());
    line->selectAll();
}

void GridCellEditor::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const
{
    const QString text = static_cast<QLineEdit*>(editor)->text();
    const int col = grid_->ColOf(index), row = grid_->RowOf(index);
    // Comparing with the cell's ForeText means an editor that opens and closes without a change
    // raises no set-text event; an empty `committed` makes every commit a no-op.
    if (text != grid_->ForeText(col, row) && committed)
        committed(col, row, text);
}

bool GridCellEditor::eventFilter(QObject* object, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter only selects or deselects the text; leaving the cell commits.
            if (auto* line = qobject_cast<QLineEdit*>(object)) {
                if (line->hasSelectedText())
                    line->deselect();
                else
                    line->selectAll();
            }
            // Returning true swallows Enter in both branches, so the delegate's own Enter
            // handling, which would commit and close the editor, never sees the key.
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

}  // namespace rk
