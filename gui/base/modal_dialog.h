#pragma once
// The rule for a modal dialog: create it, show it modally, read its result, free it.
//
//   auto* dlg = new ModelDialog(mainWindow);         // or on the stack
//   if (ExecModal(*dlg) == QDialog::Accepted) ...
//
// Tests install a ModalHandler: ExecModal then shows the dialog without a local event loop
// (so its show step runs), hands it to the handler, which presses buttons or fills boxes, and
// returns the dialog's result. The same goes for the open and save file dialogs.

#include <QString>
#include <functional>

class QDialog;
class QHBoxLayout;
class QWidget;

namespace rk {

using ModalHandler = std::function<void(QDialog&)>;
// Installs (or with an empty function removes) the handler; returns the previous one.
ModalHandler SetModalHandler(ModalHandler handler);

// Shows the dialog modally (centred on its parent) and returns its result code.
int ExecModal(QDialog& dialog);

enum class FileDialogKind { Open, Save };
// Returns the chosen file, or an empty text when the user cancelled.
using FileDialogHandler = std::function<QString(FileDialogKind)>;
FileDialogHandler SetFileDialogHandler(FileDialogHandler handler);

// The filters of the file dialogs in the current language ("Data File(*.dat)",
// "Channel List(*.csv)" in the built-in texts).
QString DataFileFilter();
QString ChannelFileFilter();

// The data-file dialogs: one filter "Data File(*.dat)"; a name typed without an extension gets
// ".dat". Empty when cancelled.
QString AskOpenDataFile(QWidget* parent);
QString AskSaveDataFile(QWidget* parent);

// The channel list dialogs: one filter "Channel List(*.csv)"; a name typed without an extension
// gets ".csv"; the save dialog proposes `suggested`. Empty when cancelled.
QString AskOpenChannelFile(QWidget* parent);
QString AskSaveChannelFile(QWidget* parent, const QString& suggested);

// The "&Ok" (default, accepts; object name btnOk) and "&Cancel" (rejects; btnCancel) buttons of
// a small dialog, right-aligned in a row to put under its controls.
QHBoxLayout* OkCancelRow(QDialog* dialog);

}  // namespace rk
