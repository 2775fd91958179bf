// The channel editor: one channel, one control per field, stored after every change.

#include <QCheckBox>
#include <QSpinBox>

#include "gui/channels/tone_picker_dialog.h"
#include "tests/gui/channels/channel_window_fixture.h"
#include "tests/support/frequency_entry_cases.h"

namespace rk::test {
namespace {

// Drives the channel editor as a user would, by clicks, typed and pasted text and keys, and checks
// each store in channel 3's 16-byte record, read with Record and Word, and in the channel grid,
// whose row 4 shows channel 3. The fixture opens the editor on channel 3 and keeps its main
// controls, and each test starts from that channel still empty. Blank is the record of a channel
// that does not exist: sixteen 0xFF bytes.
const Bytes Blank(16, 0xFF);

class ChannelEditorWindowTest : public ChannelWindowTest {
protected:
    void SetUp() override
    {
        ChannelWindowTest::SetUp();
        // Set before OpenEditor, so the editor opens on channel 3 and sexd starts at 3.
        app.Window.CurrentChannel = 3;
        form = &OpenEditor();
        eRx = Find<QLineEdit>(*form, "eRx");
        eTX = Find<QLineEdit>(*form, "eTX");
        cbQT = Find<QComboBox>(*form, "cbQT");
        cbDQT = Find<QComboBox>(*form, "cbDQT");
        sexd = Find<QSpinBox>(*form, "sexd");
    }

    // The field controls that follow the channel's presence (all but eRx and sexd).
    std::vector<bool> FieldsEnabled()
    {
        // Nine entries, in the order of the names below, so a test compares against
        // std::vector<bool>(9, ...).
        std::vector<bool> on;
        for (const char* name : {"eTX", "cbQT", "cbDQT", "cbkz", "cbfsgl", "chsmtj", "chfm", "chCp", "chSr"})
            on.push_back(Find<QWidget>(*form, name)->isEnabled());
        return on;
    }

    ChannelEditorWindow* form = nullptr;
    QLineEdit* eRx = nullptr;
    QLineEdit* eTX = nullptr;
    QComboBox* cbQT = nullptr;
    QComboBox* cbDQT = nullptr;
    QSpinBox* sexd = nullptr;
};

TEST_F(ChannelEditorWindowTest, TypingRxIntoAnEmptyChannelCreatesIt)
{
    EXPECT_EQ(form->windowTitle(), "Channel Edit");
    EXPECT_EQ(sexd->value(), 3);
    EXPECT_EQ(eRx->text(), "");
    EXPECT_TRUE(eRx->isEnabled());
    // An empty channel offers only eRx and sexd; the nine dependent controls stay off until RX is
    // entered.
    EXPECT_EQ(FieldsEnabled(), std::vector<bool>(9, false));

    Enter(eRx, "446.00625");
    EXPECT_EQ(FieldsEnabled(), std::vector<bool>(9, true));
    // A new channel's TX takes the RX frequency.
    EXPECT_EQ(eTX->text(), "446.00625");
    // No tones, Wide, High, the four options off, Whisper bit 7 set.
    EXPECT_EQ(Record(3),
              (Bytes{0x25, 0x06, 0x60, 0x44, 0x25, 0x06, 0x60, 0x44, 0xFF, 0xFF, 0xFF, 0xFF, 0xFB, 0xFF, 0xFF,
                     0xFF}));
    EXPECT_TRUE(app.AllData.Modified);
    // Grid row = channel + 1, so row 4 is channel 3.
    EXPECT_EQ(grid->ForeText(2, 4), "446.00625");  // the grid row follows at once
}

TEST_F(ChannelEditorWindowTest, TypedFrequenciesFollowTheEntryRuleAndNoNumberStoresNothing)
{
    Enter(eRx, "446");
    struct Case {
        const char* typed;
        const char* shown;
        std::vector<Msg> boxes;
        bool stored;
        bool paste = false;
    };
    // The typed frequencies every route shares, then the texts that are no number, typed and
    // pasted: the channel stays as it was.
    std::vector<Case> cases;
    // The shared cases are all expected to store, so they are marked stored.
    for (const FrequencyEntryCase& c : UhfFrequencyEntryCases())
        cases.push_back({c.typed, c.shown, c.prompts, true});
    // This case must follow the shared ones: it leaves 446.50000, which every refused case below
    // expects to stay shown.
    cases.push_back({"446.5", "446.50000", {}, true});
    for (const ReadingCase& c : RefusedFrequencyCases()) {
        // Each refused text runs twice, typed and then pasted, and both must leave the record and
        // the shown text unchanged.
        cases.push_back({c.typed, "446.50000", {Msg::ErrRange}, false});
        cases.push_back({c.typed, "446.50000", {Msg::ErrRange}, false, true});
    }
    // The same table runs on eRx, then on eTX; the 446.5 case resets eTX too before its refused
    // cases.
    for (QLineEdit* edit : {eRx, eTX}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(edit->objectName().toStdString()) + " " + c.typed);
            prompts.seen.clear();
            const Bytes before = Record(3);
            if (c.paste) {
                user::Click(edit);
                SelectAllText();
                Paste(QString::fromUtf8(c.typed));
                user::Press(Qt::Key_Return);
            } else {
                Enter(edit, QString::fromUtf8(c.typed));
            }
            EXPECT_EQ(edit->text(), c.shown);
            EXPECT_EQ(PromptsSeen(), c.boxes);
            if (!c.stored) {
                EXPECT_EQ(Record(3), before);
            }
        }
    }
}

