// The channel grid: creating, editing and deleting channels in place.

#include <QHeaderView>

#include <tuple>

#include "core/state/print_datasets.h"
#include "gui/channels/tone_picker_dialog.h"
#include "gui/print/print_report.h"
#include "tests/gui/channels/channel_window_fixture.h"
#include "tests/support/frequency_entry_cases.h"

namespace rk::test {
namespace {

const Bytes Blank(16, 0xFF);
// 446.00625 on RX and TX, no tones, High, Wide, the four options "No" (bits 1 and 7 as blank).
const Bytes New446 = {0x25, 0x06, 0x60, 0x44, 0x25, 0x06, 0x60, 0x44,
                      0xFF, 0xFF, 0xFF, 0xFF, 0xFB, 0xFF, 0xFF, 0xFF};

using ChannelGridWindowTest = ChannelWindowTest;

TEST_F(ChannelGridWindowTest, OpensWithSixteenNumberedEmptyRowsThatOfferNothing)
{
    EXPECT_EQ(LiveWindow<ChannelGridWindow>()->windowTitle(), "Channel Information");
    ASSERT_EQ(grid->RowCount(), 17);
    ASSERT_EQ(grid->ColCount(), 11);
    // The set-up widths, widened where a heading needs it; the window is 30 wider.
    const int widths[] = {70, 90, 90, 80, 80, 60, 60, 60, 60, 60, 60};
    int sum = 0;
    for (int c = 1; c <= 11; ++c) {
        EXPECT_GE(grid->ColWidth(c), widths[c - 1]) << c;
        sum += grid->ColWidth(c);
    }
    EXPECT_EQ(LiveWindow<ChannelGridWindow>()->width(), sum + 30);
    const std::vector<QString> titles = {"Channel No.", "RX Frequency", "TX Frequency", "QT/DQT Dec",
                                         "QT/DQT Enc",  "TX Power",     "W/N",          "Scan Add",
                                         "Compander",   "Scrambler",    "Busy Lock"};
    EXPECT_EQ(RowTexts(1), titles);
    for (int r = 2; r <= 17; ++r) {
        std::vector<QString> empty(11);
        empty[0] = QString::number(r - 1);
        EXPECT_EQ(RowTexts(r), empty) << r;
    }
    // Only the RX cell of an empty row takes anything.
    for (int c = 3; c <= 11; ++c) {
        ClickCell(grid, c, 5);
        EXPECT_EQ(LiveWindow<ChannelGridWindow>()->ShownBox(), nullptr) << c;
        EXPECT_EQ(LiveWindow<ChannelGridWindow>()->TextEditor(), nullptr) << c;
    }
    EXPECT_EQ(Record(4), Blank);
    EXPECT_FALSE(app.AllData.Modified);
}

TEST_F(ChannelGridWindowTest, TypingRxIntoAnEmptyRowCreatesTheChannel)
{
    TypeIntoCell(2, 2, "446.00625");
    EXPECT_EQ(Record(1), New446);
    EXPECT_TRUE(app.AllData.Modified);
    EXPECT_EQ(RowTexts(2),
              (std::vector<QString>{"1", "446.00625", "446.00625", "None", "None", "High", "Wide", "No", "No",
                                    "No", "No"}));
    EXPECT_TRUE(prompts.seen.empty());
    // The created row now offers its boxes.
    QComboBox* box = OpenBox(4, 2);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->objectName(), "cbQT");
}

TEST_F(ChannelGridWindowTest, EnterOnlyTogglesTheSelectionAndEscapeRestores)
{
    ClickCell(grid, 2, 3);
    QLineEdit* editor = LiveWindow<ChannelGridWindow>()->TextEditor();
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(user::KeyTarget(), editor);
    user::Type(QStringLiteral("446"));
    Paste(QStringLiteral(".5 MHz"));  // a paste loses its blanks and the unit
    EXPECT_EQ(editor->text(), "446.5");
    user::Press(Qt::Key_Return);
    EXPECT_EQ(LiveWindow<ChannelGridWindow>()->TextEditor(), editor);
    EXPECT_TRUE(editor->hasSelectedText());
    user::Press(Qt::Key_Escape);
    EXPECT_EQ(grid->ForeText(2, 3), "");
    EXPECT_EQ(Record(2), Blank);
}

// Every typed character arrives, the first one that opens the editor too, so a mistyped text
// is refused as typed instead of losing its odd characters and becoming another number.
TEST_F(ChannelGridWindowTest, MistypedFrequenciesArriveAsTypedAndAreRefused)
{
    TypeIntoCell(2, 2, "446.5");
    app.AllData.Modified = false;
    const std::size_t steps = EditHistory().StepCount();
    for (const auto& [col, row, typed] :
         {std::tuple{2, 3, ",5"}, {2, 3, "455,5"}, {3, 2, "44x6"}, {3, 2, "a"}}) {
        SCOPED_TRACE(typed);
        const std::vector<QString> before = RowTexts(row);
        prompts.seen.clear();
        ClickCell(grid, col, row);
        user::Press(Qt::Key_Escape);  // no editor: the first key opens it
        ASSERT_EQ(LiveWindow<ChannelGridWindow>()->TextEditor(), nullptr);
        ASSERT_EQ(user::KeyTarget(), grid);
        user::Type(QString::fromLatin1(typed));
        ASSERT_NE(LiveWindow<ChannelGridWindow>()->TextEditor(), nullptr);
        EXPECT_EQ(LiveWindow<ChannelGridWindow>()->TextEditor()->text(), typed);
        user::Press(Qt::Key_Tab);
        EXPECT_EQ(RowTexts(row), before);
        EXPECT_EQ(PromptsSeen(), std::vector<Msg>{Msg::ErrRange});
    }
    EXPECT_EQ(Record(2), Blank);
    EXPECT_FALSE(app.AllData.Modified);
    EXPECT_EQ(EditHistory().StepCount(), steps);
}

TEST_F(ChannelGridWindowTest, TypedFrequenciesFollowTheEntryRule)
{
    // The typed frequencies every route shares, one channel row each.
    const std::vector<FrequencyEntryCase>& cases = UhfFrequencyEntryCases();
    ASSERT_LE(cases.size(), 16u);
    int row = 2;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        prompts.seen.clear();
        TypeIntoCell(2, row, QString::fromLatin1(c.typed));
        EXPECT_EQ(grid->ForeText(2, row), c.shown);
        EXPECT_EQ(grid->ForeText(3, row), c.shown);
        EXPECT_EQ(PromptsSeen(), c.prompts);
        // The TX cell of the now existing channel takes the same rule.
        prompts.seen.clear();
        TypeIntoCell(3, row, QString::fromLatin1(c.typed));
        EXPECT_EQ(grid->ForeText(3, row), c.shown);
        EXPECT_EQ(PromptsSeen(), c.prompts);
        ++row;
    }
}

