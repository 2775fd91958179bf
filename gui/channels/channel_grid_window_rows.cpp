// The channel grid's tools for whole rows: selecting several rows, the clipboard (rows go out as
// tab-separated and comma-separated channel list text and come back in either, so they paste
// into a spreadsheet and back), the context menu,
// and delete, insert, move and sort. The rules of each tool are the core's (channel_rows.h,
// channel_csv.h); this file chooses the channels, asks where a channel would be lost, and shows
// the result.
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <algorithm>

#include "core/channels/channel_csv.h"
#include "core/channels/channel_rows.h"
#include "core/print/report_rows.h"
#include "gui/base/application.h"
#include "gui/base/command_tags.h"
#include "gui/base/form_translation.h"
#include "gui/base/image_document.h"
#include "gui/base/message_box.h"
#include "gui/base/qt_text.h"
#include "gui/channels/channel_data_grid.h"
#include "gui/channels/channel_grid_window.h"

namespace rk {

namespace {

constexpr int ColNo = static_cast<int>(GridColumn::ChannelNo);

// The texts of the row tools: hidden labels of the window, so the language file translates them
// with the window's other captions.
struct ToolText {
    const char* name;
    const char* caption;
};

constexpr ToolText ToolTexts[] = {
    {"lCutOne", "Cut 1 channel"},
    {"lCutMany", "Cut %1 channels"},
    {"lDeleteOne", "Delete 1 channel"},
    {"lDeleteMany", "Delete %1 channels"},
    {"lPasteOne", "Paste 1 channel"},
    {"lPasteMany", "Paste %1 channels"},
    {"lInsertEdit", "Insert empty channel"},
    {"lMoveUpEdit", "Move up"},
    {"lMoveDownEdit", "Move down"},
    {"lSortEdit", "Sort by RX frequency"},
    {"lImportEdit", "Import channels"},
    {"lInsertDrops",
     "Channel %1 is in use and falls off the end of the list when a channel is inserted. "
     "Insert the empty channel anyway?"},
    {"lNotChannelList", "The clipboard holds no channel list; nothing was changed."},
    {"lSummaryCaption", "Channel List"},
    {"lSummaryChanged", "Channels changed: %1"},
    {"lSummarySkipped", "Rows skipped: %1"},
    {"lSummaryWarnings", "Warnings: %1"},
    {"lSummaryLine", "Line %1: %2"},
    {"lReadError", "The file could not be read."},
    {"lWriteError", "The file could not be saved."},
};

// The commands of the context menu, in its order; 0 is a separator.
constexpr int ContextCommands[] = {CmdCut,           CmdCopy,   CmdPaste,    CmdDelete,  0,
                                   CmdInsertChannel, CmdMoveUp, CmdMoveDown, CmdSortByRx};

bool HasClipboardText()
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard && !clipboard->text().isEmpty();
}

}  // namespace

void ChannelGridWindow::BuildRowTools()
{
    texts_ = new QWidget(this);
    texts_->setObjectName(QStringLiteral("pRowTexts"));
    texts_->hide();
    for (const ToolText& t : ToolTexts) {
        auto* label = new QLabel(QString::fromUtf8(t.caption), texts_);
        label->setObjectName(QString::fromLatin1(t.name));
    }

    // Rows are chosen by clicking their channel numbers, with Shift and Ctrl, or Shift+Up/Down.
    gvData_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    gvData_->onRowKey = [this](const QKeyEvent& key, bool run) { return RowKey(key, run); };
    gvData_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(gvData_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { gvDataContextMenu(pos); });
}

QString ChannelGridWindow::CountedText(const char* one, const char* many, std::size_t count) const
{
    return count == 1 ? HiddenLabelText(texts_, one) : HiddenLabelText(texts_, many).arg(count);
}

// ---- selection

std::vector<int> ChannelGridWindow::SelectedChannels() const
{
    std::vector<int> channels;
    for (const QModelIndex& index : gvData_->selectionModel()->selectedIndexes())
        if (const std::optional<int> n = ChannelAt(gvData_->RowOf(index)))
            channels.push_back(*n);
    if (channels.empty())
        if (const std::optional<int> n = ChannelAt(gvData_->SelectedRow()))
            channels.push_back(*n);
    std::sort(channels.begin(), channels.end());
    channels.erase(std::unique(channels.begin(), channels.end()), channels.end());
    return channels;
}