TEST_F(ChannelEditorWindowTest, AMessageBoxTakingTheFocusDoesNotCommitTwice)
{
    Enter(eRx, "446");
    // With prompts taking the focus, losing focus could commit the entry a second time; each entry
    // must raise exactly one box.
    PromptsTakeTheFocus();
    for (const char* typed : {"700", ".", "480"}) {
        prompts.seen.clear();
        eTX->setFocus();
        Enter(eTX, QString::fromLatin1(typed));
        EXPECT_EQ(prompts.seen.size(), 1u) << typed;
    }
    EXPECT_EQ(eTX->text(), "480.00000");
}

TEST_F(ChannelEditorWindowTest, DeletingRxBlanksTheChannelAndDeletingTxItsTransmitSide)
{
    Enter(eRx, "446.00625");
    Enter(cbDQT, "67");
    // Byte 10 starts the RX tone word that cbDQT writes.
    EXPECT_EQ(Record(3)[10], 0x70);

    // Clearing TX blanks bytes 4 to 7 and also resets the RX tone to 0xFF, and cbDQT shows None
    // while disabled.
    Enter(eTX, "");
    Bytes noTx = {0x25, 0x06, 0x60, 0x44, 0xFF, 0xFF, 0xFF, 0xFF,
                  0xFF, 0xFF, 0xFF, 0xFF, 0xFB, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(Record(3), noTx);
    EXPECT_FALSE(cbDQT->isEnabled());
    EXPECT_EQ(cbDQT->currentText(), "None");
    EXPECT_EQ(grid->ForeText(3, 4), "");

    Enter(eRx, "");
    // Clearing RX removes the whole channel, back to all 0xFF.
    EXPECT_EQ(Record(3), Blank);
    EXPECT_EQ(FieldsEnabled(), std::vector<bool>(9, false));
    EXPECT_EQ(grid->ForeText(2, 4), "");
}

TEST_F(ChannelEditorWindowTest, ToneBoxesTakeTypedTonesAndThePickerFillsThem)
{
    Enter(eRx, "446.00625");
    enum class Ending { Enter, Tab, ListPick };
    const struct {
        QComboBox* box;
        const char* typed;
        Ending ending;
        const char* shown;
        int at;
        // Two bytes of the record at offset `at`: 8 for cbQT, 10 for cbDQT.
        Bytes word;
    } cases[] = {
        {cbQT, "100", Ending::Enter, "100.0", 8, {0x00, 0x10}},
        {cbDQT, "D754I", Ending::Tab, "D754I", 10, {0x54, 0xC7}},
        {cbQT, "d754i", Ending::Enter, "D754I", 8, {0x54, 0xC7}},
        {cbQT, "", Ending::Enter, "None", 8, {0xFF, 0xFF}},
        {cbDQT, "", Ending::ListPick, "67.0", 10, {0x70, 0x06}},  // item 1 of the list
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " in " + c.box->objectName().toStdString());
        user::Click(c.box);
        ASSERT_EQ(user::KeyTarget(), c.box);
        switch (c.ending) {
        case Ending::Enter:
        case Ending::Tab:
            // Tab and Enter both end the entry; the typed text replaces the box's text.
            ReplaceText(c.typed, false, c.ending == Ending::Tab ? Qt::Key_Tab : Qt::Key_Return);
            break;
        // Picks item 1 of the list, 67.0, without typing.
        case Ending::ListPick: PickFromList(1); break;
        }
        EXPECT_EQ(c.box->currentText(), c.shown);
        EXPECT_EQ(Word(3, c.at), c.word);
    }

    // Registered before the double-click because the double-click on cbQT opens the picker, where
    // this handler chooses the DCS inverted page and a cell.
    OnModal([](QDialog& d) {
        auto& picker = static_cast<TonePickerDialog&>(d);
        user::Click(d.findChild<QWidget*>(QStringLiteral("rDCSI")));
        DoubleClickCell(picker.gvDcsI(), 8, 2);  // group 4, row 2: number 35
    });
    user::DoubleClick(cbQT, cbQT->rect().center());
    EXPECT_EQ(cbQT->currentText(), "D245I");
    EXPECT_EQ(Word(3, 8), (Bytes{0x45, 0xC2}));
    EXPECT_EQ(grid->ForeText(4, 4), "D245I");
}

