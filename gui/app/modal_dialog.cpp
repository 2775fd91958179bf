/*
 * Runs modal dialogs and the data-file pickers through handlers that can be swapped out. When a
 * handler is installed, it stands in for the real dialog loop or QFileDialog; otherwise Qt's own
 * exec and file dialog run. Both handlers live in function-local statics, so they exist on first
 * use. Each setter returns the handler it replaced, so a caller can put it back.
 */
#include "gui/app/modal_dialog.h"

#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>

namespace rk {

namespace {

ModalHandler& TheModalHandler()
{
    static ModalHandler handler;
    return handler;
}

FileDialogHandler& TheFileHandler()
{
    static FileDialogHandler handler;
    return handler;
}

const QString DataFileFilter = QStringLiteral("Data File(*.dat)");

QString WithDatExtension(const QString& path)
{
    // An empty path (a cancelled dialog) and a path with any suffix come back unchanged: "a.txt"
    // stays as it is, while "a" becomes "a.dat".
    if (path.isEmpty() || !QFileInfo(path).suffix().isEmpty())
        return path;
    return path + QStringLiteral(".dat");
}

QString AskDataFile(QWidget* parent, FileDialogKind kind)
{
    QString chosen;
    // An installed handler answers without a dialog, and lastFolder is never touched. A Save
    // answer still passes through the .dat rule below.
    if (TheFileHandler()) {
        chosen = TheFileHandler()(kind);
    } else {
        // Both dialogs open in the folder last used in this run.
        static QString lastFolder;
        QFileDialog dialog(parent);
        if (!lastFolder.isEmpty())
            dialog.setDirectory(lastFolder);
        dialog.setNameFilter(DataFileFilter);
        dialog.setDefaultSuffix(QStringLiteral("dat"));
        if (kind == FileDialogKind::Save) {
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            dialog.setFileMode(QFileDialog::AnyFile);
        } else {
            dialog.setAcceptMode(QFileDialog::AcceptOpen);
            dialog.setFileMode(QFileDialog::ExistingFile);
        }
        // Only an accepted dialog with a selection sets chosen and remembers its folder; a cancel
        // leaves chosen empty.
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
            chosen = dialog.selectedFiles().constFirst();
            lastFolder = QFileInfo(chosen).absolutePath();
        }
    }
    return kind == FileDialogKind::Save ? WithDatExtension(chosen) : chosen;
}

}  // namespace

ModalHandler SetModalHandler(ModalHandler handler)
{
    ModalHandler previous = std::move(TheModalHandler());
    TheModalHandler() = std::move(handler);
    return previous;
}

int ExecModal(QDialog& dialog)
{
    if (!TheModalHandler())
        return dialog.exec();
    // The dialog starts as Rejected and is shown without its own event loop. What the handler
    // leaves as the dialog's result is returned, which is Rejected if the handler set nothing.
    dialog.setResult(QDialog::Rejected);
    dialog.show();
    TheModalHandler()(dialog);
    dialog.hide();
    return dialog.result();
}

FileDialogHandler SetFileDialogHandler(FileDialogHandler handler)
{
    FileDialogHandler previous = std::move(TheFileHandler());
    TheFileHandler() = std::move(handler);
    return previous;
}

QString AskOpenDataFile(QWidget* parent)
{
    return AskDataFile(parent, FileDialogKind::Open);
}

QString AskSaveDataFile(QWidget* parent)
{
    return AskDataFile(parent, FileDialogKind::Save);
}

}  // namespace rk
