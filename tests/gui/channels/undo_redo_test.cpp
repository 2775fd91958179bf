// Undo and Redo of the Edit menu, driven as a user does: keys through the window that has the
// keyboard and the menu with the mouse, checked on the image bytes, the modified mark and what the
// open windows show.

#include <QAction>
#include <QMenu>

#include "gui/base/edit_history.h"
#include "gui/settings/function_settings_window.h"
#include "gui/settings/password_window.h"
#include "tests/gui/channels/channel_window_fixture.h"

namespace rk::test {
namespace {

// 446.00625 on RX and TX, no tones, High, Wide, the four options "No".
const Bytes New446 = {0x25, 0x06, 0x60, 0x44, 0x25, 0x06, 0x60, 0x44,
                      0xFF, 0xFF, 0xFF, 0xFF, 0xFB, 0xFF, 0xFF, 0xFF};
const Bytes Blank(16, 0xFF);

class UndoRedoTest : public ChannelWindowTest {
protected:
    Bytes Image() const { return Bytes(app.AllData.Image.begin(), app.AllData.Image.end()); }
    QAction* Item(const char* name) const { return frm->findChild<QAction*>(QString::fromLatin1(name)); }

    // Types into a frequency cell and leaves it with Tab: the next cell opens, with nothing of
    // its own to undo.
    void EnterIntoCell(int col, int row, const QString& text) { TypeIntoCell(col, row, text); }

    static void PressUndo() { user::Press(Qt::Key_Z, Qt::ControlModifier); }
    static void PressRedo() { user::Press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); }

