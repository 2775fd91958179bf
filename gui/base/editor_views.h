#pragma once
// What the main window asks of the editor windows after they exist. ChannelGridWindow derives
// from ChannelGridView and ChannelEditorWindow from ChannelEditView (next to their QWidget base); the
// main window reaches them with dynamic_cast from the widget it created.

namespace rk {

class ChannelGridView {
public:
    virtual ~ChannelGridView() = default;
    // Before any command: the grid leaves in-place editing and hides its in-place choice boxes.
    virtual void LeaveEditing() = 0;
};

class ChannelEditView {
public:
    virtual ~ChannelEditView() = default;
    // Shows channel Document().CurrentChannel().
    virtual void LoadChannel() = 0;
};

// A window where a value can be typed that is not in the image yet (a cell or box with the
// keyboard). Every command that reads the image asks it first (MainWindow::CommitPendingEdits).
class PendingEditView {
public:
    virtual ~PendingEditView() = default;
    // Stores the value being typed through the reading rules, as leaving the box would; false
    // when they refused it (the refusal has been shown and the old value is back).
    virtual bool CommitPendingEdit() = 0;
};

}  // namespace rk
