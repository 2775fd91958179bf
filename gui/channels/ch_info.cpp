/*
 * A channel information window built on an EasyGrid. Row 1 is the heading and grid row r holds
 * channel r-1. The Rx and Tx columns are edited in place by a key-filtered QLineEdit, while the
 * tone and choice columns use combo boxes laid over the selected cell. Column titles, widths and
 * alignment codes are kept as item texts of a hidden list widget, so translation reaches them.
 * Every edit goes through the core functions on AllData, after which the row is reloaded from the
 * data and the main window refreshes. Prepare runs once, at the first show or before printing.
 */
#include "gui/channels/ch_info.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

#include "core/channels/channel_record.h"
#include "core/print/report_rows.h"
#include "gui/app/application.h"
#include "gui/app/main_frm.h"
#include "gui/app/modal_dialog.h"
#include "gui/app/qt_text.h"
#include "gui/channels/easy_grid.h"
#include "gui/channels/key_filter.h"
#include "gui/channels/tone_combo_box.h"
#include "gui/channels/tone_option.h"
#include "gui/lang/prompt_box.h"
#include "gui/lang/translate_form.h"

namespace rk {

namespace {

// Column set-up after the 11 titles (ChannelColumnTitles): 11 widths, 11 alignment codes
// (1 left, 2 centred, 3 right).
const char* const ColumnWidthsAndAlignments[] = {
    "70", "90", "90", "80", "80", "60", "60", "60", "60", "60", "60",
    "2",  "3",  "3",  "3",  "3",  "2",  "2",  "2",  "2",  "2",  "2",
};

// Used both to size the rows and to compute fitHeight_ in ResetRows.
constexpr int RowHeight = 20;
constexpr int HeadingHeight = 23;
constexpr int ColNo = static_cast<int>(GridColumn::ChannelNo);
constexpr int ColRx = static_cast<int>(GridColumn::Rx);
constexpr int ColTx = static_cast<int>(GridColumn::Tx);
constexpr int ColRxTone = static_cast<int>(GridColumn::RxTone);
constexpr int ColTxTone = static_cast<int>(GridColumn::TxTone);
constexpr int ColPower = static_cast<int>(GridColumn::Power);
constexpr int ColBandwidth = static_cast<int>(GridColumn::Bandwidth);
// Columns are numbered from 1, so the column count is also the index of the last column.
constexpr int ColLast = GridColumnCount;

// Code 1 aligns left and 3 aligns right. Code 2, and any other value, centres.
Qt::Alignment AlignmentOfCode(int code)
{
    switch (code) {
    case 1: return Qt::AlignLeft | Qt::AlignVCenter;
    case 3: return Qt::AlignRight | Qt::AlignVCenter;
    default: return Qt::AlignCenter;
    }
}

QComboBox* MakeListBox(const char* name, std::initializer_list<const char*> items, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    for (const char* item : items)
        box->addItem(QString::fromUtf8(item));
    return box;
}

}  // namespace

// ---- the grid component: key filter and mouse-down event

class ChannelDataGrid : public EasyGrid {
public:
    using EasyGrid::EasyGrid;
    // Set by the window. It runs after the base class has handled the press, so the selection has
    // already moved.
    std::function<void()> onMouseDown;

    // Commits and closes an open text editor (as moving to another cell would).
    void FinishEditing(QLineEdit* editor)
    {
        // Does nothing unless an edit is open. commitData makes the delegate's setModelData store
        // the text.
        if (!editor || state() != QAbstractItemView::EditingState)
            return;
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        EasyGrid::mousePressEvent(event);
        if (event->button() == Qt::LeftButton && onMouseDown)
            onMouseDown();
    }