    // The Undo and Redo items as the user sees them: enabled and with which caption.
    void ExpectItems(const char* undo, const char* redo)
    {
        EXPECT_EQ(Item("nUndo")->text().toStdString(), undo);
        EXPECT_EQ(Item("nUndo")->isEnabled(), std::string(undo) != "&Undo");
        EXPECT_EQ(Item("nRedo")->text().toStdString(), redo);
        EXPECT_EQ(Item("nRedo")->isEnabled(), std::string(redo) != "&Redo");
    }
};

// Each way of redoing that the program offers.
enum class RedoWay { CtrlShiftZ, CtrlY, EditMenu };

class UndoRedoWays : public UndoRedoTest, public ::testing::WithParamInterface<RedoWay> {
protected:
    void Redo()
    {
        switch (GetParam()) {
        case RedoWay::CtrlShiftZ: PressRedo(); break;
        case RedoWay::CtrlY: user::Press(Qt::Key_Y, Qt::ControlModifier); break;
        case RedoWay::EditMenu: ChooseFromMenu(*frm, "nEdit", "nRedo"); break;
        }
    }
};

TEST_P(UndoRedoWays, AGridEditIsOneStepThatUndoTakesBackAndRedoDoesAgain)
{
    const Bytes start = Image();
    ExpectItems("&Undo", "&Redo");
    EnterIntoCell(2, 2, "446.00625");
    ASSERT_EQ(Record(1), New446);
    EXPECT_TRUE(app.AllData.Modified);
    ExpectItems("&Undo Edit channel 1 RX Frequency", "&Redo");

    PressUndo();
    EXPECT_EQ(Image(), start);
    EXPECT_FALSE(app.AllData.Modified) << "back at the image as it was made";
    EXPECT_EQ(grid->ForeText(2, 2), "");
    ExpectItems("&Undo", "&Redo Edit channel 1 RX Frequency");

    Redo();
    EXPECT_EQ(Record(1), New446);
    EXPECT_TRUE(app.AllData.Modified);
    EXPECT_EQ(grid->ForeText(2, 2), "446.00625");
    EXPECT_EQ(grid->ForeText(3, 2), "446.00625");
    ExpectItems("&Undo Edit channel 1 RX Frequency", "&Redo");
}

std::string WayName(const ::testing::TestParamInfo<RedoWay>& way)
{
    switch (way.param) {
    case RedoWay::CtrlShiftZ: return "CtrlShiftZ";
    case RedoWay::CtrlY: return "CtrlY";
    case RedoWay::EditMenu: return "EditMenu";
    }
    return "";
}

INSTANTIATE_TEST_SUITE_P(Ways, UndoRedoWays,
                         ::testing::Values(RedoWay::CtrlShiftZ, RedoWay::CtrlY, RedoWay::EditMenu), WayName);

TEST_F(UndoRedoTest, EditorAndFunctionSettingEditsAreOneStepEachAndOpenWindowsShowTheRestoredValues)
{
    EnterIntoCell(2, 2, "446.00625");
    ChannelEditorWindow& editor = OpenEditor();
    auto* eRx = Find<QLineEdit>(editor, "eRx");
    Enter(eRx, "446.1");
    const Bytes afterEditor = Image();
    ASSERT_NE(Record(1), New446);
    EXPECT_EQ(grid->ForeText(2, 2), "446.10000");
    ExpectItems("&Undo Edit channel 1", "&Redo");

    frm->DispatchCommand(CmdFunctionSetting);
    ASSERT_NE(LiveWindow<FunctionSettingsWindow>(), nullptr);
    auto* squelch = Find<QComboBox>(*LiveWindow<FunctionSettingsWindow>(), "cbSQvelch");
    const QString squelchBefore = squelch->currentText();
    ASSERT_NE(squelchBefore, "9");
    Choose(squelch, "9");
    ASSERT_EQ(app.AllData.Image[321], 9);
    ExpectItems("&Undo Function Setting: Squelch level", "&Redo");  // the step names the setting

    PressUndo();  // the list that has the keyboard does not keep Ctrl+Z for itself
    EXPECT_EQ(Image(), afterEditor);
    EXPECT_EQ(squelch->currentText(), squelchBefore);
    ExpectItems("&Undo Edit channel 1", "&Redo Function Setting: Squelch level");

    PressUndo();
    EXPECT_EQ(Record(1), New446);
    EXPECT_EQ(grid->ForeText(2, 2), "446.00625");
    EXPECT_EQ(eRx->text(), "446.00625");
    EXPECT_TRUE(app.AllData.Modified) << "the channel made in the grid is still there";

    PressRedo();
    PressRedo();
    EXPECT_EQ(app.AllData.Image[321], 9);
    EXPECT_EQ(squelch->currentText(), "9");
    EXPECT_EQ(eRx->text(), "446.10000");
    EXPECT_EQ(grid->ForeText(2, 2), "446.10000");
}

TEST_F(UndoRedoTest, APasswordEntryIsOneStepNotOnePerKeystroke)
{
    frm->findChild<QAction*>(QStringLiteral("P0"))->trigger();
    auto* form = qobject_cast<PasswordWindow*>(frm->MdiChild(CmdPassWord));
    ASSERT_NE(form, nullptr);
    const Bytes start = Image();
    auto* password = Find<QLineEdit>(*form, "cxoPasd");
    Enter(password, "1234");
    EXPECT_EQ(Bytes(app.AllData.Image.begin(), app.AllData.Image.begin() + 4), (Bytes{'1', '2', '3', '4'}));
    EXPECT_EQ(EditHistory().StepCount(), 1u);

    user::Press(Qt::Key_Tab);  // on to the next control: the box keeps no typing of its own
    PressUndo();
    EXPECT_EQ(Image(), start);
    EXPECT_EQ(password->text(), "");
    PressRedo();
    EXPECT_EQ(password->text(), "1234");
}

TEST_F(UndoRedoTest, CtrlZInACellBeingTypedIntoIsTheCellsOwnUndo)
{
    EnterIntoCell(2, 2, "446.00625");
    ClickCell(grid, 2, 3);
    QLineEdit* cell = LiveWindow<ChannelGridWindow>()->TextEditor();
    ASSERT_NE(cell, nullptr);
    user::Type("44");
    PressUndo();
    EXPECT_EQ(cell->text(), "");
    EXPECT_EQ(Record(1), New446) << "the step before stays";
    ExpectItems("&Undo Edit channel 1 RX Frequency", "&Redo");
}

TEST_F(UndoRedoTest, SavingMarksTheStateThatUndoingBackToClearsTheMark)
{
    EnterIntoCell(2, 2, "446.00625");
    fileAnswers = {QString::fromStdString(Path("plan.dat"))};
    user::Press(Qt::Key_S, Qt::ControlModifier);
    ASSERT_FALSE(app.AllData.Modified);
    const Bytes saved = Image();

    EnterIntoCell(2, 3, "446.1");
    EXPECT_TRUE(app.AllData.Modified);
    PressUndo();
    EXPECT_EQ(Image(), saved);
    EXPECT_FALSE(app.AllData.Modified);
    PressUndo();  // before the save: unsaved again
    EXPECT_EQ(Record(1), Blank);
    EXPECT_TRUE(app.AllData.Modified);
    PressRedo();
    EXPECT_FALSE(app.AllData.Modified);
}

// New and Open each start a fresh history: nothing to undo, and Ctrl+Z leaves the image alone.
TEST_F(UndoRedoTest, NewAndOpenStartAFreshHistory)
{
    EnterIntoCell(2, 2, "446.00625");
    fileAnswers = {QString::fromStdString(Path("plan.dat"))};
    user::Press(Qt::Key_S, Qt::ControlModifier);
    EnterIntoCell(2, 3, "446.1");

    prompts.answers = {PromptNo};  // the unsaved edit is not saved
    user::Press(Qt::Key_N, Qt::ControlModifier);
    grid = LiveWindow<ChannelGridWindow>()->Grid();  // the grid is made anew for the new image
    ExpectItems("&Undo", "&Redo");
    const Bytes fresh = Image();
    PressUndo();
    EXPECT_EQ(Image(), fresh);
    EXPECT_FALSE(app.AllData.Modified);

    EnterIntoCell(2, 4, "446.2");
    prompts.answers = {PromptNo};
    fileAnswers = {QString::fromStdString(Path("plan.dat"))};
    user::Press(Qt::Key_O, Qt::ControlModifier);
    grid = LiveWindow<ChannelGridWindow>()->Grid();
    ASSERT_EQ(Record(1), New446);
    ExpectItems("&Undo", "&Redo");
    EnterIntoCell(2, 3, "446.1");
    PressUndo();
    EXPECT_EQ(Record(2), Blank);
    EXPECT_FALSE(app.AllData.Modified) << "back at the image as it was opened";
}

}  // namespace
}  // namespace rk::test