TEST_F(ChannelEditorWindowTest, ToneBoxesStoreWhatTheTextReadsOrRefuseIt)
{
    Enter(eRx, "446.00625");
    for (QComboBox* box : {cbQT, cbDQT}) {
        SCOPED_TRACE(box->objectName().toStdString());
        // The shared tone table gets three callbacks: one that gives the box the keyboard and
        // returns it, one for the shown text and one for the stored word.
        RunToneTable(
            [&] {
                user::Click(box);
                return box;
            },
            [&] { return box->currentText(); }, [&] { return Word(3, box == cbQT ? 8 : 10); });
    }
}

TEST_F(ChannelEditorWindowTest, AStoreChangesOnlyWhatTheUserChanged)
{
    Enter(eRx, "446.00625");
    // Tones the list lacks, as a radio or a file may hold them: D280N and 25.0.
    std::uint8_t* r = app.AllData.Image.data() + 16 * 4;
    // Raw writes straight into channel 3's record at byte 16 * 4, bypassing the editor; reload
    // then makes grid and editor show them.
    r[8] = 0x80, r[9] = 0x82, r[10] = 0x50, r[11] = 0x02;
    const auto reload = [this] {
        LiveWindow<ChannelGridWindow>()->LoadAllRows();
        form->LoadChannel();
    };
    reload();
    ChannelEditorWindow& editor = *form;
    ASSERT_EQ(cbQT->currentText(), "D280N");
    ASSERT_EQ(cbDQT->currentText(), "25.0");

    user::Click(Find<QCheckBox>(editor, "chsmtj"));  // Scan Add on
    // Only bit 4 changes: 0xFB becomes 0xEB.
    EXPECT_EQ(Record(3)[12], 0xEB);
    user::Click(cbQT);
    // Enter on cbQT and Tab on cbDQT, both with unchanged text, must keep the raw words rather
    // than rewrite them from the shown text.
    user::Press(Qt::Key_Return);  // Enter on the tone as it was
    user::Click(cbDQT);
    user::Press(Qt::Key_Tab);
    EXPECT_EQ(Word(3, 8), (Bytes{0x80, 0x82}));
    EXPECT_EQ(Word(3, 10), (Bytes{0x50, 0x02}));
    EXPECT_EQ(cbQT->currentText(), "D280N");
    EXPECT_EQ(cbDQT->currentText(), "25.0");
    EXPECT_EQ(grid->ForeText(4, 4), "D280N");
    EXPECT_EQ(grid->ForeText(5, 4), "25.0");

    // A tone word the program does not know, and a TX word that holds no frequency, stay too.
    r[4] = 0x00, r[5] = 0x00, r[6] = 0x00, r[7] = 0xFF;
    r[8] = 0x12, r[9] = 0xA0;
    reload();
    ASSERT_EQ(cbQT->currentText(), "None");
    ASSERT_EQ(eTX->text(), "");
    const Bytes before = Record(3);
    user::Click(Find<QCheckBox>(editor, "chsmtj"));  // Scan Add off again: bit 4 only
    Bytes expected = before;
    // The unknown tone word and the empty TX word must survive; only bit 4 comes back, so 0xEB
    // turns into 0xFB again.
    expected[12] |= 0x10;
    EXPECT_EQ(Record(3), expected);
}

