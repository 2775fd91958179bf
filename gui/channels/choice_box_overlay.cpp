/*
 * Lays one choice box at a time over a cell of the channel grid and turns each choice into an edit
 * of the channel through the image document. The constructor builds one box per entry of
 * GridChoiceBoxes, either a tone box that accepts typed text or a plain list box; all start hidden
 * as children of the grid's viewport. ShowOver places a box and loads it from the cell's texts. A
 * commit from a list activation, a tone commit or the tone picker goes through StoreCell, which
 * brackets the document edit with the storing callback and writes the shown text back to the cell.
 * Leave hides a box after committing any typed tone, focus moving elsewhere in the window triggers
 * Leave, and Close stops all of this.
 */
#include "gui/channels/choice_box_overlay.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>

#include "gui/base/application.h"
#include "gui/base/image_document.h"
#include "gui/base/message_box.h"
#include "gui/base/modal_dialog.h"
#include "gui/base/qt_text.h"
#include "gui/channels/tone_combo_box.h"
#include "gui/channels/tone_picker_dialog.h"
#include "gui/channels/two_text_table.h"

namespace rk {

ChoiceBoxOverlay::ChoiceBoxOverlay(TwoTextTable* grid, const QLabel* noTone, QWidget* window)
    : QObject(window), grid_(grid), noTone_(noTone), window_(window)
{
    // Default list texts supply the first items of each list box; ListTexts later reads them back
    // from the boxes, so edited or translated items are the ones the rules see.
    const ChannelListTexts builtIn;
    for (std::size_t i = 0; i < GridChoiceBoxes.size(); ++i) {
        const GridChoiceBox& kind = GridChoiceBoxes[i];
        const QString name = ToQ(kind.name);
        if (kind.Tone()) {
            auto* box = new ToneComboBox(name, grid_->viewport());
            connect(box, &ToneComboBox::committed, this, [this, box] { ComBoxSetData(box); });
            connect(box, &ToneComboBox::enterPressed, this, [this, box] {
                Leave(box);
                grid_->setFocus();
            });
            connect(box, &ToneComboBox::doubleClicked, this, [this, box] { ComBoxDblClick(box); });
            boxes_[i] = box;
        } else {
            auto* box = new QComboBox(grid_->viewport());
            box->setObjectName(name);
            // kind.items is a pointer to member that picks which two-item array of
            // ChannelListTexts fills this box.
            for (const std::string& item : builtIn.*kind.items)
                box->addItem(ToQ(item));
            connect(box, &QComboBox::activated, this, [this, box] { ComBoxSetData(box); });
            box->installEventFilter(this);  // Enter
            boxes_[i] = box;
        }
    }
    for (QComboBox* box : boxes_)
        box->hide();

    // Every focus change in the application is watched so that moving away from a shown box hides
    // it; the connection is kept so Close can cut it.
    focusConnection_ = connect(qApp, &QApplication::focusChanged, this,
                               [this](QWidget*, QWidget* now) { FocusChanged(now); });
}

void ChoiceBoxOverlay::Close()
{
    // With closing_ set, ComBoxSetData and a late tone pick do nothing; blocking signals stops the
    // boxes committing while they are torn down.
    closing_ = true;
    disconnect(focusConnection_);
    for (QComboBox* box : boxes_)
        box->blockSignals(true);
}

QString ChoiceBoxOverlay::NoToneText() const
{
    return noTone_->text();
}

void ChoiceBoxOverlay::FollowNoToneText()
{
    // Item 0 of each tone box is the no-tone entry, renamed here to match the label's current
    // text.
    for (std::size_t i = 0; i < GridChoiceBoxes.size(); ++i)
        if (GridChoiceBoxes[i].Tone())
            boxes_[i]->setItemText(0, NoToneText());
}

ChannelListTexts ChoiceBoxOverlay::ListTexts() const
{
    ChannelListTexts lists;
    lists.noTone = ToStd(NoToneText());
    for (std::size_t i = 0; i < GridChoiceBoxes.size(); ++i) {
        if (GridChoiceBoxes[i].Tone())
            continue;
        // Entry k of the list texts is taken from item k of the box, so the texts the rules
        // compare against are the ones the box shows.
        std::array<std::string, 2>& items = lists.*GridChoiceBoxes[i].items;
        for (std::size_t k = 0; k < items.size(); ++k)
            items[k] = ToStd(boxes_[i]->itemText(static_cast<int>(k)));
    }
    return lists;
}

void ChoiceBoxOverlay::ShowOver(int col, int row)
{
    const auto column = static_cast<GridColumn>(col);
    const std::optional<std::size_t> which = ChoiceBoxOf(column);
    if (!which)
        return;
    // A TX tone box comes up only when the row has a TX frequency; with the TX cell empty, no box
    // is shown.
    if (column == GridColumn::TxTone && grid_->ForeText(static_cast<int>(GridColumn::Tx), row).isEmpty())
        return;
    QComboBox* box = boxes_[*which];
    // Only one box is visible at a time: the others are left, committing any typed tone, before
    // this one is shown.
    for (QComboBox* other : boxes_)
        if (other != box)
            Leave(other);

    const QRect cell = grid_->CellRect(col, row);
    // The height is at least the box's minimum size hint, so a short row still gets a usable box.
    box->setGeometry(cell.x(), cell.y(), grid_->ColWidth(col),
                     std::max(cell.height(), box->minimumSizeHint().height()));
    if (auto* tone = qobject_cast<ToneComboBox*>(box)) {
        tone->SetToneText(grid_->ForeText(col, row));
    } else {
        const QSignalBlocker block(box);
        const QString back = grid_->BackText(col, row);
        // The back text holds the chosen index as a number: empty gives 0, and "5" in a two-item
        // box clamps to 1. Signals are blocked so loading the index does not commit it.
        box->setCurrentIndex(back.isEmpty() ? 0 : std::clamp(back.toInt(), 0, box->count() - 1));
    }
    boxCol_ = col;
    boxRow_ = row;
    // A screen reader tells the box by the cell it edits. Qt on Unix gives assistive technology
    // a combo box's current text as its name, whatever name is set, so the cell's words go into
    // the description too, which the reader speaks after the value.
    if (grid_->announceCell) {
        const QString words = grid_->announceCell(col, row, grid_->ForeText(col, row));
        box->setAccessibleName(words);
        box->setAccessibleDescription(words);
    }
    box->show();
    box->raise();
    box->setFocus();
    if (auto* tone = qobject_cast<ToneComboBox*>(box))
        tone->lineEdit()->selectAll();
}

void ChoiceBoxOverlay::LeaveOtherCell(int col, int row)
{
    if (QComboBox* box = Shown(); box && (boxCol_ != col || boxRow_ != row))
        Leave(box);
}

QComboBox* ChoiceBoxOverlay::Shown() const
{
    for (QComboBox* box : boxes_)
        if (!box->isHidden())
            return box;
    return nullptr;
}

void ChoiceBoxOverlay::ComBoxSetData(QComboBox* box)
{
    if (closing_)
        return;
    const int col = boxCol_, row = boxRow_;
    // A row without a channel passes channel 0 to the rules.
    const int n = ChannelOfRow(row).value_or(0);
    GridEdit edit;
    if (auto* tone = qobject_cast<ToneComboBox*>(box)) {
        const std::string typed = ToStd(tone->currentText());
        edit = StoreCell(row, col, [&](ProgramData& all) {
            return GridSetTone(all, n, static_cast<GridColumn>(col), typed, ToStd(NoToneText()));
        });
        tone->SetToneText(ToQ(edit.shownText));  // a refused text gives way to the old tone
    } else {
        const std::string chosen = ToStd(box->currentText());
        edit = StoreCell(row, col, [&](ProgramData& all) {
            return GridSetCell(all, n, static_cast<GridColumn>(col), chosen, ListTexts());
        });
        // The back text records the index only when the rule changed the channel, so the next
        // ShowOver selects the stored choice.
        if (edit.Changed())
            grid_->SetBackText(col, row, QString::number(box->currentIndex()));
    }
    ShowPrompts(edit);
    // onRefused tells the window that the rules refused this choice.
    if (edit.outcome == GridEditOutcome::Refused && onRefused)
        onRefused();
}

void ChoiceBoxOverlay::ShowPrompts(const GridEdit& edit)
{
    for (const Notice& notice : edit.prompts)
        Prompt(notice, PromptInfo);
}

// The cell shows the text as chosen (a typed "D023i" keeps its small letter).
GridEdit ChoiceBoxOverlay::StoreCell(int row, int col, const std::function<GridEdit(ProgramData&)>& rule)
{
    GridEdit edit;
    // storing(true) and storing(false) bracket the document edit, letting the window tell its own
    // edit from others while the document notifies the views.
    if (storing)
        storing(true);
    Document().EditChannel(ChannelOfRow(row).value_or(0), stepName ? stepName(row, col) : QString(),
                           [&](ProgramData& all) { edit = rule(all); });
    if (storing)
        storing(false);
    // Only a changed cell has its fore text rewritten; a refused or unchanged edit leaves the grid
    // as it was.
    if (edit.Changed())
        grid_->SetForeText(col, row, ToQ(edit.shownText));
    return edit;
}

// When the box has the keyboard the grid takes it back first, because a focus widget that is
// hidden hands the focus on as Tab does, and the grid would move its selection a cell further.
void ChoiceBoxOverlay::Leave(QComboBox* box)
{
    if (box->isHidden())
        return;
    if (box->hasFocus())
        grid_->setFocus(Qt::OtherFocusReason);  // the box's focus-out commits a typed tone
    if (auto* tone = qobject_cast<ToneComboBox*>(box))
        tone->CommitPending();
    box->hide();
}

void ChoiceBoxOverlay::LeaveAll()
{
    for (QComboBox* box : boxes_)
        Leave(box);
}

void ChoiceBoxOverlay::ComBoxDblClick(ToneComboBox* box)
{
    // The picker is modal, so closing_ is checked only after it returns, in case the window closed
    // meanwhile.
    TonePickerDialog picker(window_);
    ExecModal(picker);
    const QString picked = picker.PickedTone();
    if (picked.isEmpty() || closing_)
        return;
    // The cell is the one the box was last shown over, read after the dialog closes.
    const int col = boxCol_, row = boxRow_;
    // The pick is one step of the edit history, named as typing it would be.
    const GridEdit edit = StoreCell(row, col, [&](ProgramData& all) {
        return GridSetTone(all, ChannelOfRow(row).value_or(0), static_cast<GridColumn>(col), ToStd(picked),
                           ToStd(NoToneText()));
    });
    box->SetToneText(ToQ(edit.shownText));
    ShowPrompts(edit);
}

void ChoiceBoxOverlay::FocusChanged(QWidget* now)
{
    QComboBox* box = Shown();
    // Focus that stays in the box, or moves to a child such as a tone box's line edit, keeps it
    // shown.
    if (!box || !now || now == box || box->isAncestorOf(now))
        return;
    // Focus going to another window, such as a prompt box, leaves the box shown.
    if (now->window() != window_->window())
        return;
    Leave(box);
}

// Enter in a list box hides it and gives the keyboard back to the grid.
bool ChoiceBoxOverlay::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        auto* box = qobject_cast<QComboBox*>(watched);
        if (box && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            Leave(box);
            grid_->setFocus();
            // Returning true consumes Enter, so the list box does not act on it as well.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace rk