void ChannelGridWindow::SelectChannels(const std::vector<int>& channels)
{
    if (channels.empty())
        return;
    QItemSelectionModel* selection = gvData_->selectionModel();
    // The channel number of the first row becomes the selected cell: no choice box comes up
    // there, and the tree and the channel editor follow it.
    selection->setCurrentIndex(gvData_->IndexOf(ColNo, RowOfChannel(channels.front())),
                               QItemSelectionModel::NoUpdate);
    QItemSelection rows;
    for (int n : channels) {
        const QModelIndex index = gvData_->IndexOf(ColNo, RowOfChannel(n));
        rows.select(index, index);
    }
    selection->select(rows, QItemSelectionModel::ClearAndSelect);
}

QMenu* ChannelGridWindow::ContextMenu() const
{
    return contextMenu_ && contextMenu_->isVisible() ? contextMenu_ : nullptr;
}

// ---- keys and the context menu

bool ChannelGridWindow::RowKey(const QKeyEvent& key, bool run)
{
    int tag = 0;
    if (key.matches(QKeySequence::Copy))
        tag = CmdCopy;
    else if (key.matches(QKeySequence::Cut))
        tag = CmdCut;
    else if (key.matches(QKeySequence::Paste))
        tag = CmdPaste;
    else if (key.key() == Qt::Key_Delete && key.modifiers() == Qt::NoModifier)
        tag = CmdDelete;
    if (!tag || !route_)
        return false;
    if (run)
        route_.run(tag);  // the same route as the menu item
    return true;
}

void ChannelGridWindow::gvDataContextMenu(const QPoint& pos)
{
    if (!route_)
        return;
    if (!contextMenu_) {
        contextMenu_ = new QMenu(this);
        contextMenu_->setObjectName(QStringLiteral("pmRows"));
        // The main window's own items: one caption, one handler, one translation.
        for (int tag : ContextCommands) {
            QAction* action = tag ? route_.action(tag) : nullptr;
            if (action)
                contextMenu_->addAction(action);
            else
                contextMenu_->addSeparator();
        }
    }
    route_.updateStates();
    contextMenu_->popup(gvData_->viewport()->mapToGlobal(pos));
}

// ---- the tools

bool ChannelGridWindow::RowToolApplies(int tag) const
{
    const std::vector<int> channels = SelectedChannels();
    const int count = GridChannelCount(AllData());
    switch (tag) {
    case CmdPaste: return !channels.empty() && HasClipboardText();
    case CmdSortByRx: return true;
    case CmdMoveUp: return !channels.empty() && channels.front() > 1;
    case CmdMoveDown: return !channels.empty() && channels.back() < count;
    case CmdCut:
    case CmdCopy:
    case CmdDelete:
    case CmdInsertChannel: return !channels.empty();
    default: return false;
    }
}

void ChannelGridWindow::RunRowTool(int tag)
{
    LeaveEditing();  // a value still being typed belongs to the list the tool works on
    const std::vector<int> channels = SelectedChannels();
    switch (tag) {
    case CmdCopy: CopyRows(channels); break;
    case CmdCut:
        CopyRows(channels);
        EditRows(CountedText("lCutOne", "lCutMany", channels.size()), [&](ProgramData& all) {
            DeleteChannels(all, channels);
            return channels;
        });
        break;
    case CmdDelete:
        EditRows(CountedText("lDeleteOne", "lDeleteMany", channels.size()), [&](ProgramData& all) {
            DeleteChannels(all, channels);
            return channels;
        });
        break;
    case CmdPaste: PasteRows(); break;
    case CmdInsertChannel: InsertRow(); break;
    case CmdMoveUp:
    case CmdMoveDown: {
        const bool up = tag == CmdMoveUp;
        EditRows(HiddenLabelText(texts_, up ? "lMoveUpEdit" : "lMoveDownEdit"), [&](ProgramData& all) {
            return MoveChannels(all, channels, up ? RowDirection::Up : RowDirection::Down).positions;
        });
        break;
    }
    case CmdSortByRx:
        EditRows(HiddenLabelText(texts_, "lSortEdit"), [&](ProgramData& all) {
            SortChannelsByRx(all);
            return channels;
        });
        break;
    default: break;
    }
}