TEST_F(ChannelGridWindowTest, AMessageBoxTakingTheFocusDoesNotCommitTwice)
{
    PromptsTakeTheFocus();
    TypeIntoCell(2, 2, "700");
    EXPECT_EQ(PromptsSeen(), std::vector<Msg>{Msg::ErrRange});
    EXPECT_EQ(grid->ForeText(2, 2), "470.00000");
    // A refusal, too, is said once, in the cell and in a tone box.
    prompts.seen.clear();
    TypeIntoCell(3, 2, "46.2.5");
    EXPECT_EQ(PromptsSeen(), std::vector<Msg>{Msg::ErrRange});
    EXPECT_EQ(grid->ForeText(3, 2), "470.00000");
    prompts.seen.clear();
    ASSERT_NE(OpenBox(4, 2), nullptr);
    ReplaceText("d089n", false, Qt::Key_Tab);
    EXPECT_EQ(PromptsSeen(), std::vector<Msg>{Msg::ErrValue});
    EXPECT_EQ(grid->ForeText(4, 2), "None");
}

TEST_F(ChannelGridWindowTest, ClearingRxDeletesTheChannelAndClearingTxItsTransmitSide)
{
    TypeIntoCell(2, 2, "446.00625");
    QComboBox* box = OpenBox(5, 2);
    ASSERT_NE(box, nullptr);
    user::Type("67");
    user::Press(Qt::Key_Return);
    EXPECT_EQ(Record(1)[10], 0x70);

    TypeIntoCell(3, 2, "");
    Bytes noTx = New446;
    std::fill(noTx.begin() + 4, noTx.begin() + 8, 0xFF);
    EXPECT_EQ(Record(1), noTx);
    EXPECT_EQ(grid->ForeText(3, 2), "");
    EXPECT_EQ(grid->ForeText(5, 2), "None");
    EXPECT_EQ(OpenBox(5, 2), nullptr);  // no encode tone without TX

    TypeIntoCell(2, 2, "");
    EXPECT_EQ(Record(1), Blank);
    std::vector<QString> empty(11);
    empty[0] = "1";
    EXPECT_EQ(RowTexts(2), empty);
    EXPECT_EQ(OpenBox(6, 2), nullptr);
}

