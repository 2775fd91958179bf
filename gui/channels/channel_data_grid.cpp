#include "gui/channels/channel_data_grid.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "core/channels/grid_layout.h"
#include "gui/channels/grid_cell_editor.h"
#include "gui/channels/key_filter.h"

namespace rk {

ChannelDataGrid::ChannelDataGrid(QWidget* parent) : TwoTextTable(parent)
{
    auto* cellEditor = new GridCellEditor(this);
    cellEditor->opened = [this](QLineEdit* editor) { editor_ = editor; };
    cellEditor->committed = [this](int col, int row, const QString& text) {
        if (onSetForeText)
            onSetForeText(col, row, text);
    };
    setItemDelegate(cellEditor);
}

QLineEdit* ChannelDataGrid::TextEditor() const
{
    return Editing() ? editor_.data() : nullptr;
}

void ChannelDataGrid::FinishEditing()
{
    QLineEdit* editor = TextEditor();
    if (!editor)
        return;
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

bool ChannelDataGrid::event(QEvent* event)
{
    // Ctrl+X and Ctrl+V are menu keys of this program (Exit, Print Preview); while the grid has
    // the keyboard they cut and paste rows instead.
    if (event->type() == QEvent::ShortcutOverride && onRowKey &&
        onRowKey(*static_cast<QKeyEvent*>(event), false)) {
        event->accept();
        return true;
    }
    return TwoTextTable::event(event);
}

void ChannelDataGrid::mousePressEvent(QMouseEvent* event)
{
    TwoTextTable::mousePressEvent(event);
    if (event->button() == Qt::LeftButton && onMouseDown &&
        !(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)))
        onMouseDown();
}

// On a frequency cell any typed character opens the editor with it, so that a mistyped first
// key is refused with the rest of the text instead of vanishing (",5" must not become 5).
// Elsewhere only digits and the decimal point (besides Backspace, Enter and keys that type
// nothing) reach the grid.
void ChannelDataGrid::keyPressEvent(QKeyEvent* event)
{
    if (onRowKey && onRowKey(*event, false)) {
        event->accept();
        onRowKey(*event, true);
        return;
    }
    const auto column = static_cast<GridColumn>(SelectedCol());
    const bool frequency = column == GridColumn::Rx || column == GridColumn::Tx;
    if (!frequency && !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) &&
        !KeyFilter::Accepts(FrequencyKeys, event->text())) {
        event->accept();
        return;
    }
    TwoTextTable::keyPressEvent(event);
}

}  // namespace rk
