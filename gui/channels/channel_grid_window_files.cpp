// File, Import Channels... and Export Channels...: the channel list as a file that spreadsheets
// and other programming tools read and write. The list's format and the import's rules are the
// core's (channel_csv.h); the file is written by the same atomic save as the data files.
#include <QFileInfo>
#include <memory>

#include "core/channels/channel_csv.h"
#include "core/common/atomic_file.h"
#include "gui/base/application.h"
#include "gui/base/form_translation.h"
#include "gui/base/image_document.h"
#include "gui/base/message_box.h"
#include "gui/base/modal_dialog.h"
#include "gui/base/qt_text.h"
#include "gui/channels/channel_grid_window.h"
#include "gui/channels/import_channels_dialog.h"

namespace rk {

void ChannelGridWindow::ImportChannels()
{
    LeaveEditing();
    const QString path = AskOpenChannelFile(this);
    if (path.isEmpty())
        return;
    std::string text, error;
    if (!ReadWholeFile(ToStd(path), text, &error)) {
        ShowError(HiddenLabelText(texts_, "lReadError") + QStringLiteral("\n") + path + QStringLiteral("\n") +
                  ToQ(error));
        return;
    }
    const std::vector<int> selected = SelectedChannels();
    auto dialog = std::make_unique<ImportChannelsDialog>(this, selected.empty() ? 1 : selected.front());
    if (ExecModal(*dialog) != QDialog::Accepted)
        return;
    const ChannelCsvOptions options = dialog->Options();
    dialog.reset();
    ChannelCsvImport result;
    EditRows(HiddenLabelText(texts_, "lImportEdit"), [&](ProgramData& all) {
        result = ImportChannelsCsv(all, text, options);
        return result.changedChannels;
    });
    if (result.Refused()) {
        PromptBox(HiddenLabelText(texts_, "lSummaryCaption"),
                  path + QStringLiteral("\n") + ToQ(ChannelCsvNoteText(Messages(), *result.refusal)),
                  PromptInfo);
        return;
    }
    PromptBox(HiddenLabelText(texts_, "lSummaryCaption"), ImportSummary(result), PromptInfo);
}

void ChannelGridWindow::ExportChannels(const QString& dataFile)
{
    LeaveEditing();
    // Named after the data file, beside it; "channels.csv" for an image without a file.
    const QString suggested = dataFile.isEmpty() ? QStringLiteral("channels.csv")
                                                 : QFileInfo(dataFile).path() + QLatin1Char('/') +
            QFileInfo(dataFile).completeBaseName() + QStringLiteral(".csv");
    const QString path = AskSaveChannelFile(this, suggested);
    if (path.isEmpty())
        return;
    const std::string text = ExportChannelsCsv(AllData());
    std::string error;
    if (!WriteFileAtomically(ToStd(path), text.data(), text.size(), &error))
        ShowError(HiddenLabelText(texts_, "lWriteError") + QStringLiteral("\n") + path +
                  QStringLiteral("\n") + ToQ(error));
}

}  // namespace rk
