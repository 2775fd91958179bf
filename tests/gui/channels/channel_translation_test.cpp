// The channel windows in another language: headings, list items and the no-tone text come
// from the language file, and the translated texts are stored as what they mean.

#include <QGroupBox>
#include <QLabel>

#include "gui/channels/tone_picker_dialog.h"
#include "tests/gui/channels/channel_window_fixture.h"

namespace rk::test {
namespace {

using ChannelTranslation = ChannelWindowTest;

TEST_F(ChannelTranslation, TheWindowsSpeakTheLanguageAndStoreWhatItMeans)
{
    // The [fChInfo] heading keys count from 0 for column 1, so BColText.3 names column 4 and
    // BColText.6 names column 7. The entries marked "ignored" check that the grid's own headings
    // and the list items past the translated ones keep their built-in texts.
    WriteFile("Deutsch.Ini",
              "[fChInfo]\nfChInfo.Caption=Kanaele\nBColText.3=RX-Ton\nBColText.6=Breite\n"
              "lNone.Caption=Kein\ncbHave.0=Ja\ncbHave.1=Nein\ncbkz.1=Schmal\n"
              "gvData.2=ignored\ncbQT.5=ignored\n"
              "[fBInfoEdit]\nL1.Caption=Kanal\ncbQT.0=Kein\ncbQT.1=ignored\n"
              "[fToneOption]\nlbSel.0=Toene\nrCTCSS.Caption=Analog\n");
    app.AllData.LanguageName = "Deutsch";
    app.AllData.LanguageIndex = 1;
    // The editors are closed and the grid is shown again so that the windows read the new language
    // file. The grid pointer has to be fetched again because the window is made anew.
    frm->CloseEditors();
    frm->ShowChannelGrid();
    ASSERT_NE(LiveWindow<ChannelGridWindow>(), nullptr);
    grid = LiveWindow<ChannelGridWindow>()->Grid();

    EXPECT_EQ(LiveWindow<ChannelGridWindow>()->windowTitle(), "Kanaele");
    EXPECT_EQ(grid->ForeText(4, 1), "RX-Ton");
    EXPECT_EQ(grid->ForeText(7, 1), "Breite");
    EXPECT_EQ(grid->ForeText(2, 1), "RX Frequency");  // the grid itself is never translated

    TypeIntoCell(2, 2, "446.00625");
    // The no-tone columns show lNone.Caption and the four options show cbHave.1, while High and
    // Wide stay English because only cbkz.1 is translated.
    EXPECT_EQ(RowTexts(2),
              (std::vector<QString>{"1", "446.00625", "446.00625", "Kein", "Kein", "High", "Wide", "Nein",
                                    "Nein", "Nein", "Nein"}));
    QComboBox* box = OpenBox(4, 2);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->itemText(0), "Kein");
    // Item 5 keeps its built-in text although the file has a cbQT.5 entry.
    EXPECT_EQ(box->itemText(5), "77.0");
    user::Type("67");
    user::Press(Qt::Key_Return);
    // Tone words sit at offset 8 of the channel's record.
    EXPECT_EQ(Word(1, 8), (Bytes{0x70, 0x06}));
    box = OpenBox(4, 2);
    ASSERT_NE(box, nullptr);
    // Choosing the translated no-tone item must store the same word as an untranslated "None", so
    // the word becomes FF FF.
    PickFromList(0);  // "Kein" chosen from the list
    EXPECT_EQ(Word(1, 8), (Bytes{0xFF, 0xFF}));
    EXPECT_EQ(grid->ForeText(4, 2), "Kein");
    user::Press(Qt::Key_Return);
    box = OpenBox(7, 2);
    ASSERT_NE(box, nullptr);
    // Down moves from Wide to item 1 of the width list, which shows as cbkz.1 and sets bit 0x04 of
    // byte 12.
    user::Press(Qt::Key_Down);
    user::Press(Qt::Key_Return);
    EXPECT_EQ(grid->ForeText(7, 2), "Schmal");
    EXPECT_EQ(Record(1)[12] & 0x04, 0x04);

