// The tone picker: three code lists, and a double click on a tone picks it.

#include <QGroupBox>
#include <QRadioButton>

#include "gui/channels/tone_picker_dialog.h"
#include "gui/channels/two_text_table.h"
#include "tests/gui/channels/channel_window_fixture.h"

namespace rk::test {
namespace {

class TonePickerDialogTest : public GuiTest {
protected:
    // Opens the picker, switches to the named list (null: stay on CTCSS) and double-clicks a
    // cell of the grid shown. Returns whether the dialog closed.
    bool Pick(const char* list, int col, int row)
    {
        dlg = std::make_unique<TonePickerDialog>();
        dlg->show();
        user::Activate(dlg.get());
        if (list)
            user::Click(dlg->findChild<QWidget*>(QString::fromLatin1(list)));
        TwoTextTable* grid = dlg->ShownGrid();
        EXPECT_NE(grid, nullptr);
        if (!grid)
            return false;
        DoubleClickCell(grid, col, row);
        return dlg->result() == QDialog::Accepted;
    }

    std::unique_ptr<TonePickerDialog> dlg;
};

TEST_F(TonePickerDialogTest, ADoubleClickOnAToneCellPicksIt)
{
    const struct {
        const char* list;
        int col, row;
        bool closes;
        const char* picked;
    } cases[] = {
        {nullptr, 2, 1, true, "67.0"},   {nullptr, 14, 6, true, "254.1"},  // not in the boxes' own list
        {nullptr, 1, 1, false, ""},                                        // the number "01"
        {nullptr, 3, 1, false, ""},                                        // the code "XZ"
        {nullptr, 14, 7, true, ""},                                        // the empty cell below 254.1
        {"rDCSN", 8, 2, true, "D245N"},                                    // number 35
        {"rDCSI", 8, 2, true, "D245I"},  {"rDCSI", 7, 2, false, ""},       // the number 35 itself
        {"rDCSI", 16, 8, true, "D754I"},                                   // number 85, the last code
        {"rDCSN", 16, 10, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.col) + "," + std::to_string(c.row));
        EXPECT_EQ(Pick(c.list, c.col, c.row), c.closes);
        EXPECT_EQ(dlg->PickedTone(), c.picked);
    }
}

TEST_F(TonePickerDialogTest, OpensOnTheCtcssListWithItsColoursAndBoldTones)
{
    TonePickerDialog picker;
    picker.show();
    user::Activate(&picker);
    EXPECT_EQ(picker.windowTitle(), "Channel Tone Option");
    EXPECT_EQ(picker.ShownGrid(), picker.gvCtcss());
    auto* gbList = picker.findChild<QGroupBox*>(QStringLiteral("gbList"));
    ASSERT_NE(gbList, nullptr);
    EXPECT_EQ(gbList->title(), "CTCSS");

    TwoTextTable* ctcss = picker.gvCtcss();
    EXPECT_EQ(ctcss->ColCount(), 15);
    EXPECT_EQ(ctcss->RowCount(), 9);
    EXPECT_EQ(ctcss->ForeText(1, 1), "01");
    EXPECT_EQ(ctcss->ForeText(3, 1), "XZ");
    EXPECT_EQ(ctcss->ForeText(15, 6), "0Z");
    EXPECT_EQ(ctcss->CellColor(1, 1), QColor(249, 141, 227));
    EXPECT_EQ(ctcss->CellColor(2, 1), QColor(Qt::white));
    EXPECT_EQ(ctcss->CellColor(3, 1), QColor(225, 249, 112));
    EXPECT_TRUE(ctcss->Bold(2, 1));
    EXPECT_FALSE(ctcss->Bold(1, 1));
    EXPECT_EQ(picker.gvDcsN()->CellColor(1, 1), QColor(47, 231, 220));
    EXPECT_EQ(picker.gvDcsN()->ForeText(2, 1), "D023N");
    EXPECT_TRUE(picker.gvDcsI()->Bold(2, 1));

    user::Click(picker.findChild<QWidget*>(QStringLiteral("rDCSN")));
    EXPECT_EQ(picker.ShownGrid(), picker.gvDcsN());
    EXPECT_EQ(gbList->title(), "DCS-N");
    user::Click(picker.findChild<QWidget*>(QStringLiteral("rDCSI")));
    EXPECT_EQ(gbList->title(), "DCS-I");
    EXPECT_EQ(picker.ShownGrid(), picker.gvDcsI());
}

}  // namespace
}  // namespace rk::test