// How an entry in a tone box ends.
enum class Ending { Enter, Tab, PasteEnter, ListPick, ListClick };

TEST_F(ChannelGridWindowTest, ToneBoxesEndTheirEntryByEnterTabOrTheirLists)
{
    TypeIntoCell(2, 4, "446.00625");
    const struct {
        int col;
        const char* typed;  // typed over the box's text
        Ending ending;
        const char* shown;
        Bytes word;
    } cases[] = {
        {4, "100", Ending::Enter, "100.0", {0x00, 0x10}},   {5, "D754I", Ending::Tab, "D754I", {0x54, 0xC7}},
        {5, "d023i", Ending::Enter, "D023I", {0x23, 0xC0}}, {5, "", Ending::Enter, "None", {0xFF, 0xFF}},
        {4, "", Ending::ListPick, "67.0", {0x70, 0x06}},   // item 1 of the list
        {4, "", Ending::ListClick, "None", {0xFF, 0xFF}},  // item 0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " in column " + std::to_string(c.col));
        QComboBox* box = OpenBox(c.col, 4);
        ASSERT_NE(box, nullptr);
        switch (c.ending) {
        case Ending::Enter:
        case Ending::Tab:
        case Ending::PasteEnter:
            ReplaceText(c.typed, c.ending == Ending::PasteEnter,
                        c.ending == Ending::Tab ? Qt::Key_Tab : Qt::Key_Return);
            break;
        case Ending::ListPick:
        case Ending::ListClick:
            PickFromList(c.ending == Ending::ListPick ? 1 : 0, c.ending == Ending::ListClick);
            EXPECT_EQ(Word(3, c.col == 4 ? 8 : 10), c.word) << "a choice in the list is stored at once";
            user::Press(Qt::Key_Return);
            break;
        }
        EXPECT_TRUE(box->isHidden()) << "Enter or Tab closes the box";
        // Enter gives the keyboard back to the grid on the same cell; Tab moves one cell on.
        EXPECT_EQ(grid->SelectedCol(), c.ending == Ending::Tab ? c.col + 1 : c.col);
        if (c.ending != Ending::Tab) {
            EXPECT_EQ(user::KeyTarget(), grid);
        }
        EXPECT_EQ(grid->ForeText(c.col, 4), c.shown);
        EXPECT_EQ(Word(3, c.col == 4 ? 8 : 10), c.word);
    }
}

TEST_F(ChannelGridWindowTest, ToneBoxesStoreWhatTheTextReadsOrRefuseIt)
{
    TypeIntoCell(2, 4, "446.00625");
    for (int col : {4, 5}) {
        SCOPED_TRACE(col);
        RunToneTable([&] { return OpenBox(col, 4); }, [&] { return grid->ForeText(col, 4); },
                     [&] { return Word(3, col == 4 ? 8 : 10); });
    }
}