    // gvDataKeyPress: only digits and the decimal point (besides Backspace, Enter and keys
    // that type nothing) reach the grid, so only they can start an edit.
    void keyPressEvent(QKeyEvent* event) override
    {
        // Ctrl and Meta shortcuts always pass. Any other key that FrequencyKeys rejects is
        // accepted here and dropped, so it neither starts an edit nor moves the selection.
        if (!(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) &&
            !KeyFilter::Accepts(FrequencyKeys, event->text())) {
            event->accept();
            return;
        }
        EasyGrid::keyPressEvent(event);
    }
};

// ---- the grid's in-place text editor

class ChannelGridDelegate : public QStyledItemDelegate {
public:
    // The delegate is parented to the grid, so the grid owns it.
    ChannelGridDelegate(TfChInfo* owner, EasyGrid* grid)
        : QStyledItemDelegate(grid), owner_(owner), grid_(grid)
    {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override
    {
        auto* editor = new QLineEdit(parent);
        editor->setFrame(false);
        // The editor takes the cell's alignment, so the text does not jump when editing starts.
        editor->setAlignment(Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt()));
        new KeyFilter(editor, FrequencyKeys);
        // The window records the open editor so that TextEditor and LeaveEditing can reach it.
        owner_->SetEditorOpen(editor);
        return editor;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        auto* line = static_cast<QLineEdit*>(editor);
        line->setText(index.data(Qt::DisplayRole).toString());
        // All text is selected, so the first typed key replaces the old value.
        line->selectAll();
    }

