#pragma once
// gvData: the grid component of the channel grid window. Only the keys a frequency needs reach
// it (FilterGridKey), so only they start an edit; a plain left click is reported after the grid
// has handled it (gvDataMouseDown; a Shift or Ctrl click only selects rows); frequencies are
// edited in its GridCellEditor. The keys that act on the selected rows (onRowKey) are taken
// before the menu's shortcuts while the grid itself has the keyboard, that is while no cell is
// being typed into.

#include <QLineEdit>
#include <QPointer>
#include <functional>

#include "gui/channels/two_text_table.h"

namespace rk {

class ChannelDataGrid : public TwoTextTable {
public:
    explicit ChannelDataGrid(QWidget* parent);

    // A left mouse button went down on the grid.
    std::function<void()> onMouseDown;
    // The set-text event of the cell editor: (column, row, committed text), only for a change.
    std::function<void(int, int, const QString&)> onSetForeText;
    // A key that may act on the selected rows: asked with run = false whether the grid takes it
    // (before a menu shortcut could), then called with run = true to act.
    std::function<bool(const QKeyEvent&, bool run)> onRowKey;

    // The open in-place text editor, or null.
    QLineEdit* TextEditor() const;
    // Commits and closes an open text editor (as moving to another cell would).
    void FinishEditing();

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPointer<QLineEdit> editor_;
};

}  // namespace rk
