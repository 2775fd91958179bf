/*
 * Shows the CTCSS, DCS-N and DCS-I code tables as three read-only grids in one group box, and
 * returns the tone the user double-clicks. Only the grid whose radio button is checked is visible.
 * The grids are filled from ToneCodeItems, each item split into number, tone and code parts. A
 * column whose first cell carries PickMark as back text holds tones, and only a double click there
 * sets pickedTone_ and accepts. Each show refills the grids, clears the earlier pick, translates
 * the window and refreshes the visible list.
 */
#include "gui/channels/tone_picker_dialog.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/channels/tone_code_table.h"
#include "gui/base/application.h"
#include "gui/base/form_translation.h"
#include "gui/base/qt_text.h"
#include "gui/channels/two_text_table.h"

namespace rk {

namespace {

const QColor CtcssNumberColor(249, 141, 227);
const QColor CtcssCodeColor(225, 249, 112);
const QColor DcsNumberColor(47, 231, 220);
const QColor ToneColor(Qt::white);

// Back text of a column's first cell that marks it as a column to pick from.
const QString PickMark = QStringLiteral("1");

// Makes a display-only grid: no editing, no scroll bars, with the given column count, row count,
// default column width and row height. The caller sizes it to its cells afterwards with
// FitToCells.
TwoTextTable* MakeCodeGrid(const char* name, int columns, int rows, int columnWidth, int rowHeight,
                           QWidget* parent)
{
    auto* grid = new TwoTextTable(parent);
    grid->setObjectName(QString::fromLatin1(name));
    SetTag(grid, TagNeverTranslate);
    grid->SetColCount(columns);
    grid->SetRowCount(rows);
    grid->horizontalHeader()->setDefaultSectionSize(columnWidth);
    grid->SetRowHeights(rowHeight);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setShowGrid(true);
    return grid;
}

// The size that shows every cell without scrolling.
void FitToCells(TwoTextTable* grid)
{
    // Width is both frame edges plus every column's own width, with columns counted from 1. Height
    // assumes every row has the default section height.
    int width = 2 * grid->frameWidth();
    for (int c = 1; c <= grid->ColCount(); ++c)
        width += grid->ColWidth(c);
    const int height =
        2 * grid->frameWidth() + grid->RowCount() * grid->verticalHeader()->defaultSectionSize();
    grid->setFixedSize(width, height);
}

void SetCell(TwoTextTable* grid, int col, int row, const std::string& text, const QColor& color, bool bold)
{
    grid->SetForeText(col, row, ToQ(text));
    grid->SetCellColor(col, row, color);
    grid->SetBold(col, row, bold);
}

}  // namespace

TonePickerDialog::TonePickerDialog(QWidget* parent) : QDialog(parent)
{
    MarkForm(this, "fToneOption");
    setWindowTitle(QStringLiteral("Channel Tone Option"));
    // A fixed border with only the close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);

    auto* voice = new QGroupBox(QStringLiteral("Channel Voice Selection"), this);
    voice->setObjectName(QStringLiteral("GroupBox1"));
    rCTCSS_ = new QRadioButton(QStringLiteral("CTCSS"), voice);
    rCTCSS_->setObjectName(QStringLiteral("rCTCSS"));
    rDCSN_ = new QRadioButton(QStringLiteral("DCS-N"), voice);
    rDCSN_->setObjectName(QStringLiteral("rDCSN"));
    rDCSI_ = new QRadioButton(QStringLiteral("DCS-I"), voice);
    rDCSI_->setObjectName(QStringLiteral("rDCSI"));
    rCTCSS_->setChecked(true);
    auto* voiceLayout = new QHBoxLayout(voice);
    // Tags 0, 1 and 2 follow the order CTCSS, DCS-N, DCS-I, the same order as lbSel_'s items, so a
    // radio's tag picks the group box title.
    int tag = 0;
    for (QRadioButton* r : {rCTCSS_, rDCSN_, rDCSI_}) {
        SetTag(r, tag++);
        voiceLayout->addWidget(r);
        connect(r, &QRadioButton::clicked, this, [this, r] { ShowCodeList(Tag(r)); });
    }
    voiceLayout->addStretch(1);

    // lbSel_ is never shown: it only holds the list titles that ShowCodeList looks up by tag.
    lbSel_ = new QListWidget(this);
    lbSel_->setObjectName(QStringLiteral("lbSel"));
    lbSel_->addItems({QStringLiteral("CTCSS"), QStringLiteral("DCS-N"), QStringLiteral("DCS-I")});
    lbSel_->hide();

    lbValue_ = new QListWidget(this);
    lbValue_->setObjectName(QStringLiteral("lbValue"));
    SetTag(lbValue_, TagNeverTranslate);
    for (const std::string& item : ToneCodeItems())
        lbValue_->addItem(ToQ(item));
    lbValue_->hide();

    gbList_ = new QGroupBox(QStringLiteral(" Code List"), this);
    gbList_->setObjectName(QStringLiteral("gbList"));
    // A CTCSS group takes three columns (number, tone, code) and a DCS group takes two (number,
    // code).
    gvCtcss_ = MakeCodeGrid("gvCtcss", 3 * CtcssGroups, CtcssRows, 35, 24, gbList_);
    gvDcsN_ = MakeCodeGrid("gvDcsN", 2 * DcsGroups, DcsRows, 35, 20, gbList_);
    gvDcsI_ = MakeCodeGrid("gvDcsI", 2 * DcsGroups, DcsRows, 25, 20, gbList_);
    auto* listLayout = new QVBoxLayout(gbList_);
    for (TwoTextTable* grid : {gvCtcss_, gvDcsN_, gvDcsI_}) {
        listLayout->addWidget(grid, 0, Qt::AlignHCenter | Qt::AlignTop);
        connect(grid, &QTableWidget::cellDoubleClicked, this,
                [this, grid](int r, int c) { GridDblClick(grid, c + 1, r + 1); });
    }
    listLayout->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(voice);
    layout->addWidget(gbList_, 1);

    // The grids are filled before FitToCells, so the widths set and widened here count in their
    // fixed sizes.
    FillCodeGrids();
    for (TwoTextTable* grid : {gvCtcss_, gvDcsN_, gvDcsI_})
        FitToCells(grid);
    // The box keeps the size of the largest grid, so switching lists does not move anything.
    int w = 0, h = 0;
    for (TwoTextTable* grid : {gvCtcss_, gvDcsN_, gvDcsI_}) {
        w = std::max(w, grid->width());
        h = std::max(h, grid->height());
    }
    const QMargins m = listLayout->contentsMargins();
    gbList_->setMinimumSize(w + m.left() + m.right(), h + m.top() + m.bottom() + 16);
    gvDcsN_->hide();
    gvDcsI_->hide();
    // SetFixedSize pins the dialog to its layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

TonePickerDialog::~TonePickerDialog() {}

void TonePickerDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    LoadShownValues();
}

void TonePickerDialog::LoadShownValues()
{
    FillCodeGrids();
    // The pick is cleared on each show, so a tone from an earlier show does not remain.
    pickedTone_.clear();
    TranslateWindow(this, false);
    // The visible grid follows whichever radio button is checked, which this call leaves as it
    // was; tag 0 only sets the CTCSS title.
    ShowCodeList(0);
}

void TonePickerDialog::FillCodeGrids()
{
    const std::vector<std::string>& items = ToneCodeItems();

    for (int g = 1; g <= CtcssGroups; ++g) {
        // Group g takes columns 3g-2, 3g-1 and 3g: group 2 gives number 4, tone 5 and code 6.
        const int number = 3 * g - 2, tone = 3 * g - 1, code = 3 * g;
        gvCtcss_->SetColWidth(number, 32);
        gvCtcss_->SetColWidth(tone, 43);
        gvCtcss_->SetColWidth(code, 32);
        // Only the tone column gets PickMark, so GridDblClick ignores number and code columns.
        gvCtcss_->SetBackText(tone, 1, PickMark);
        for (int r = 1; r <= CtcssRows; ++r) {
            const CodeItemParts p = SplitCodeItem(items[CtcssItemIndex(g, r)]);
            SetCell(gvCtcss_, number, r, p.first, CtcssNumberColor, false);
            SetCell(gvCtcss_, tone, r, p.middle, ToneColor, true);
            SetCell(gvCtcss_, code, r, p.last, CtcssCodeColor, false);
        }
    }

    for (int g = 1; g <= DcsGroups; ++g) {
        const int number = 2 * g - 1, code = 2 * g;
        for (TwoTextTable* grid : {gvDcsN_, gvDcsI_}) {
            grid->SetColWidth(number, 25);
            grid->SetColWidth(code, 43);
            grid->SetBackText(code, 1, PickMark);
        }
        for (int r = 1; r <= DcsRows; ++r) {
            const CodeItemParts p = SplitCodeItem(items[DcsItemIndex(g, r)]);
            // An item with an empty middle part leaves the code cell blank in both DCS grids,
            // while its number cell is still filled.
            const bool present = !p.middle.empty();
            for (TwoTextTable* grid : {gvDcsN_, gvDcsI_})
                SetCell(grid, number, r, p.first, DcsNumberColor, false);
            SetCell(gvDcsN_, code, r, present ? p.middle + "N" : "", ToneColor, true);
            SetCell(gvDcsI_, code, r, present ? p.middle + "I" : "", ToneColor, true);
        }
    }

    for (TwoTextTable* grid : {gvCtcss_, gvDcsN_, gvDcsI_})
        for (int c = 1; c <= grid->ColCount(); ++c) {
            for (int r = 1; r <= grid->RowCount(); ++r) {
                grid->SetAlignment(c, r, Qt::AlignCenter);
                grid->SetReadOnly(c, r, true);
            }
            // The widths above are made for a small font; bold tones in a larger one need
            // more room.
            grid->WidenToTexts(c);
        }
}

void TonePickerDialog::ShowCodeList(int tag)
{
    gbList_->hide();
    gvCtcss_->setVisible(rCTCSS_->isChecked());
    gvDcsN_->setVisible(rDCSN_->isChecked());
    gvDcsI_->setVisible(rDCSI_->isChecked());
    // Only tags 0 to 2, the rows of lbSel_, retitle the group box; any other tag keeps the current
    // title.
    if (tag >= 0 && tag < lbSel_->count())
        gbList_->setTitle(lbSel_->item(tag)->text());
    gbList_->show();
}

TwoTextTable* TonePickerDialog::ShownGrid() const
{
    // Returns the first grid not explicitly hidden, in the order CTCSS, DCS-N, DCS-I, or null when
    // all three are hidden.
    for (TwoTextTable* grid : {gvCtcss_, gvDcsN_, gvDcsI_})
        if (!grid->isHidden())
            return grid;
    return nullptr;
}

void TonePickerDialog::GridDblClick(TwoTextTable* grid, int col, int row)
{
    // The mark sits only in row 1, so the check reads row 1 of the clicked column whatever row was
    // clicked.
    if (grid->BackText(col, 1) != PickMark)
        return;  // a number or code column
    pickedTone_ = grid->ForeText(col, row);
    accept();
}

}  // namespace rk
