#pragma once
// TfChInfo: the channel grid. One row per channel (row = channel + 1, the headings being row
// 1), edited in place: frequencies in the grid's own text editor, tones, power, bandwidth and
// the four options in choice boxes laid over the selected cell. Every accepted edit goes into
// the image at once through the core's grid rules; the channel editor follows through
// fMainFrm->RefreshViews(2), the tree through SelectChannelNode(2).
//
// This file keeps the window: its rows, storing cells and refreshing. The grid component and its
// in-place text editor are ChannelDataGrid and GridCellEditor, the choice boxes ChoiceBoxOverlay.

#include <QWidget>
#include <optional>

#include "core/channels/channel_grid_rules.h"
#include "gui/app/editor_views.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;

namespace rk {

class ChannelDataGrid;
class ChoiceBoxOverlay;
class EasyGrid;

class TfChInfo : public QWidget, public ChannelGridView {
    Q_OBJECT

public:
    explicit TfChInfo(QWidget* parent = nullptr);
    ~TfChInfo() override;

    // ChannelGridView
    void LeaveEditing() override;
    void LoadRow(int row) override;
    void ResetRows() override;
    void LoadAllRows() override;

    void SetupColumns();
    // Stores one cell as it is shown (frequencies and tones from the fore text, the options
    // from the back text), then RefreshViews(2).
    void StoreCell(int row, int col);
    // Makes the row's channel from the RX text in column 2 with the defaults of a new channel.
    void CreateChannel(int row);
    // Blanks the row's channel.
    void DeleteChannel(int row);
    // Lays the matching choice box over the selected cell (choice columns of present rows).
    void ShowCellEditor();
    // Appends the channel lines to the print dataset (App().PrintData.myAdo).
    void FillPrintRows();

    // What committing `text` into a frequency cell does (the grid's set-text event). The text
    // that ends up in the cell is the result.
    QString gvDataSetForeText(int col, int row, const QString& text);
    // Records the edit of a cell as one step of the history of edits ("Edit channel 3 RX
    // Frequency"); nothing when the image stayed as it was.
    void RecordCellEdit(int row, int col);

    // The texts of the lists as the window shows them (translated).
    ChannelListTexts ListTexts() const;

    EasyGrid* Grid() const;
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
    void FormShow();
    void Prepare();
    void gvDataSelectCell(int col, int row);
    void gvDataMouseDown();
    void SyncCurrentChannel(int row);
    void ShowPrompts(const std::vector<Notice>& prompts);
    void AfterStore(int row);
    // The channel a row of this grid shows; empty for the heading row and rows beyond the grid.
    std::optional<int> ChannelAt(int row) const;
    bool RowPresent(int row) const;

    ChannelDataGrid* gvData_ = nullptr;
    ChoiceBoxOverlay* boxes_ = nullptr;
    QLabel* lNone_ = nullptr;
    QLabel* lEditStep_ = nullptr;
    QListWidget* BColText_ = nullptr;

    bool prepared_ = false;
    bool shown_ = false;
    int windowWidth_ = 0;
    int selCol_ = 0;
    int selRow_ = 0;
    int fitHeight_ = 0;
};

}  // namespace rk