TEST_F(ChannelEditorWindowTest, OptionsAndListsStoreTheirBits)
{
    app.AllData.Image[16 * 4 + 12] = 0x02;  // left by the radio: bit 1 set, bit 7 clear
    Enter(eRx, "446.00625");
    // Every store writes bit 7 and leaves bit 1.
    EXPECT_EQ(Record(3)[12], 0xFB);
    const struct {
        const char* name;
        std::uint8_t flags;
    } cases[] = {
        {"chsmtj", 0xEB},  // Scan Add on: bit 4 cleared
        {"chfm", 0xEA},    // Busy Lock: bit 0
        {"chCp", 0xCA},    // Compander: bit 5
        {"chSr", 0x8A},    // Scrambler: bit 6
    };
    // The clicks add up: each case expects the byte after all earlier clicks, clearing one more
    // bit each (0xFB to 0xEB, 0xEA, 0xCA, 0x8A).
    for (const auto& c : cases) {
        user::Click(Find<QCheckBox>(*form, c.name));
        EXPECT_EQ(Record(3)[12], c.flags) << c.name;
    }
    user::Click(Find<QComboBox>(*form, "cbkz"));  // opens the list: pick with the keys
    user::Press(Qt::Key_Down);
    user::Press(Qt::Key_Return);  // Narrow
    // Narrow sets bit 2: 0x8A becomes 0x8E.
    EXPECT_EQ(Record(3)[12], 0x8E);
    user::Click(Find<QComboBox>(*form, "cbfsgl"));
    user::Press(Qt::Key_Up);
    user::Press(Qt::Key_Return);  // Low
    // Low clears bit 3: 0x8E becomes 0x86.
    EXPECT_EQ(Record(3)[12], 0x86);
}

TEST_F(ChannelEditorWindowTest, TheChannelNumberIsHeldToTheChannelsAndMovesOnlyTheTree)
{
    // Row 3 of the grid is channel 2.
    ClickCell(grid, 1, 3);  // the grid selects channel 2
    ASSERT_EQ(sexd->value(), 2);
    Enter(eRx, "446.1");  // channel 2 now exists

    Enter(sexd, "20");
    // 20 is clamped to the 16 channels, and the current channel follows the clamped value.
    EXPECT_EQ(sexd->value(), 16);
    EXPECT_EQ(app.Window.CurrentChannel, 16);

    Enter(sexd, "2");
    EXPECT_EQ(eRx->text(), "446.10000");
    user::Press(Qt::Key_Up);
    EXPECT_EQ(app.Window.CurrentChannel, 3);
    EXPECT_EQ(eRx->text(), "");
    QTreeWidgetItem* node = frm->Tree()->currentItem();
    ASSERT_NE(node, nullptr);
    // Child index 2 is channel 3 (index = channel - 1), so Up moved the tree along with the
    // editor.
    EXPECT_EQ(node->parent()->indexOfChild(node), 2);
    EXPECT_EQ(grid->SelectedRow(), 3);  // the grid stays where it was
}

}  // namespace
}  // namespace rk::test
