/*
 * Modal dialogs and file dialogs each get a test hook. ExecModal runs exec() unless a ModalHandler
 * is installed; then it shows the dialog without blocking, lets the handler drive it and returns
 * its result. AskFile asks a FileDialogHandler the same way, or else a QFileDialog set up from a
 * FileKind. The filters are read from the current language file on every request, and a save name
 * typed without an extension gets the kind's suffix. OkCancelRow builds the usual button row, with
 * object names that the form translation can address.
 */
#include "gui/base/modal_dialog.h"

#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>

#include "core/common/ini_file.h"
#include "gui/base/application.h"
#include "gui/base/form_translation.h"
#include "gui/base/qt_text.h"

namespace rk {

namespace {

ModalHandler& TheModalHandler()
{
    // Empty until SetModalHandler installs one.
    static ModalHandler handler;
    return handler;
}

FileDialogHandler& TheFileHandler()
{
    static FileDialogHandler handler;
    return handler;
}

// What a file dialog offers: its filter, the extension a name typed without one gets, and the
// name it proposes for saving.
struct FileKind {
    QString filter;
    // Used both as the dialog's default suffix and by WithSuffix for names that skip the dialog.
    QString suffix;
    // Only a save dialog uses it; empty selects no name.
    QString suggested;
};

// The filters in the current language: section [FileDialogs] of its file, the built-in text
// for a key it lacks.
QString FilterText(const char* key, const char* builtIn)
{
    // The file is loaded again on every call, so a language change takes effect at the next
    // dialog; a key absent from [FileDialogs] gives builtIn.
    const IniFile file = IniFile::Load(LanguageFilePath(AllData().LanguageName));
    return ToQ(file.ReadString("FileDialogs", key, builtIn));
}

FileKind DataFiles()
{
    return {DataFileFilter(), QStringLiteral("dat"), QString()};
}

FileKind ChannelFiles(const QString& suggested = {})
{
    return {ChannelFileFilter(), QStringLiteral("csv"), suggested};
}

QString WithSuffix(const QString& path, const QString& suffix)
{
    // "list" becomes "list.csv", "list.txt" stays as it is, and an empty path stays empty, so a
    // cancel still reads as cancelled.
    if (path.isEmpty() || !QFileInfo(path).suffix().isEmpty())
        return path;
    return path + QLatin1Char('.') + suffix;
}

QString AskFile(QWidget* parent, FileDialogKind kind, const FileKind& files)
{
    QString chosen;
    if (TheFileHandler()) {
        // The handler gets only the kind, not the filter or the proposed name.
        chosen = TheFileHandler()(kind);
    } else {
        // The dialogs open in the folder last used in this run.
        static QString lastFolder;
        QFileDialog dialog(parent);
        if (!lastFolder.isEmpty())
            dialog.setDirectory(lastFolder);
        dialog.setNameFilter(files.filter);
        dialog.setDefaultSuffix(files.suffix);
        if (kind == FileDialogKind::Save) {
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            // AnyFile allows a new name; ExistingFile below allows only a file that exists.
            dialog.setFileMode(QFileDialog::AnyFile);
            if (!files.suggested.isEmpty())
                dialog.selectFile(files.suggested);
        } else {
            dialog.setAcceptMode(QFileDialog::AcceptOpen);
            dialog.setFileMode(QFileDialog::ExistingFile);
        }
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
            chosen = dialog.selectedFiles().constFirst();
            // The folder changes only after an accepted choice.
            lastFolder = QFileInfo(chosen).absolutePath();
        }
    }
    // A handler's answer is suffixed too, so a test that returns "x" for a data save gets "x.dat".
    return kind == FileDialogKind::Save ? WithSuffix(chosen, files.suffix) : chosen;
}

}  // namespace

QString DataFileFilter()
{
    return FilterText("DataFiles", "Data File(*.dat)");
}

QString ChannelFileFilter()
{
    return FilterText("ChannelLists", "Channel List(*.csv)");
}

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
    // Modal as exec() makes it: the windows behind take no input while it is open, and help
    // asked for meanwhile stands above it.
    const bool wasModal = dialog.testAttribute(Qt::WA_ShowModal);
    dialog.setAttribute(Qt::WA_ShowModal, true);
    // The result is preset to Rejected, so a handler that neither accepts nor rejects yields
    // Rejected.
    dialog.setResult(QDialog::Rejected);
    dialog.show();
    TheModalHandler()(dialog);
    dialog.hide();
    // The dialog is hidden first, and then its earlier modality is restored, so a later ExecModal
    // or exec() on it starts as before.
    dialog.setAttribute(Qt::WA_ShowModal, wasModal);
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
    return AskFile(parent, FileDialogKind::Open, DataFiles());
}

QString AskSaveDataFile(QWidget* parent)
{
    return AskFile(parent, FileDialogKind::Save, DataFiles());
}

QString AskOpenChannelFile(QWidget* parent)
{
    return AskFile(parent, FileDialogKind::Open, ChannelFiles());
}

QString AskSaveChannelFile(QWidget* parent, const QString& suggested)
{
    return AskFile(parent, FileDialogKind::Save, ChannelFiles(suggested));
}

QHBoxLayout* OkCancelRow(QDialog* dialog)
{
    // The dialog owns both buttons; setDefault lets Enter press Ok.
    auto* ok = new QPushButton(QStringLiteral("&Ok"), dialog);
    ok->setObjectName(QStringLiteral("btnOk"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), dialog);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    // The layout has no parent; it belongs to whichever layout the caller adds it to.
    auto* buttons = new QHBoxLayout;
    // The stretch pushes both buttons to the right edge.
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    return buttons;
}

}  // namespace rk
