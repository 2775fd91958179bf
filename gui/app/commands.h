#pragma once
// The commands of the main window, one row each (CommandRows() in commands.cpp): the tag that
// menu items, tool buttons and tree nodes carry, the menu item that offers the command, its
// kind, and how it runs or how its window is made.
//
// The menu bar is built from the rows in their order; the toolbar and the tree name their
// commands by tag; DispatchCommand looks a tag up here and acts by the row's kind; the MDI
// children and the modal dialogs of the other folders are made by the row's factory.
//
// Adding a command: its tag below, its row in commands.cpp where it stands in its menu, and its
// handler (a routine of the main window, or the window its row makes). A tool button or a tree
// node for it names the same tag.

#include <QKeySequence>
#include <QList>
#include <span>

#include "gui/base/command_tags.h"

class QDialog;
class QWidget;

namespace rk {

class MainWindow;

enum class CommandKind {
    File,         // a file command of the main window: run
    MdiChild,     // an editor in the MDI area, made on first use and focused while it exists: makeChild
    ModalDialog,  // made for each use with the main window as parent, run modally, freed: makeDialog
    Action,       // any other routine (print, the link dialogs, setup, window arrangement, help): run
    Panel,        // a View item with a check mark that shows or hides a panel; never dispatched: panel
    Exit,         // closes the main window; never dispatched
    Idle,         // kept for its tag only: runs nothing
};

// What a command does: its kind and the one handler that kind needs.
struct CommandHandler {
    CommandKind kind = CommandKind::Idle;
    void (*run)(MainWindow&) = nullptr;
    QWidget* (*makeChild)() = nullptr;
    QDialog* (*makeDialog)(QWidget* parent) = nullptr;
    QWidget* (*panel)(MainWindow&) = nullptr;
    // Whether the command applies now (its menu item is enabled); null: always.
    bool (*applies)(const MainWindow&) = nullptr;
    // Whether the command reads the image (saves, sends, prints or compares it, or replaces it
    // after the save question): the value still being typed in any window is stored first, and
    // a value the reading rules refuse stops the command.
    bool readsImage = false;
};

enum class MenuId { File, Edit, Program, Setup, View, Window, Help };

// Whether a separator stands before a menu item, and whether it is shown.
enum class Separator { NoSeparator, SeparatorBefore, HiddenSeparatorBefore };

struct CommandRow {
    CommandTag tag;
    const char* name;      // the menu item's object name, the key of its caption in a language file
    const char* caption;   // the built-in caption of the menu item
    const char* shortcut;  // "" for none; a second key after "; " ("Ctrl+Shift+Z; Ctrl+Y")
    MenuId menu;
    bool shown;  // whether the menu item is visible
    Separator separator;
    CommandHandler handler;
};

struct MenuRow {
    MenuId id;
    const char* name;
    const char* caption;
    bool shown;
};

// The menus of the menu bar, in their order.
std::span<const MenuRow> MenuRows();
// Every command, in the order of the items within each menu.
std::span<const CommandRow> CommandRows();
// The row of a tag; null for a tag without one (the tree's root, any unknown number).
const CommandRow* FindCommandRow(int tag);
// The keys of a command's menu item; none when it has no shortcut.
QList<QKeySequence> CommandKeys(const CommandRow& command);

}  // namespace rk