    // The commit: the set-text event runs only when the text differs from the cell's.
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override
    {
        const QString text = static_cast<QLineEdit*>(editor)->text();
        const int col = grid_->ColOf(index), row = grid_->RowOf(index);
        // An unchanged value is never handed to gvDataSetForeText, because that function marks the
        // data modified even when nothing is stored.
        if (text != grid_->ForeText(col, row))
            owner_->gvDataSetForeText(col, row, text);
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // Enter only selects or deselects the text; leaving the cell commits.
                if (auto* line = qobject_cast<QLineEdit*>(object)) {
                    if (line->hasSelectedText())
                        line->deselect();
                    else
                        line->selectAll();
                }
                // Consuming Enter stops the base delegate from committing and closing the editor
                // on it.
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    TfChInfo* owner_;
    EasyGrid* grid_;
};

// ---- the window

TfChInfo::TfChInfo(QWidget* parent) : QWidget(parent)
{
    MarkForm(this, "fChInfo");
    // The global pointer is cleared in the destructor only if it still refers to this window.
    fChInfo = this;
    setWindowTitle(QStringLiteral("Channel Information"));

    auto* grid = new ChannelDataGrid(this);
    gvData_ = grid;
    gvData_->setObjectName(QStringLiteral("gvData"));
    SetTag(gvData_, TagNeverTranslate);
    gvData_->SetHeadingRow(true);
    gvData_->SetRowHeights(RowHeight);
    gvData_->horizontalHeader()->setFixedHeight(HeadingHeight);
    gvData_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    gvData_->horizontalHeader()->setMinimumSectionSize(8);
    // Only typing or the edit key opens the editor from the keyboard. Clicks open it through
    // gvDataMouseDown.
    gvData_->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
    gvData_->setItemDelegate(new ChannelGridDelegate(this, gvData_));
    grid->onMouseDown = [this] { gvDataMouseDown(); };
    connect(gvData_, &QTableWidget::currentCellChanged, this, [this](int r, int c) {
        // The model index is converted with ColOf and RowOf into the grid's own 1-based column and
        // row numbers.
        gvDataSelectCell(gvData_->ColOf(gvData_->model()->index(r, c)),
                         gvData_->RowOf(gvData_->model()->index(r, c)));
    });
    // The choice columns' boxes follow a resized column.
    connect(gvData_->horizontalHeader(), &QHeaderView::sectionResized, this, [this] {
        // A box that is showing is placed again, so it matches the new column width.
        if (ShownBox())
            ShowCellEditor();
    });

    // The boxes are children of the viewport, because CellRect gives viewport coordinates for
    // placing them.
    cbQT_ = new ToneComboBox(QStringLiteral("cbQT"), gvData_->viewport());
    cbDQT_ = new ToneComboBox(QStringLiteral("cbDQT"), gvData_->viewport());
    cbfsgl_ = MakeListBox("cbfsgl", {"Low", "High"}, gvData_->viewport());
    cbkz_ = MakeListBox("cbkz", {"Wide", "Narrow"}, gvData_->viewport());
    cbHave_ = MakeListBox("cbHave", {"Yes", "No"}, gvData_->viewport());
    for (ToneComboBox* box : {cbQT_, cbDQT_}) {
        connect(box, &ToneComboBox::committed, this, [this, box] { ComBoxSetData(box); });
        connect(box, &ToneComboBox::enterPressed, this, [this, box] {
            // Enter leaves the box, storing any typed tone, and gives the keyboard back to the
            // grid.
            ComBoxExit(box);
            gvData_->setFocus();
        });
        connect(box, &ToneComboBox::doubleClicked, this, [this, box] { ComBoxDblClick(box); });
    }
    for (QComboBox* box : {cbfsgl_, cbkz_, cbHave_}) {
        connect(box, &QComboBox::activated, this, [this, box] { ComBoxSetData(box); });
        // The window's eventFilter handles Enter on these plain list boxes.
        box->installEventFilter(this);
    }
    for (QComboBox* box :
         {static_cast<QComboBox*>(cbQT_), static_cast<QComboBox*>(cbDQT_), cbfsgl_, cbkz_, cbHave_})
        box->hide();

    // The hidden label carries the no-tone text so that translation changes it. Prepare copies it
    // into item 0 of both tone boxes.
    lNone_ = new QLabel(QString::fromUtf8(NoToneText.data(), NoToneText.size()), this);
    lNone_->setObjectName(QStringLiteral("lNone"));
    lNone_->hide();

    // Items are stored as n titles, then n widths, then n alignment codes. Column c's width is
    // item n+c-1 and its code is item 2n+c-1.
    BColText_ = new QListWidget(this);
    BColText_->setObjectName(QStringLiteral("BColText"));
    for (std::string_view title : ChannelColumnTitles)
        BColText_->addItem(ToQ(title));
    for (const char* item : ColumnWidthsAndAlignments)
        BColText_->addItem(QString::fromLatin1(item));
    BColText_->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(gvData_);
    setFocusProxy(gvData_);

    // The connection to qApp is kept so the destructor can cut it first. Child widgets destroyed
    // later in QWidget's destructor can change the focus after this class's part is gone.
    focusConnection_ = connect(qApp, &QApplication::focusChanged, this,
                               [this](QWidget*, QWidget* now) { FocusChanged(now); });
}

TfChInfo::~TfChInfo()
{
    // closing_ stops the box handlers from storing anything while the window is torn down.
    closing_ = true;
    disconnect(focusConnection_);
    for (QComboBox* box :
         {static_cast<QComboBox*>(cbQT_), static_cast<QComboBox*>(cbDQT_), cbfsgl_, cbkz_, cbHave_})
        box->blockSignals(true);
    if (fChInfo == this)
        fChInfo = nullptr;
}

QSize TfChInfo::sizeHint() const
{
    // Falls back to 800 x 360 until SetupColumns and ResetRows have computed the real values.
    return QSize(windowWidth_ > 0 ? windowWidth_ : 800, fitHeight_ > 0 ? fitHeight_ : 360);
}

void TfChInfo::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    FormShow();
}

void TfChInfo::closeEvent(QCloseEvent* event)
{
    LeaveEditing();  // a value still being typed is kept, not lost with the window
    QWidget::closeEvent(event);
}

void TfChInfo::FormShow()
{
    // Only the first show prepares the window and places it. Later shows keep the size and place
    // the user gave it.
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

void TfChInfo::Prepare()
{
    if (prepared_)
        return;
    prepared_ = true;
    // Translation comes first, so the headings, the list texts and lNone_ are in the current
    // language before they are copied into the grid and the tone boxes.
    TranslateWindow(this, true);
    // The no-tone text follows the language.
    cbQT_->setItemText(0, lNone_->text());
    cbDQT_->setItemText(0, lNone_->text());
    SetupColumns();
    LoadAllRows();
}

void TfChInfo::SetupColumns()
{
    // With 33 items, n is 11. Column 2 then takes its width from item 12 ("90") and its title from
    // item 1.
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
    // 30 pixels are added to the sum of the column widths for the window's frame and margins.
    windowWidth_ = sum + 30;
    ResetRows();
}

void TfChInfo::ResetRows()
{
    const int count = GridChannelCount(AllData());
    const int cols = gvData_->ColCount();
    // The caller's updates setting is saved and restored. Inside LoadAllRows, the nested LoadRow
    // saves false and restores false, so the grid repaints only once.
    const bool updates = gvData_->updatesEnabled();
    gvData_->setUpdatesEnabled(false);
    // If the row count already fits, only the texts are cleared and Tx is made read-only, and the
    // formatting set up earlier is kept. Otherwise the rows are rebuilt.
    if (gvData_->RowCount() == count + 1) {
        for (int r = 2; r <= count + 1; ++r) {
            gvData_->SetBackText(ColNo, r, QString());
            for (int c = ColRx; c <= cols; ++c) {
                gvData_->SetForeText(c, r, QString());
                gvData_->SetBackText(c, r, QString());
            }
            gvData_->SetReadOnly(ColTx, r, true);
        }
    } else {
        gvData_->SetRowCount(count + 1);
        const QColor face = palette().color(QPalette::Button);
        const int n = BColText_->count() / 3;
        for (int c = 1; c <= cols; ++c) {
            const Qt::Alignment align =
                AlignmentOfCode(c <= n ? BColText_->item(2 * n + c - 1)->text().trimmed().toInt() : 2);
            gvData_->SetAlignment(c, 1, Qt::AlignCenter);
            for (int r = 2; r <= count + 1; ++r) {
                // Only Rx is editable in a fresh row. LoadRow makes Tx editable once the channel
                // exists.
                gvData_->SetReadOnly(c, r, c != ColRx);
                gvData_->SetAlignment(c, r, align);
            }
        }
        for (int r = 2; r <= count + 1; ++r) {
            gvData_->SetForeText(ColNo, r, QString::number(r - 1));
            gvData_->SetCellColor(ColNo, r, face);
        }
        // Tall enough for every row, but never more than 30 pixels a channel.
        const int content = HeadingHeight + count * RowHeight + 2 * gvData_->frameWidth();
        // With 16 channels the content height is 343 plus the frame, which is below 480, so the
        // content height is used. With 0 channels the minimum is 0, and sizeHint falls back to
        // 360.
        fitHeight_ = std::min(content, 30 * count);
    }
    gvData_->setUpdatesEnabled(updates);
    gvData_->viewport()->update();
}

// The texts are read from the boxes' translated items, so the core formats the cells in the
// current language. Index 0 and 1 must keep the order Low/High, Wide/Narrow, Yes/No.
ChannelListTexts TfChInfo::ListTexts() const
{
    ChannelListTexts lists;
    lists.noTone = ToStd(lNone_->text());
    lists.power = {ToStd(cbfsgl_->itemText(0)), ToStd(cbfsgl_->itemText(1))};
    lists.bandwidth = {ToStd(cbkz_->itemText(0)), ToStd(cbkz_->itemText(1))};
    lists.yesNo = {ToStd(cbHave_->itemText(0)), ToStd(cbHave_->itemText(1))};
    return lists;
}

void TfChInfo::LoadRow(int row)
{
    if (row < 2 || row > gvData_->RowCount())
        return;
    // The core is passed the zero-based channel index, row-1.
    const ChannelRowTexts texts = ChannelRow(AllData(), row - 1, ListTexts());
    const bool updates = gvData_->updatesEnabled();
    gvData_->setUpdatesEnabled(false);
    gvData_->SetBackText(ColNo, row, ToQ(texts.back[ColNo]));
    for (int c = ColRx; c <= std::min(ColLast, gvData_->ColCount()); ++c) {
        gvData_->SetForeText(c, row, ToQ(texts.fore[c]));
        gvData_->SetBackText(c, row, ToQ(texts.back[c]));
    }
    // Tx is editable only when the data holds a channel for this row.
    gvData_->SetReadOnly(ColTx, row, !texts.present);
    gvData_->setUpdatesEnabled(updates);
    gvData_->viewport()->update();
}

void TfChInfo::LoadAllRows()
{
    const bool updates = gvData_->updatesEnabled();
    gvData_->setUpdatesEnabled(false);
    for (int r = 2; r <= gvData_->RowCount(); ++r)
        LoadRow(r);
    gvData_->setUpdatesEnabled(updates);
    gvData_->viewport()->update();
}

bool TfChInfo::RowPresent(int row) const
{
    // A row counts as present when its Rx cell shows text.
    return row >= 2 && !gvData_->ForeText(ColRx, row).isEmpty();
}

void TfChInfo::ShowPrompts(const std::vector<Notice>& prompts)
{
    for (const Notice& m : prompts)
        Prompt(m, PromptInfo);
}

void TfChInfo::AfterStore(int row)
{
    LoadRow(row);
    if (fMainFrm)
        fMainFrm->RefreshViews(2);
}

// Rx and Tx store their shown text. Tone cells showing the no-tone label store an empty string,
// and choice columns store the list index kept as back text. The data is marked modified only when
// the core reports a change.
void TfChInfo::StoreCell(int row, int col)
{
    const std::optional<ChannelField> field = GridColumnField(static_cast<GridColumn>(col));
    if (!field || row < 2 || row > gvData_->RowCount())
        return;
    QString text;
    if (col == ColRx || col == ColTx)
        text = gvData_->ForeText(col, row);
    else if (col == ColRxTone || col == ColTxTone)
        text = gvData_->ForeText(col, row) == lNone_->text() ? QString() : gvData_->ForeText(col, row);
    else
        text = gvData_->BackText(col, row);
    TALL& all = AllData();
    if (StoreChannelField(all, row - 1, *field, ToStd(text)))
        all.Modified = true;
    if (fMainFrm)
        fMainFrm->RefreshViews(2);
}

void TfChInfo::CreateChannel(int row)
{
    if (row < 2 || row > gvData_->RowCount())
        return;
    // The channel is created from the Rx text already put in the cell. The core's notices are
    // shown before the row is reloaded.
    const GridEdit edit =
        GridSetFrequency(AllData(), row - 1, GridColumn::Rx, ToStd(gvData_->ForeText(ColRx, row)));
    ShowPrompts(edit.prompts);
    AfterStore(row);
}

void TfChInfo::DeleteChannel(int row)
{
    if (row < 2 || row > gvData_->RowCount())
        return;
    // An empty Rx frequency removes the channel from the data.
    GridSetFrequency(AllData(), row - 1, GridColumn::Rx, "");
    AfterStore(row);
}

// Every call marks the data modified, even for rows outside the grid. The return value is the
// cell's text after the reload, which can differ from what was typed.
QString TfChInfo::gvDataSetForeText(int col, int row, const QString& text)
{
    TALL& all = AllData();
    all.Modified = true;
    if (row < 2 || row > gvData_->RowCount())
        return text;
    if (col != ColRx && col != ColTx) {
        gvData_->SetForeText(col, row, text);
        return text;
    }
    if (col == ColRx && text.trimmed().isEmpty()) {
        DeleteChannel(row);
    } else if (col == ColRx && gvData_->BackText(ColNo, row) != QStringLiteral("1")) {
        gvData_->SetForeText(ColRx, row, text);
        CreateChannel(row);
    } else {
        const GridEdit edit = GridSetFrequency(all, row - 1, static_cast<GridColumn>(col), ToStd(text));
        ShowPrompts(edit.prompts);
        AfterStore(row);
    }
    return gvData_->ForeText(col, row);
}

// ---- selection and the choice boxes

void TfChInfo::gvDataSelectCell(int col, int row)
{
    selCol_ = col;
    selRow_ = row;
    // A box is closed only when the selection has left the box's own cell, and closing it stores
    // its typed text into that cell.
    if (QComboBox* box = ShownBox(); box && (boxCol_ != col || boxRow_ != row))
        ComBoxExit(box);  // still in its own cell: a tone being typed is stored there
    ShowCellEditor();
    SyncCurrentChannel(row);
}

void TfChInfo::gvDataMouseDown()
{
    // activateWindow makes a click in an inactive MDI child activate that child.
    activateWindow();
    const int col = gvData_->SelectedCol(), row = gvData_->SelectedRow();
    // A click opens the text editor on Rx in any row, but on Tx only in a row that exists. Every
    // other column gets its choice box, if one applies.
    if (col == ColRx || (col == ColTx && RowPresent(row))) {
        // An open editor is always the selected cell's: editors close when the selection moves.
        if (!gvData_->ReadOnly(col, row) && !gvData_->Editing())
            gvData_->edit(gvData_->IndexOf(col, row));
    } else {
        ShowCellEditor();
    }
    SyncCurrentChannel(row);
}

void TfChInfo::SyncCurrentChannel(int row)
{
    TALL& all = AllData();
    // The heading row and the channel that is already current change nothing. CurrentChannel is
    // zero-based, so row 5 makes it 4.
    if (row < 2 || row == all.CurrentChannel + 1)
        return;
    all.CurrentChannel = row - 1;
    if (fMainFrm)
        fMainFrm->SelectChannelNode(2);
}

void TfChInfo::ShowCellEditor()
{
    const int col = selCol_, row = selRow_;
    // A box is shown only for a present row and a column from RxTone up to the last column.
    if (!RowPresent(row) || col < ColRxTone || col > ColLast)
        return;
    QComboBox* box = nullptr;
    switch (col) {
    case ColRxTone: box = cbQT_; break;
    case ColTxTone:
        // There is no Tx tone box while the Tx frequency is empty.
        if (gvData_->ForeText(ColTx, row).isEmpty())
            return;
        box = cbDQT_;
        break;
    case ColPower: box = cbfsgl_; break;
    case ColBandwidth: box = cbkz_; break;
    default: box = cbHave_; break;
    }
    // The other boxes are closed first, so at most one box shows at a time. ShownBox relies on
    // this.
    for (QComboBox* other :
         {static_cast<QComboBox*>(cbQT_), static_cast<QComboBox*>(cbDQT_), cbfsgl_, cbkz_, cbHave_})
        if (other != box)
            ComBoxExit(other);

    const QRect cell = gvData_->CellRect(col, row);
    // The box takes the column's width and is at least as tall as the box needs, even in a
    // 20-pixel row.
    box->setGeometry(cell.x(), cell.y(), gvData_->ColWidth(col),
                     std::max(cell.height(), box->minimumSizeHint().height()));
    if (auto* tone = qobject_cast<ToneComboBox*>(box)) {
        tone->SetToneText(gvData_->ForeText(col, row));
    } else {
        const QSignalBlocker block(box);
        const QString back = gvData_->BackText(col, row);
        // The back text holds the list index and is clamped to the list. "5" in a two-item box
        // gives 1, and an empty text gives 0. The blocker keeps anything from reacting to this
        // preset.
        box->setCurrentIndex(back.isEmpty() ? 0 : std::clamp(back.toInt(), 0, box->count() - 1));
    }
    // The box remembers its cell, so a later commit stores there even if the selection has moved
    // on.
    boxCol_ = col;
    boxRow_ = row;
    box->show();
    box->raise();
    box->setFocus();
    if (auto* tone = qobject_cast<ToneComboBox*>(box))
        tone->lineEdit()->selectAll();
}

QComboBox* TfChInfo::ShownBox() const
{
    for (QComboBox* box :
         {static_cast<QComboBox*>(cbQT_), static_cast<QComboBox*>(cbDQT_), cbfsgl_, cbkz_, cbHave_})
        if (!box->isHidden())
            return box;
    return nullptr;
}

QLineEdit* TfChInfo::TextEditor() const
{
    // editor_ is returned only while the grid is in its editing state.
    return gvData_->Editing() ? editor_.data() : nullptr;
}

void TfChInfo::ComBoxSetData(QComboBox* box)
{
    if (closing_)
        return;
    const int col = boxCol_, row = boxRow_;
    TALL& all = AllData();
    GridEdit edit;
    if (auto* tone = qobject_cast<ToneComboBox*>(box)) {
        // The core parses the typed tone, treating the no-tone label as no tone, and the box shows
        // the text the core returns.
        edit = GridSetTone(all, row - 1, static_cast<GridColumn>(col), ToStd(tone->currentText()),
                           ToStd(lNone_->text()));
        tone->SetToneText(ToQ(edit.shownText));
    } else {
        edit = GridSetFlag(all, row - 1, static_cast<GridColumn>(col), box->currentIndex(), ListTexts());
        // The back text keeps the chosen index, but only when the core reports a change.
        if (edit.Changed())
            gvData_->SetBackText(col, row, QString::number(box->currentIndex()));
    }
    // The data is marked modified even when the core reports no change.
    all.Modified = true;
    if (edit.Changed())
        AfterCellStore(row, col, edit);
}

// The cell shows the text as chosen (a typed "D023i" keeps its small letter).
void TfChInfo::AfterCellStore(int row, int col, const GridEdit& edit)
{
    gvData_->SetForeText(col, row, ToQ(edit.shownText));
    if (fMainFrm)
        fMainFrm->RefreshViews(2);
}

// Leaving a box: a tone still being typed is stored into the box's cell, and the box hides.
// When the box has the keyboard the grid takes it back first, because a focus widget that is
// hidden hands the focus on as Tab does, and the grid would move its selection a cell further.
void TfChInfo::ComBoxExit(QComboBox* box)
{
    if (box->isHidden())
        return;
    // The focus moves first, because the box's focus-out commits a typed tone. CommitPending then
    // stores anything still pending, and only after that is the box hidden.
    if (box->hasFocus())
        gvData_->setFocus(Qt::OtherFocusReason);  // the box's focus-out commits a typed tone
    if (auto* tone = qobject_cast<ToneComboBox*>(box))
        tone->CommitPending();
    box->hide();
}

void TfChInfo::ComBoxDblClick(ToneComboBox* box)
{
    TfToneOption picker(this);
    ExecModal(picker);
    const QString picked = picker.PickedTone();
    // The window may have started closing while the modal picker ran, so closing_ is checked after
    // it returns.
    if (picked.isEmpty() || closing_)
        return;
    const int col = boxCol_, row = boxRow_;
    const GridEdit edit =
        GridSetTone(AllData(), row - 1, static_cast<GridColumn>(col), ToStd(picked), ToStd(lNone_->text()));
    box->SetToneText(ToQ(edit.shownText));
    if (edit.Changed())
        AfterCellStore(row, col, edit);
}

void TfChInfo::HideBoxes()
{
    for (QComboBox* box :
         {static_cast<QComboBox*>(cbQT_), static_cast<QComboBox*>(cbDQT_), cbfsgl_, cbkz_, cbHave_})
        ComBoxExit(box);
}

void TfChInfo::FocusChanged(QWidget* now)
{
    QComboBox* box = ShownBox();
    // Nothing happens when no box shows, when the focus goes nowhere, or when it moves into the
    // box or one of its children.
    if (!box || !now || now == box || box->isAncestorOf(now))
        return;
    // A modal box or the tone picker is another window: the choice box stays.
    if (now->window() != window())
        return;
    ComBoxExit(box);
}

bool TfChInfo::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        auto* box = qobject_cast<QComboBox*>(watched);
        // Enter on a list box closes it and returns to the grid. The event is consumed so the box
        // does not handle it as well.
        if (box && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            ComBoxExit(box);
            gvData_->setFocus();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TfChInfo::LeaveEditing()
{
    // An open text editor commits first, through the delegate, and then the boxes store and hide.
    static_cast<ChannelDataGrid*>(gvData_)->FinishEditing(editor_.data());
    HideBoxes();  // a tone still being typed is kept
}

// ---- print rows

namespace {

// The grid's cells as the print rows read them.
class GridCells : public ChannelGridTexts {
public:
    // Holds a reference to the grid. It is used only as a temporary inside FillPrintRows.
    explicit GridCells(const EasyGrid& grid) : grid_(grid) {}
    int RowCount() const override { return grid_.RowCount(); }
    // Printing uses the cells' shown texts, which include the translated list texts and the
    // no-tone label.
    std::string Text(int col, int row) const override { return ToStd(grid_.ForeText(col, row)); }

private:
    const EasyGrid& grid_;
};

}  // namespace

void TfChInfo::FillPrintRows()
{
    // Prepare fills the grid even when the window was never shown.
    Prepare();
    AppendChannelPrintRows(App().PrintData.myAdo, GridCells(*gvData_), Messages());
}

}  // namespace rk