TEST_F(ChannelGridWindowTest, FrequencyTextsThatAreNoNumberAreRefusedAndChangeNothing)
{
    TypeIntoCell(2, 3, "446.5");
    const std::size_t steps = EditHistory().StepCount();
    app.AllData.Modified = false;
    for (const ReadingCase& c : RefusedFrequencyCases()) {
        for (const bool paste : {false, true}) {
            // The RX of an empty row, and the RX and TX of the channel there.
            for (const auto& [col, row] : {std::pair{2, 2}, {2, 3}, {3, 3}}) {
                SCOPED_TRACE(std::string(c.typed) + (paste ? " pasted" : " typed") + " into " +
                             std::to_string(col) + "," + std::to_string(row));
                const std::vector<QString> before = RowTexts(row);
                prompts.seen.clear();
                ClickCell(grid, col, row);
                ASSERT_NE(LiveWindow<ChannelGridWindow>()->TextEditor(), nullptr);
                SelectAllText();
                paste ? Paste(QString::fromUtf8(c.typed)) : user::Type(QString::fromUtf8(c.typed));
                user::Press(Qt::Key_Tab);
                EXPECT_EQ(RowTexts(row), before);
                EXPECT_EQ(PromptsSeen(), std::vector<Msg>{Msg::ErrRange});
            }
        }
    }
    EXPECT_EQ(Record(1), Blank);
    EXPECT_FALSE(app.AllData.Modified);
    EXPECT_EQ(EditHistory().StepCount(), steps);
}

TEST_F(ChannelGridWindowTest, EnterOnAToneLeftAsItWasStoresNothing)
{
    TypeIntoCell(2, 2, "446.00625");
    // Tones the list lacks, as a radio or a file may hold them: D280N and 25.0.
    app.AllData.Image[32 + 8] = 0x80;
    app.AllData.Image[32 + 9] = 0x82;
    app.AllData.Image[32 + 10] = 0x50;
    app.AllData.Image[32 + 11] = 0x02;
    LiveWindow<ChannelGridWindow>()->LoadRow(2);
    const Bytes before = Record(1);
    for (int col : {4, 5}) {
        QComboBox* box = OpenBox(col, 2);
        ASSERT_NE(box, nullptr);
        user::Press(Qt::Key_Return);
        EXPECT_TRUE(box->isHidden());
    }
    EXPECT_EQ(grid->ForeText(4, 2), "D280N");
    EXPECT_EQ(grid->ForeText(5, 2), "25.0");
    EXPECT_EQ(Record(1), before);
}

TEST_F(ChannelGridWindowTest, ListBoxesStoreTheirFlagBits)
{
    TypeIntoCell(2, 2, "446.00625");  // flags FB: High, Wide, the four options "No"
    const struct {
        int col;
        const char* box;
        const char* shown;
        std::uint8_t flags;
    } cases[] = {
        {6, "cbfsgl", "Low", 0xF3},   // bit 3
        {7, "cbkz", "Narrow", 0xF7},  // bit 2
        {8, "cbHave", "Yes", 0xE7},   // bit 4
        {9, "cbHave", "Yes", 0xC7},   // bit 5
        {10, "cbHave", "Yes", 0x87},  // bit 6
        {11, "cbHave", "Yes", 0x86},  // bit 0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.col);
        QComboBox* box = OpenBox(c.col, 2);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->objectName(), c.box);
        // Up from "High"/"No" or down from "Wide" is the other item.
        user::Press(c.col == 7 ? Qt::Key_Down : Qt::Key_Up);
        user::Press(Qt::Key_Return);
        EXPECT_TRUE(box->isHidden());
        EXPECT_EQ(grid->SelectedCol(), c.col);
        EXPECT_EQ(user::KeyTarget(), grid);
        EXPECT_EQ(grid->ForeText(c.col, 2), c.shown);
        EXPECT_EQ(Record(1)[12], c.flags);
    }
}

