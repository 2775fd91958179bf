#pragma once
// ChannelGridWindow: the channel grid. One row per channel (row = channel + 1, the headings being row
// 1), edited in place: frequencies in the grid's own text editor, tones, power, bandwidth and
// the four options in choice boxes laid over the selected cell. Every accepted edit goes into
// the image at once through the image document, which tells the channel editor and the tree.
//
// channel_grid_window.cpp keeps the window: its rows, storing cells and refreshing;
// channel_grid_window_rows.cpp the tools of the channel list that act on whole rows (selection, clipboard,
// context menu, insert, move, sort) and channel_grid_window_files.cpp the import and export of channel list
// files. The grid component and its in-place text editor are ChannelDataGrid and GridCellEditor, the choice
// boxes ChoiceBoxOverlay.

#include <QKeyEvent>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "core/channels/channel_grid_rules.h"
#include "gui/base/command_route.h"
#include "gui/base/editor_views.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;

namespace rk {

struct ChannelCsvImport;
class ChannelDataGrid;
class ChoiceBoxOverlay;
class TwoTextTable;

class ChannelGridWindow : public QWidget, public ChannelGridView, public PendingEditView {
    Q_OBJECT

public:
    explicit ChannelGridWindow(QWidget* parent = nullptr);
    ~ChannelGridWindow() override;

    // ChannelGridView
    void LeaveEditing() override;
    // Reloads one grid row (row = channel number + 1, the heading being row 1).
    void LoadRow(int row);
    void ResetRows();
    void LoadAllRows();
    // PendingEditView: the cell being typed in and the choice box laid over a cell.
    bool CommitPendingEdit() override;

    void SetupColumns();
    // Lays the matching choice box over the selected cell (choice columns of present rows).
    void ShowCellEditor();

    // What committing `text` into a frequency cell does (the grid's set-text event): stores it,
    // creates the channel from an RX typed into an empty row, deletes it for an empty RX, or
    // refuses a text that is no number with a box, the cell keeping its value. The text that
    // ends up in the cell is the result.
    QString CommitCellText(int col, int row, const QString& text);
    // The name of an edit of a cell in the history of edits ("Edit channel 3 RX Frequency").
    QString CellStepName(int row, int col) const;

    // The texts of the lists as the window shows them (translated).
    ChannelListTexts ListTexts() const;

    // The row tools (Cut, Copy, Paste, Delete, Insert Empty Channel, Move Up, Move Down, Sort
    // by RX Frequency; by their command tags). Every change records one step of the edit
    // history, reloads the rows and the channel editor and keeps the rows it touched selected.
    bool RowToolApplies(int tag) const;
    void RunRowTool(int tag);
    // File, Import Channels... and Export Channels... (suggested beside `dataFile`, may be empty).
    void ImportChannels();
    void ExportChannels(const QString& dataFile);
    // The main window's commands, for the clipboard keys and the context menu of the rows.
    void SetCommandRoute(CommandRoute route) { route_ = std::move(route); }

    // The channels of the selected rows, ascending (the row of the selected cell when no row is
    // selected).
    std::vector<int> SelectedChannels() const;
    // Selects the rows of the channels (their channel numbers), the first one becoming current.
    void SelectChannels(const std::vector<int>& channels);
    // The context menu, while it is open.
    QMenu* ContextMenu() const;

    TwoTextTable* Grid() const;
    int SelectedCol() const { return selCol_; }
    int SelectedRow() const { return selRow_; }
    // The open in-place text editor, or null.
    QLineEdit* TextEditor() const;
    // The visible choice box, or null.
    QComboBox* ShownBox() const;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    QSize sizeHint() const override;

private:
    void LoadShownValues();
    void Prepare();
    void gvDataSelectCell(int col, int row);
    void gvDataMouseDown();
    void SyncCurrentChannel(int row);
    void ShowPrompts(const std::vector<Notice>& prompts);
    // The channel a row of this grid shows; empty for the heading row and rows beyond the grid.
    std::optional<int> ChannelAt(int row) const;
    bool RowPresent(int row) const;
    void BuildRowTools();
    // "Paste %1 channels", or its text for one channel.
    QString CountedText(const char* one, const char* many, std::size_t count) const;
    bool RowKey(const QKeyEvent& key, bool run);
    void gvDataContextMenu(const QPoint& pos);
    void CopyRows(const std::vector<int>& channels);
    void PasteRows();
    void InsertRow();
    // A row tool's edit of the channel list as one step named `step`; the rows `select` (known
    // once the edit ran) are selected after a change.
    void EditRows(const QString& step, const std::function<std::vector<int>(ProgramData&)>& edit);
    // The lines of a summary: channels changed, rows skipped and the warnings, each with its line.
    QString ImportSummary(const ChannelCsvImport& result) const;

    ChannelDataGrid* gvData_ = nullptr;
    ChoiceBoxOverlay* boxes_ = nullptr;
    QLabel* lNone_ = nullptr;
    QLabel* lEditStep_ = nullptr;
    QLabel* lCellName_ = nullptr;
    QLabel* lEmptyCell_ = nullptr;
    QListWidget* BColText_ = nullptr;
    QWidget* texts_ = nullptr;  // hidden labels: the texts of the row tools, translated
    QMenu* contextMenu_ = nullptr;
    CommandRoute route_;

    bool prepared_ = false;
    bool storing_ = false;  // this grid's own edit is going into the document
    bool shown_ = false;
    int windowWidth_ = 0;
    int selCol_ = 0;
    int selRow_ = 0;
    int fitHeight_ = 0;
    bool refused_ = false;  // the reading rules refused a typed value since CommitPendingEdit began
};

}  // namespace rk