    ChannelEditorWindow& editor = OpenEditor();
    EXPECT_EQ(Find<QLabel>(editor, "L1")->text(), "Kanal");
    auto* cbQT = Find<QComboBox>(editor, "cbQT");
    EXPECT_EQ(cbQT->currentText(), "Kein");
    EXPECT_EQ(cbQT->itemText(1), "67.0");

    // The handler is registered before the double click, because the picker runs modally and only
    // this handler can close it.
    OnModal([](QDialog& d) {
        EXPECT_EQ(d.findChild<QGroupBox*>(QStringLiteral("gbList"))->title(), "Toene");
        EXPECT_EQ(static_cast<TonePickerDialog&>(d).gvCtcss()->ForeText(2, 1), "67.0");
        d.reject();
    });
    user::DoubleClick(cbQT, QPoint(5, 5));
}

TEST_F(ChannelTranslation, AFrequencyBoxSaysWhatWasTypedTheLimitsAndWhatWasStored)
{
    struct Case {
        const char* typed;
        std::string text;
    };
    // A 700 entered beyond the model's 300 - 650 range is stored as the band top, 470. A 480
    // outside the 400 - 470 band but inside the model's range is kept. A lone "." stores nothing.
    const Case cases[] = {
        {"700", "频率出错！\n输入值：700 MHz；本机型的频率范围：300 - 650 MHz；已存入：470.00000 MHz。"},
        {"480", "频率超出范围！\n输入值：480 MHz；当前频段：400 - 470 MHz；已存入：480.00000 MHz。"},
        {".", "频率出错！\n“.”不是频率：请输入以 MHz 为单位、用小数点的数字，例如 446.00625。未存入任何值。"},
    };
    for (const Case& c : cases) {
        prompts.seen.clear();
        TypeIntoCell(2, 2, QString::fromLatin1(c.typed));
        ASSERT_EQ(prompts.seen.size(), 1u) << c.typed;
        EXPECT_EQ(prompts.seen[0].text, c.text);
        EXPECT_EQ(prompts.seen[0].caption, "注意");
    }
    // The same in the language of the language file.
    WriteFile("English.Ini",
              "[Language]\nErrRange=Frequency error!\n"
              "[Notes]\nFrequencyModelLimits=%1 is beyond %2..%3; %4 stored\n");
    // The reloaded messages fill %1 to %4 in order: the typed 700, the model limits 300 and 650,
    // and the stored 470.00000.
    LoadMessages(app.Messages, appDir, "English");
    prompts.seen.clear();
    TypeIntoCell(2, 3, "700");
    ASSERT_EQ(prompts.seen.size(), 1u);
    EXPECT_EQ(prompts.seen[0].text, "Frequency error!\n700 is beyond 300..650; 470.00000 stored");
}

// A refused tone is named in the language of the messages, with the window's no-tone word.
TEST_F(ChannelTranslation, ARefusedToneSaysWhatWasTypedAndWhatIsAccepted)
{
    TypeIntoCell(2, 2, "446.00625");
    ASSERT_NE(OpenBox(4, 2), nullptr);
    prompts.seen.clear();
    // D089N is refused because its digits 8 and 9 lie outside 0 to 7. The cell keeps "None", the
    // window's untranslated no-tone word.
    ReplaceText("D089N", false, Qt::Key_Return);
    ASSERT_EQ(prompts.seen.size(), 1u);
    EXPECT_EQ(prompts.seen[0].caption, "注意");
    EXPECT_EQ(prompts.seen[0].text,
              "输入值无效！\n“D089N”不是亚音：请输入“None”、30.0 至 290.0 之间最多一位小数的 CTCSS 亚音（如 "
              "67.0），"
              "或 DCS 码：D、三位 0 至 7 的数字、再加 N 或 I（如 D023N）。未存入任何值。");
    EXPECT_EQ(grid->ForeText(4, 2), "None");
}

}  // namespace
}  // namespace rk::test