TEST_F(ChannelGridWindowTest, PickingAToneTheBoxListLacksStoresIt)
{
    TypeIntoCell(2, 3, "446.00625");
    QComboBox* box = OpenBox(4, 3);
    ASSERT_NE(box, nullptr);
    OnModal([](QDialog& d) {
        auto& picker = static_cast<TonePickerDialog&>(d);
        DoubleClickCell(picker.gvCtcss(), 14, 6);  // group 5, row 6: 254.1
    });
    user::DoubleClick(box, box->rect().center());
    EXPECT_EQ(grid->ForeText(4, 3), "254.1");
    EXPECT_EQ(box->currentText(), "254.1");
    EXPECT_EQ(Record(2)[8], 0x41);
    EXPECT_EQ(Record(2)[9], 0x25);
    // One step of the edit history, named as typing the tone is.
    const QAction* undo = frm->findChild<QAction*>(QStringLiteral("nUndo"));
    ASSERT_NE(undo, nullptr);
    EXPECT_EQ(undo->text(), "&Undo Edit channel 2 QT/DQT Dec");

    // Closing the picker without a pick keeps the tone.
    const std::size_t steps = EditHistory().StepCount();
    OnModal([](QDialog& d) { d.reject(); });
    user::DoubleClick(box, box->rect().center());
    EXPECT_EQ(grid->ForeText(4, 3), "254.1");
    EXPECT_EQ(EditHistory().StepCount(), steps);
}

TEST_F(ChannelGridWindowTest, SelectingARowMovesTheTreeAndTheEditor)
{
    ChannelEditorWindow& editor = OpenEditor();
    auto* eRx = Find<QLineEdit>(editor, "eRx");
    auto* sexd = Find<QSpinBox>(editor, "sexd");
    ASSERT_EQ(sexd->value(), 1);

    ClickCell(grid, 1, 6);
    EXPECT_EQ(app.Window.CurrentChannel, 5);
    EXPECT_EQ(sexd->value(), 5);
    EXPECT_EQ(eRx->text(), "");
    QTreeWidgetItem* node = frm->Tree()->currentItem();
    ASSERT_NE(node, nullptr);
    ASSERT_NE(node->parent(), nullptr);
    EXPECT_EQ(node->parent()->indexOfChild(node), 4);

    // A change in the grid shows in the editor at once ...
    TypeIntoCell(2, 6, "447");
    EXPECT_EQ(eRx->text(), "447.00000");
    EXPECT_TRUE(Find<QLineEdit>(editor, "eTX")->isEnabled());
    // ... and one in the editor shows in the grid.
    Enter(eRx, "445");
    EXPECT_EQ(grid->ForeText(2, 6), "445.00000");
}

// A channel typed into the grid is printed as the grid shows it, after the function settings.
TEST_F(ChannelGridWindowTest, AChannelTypedIntoTheGridIsPrinted)
{
    TypeIntoCell(2, 3, "446.00625");  // channel 2 only
    FillReportDatasets();
    const auto& rows = app.PrintData.LineRecords;
    const std::string type = app.Messages.Channel + app.Messages.Info;
    const std::vector<std::vector<std::string>> expected = {
        {"", "", "", ""},
        {"Channel No.2", "", "", ""},
        {"RX Frequency", "446.00625", "TX Frequency", "446.00625"},
        {"QT/DQT Dec", "None", "QT/DQT Enc", "None"},
        {"TX Power", "High", "W/N", "Wide"},
        {"Scan Add", "No", "Compander", "No"},
        {"Scrambler", "No", "Busy Lock", "No"},
    };
    const std::size_t first = rows.size() - expected.size();
    ASSERT_EQ(first, 15u);  // the function-setting rows
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const PrintLineRecord& r = rows[first + i];
        EXPECT_EQ(r.TypeID, PrintGroupChannels);
        EXPECT_EQ(r.TypeName, type);
        EXPECT_EQ((std::vector<std::string>{r.AField, r.AValue, r.BField, r.BValue}), expected[i]) << i;
    }
}

}  // namespace
}  // namespace rk::test
