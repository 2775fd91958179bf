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
    // Shows channel AllData().CurrentChannel.
    virtual void LoadChannel() = 0;
};

}  // namespace rk
