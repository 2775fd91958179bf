#pragma once
// How a window reaches the program's commands without knowing the main window: the main window
// hands each window it makes a route to its own command table, so a key or a context menu of
// the window runs a command exactly as its menu item does.

#include <QAction>
#include <functional>

namespace rk {

struct CommandRoute {
    // Runs the command with this tag (gui/base/command_tags.h) as its menu item does.
    std::function<void(int tag)> run;
    // The menu item of the command (its caption, keys and enabled state), or nullptr.
    std::function<QAction*(int tag)> action;
    // Enables each menu item for what the windows show now.
    std::function<void()> updateStates;

    explicit operator bool() const { return static_cast<bool>(run); }
};

}  // namespace rk
