// The main window's file commands: New, Open, Save, Save As, the files used last, the image after a read.
#include "gui/app/main_window.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>

#include "core/common/local_time.h"
#include "core/compare/image_diff.h"
#include "core/image/data_file.h"
#include "core/image/image.h"
#include "core/print/report_rows.h"
#include "core/state/sys_info.h"
#include "gui/app/compare_window.h"
#include "gui/base/application.h"
#include "gui/base/form_translation.h"
#include "gui/base/message_box.h"
#include "gui/base/modal_dialog.h"
#include "gui/base/qt_text.h"

namespace rk {

bool MainWindow::AskSaveProgram()
{
    if (!AllData().Modified)
        return true;
    switch (Prompt(Msg::SaveProgram, PromptYesNoCancel)) {
    case PromptYes: return SaveFile();
    case PromptNo: return true;
    default: return false;  // Cancel, Escape or the box closed: the command is given up
    }
}

bool MainWindow::NewImage()
{
    if (!AskSaveProgram())
        return false;
    StartNewImage();
    return true;
}

void MainWindow::StartNewImage()
{
    NewImageDefaults(AllData(), Bands(), CurrentLocalTime());
    fileName_.clear();
    UpdateStatus();
    ShowNewImage(ImageOrigin::Loaded);
}

bool MainWindow::OpenFile()
{
    if (!AskSaveProgram())
        return false;
    const QString path = AskOpenDataFile(this);
    if (path.isEmpty())
        return false;
    return ReadFileIntoImage(path);
}

bool MainWindow::OpenRecentFile(const QString& path)
{
    // An edit still being typed counts as unsaved, as for Open.
    if (!CommitPendingEdits() || !AskSaveProgram())
        return false;
    if (!QFileInfo::exists(path)) {
        RemoveRecentFile(recent_, ToStd(path));
        UpdateRecentMenu();
        ShowError(HiddenLabelText(this, "lFileGone") + QStringLiteral("\n") + path);
        return false;
    }
    return ReadFileIntoImage(path);
}

void MainWindow::Remember(const QString& path)
{
    AddRecentFile(recent_, ToStd(QFileInfo(path).absoluteFilePath()));
    UpdateRecentMenu();
}

void MainWindow::UpdateRecentMenu()
{
    for (std::size_t i = 0; i < recentActions_.size(); ++i) {
        QAction* action = recentActions_[i];
        action->setVisible(i < recent_.size());
        if (i >= recent_.size())
            continue;
        QString shown = QDir::toNativeSeparators(ToQ(recent_[i]));
        action->setToolTip(shown);
        shown = fontMetrics().elidedText(shown, Qt::ElideMiddle, 480);
        shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
        action->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(shown));
    }
    recentSeparator_->setVisible(!recent_.empty());
}

bool MainWindow::ReadFileIntoImage(const QString& path)
{
    ProgramData& all = AllData();
    const FileResult result = ReadDataFile(ToStd(path), all, Models(), Bands());
    switch (result.status) {
    case FileResult::Ok:
        fileName_ = path;
        UpdateStatus();
        ShowNewImage(ImageOrigin::Loaded);
        UpdateStatus();
        Remember(path);
        return true;
    case FileResult::ModError:
    case FileResult::IoError:
    default:
        // Nothing was read: the image still belongs to the file it came from, and Save still
        // writes there.
        TellOpenFailure(path, result);
        return false;
    }
}

void MainWindow::TellOpenFailure(const QString& path, const FileResult& result)
{
    if (result.status == FileResult::ModError)
        Prompt(result.notice.value_or(Notice(Msg::ModError)), PromptInfo);
    else
        ShowError(HiddenLabelText(this, "lOpenError") + QStringLiteral("\n") + path + QStringLiteral("\n") +
                  ToQ(result.detail));
}

void MainWindow::CompareWithFile()
{
    const QString path = AskOpenDataFile(this);
    if (path.isEmpty())
        return;
    // Read as File, Open reads it, into a copy: the image in the program stays as it is.
    ProgramData other = AllData();
    const FileResult result = ReadDataFile(ToStd(path), other, Models(), Bands());
    if (!result.ok()) {
        TellOpenFailure(path, result);
        return;
    }
    // Settings named as the Function Setting window names them in the current language.
    const IniFile languageFile = CurrentLanguageFile(AllData());
    ShowDifferences(
        this, path,
        CompareImages(AllData().Image, other.Image, Messages(), CompareScope::DataFiles, &languageFile));
}

bool MainWindow::SaveFile()
{
    return fileName_.isEmpty() ? SaveAs() : WriteImageTo(fileName_);
}

bool MainWindow::SaveAs()
{
    // The image keeps its file until another one has been written: a cancelled dialog or a
    // failed write leaves Save writing where it did.
    const QString path = AskSaveDataFile(this);
    if (path.isEmpty()) {
        UpdateStatus();
        return false;
    }
    return WriteImageTo(path);
}

bool MainWindow::WriteImageTo(const QString& path)
{
    const FileResult result = WriteDataFile(ToStd(path), AllData(), CurrentLocalTime());
    if (!result.ok()) {
        ShowError(HiddenLabelText(this, "lSaveError") + QStringLiteral("\n") + path + QStringLiteral("\n") +
                  ToQ(result.detail));
        UpdateStatus();
        return false;
    }
    fileName_ = path;
    RecordPendingEdit();
    Document().MarkSaved();
    UpdateStatus();
    Remember(path);
    return true;
}

void MainWindow::AfterRadioRead()
{
    fileName_.clear();
    UpdateStatus();
    ShowNewImage(ImageOrigin::ReadFromRadio);
}
}  // namespace rk
