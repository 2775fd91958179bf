#pragma once
// How the main window opens the windows that live in other folders.
//
// Each window is added in ONE place, RegisterWindows() in window_registry.cpp: one include and
// one line there, nothing else in the main window:
//
//   RegisterMdiChild(10, [] { return new TfBInfoEdit; });
//   RegisterModalDialog(18, [](QWidget* parent) { return new TfTestFrequency(parent); });
//   RegisterCommand(7, [] { PrintReport(false); });
//
// The main window applies its rules to them:
//  - MDI child (tags 5, 10, 11, 12, 37): created on first use and added to the MDI area; while it
//    exists, the command only focuses it; shown, and restored when minimised. The widget is
//    freed when its MDI window closes (it should clear its global pointer in its destructor).
//  - modal dialog (tags 18, 19): created for each use with the main window as parent, run with
//    ExecModal, freed.
//  - command: any other action by tag (print, print preview).
// A window the main window talks to after creating it implements ChannelGridView or
// ChannelEditView (editor_views.h).

#include <functional>

class QDialog;
class QWidget;

namespace rk {

using MdiChildFactory = std::function<QWidget*()>;
using ModalDialogFactory = std::function<QDialog*(QWidget* parent)>;
using CommandAction = std::function<void()>;

void RegisterMdiChild(int tag, MdiChildFactory create);
void RegisterModalDialog(int tag, ModalDialogFactory create);
void RegisterCommand(int tag, CommandAction run);

// Null/empty when nothing is registered for the tag.
const MdiChildFactory* FindMdiChild(int tag);
const ModalDialogFactory* FindModalDialog(int tag);
const CommandAction* FindCommand(int tag);

// Fills the table once (called by the main window's constructor; later calls do nothing).
void RegisterWindows();

}  // namespace rk
