#pragma once
// gvData: the grid component of the channel grid window. Only the keys a frequency needs reach
// it (gvDataKeyPress), so only they start an edit; a left click is reported after the grid
// has handled it (gvDataMouseDown); frequencies are edited in its GridCellEditor.

#include <QLineEdit>
#include <QPointer>
#include <functional>

#include "gui/channels/easy_grid.h"

namespace rk {

class ChannelDataGrid : public EasyGrid {
public:
    explicit ChannelDataGrid(QWidget* parent);

    // A left mouse button went down on the grid.
    std::function<void()> onMouseDown;
    // The set-text event of the cell editor: (column, row, committed text), only for a change.
    std::function<void(int, int, const QString&)> onSetForeText;

    // The open in-place text editor, or null.
    QLineEdit* TextEditor() const;
    // Commits and closes an open text editor (as moving to another cell would).
    void FinishEditing();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPointer<QLineEdit> editor_;
};

}  // namespace rk