void ChannelGridWindow::CopyRows(const std::vector<int>& channels)
{
    if (channels.empty())
        return;
    // Plain text separated by tabs, which a spreadsheet pastes into its cells, and the same rows
    // as CSV for programs that ask for it.
    auto* rows = new QMimeData;
    rows->setText(ToQ(ExportChannelsCsv(AllData(), channels, '\t')));
    rows->setData(QStringLiteral("text/csv"),
                  QByteArray::fromStdString(ExportChannelsCsv(AllData(), channels)));
    QGuiApplication::clipboard()->setMimeData(rows);
}

void ChannelGridWindow::PasteRows()
{
    const std::vector<int> channels = SelectedChannels();
    if (channels.empty())
        return;
    ChannelCsvOptions options;
    options.renumberFrom = channels.front();  // rows land from the first selected channel on
    const std::string text = ToStd(QGuiApplication::clipboard()->text());
    // The step's name counts the channels the paste changes: it is tried on a copy first.
    ProgramData trial = AllData();
    const ChannelCsvImport result = ImportChannelsCsv(trial, text, options);
    if (result.Refused()) {
        PromptBox(HiddenLabelText(texts_, "lSummaryCaption"),
                  HiddenLabelText(texts_, "lNotChannelList") + QStringLiteral("\n") +
                      ToQ(ChannelCsvNoteText(Messages(), *result.refusal)),
                  PromptInfo);
        return;
    }
    if (!result.changedChannels.empty())
        EditRows(CountedText("lPasteOne", "lPasteMany", result.changedChannels.size()),
                 [&](ProgramData& all) {
                     ImportChannelsCsv(all, text, options);
                     return result.changedChannels;
                 });
    if (!result.skipped.empty() || !result.warnings.empty())
        PromptBox(HiddenLabelText(texts_, "lSummaryCaption"), ImportSummary(result), PromptInfo);
}

void ChannelGridWindow::InsertRow()
{
    const std::vector<int> channels = SelectedChannels();
    if (channels.empty())
        return;
    ProgramData& all = AllData();
    const int n = channels.front();
    // The last channel would be pushed off the list: the user decides.
    if (InsertDropsChannel(all, n) &&
        PromptBox(ToQ(Messages().Confirmation),
                  HiddenLabelText(texts_, "lInsertDrops").arg(GridChannelCount(all)),
                  PromptYesNo) != PromptYes)
        return;
    EditRows(HiddenLabelText(texts_, "lInsertEdit"), [n](ProgramData& image) {
        InsertEmptyChannel(image, n);
        return std::vector<int>{n};
    });
}

void ChannelGridWindow::EditRows(const QString& step,
                                 const std::function<std::vector<int>(ProgramData&)>& edit)
{
    std::vector<int> select;
    // The grid reloads its rows and the channel editor its channel when the document says so.
    if (Document().EditChannelList(step, [&](ProgramData& all) { select = edit(all); }))
        SelectChannels(select);
}

QString ChannelGridWindow::ImportSummary(const ChannelCsvImport& result) const
{
    QStringList lines;
    lines << HiddenLabelText(texts_, "lSummaryChanged").arg(result.changedChannels.size());
    const auto noteLines = [&](const char* heading, const std::vector<ChannelCsvNote>& notes) {
        if (notes.empty())
            return;
        lines << HiddenLabelText(texts_, heading).arg(notes.size());
        for (const ChannelCsvNote& note : notes)
            lines << HiddenLabelText(texts_, "lSummaryLine")
                         .arg(note.line)
                         .arg(ToQ(ChannelCsvNoteText(Messages(), note)));
    };
    noteLines("lSummarySkipped", result.skipped);
    noteLines("lSummaryWarnings", result.warnings);
    return lines.join(QLatin1Char('\n'));
}

}  // namespace rk
