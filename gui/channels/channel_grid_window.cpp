/*
 * Builds the channel grid from a hidden list of column titles, widths and alignment codes, then
 * fills one row per channel from ChannelRow's fore and back texts. Frequency cells are edited in
 * the grid's text editor and committed through CommitCellText, which runs GridSetFrequency inside
 * Document().EditChannel and reloads the row; the choice columns are edited in the
 * ChoiceBoxOverlay. Nothing is loaded until the first show (Prepare). After that, the document's
 * change signals reload rows, except while this window is storing (storing_). Refusals from both
 * editing paths are collected in refused_ for CommitPendingEdit.
 */
#include "gui/channels/channel_grid_window.h"

#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QVBoxLayout>
#include <algorithm>

#include "core/channels/channel_record.h"
#include "core/channels/tone_text.h"
#include "core/print/report_rows.h"
#include "gui/base/application.h"
#include "gui/base/form_translation.h"
#include "gui/base/image_document.h"
#include "gui/base/message_box.h"
#include "gui/base/qt_text.h"
#include "gui/channels/channel_data_grid.h"
#include "gui/channels/choice_box_overlay.h"

namespace rk {

namespace {

// Column set-up after the 11 titles (ChannelColumnTitles): 11 widths, 11 alignment codes
// (1 left, 2 centred, 3 right).
const char* const ColumnWidthsAndAlignments[] = {
    "70", "90", "90", "80", "80", "60", "60", "60", "60", "60", "60",
    "2",  "3",  "3",  "3",  "3",  "2",  "2",  "2",  "2",  "2",  "2",
};

// The row and heading heights size the grid and also give the window's fitting height in
// ResetRows.
constexpr int RowHeight = 20;
constexpr int HeadingHeight = 23;
constexpr int ColNo = static_cast<int>(GridColumn::ChannelNo);
constexpr int ColRx = static_cast<int>(GridColumn::Rx);
constexpr int ColTx = static_cast<int>(GridColumn::Tx);
constexpr int ColRxTone = static_cast<int>(GridColumn::RxTone);
constexpr int ColTxTone = static_cast<int>(GridColumn::TxTone);
// Columns are numbered from 1, so the column count is also the number of the last column LoadRow
// fills.
constexpr int ColLast = GridColumnCount;

Qt::Alignment AlignmentOfCode(int code)
{
    // Any code other than 1 or 3 is centred, including 2 and a text that toInt turns into 0.
    switch (code) {
    case 1: return Qt::AlignLeft | Qt::AlignVCenter;
    case 3: return Qt::AlignRight | Qt::AlignVCenter;
    default: return Qt::AlignCenter;
    }
}

}  // namespace

// ---- the window

ChannelGridWindow::ChannelGridWindow(QWidget* parent) : QWidget(parent)
{
    MarkForm(this, "fChInfo");
    setWindowTitle(QStringLiteral("Channel Information"));

    gvData_ = new ChannelDataGrid(this);
    gvData_->setObjectName(QStringLiteral("gvData"));
    MarkNeverTranslate(gvData_);
    gvData_->SetHeadingRow(true);
    gvData_->SetRowHeights(RowHeight);
    gvData_->horizontalHeader()->setFixedHeight(HeadingHeight);
    gvData_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    gvData_->horizontalHeader()->setMinimumSectionSize(8);
    // Any key press or the edit key opens the text editor; which keys get through is decided by
    // ChannelDataGrid, and which cells open is decided by the read-only flags.
    gvData_->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
    // The text CommitCellText returns is not used here, because it stores the edit and reloads the
    // row itself.
    gvData_->onSetForeText = [this](int col, int row, const QString& text) {
        CommitCellText(col, row, text);
    };
    gvData_->onMouseDown = [this] { gvDataMouseDown(); };
    connect(gvData_, &QTableWidget::currentCellChanged, this, [this](int r, int c) {
        // The table's own row and column are turned into the grid's numbering before the selection
        // is handled.
        gvDataSelectCell(gvData_->ColOf(gvData_->model()->index(r, c)),
                         gvData_->RowOf(gvData_->model()->index(r, c)));
    });
    // The choice columns' boxes follow a resized column.
    connect(gvData_->horizontalHeader(), &QHeaderView::sectionResized, this, [this] {
        // Only a box that is already shown is moved; a resize with no box open shows none.
        if (ShownBox())
            ShowCellEditor();
    });

    lNone_ = new QLabel(QString::fromUtf8(NoToneText.data(), NoToneText.size()), this);
    lNone_->setObjectName(QStringLiteral("lNone"));
    lNone_->hide();
    // Through the callbacks below, the overlay names its history steps the same way as the text
    // editor, marks this window as storing, and reports refusals for CommitPendingEdit.
    boxes_ = new ChoiceBoxOverlay(gvData_, lNone_, this);
    boxes_->stepName = [this](int row, int col) { return CellStepName(row, col); };
    boxes_->storing = [this](bool on) { storing_ = on; };
    boxes_->onRefused = [this] { refused_ = true; };
    // The name of a step in the history of edits: the channel and the heading of the column.
    lEditStep_ = new QLabel(QStringLiteral("Edit channel %1 %2"), this);
    lEditStep_->setObjectName(QStringLiteral("lEditStep"));
    lEditStep_->hide();
    // What a screen reader says for a cell: its channel, its column's heading and its text.
    lCellName_ = new QLabel(QStringLiteral("Channel %1, %2, %3"), this);
    lCellName_->setObjectName(QStringLiteral("lCellName"));
    lCellName_->hide();
    lEmptyCell_ = new QLabel(QStringLiteral("empty"), this);
    lEmptyCell_->setObjectName(QStringLiteral("lEmptyCell"));
    lEmptyCell_->hide();
    gvData_->setAccessibleName(QStringLiteral("Channels"));
    gvData_->announceCell = [this](int col, int row, const QString& text) {
        // The heading comes from row 1 of the same column, a row without a channel gives an empty
        // channel part, and a blank or space-only cell is announced with lEmptyCell_'s text.
        const std::optional<int> channel = ChannelOfRow(row);
        return lCellName_->text()
            .arg(channel ? QString::number(*channel) : QString())
            .arg(gvData_->ForeText(col, 1))
            .arg(text.trimmed().isEmpty() ? lEmptyCell_->text() : text);
    };

    // The hidden list holds the titles, the widths and the alignment codes, in that order;
    // SetupColumns takes a third of its count as the number of columns.
    BColText_ = new QListWidget(this);
    BColText_->setObjectName(QStringLiteral("BColText"));
    for (std::string_view title : ChannelColumnTitles)
        BColText_->addItem(ToQ(title));
    for (const char* item : ColumnWidthsAndAlignments)
        BColText_->addItem(QString::fromLatin1(item));
    BColText_->hide();
    BuildRowTools();

    // Edits made elsewhere (the channel editor, the row tools, undo) show here; an edit of this
    // grid keeps the text as typed in its cell.
    const ImageDocument& document = Document();
    connect(&document, &ImageDocument::channelChanged, this, [this](int channel) {
        // prepared_ keeps these signals from loading rows before the first show, and storing_
        // skips a reload while this window is storing a cell itself.
        if (prepared_ && !storing_)
            LoadRow(RowOfChannel(channel));
    });
    connect(&document, &ImageDocument::channelListChanged, this, [this] {
        if (prepared_)
            LoadAllRows();
    });
    connect(&document, &ImageDocument::imageReplaced, this, [this] {
        if (prepared_)
            LoadAllRows();
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(gvData_);
    setFocusProxy(gvData_);
}

ChannelGridWindow::~ChannelGridWindow()
{
    // The overlay's boxes are closed while the grid still exists.
    boxes_->Close();
}

QSize ChannelGridWindow::sizeHint() const
{
    // Until the first show has set up the columns and rows, the hint falls back to 800 by 360.
    return QSize(windowWidth_ > 0 ? windowWidth_ : 800, fitHeight_ > 0 ? fitHeight_ : 360);
}

void ChannelGridWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    LoadShownValues();
}

void ChannelGridWindow::closeEvent(QCloseEvent* event)
{
    LeaveEditing();  // a value still being typed is kept, not lost with the window
    QWidget::closeEvent(event);
}

void ChannelGridWindow::LoadShownValues()
{
    // The setup runs once, on the first show; the window is then sized to its sizeHint and placed
    // at 20,20.
    if (shown_)
        return;
    shown_ = true;
    Prepare();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        sub->adjustSize();
        sub->move(20, 20);
    } else if (isWindow()) {
        adjustSize();
        move(20, 20);
    }
}

void ChannelGridWindow::Prepare()
{
    if (prepared_)
        return;
    // prepared_ is set before anything loads, and from then on the document's signals reload rows.
    // Translation and the no-tone text come before the columns and rows are filled.
    prepared_ = true;
    TranslateWindow(this, true);
    boxes_->FollowNoToneText();  // the no-tone text follows the language
    SetupColumns();
    LoadAllRows();
}

void ChannelGridWindow::SetupColumns()
{
    // n is a third of the list: 33 items give 11 columns. Column c takes its width from item n + c
    // - 1 and its heading from item c - 1; for example, column 2 takes item 12, "90".
    const int n = BColText_->count() / 3;
    gvData_->SetColCount(n);
    int sum = 0;
    for (int c = 1; c <= n; ++c) {
        gvData_->SetColWidth(c, BColText_->item(n + c - 1)->text().trimmed().toInt());
        gvData_->SetForeText(c, 1, BColText_->item(c - 1)->text());
        // The set-up widths are made for a small font; a heading that needs more room gets it.
        gvData_->WidenToTexts(c);
        sum += gvData_->ColWidth(c);
    }
    // 30 pixels are added to the sum of the column widths; the set-up widths, if none is widened,
    // give 770 + 30 = 800.
    windowWidth_ = sum + 30;
    ResetRows();
}

void ChannelGridWindow::ResetRows()
{
    const int count = GridChannelCount(AllData());
    const int cols = gvData_->ColCount();
    const bool updates = gvData_->updatesEnabled();
    gvData_->setUpdatesEnabled(false);
    // When the grid already has the rows for count channels, only their texts are cleared and TX
    // is made read-only again, while alignment, numbers and colours stay. Otherwise the rows are
    // rebuilt.
    if (gvData_->RowCount() == RowOfChannel(count)) {
        for (int n = 1; n <= count; ++n) {
            const int r = RowOfChannel(n);
            gvData_->SetBackText(ColNo, r, QString());
            for (int c = ColRx; c <= cols; ++c) {
                gvData_->SetForeText(c, r, QString());
                gvData_->SetBackText(c, r, QString());
            }
            // TX stays read-only until LoadRow finds the channel present.
            gvData_->SetReadOnly(ColTx, r, true);
        }
    } else {
        gvData_->SetRowCount(RowOfChannel(count));
        const QColor face = palette().color(QPalette::Button);
        const int n = BColText_->count() / 3;
        for (int c = 1; c <= cols; ++c) {
            const Qt::Alignment align =
                AlignmentOfCode(c <= n ? BColText_->item(2 * n + c - 1)->text().trimmed().toInt() : 2);
            gvData_->SetAlignment(c, 1, Qt::AlignCenter);
            for (int r = FirstChannelRow; r <= gvData_->RowCount(); ++r) {
                // Only RX is editable in a new row; LoadRow opens TX per row, and the choice
                // columns are edited through the overlay.
                gvData_->SetReadOnly(c, r, c != ColRx);
                gvData_->SetAlignment(c, r, align);
            }
        }
        for (int ch = 1; ch <= count; ++ch) {
            gvData_->SetForeText(ColNo, RowOfChannel(ch), QString::number(ch));
            gvData_->SetCellColor(ColNo, RowOfChannel(ch), face);
        }
        // Tall enough for every row, but never more than 30 pixels a channel.
        const int content = HeadingHeight + count * RowHeight + 2 * gvData_->frameWidth();
        fitHeight_ = std::min(content, 30 * count);
    }
    // Updates are restored to the state found on entry, so a caller that had turned them off keeps
    // them off.
    gvData_->setUpdatesEnabled(updates);
    gvData_->viewport()->update();
}

ChannelListTexts ChannelGridWindow::ListTexts() const
{
    return boxes_->ListTexts();
}

std::optional<int> ChannelGridWindow::ChannelAt(int row) const
{
    // Rows past the grid's last row have no channel, whatever ChannelOfRow would give.
    return row <= gvData_->RowCount() ? ChannelOfRow(row) : std::nullopt;
}

void ChannelGridWindow::LoadRow(int row)
{
    const std::optional<int> n = ChannelAt(row);
    if (!n)
        return;
    // ChannelRow gives fore and back texts per column, using the list texts this window shows, and
    // texts.present decides whether TX is editable.
    const ChannelRowTexts texts = ChannelRow(AllData(), *n, ListTexts());
    const bool updates = gvData_->updatesEnabled();
    gvData_->setUpdatesEnabled(false);
    gvData_->SetBackText(ColNo, row, ToQ(texts.back[ColNo]));
    // Columns run from RX to the smaller of ColLast and the grid's column count. The number column
    // gets only its back text, because its number is set once in ResetRows.
    for (int c = ColRx; c <= std::min(ColLast, gvData_->ColCount()); ++c) {
        gvData_->SetForeText(c, row, ToQ(texts.fore[c]));
        gvData_->SetBackText(c, row, ToQ(texts.back[c]));
    }
    gvData_->SetReadOnly(ColTx, row, !texts.present);
    gvData_->setUpdatesEnabled(updates);
    gvData_->viewport()->update();
}

void ChannelGridWindow::LoadAllRows()
{
    const bool updates = gvData_->updatesEnabled();
    // Updates stay off across all rows, so each LoadRow finds them off and leaves them off, and a
    // single repaint follows at the end.
    gvData_->setUpdatesEnabled(false);
    for (int r = FirstChannelRow; r <= gvData_->RowCount(); ++r)
        LoadRow(r);
    gvData_->setUpdatesEnabled(updates);
    gvData_->viewport()->update();
}

bool ChannelGridWindow::RowPresent(int row) const
{
    // Presence is judged from the RX text the cell shows, not from the record.
    return ChannelAt(row) && !gvData_->ForeText(ColRx, row).isEmpty();
}

void ChannelGridWindow::ShowPrompts(const std::vector<Notice>& prompts)
{
    for (const Notice& m : prompts)
        Prompt(m, PromptInfo);
}

QString ChannelGridWindow::CommitCellText(int col, int row, const QString& text)
{
    const std::optional<int> n = ChannelAt(row);
    // A row without a channel keeps the committed text unchanged.
    if (!n)
        return text;
    // Other columns only take the text into the cell; nothing is stored for them here.
    if (col != ColRx && col != ColTx) {
        gvData_->SetForeText(col, row, text);
        return text;
    }
    // Creates, deletes or stores the channel, or refuses a text that is no number: the row then
    // shows what the record holds, the old value for a refused text.
    GridEdit edit;
    // storing_ keeps this edit's channelChanged signal from reloading the row midway; the row is
    // reloaded once below.
    storing_ = true;
    Document().EditChannel(*n, CellStepName(row, col), [&](ProgramData& all) {
        edit = GridSetFrequency(all, *n, static_cast<GridColumn>(col), ToStd(text));
    });
    storing_ = false;
    if (edit.outcome == GridEditOutcome::Refused)
        refused_ = true;
    // The row is reloaded before the prompts are shown, so the grid already shows the stored or
    // restored value behind them.
    LoadRow(row);
    ShowPrompts(edit.prompts);
    // The result is the cell's text after the reload: the old value for a refused text, and the
    // record's value otherwise.
    return gvData_->ForeText(col, row);
}

QString ChannelGridWindow::CellStepName(int row, int col) const
{
    // %1 is the channel number, or 0 for a row without one, and %2 is the column's heading from
    // row 1.
    return lEditStep_->text().arg(ChannelAt(row).value_or(0)).arg(gvData_->ForeText(col, 1));
}

// ---- selection

void ChannelGridWindow::gvDataSelectCell(int col, int row)
{
    selCol_ = col;
    selRow_ = row;
    boxes_->LeaveOtherCell(col, row);  // a tone being typed is stored in its own cell
    ShowCellEditor();
    SyncCurrentChannel(row);
}

void ChannelGridWindow::gvDataMouseDown()
{
    activateWindow();
    // This runs after the grid has handled a plain left click, so the selection is already the
    // clicked cell.
    const int col = gvData_->SelectedCol(), row = gvData_->SelectedRow();
    // RX opens its editor on a single click in any channel row, TX only in a present row, and the
    // other columns show their choice box instead.
    if (col == ColRx || (col == ColTx && RowPresent(row))) {
        // An open editor is always the selected cell's: editors close when the selection moves.
        if (!gvData_->ReadOnly(col, row) && !gvData_->Editing())
            gvData_->edit(gvData_->IndexOf(col, row));
    } else {
        ShowCellEditor();
    }
    SyncCurrentChannel(row);
}

void ChannelGridWindow::SyncCurrentChannel(int row)
{
    // A row without a channel leaves the current channel as it is.
    if (const std::optional<int> n = ChannelOfRow(row))
        Document().SetCurrentChannel(*n);
}

void ChannelGridWindow::ShowCellEditor()
{
    // A row whose channel is blank gets no box; for a present row, ShowOver is given every column.
    if (RowPresent(selRow_))
        boxes_->ShowOver(selCol_, selRow_);
}

QComboBox* ChannelGridWindow::ShownBox() const
{
    return boxes_->Shown();
}

TwoTextTable* ChannelGridWindow::Grid() const
{
    return gvData_;
}

QLineEdit* ChannelGridWindow::TextEditor() const
{
    return gvData_->TextEditor();
}

void ChannelGridWindow::LeaveEditing()
{
    // The text editor is committed before the boxes are left, each through its own store.
    gvData_->FinishEditing();
    boxes_->LeaveAll();  // a tone still being typed is kept
}

bool ChannelGridWindow::CommitPendingEdit()
{
    // refused_ is reset here and then set by CommitCellText or by the overlay's onRefused during
    // LeaveEditing.
    refused_ = false;
    LeaveEditing();
    return !refused_;
}

}  // namespace rk
