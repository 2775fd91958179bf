#pragma once
// The channel grid's choice boxes (GridChoiceBoxes: the two tone boxes, power, bandwidth and
// the yes/no box), laid one at a time over the selected cell of a choice column. A choice is
// stored at once through the core's grid rules and shown in the cell; the box hides on Enter,
// when it loses the focus to another control of the window, and before any main-window
// command. A modal box or the tone picker is another window: the box stays while they are up.

#include <QObject>
#include <array>
#include <functional>

#include "core/channels/channel_grid_rules.h"

class QComboBox;
class QLabel;
class QWidget;

namespace rk {

class TwoTextTable;
class ToneComboBox;

class ChoiceBoxOverlay : public QObject {
public:
    // Makes the boxes, hidden, on the grid's viewport. `noTone` is the window's label whose
    // caption is the text that means no tone; `window` parents the tone picker.
    ChoiceBoxOverlay(TwoTextTable* grid, const QLabel* noTone, QWidget* window);

    // The tone boxes' item 0 becomes the no-tone text (once the window is translated).
    void FollowNoToneText();
    // The texts of the lists as the boxes show them (translated), with the no-tone text.
    ChannelListTexts ListTexts() const;

    // Lays the box of column `col` over the cell of a row whose channel exists (ShowCellEditor):
    // nothing for other columns, nor for the TX tone while the row has no TX frequency. Every
    // other box is left first.
    void ShowOver(int col, int row);
    // The selection moved to (col, row): a box shown over another cell is left there, so a tone
    // being typed is stored into its own cell.
    void LeaveOtherCell(int col, int row);
    // ComBoxExit: a tone still being typed is stored into the box's cell, and the box hides.
    void Leave(QComboBox* box);
    void LeaveAll();
    // The visible box, or null.
    QComboBox* Shown() const;
    // The window is going: nothing is stored any more.
    void Close();

    // The name of the step an edit of the cell (row, col) records in the history of edits.
    std::function<QString(int row, int col)> stepName;
    // On while a choice goes into the image document, so the grid keeps the text as chosen.
    std::function<void(bool on)> storing;
    // A typed or chosen text the reading rules refused (after its box was shown).
    std::function<void()> onRefused;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ComBoxSetData(QComboBox* box);
    void ComBoxDblClick(ToneComboBox* box);
    // Stores a choice into the cell through the image document and shows it there.
    GridEdit StoreCell(int row, int col, const std::function<GridEdit(ProgramData&)>& rule);
    // The boxes of an edit: a refusal names the text and what the column takes.
    void ShowPrompts(const GridEdit& edit);
    void FocusChanged(QWidget* now);
    QString NoToneText() const;

    TwoTextTable* grid_;
    const QLabel* noTone_;
    QWidget* window_;
    std::array<QComboBox*, GridChoiceBoxes.size()> boxes_{};  // as GridChoiceBoxes
    QMetaObject::Connection focusConnection_;
    bool closing_ = false;
    int boxCol_ = 0;  // the cell the shown box edits
    int boxRow_ = 0;
};

}  // namespace rk
