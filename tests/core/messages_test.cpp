/*
 * Tests the message table and the texts built from it: the fixed list of message ids with their
 * keys and built-in texts, loading a language's .Ini file over those texts, filling %n places in
 * notes, the caption a prompt takes for each message, and the notice texts of frequency entries
 * and refused data files. Each load starts again from the built-in table. It then takes message
 * keys from the [Language] section and note keys from [Notes], so a missing file or section leaves
 * the built-in texts. The LanguageDir fixture writes files into a temporary directory, and the
 * tests then call LoadMessages with that directory and a language name.
 */
#include "core/lang/messages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <unistd.h>

#include "core/channels/channel_editor_rules.h"
#include "core/channels/channel_grid_rules.h"
#include "core/image/data_file.h"
#include "core/lang/prompt.h"
#include "core/settings/test_frequency.h"
#include "tests/core/catalog_fixture.h"
#include "tests/support/temp_dir.h"

namespace rk {
namespace {

namespace fs = std::filesystem;

TEST(Messages, KeysAndBuiltInTextsInDeclarationOrder)
{
    const auto& ids = AllMessages();
    // The size check and the unique-key check together show that the 25 ids have 25 distinct keys,
    // from Confirmation first to ErrValue last.
    ASSERT_EQ(ids.size(), 25u);
    EXPECT_EQ(MessageKey(ids.front()), "Confirmation");
    EXPECT_EQ(MessageKey(ids.back()), "ErrValue");
    std::set<std::string_view> keys;
    for (Msg id : ids)
        keys.insert(MessageKey(id));
    EXPECT_EQ(keys.size(), 25u);

    const MessageTable builtIn = BuiltInMessages();
    EXPECT_EQ(builtIn.Confirmation, "提示");
    EXPECT_EQ(builtIn.ReadOk, "读取完成！");
    EXPECT_EQ(builtIn.ExitProgram, "确定要退出系统？");
    EXPECT_EQ(builtIn.ModError, "机型错误!");  // ASCII "!" in these two
    EXPECT_EQ(builtIn.PwdError, "密码错误!");
    EXPECT_EQ(builtIn.LPortError, "无法打开端口！");
    // Text() reaches the field of the same name.
    for (Msg id : ids)
        EXPECT_EQ(builtIn.Text(id), BuiltInText(id)) << MessageKey(id);
    // Text() returns a reference into the table, so its address equals the field's address and not
    // that of a copy.
    EXPECT_EQ(&builtIn.Text(Msg::Modforce), &builtIn.Modforce);
    EXPECT_EQ(&builtIn.Text(Msg::Frequency), &builtIn.Frequency);
}

class LanguageDir : public ::testing::Test {
protected:
    void Put(const std::string& name, const std::string& bytes) const
    {
        // The temporary stream is flushed and closed at the end of the statement, so the file is
        // complete before LoadMessages reads it; binary mode writes \n and \r\n exactly as given.
        std::ofstream(dir_ + name, std::ios::binary) << bytes;
    }

    test::TempDir tmp_{"rk5100-lang"};
    // tmp_ is declared before path_ and dir_, so it is constructed first and these two can read
    // from it.
    fs::path path_ = tmp_.path();
    std::string dir_ = tmp_.dirString();
};

TEST_F(LanguageDir, NoFileGivesTheBuiltInTexts)
{
    MessageTable messages;
    // The "stale" value shows that a missing file resets the table to the built-in texts rather
    // than leaving fields alone.
    messages.ReadOk = "stale";
    LoadMessages(messages, dir_, "English");
    for (Msg id : AllMessages())
        EXPECT_EQ(messages.Text(id), BuiltInText(id)) << MessageKey(id);
}

struct LoadCase {
    const char* what;
    const char* file;
    Msg id;
    const char* expected;
};

TEST_F(LanguageDir, FileReplacesOnlyTheKeysItHolds)
{
    // Every case overwrites English.Ini. Section and key match without regard to case, an empty
    // value replaces the text with an empty string, and a key outside [Language] is ignored. The
    // GBK case checks that a file in that legacy encoding, with CRLF line ends, reaches the table
    // as UTF-8.
    const LoadCase cases[] = {
        {"one key", "[Language]\nReadOk=Read complete!\n", Msg::ReadOk, "Read complete!"},
        {"lower-case key and section", "[language]\nreadok=done\n", Msg::ReadOk, "done"},
        {"empty value", "[Language]\nReadOk=\n", Msg::ReadOk, ""},
        {"other section only", "[fMainFrm]\nReadOk=no\n", Msg::ReadOk, "读取完成！"},
        {"legacy GBK file", "[Language]\r\nReadOk=\xD6\xD0\xCE\xC4\r\n", Msg::ReadOk, "中文"},
    };
    for (const LoadCase& c : cases) {
        Put("English.Ini", c.file);
        MessageTable messages;
        LoadMessages(messages, dir_, "English");
        EXPECT_EQ(messages.Text(c.id), c.expected) << c.what;
        // Only the key in the file may change; every other id must keep its built-in text.
        for (Msg id : AllMessages()) {
            if (id != c.id) {
                EXPECT_EQ(messages.Text(id), BuiltInText(id)) << c.what << " " << MessageKey(id);
            }
        }
    }
}

TEST_F(LanguageDir, EmptyLanguageNameReadsDotIni)
{
    MessageTable messages;
    // An empty language name gives the file name ".Ini". Before that file exists, the built-in
    // text is kept.
    LoadMessages(messages, dir_, "");
    EXPECT_EQ(messages.WriteOk, "写入完成！");
    Put(".Ini", "[Language]\nWriteOk=written\n");
    LoadMessages(messages, dir_, "");
    EXPECT_EQ(messages.WriteOk, "written");
}

TEST_F(LanguageDir, ANewLanguageReplacesTheWholeTable)
{
    Put("English.Ini", "[Language]\nReadOk=Read complete!\nCaution=Attention\n");
    Put("Chinese.Ini", "[Language]\nCaution=注意!\n");
    MessageTable messages;
    LoadMessages(messages, dir_, "English");
    // The second load does not keep English's ReadOk, because each load starts from the built-in
    // table.
    LoadMessages(messages, dir_, "Chinese");
    EXPECT_EQ(messages.ReadOk, "读取完成！");
    EXPECT_EQ(messages.Caution, "注意!");
}

TEST_F(LanguageDir, NotesComeFromTheirSectionAndOtherwiseStayBuiltIn)
{
    MessageTable messages;
    // A default-constructed table already gives the built-in note text.
    EXPECT_EQ(messages.Text(Note::WriteIncomplete), BuiltInNote(Note::WriteIncomplete));
    // The same key under [Language] is not taken as a note, so only [Notes] can change it.
    Put("English.Ini", "[Language]\nWriteIncomplete=not a note\n[Notes]\nWriteIncomplete=Write again.\n");
    LoadMessages(messages, dir_, "English");
    EXPECT_EQ(messages.Text(Note::WriteIncomplete), "Write again.");
    // A missing file resets the notes too.
    LoadMessages(messages, dir_, "Chinese");  // no such file
    EXPECT_EQ(messages.Text(Note::WriteIncomplete), BuiltInNote(Note::WriteIncomplete));
}

TEST(Notes, FillNotePutsTheValuesInTheirPlaces)
{
    const struct {
        const char* text;
        const char* filled;
    } cases[] = {
        {"stored %1 (limits %2 - %3)", "stored 470 (limits 400 - 470)"},
        {"%3 %1", "470 470"},
        {"100% sure, %4 missing", "100% sure,  missing"},
        {"ends with %", "ends with %"},
        {"%%1", "%470"},
    };
    // %1 to %3 take the values in order. %4 has no value and becomes empty, which leaves the
    // double space. A % with no digit after it stays as it is. "%%1" keeps the first % and fills
    // the second, so "%%" is no escape.
    for (const auto& c : cases)
        EXPECT_EQ(FillNote(c.text, {"470", "400", "470"}), c.filled) << c.text;
}

// A prompter that records what it was asked to show.
class RecordingPrompter : public Prompter {
public:
    // Keeps the arguments of the last call and returns 6, so the test can see that Prompt passes
    // the box's result back unchanged.
    int PromptBox(const std::string& caption, const std::string& text, int kind) override
    {
        caption_ = caption;
        text_ = text;
        kind_ = kind;
        return 6;
    }
    std::string caption_, text_;
    int kind_ = 0;
};

TEST(Prompt, FrequencyWarningsAndRefusalsUseTheCautionCaption)
{
    MessageTable messages = BuiltInMessages();
    messages.Caution = "Attention";
    messages.Confirmation = "Notice";
    for (Msg id : AllMessages()) {
        RecordingPrompter p;
        EXPECT_EQ(p.Prompt(messages, id, PromptYesNo), 6);
        // Only OutRange, ErrRange and ErrValue take the Caution caption; every other message takes
        // Confirmation.
        const bool warning = id == Msg::OutRange || id == Msg::ErrRange || id == Msg::ErrValue;
        EXPECT_EQ(p.caption_, warning ? "Attention" : "Notice") << MessageKey(id);
        EXPECT_EQ(p.text_, messages.Text(id));
        EXPECT_EQ(p.kind_, PromptYesNo);
    }
}

// The boxes of a frequency entry and of a refused data file say what happened, in the
// language of the notes.
class NoticeTexts : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ApplyBand(c.all, c.models, c.bands, 247, true));  // UHF 300 - 650, band 400 - 470
        c.all.BandLow = 400;
        c.all.BandHigh = 470;
    }
    std::string Text(const Notice& n) const { return NoticeText(messages, n); }

    test::Catalog c;
    MessageTable messages = BuiltInMessages();
};

TEST_F(NoticeTexts, FrequencyEntriesNameTheTypedValueTheLimitsAndWhatWasStored)
{
    // The typed 700 MHz lies above the model's 300 - 650 MHz, and the text reports 470.00000 MHz
    // as stored. The grid and the editor must give the same text, and the editor also accepts the
    // leading space and " MHz".
    const std::string limits =
        "频率出错！\n输入值：700 MHz；本机型的频率范围：300 - 650 MHz；已存入：470.00000 MHz。";
    const GridEdit grid = GridSetFrequency(c.all, 1, GridColumn::Rx, "700");
    ASSERT_EQ(grid.prompts.size(), 1u);
    EXPECT_EQ(Text(grid.prompts[0]), limits);
    const EditorFrequency editor = EditorFrequencyEntry(c.all, " 700 MHz");
    ASSERT_EQ(editor.prompts.size(), 1u);
    EXPECT_EQ(Text(editor.prompts[0]), limits);
    // Input that is not a number gets its own note, which says that nothing was stored.
    EXPECT_EQ(
        Text(EditorFrequencyEntry(c.all, "abc").prompts.at(0)),
        "频率出错！\n“abc”不是频率：请输入以 MHz 为单位、用小数点的数字，例如 446.00625。未存入任何值。");
    // 480 MHz lies inside the model range but outside the 400 - 470 band, so the text names the
    // band and reports 480.00000 as stored.
    const TestFrequencyEntry test = ApplyTestFrequencyEntry(c.all, "480", "");
    ASSERT_EQ(test.prompts.size(), 1u);
    EXPECT_EQ(Text(test.prompts[0]),
              "频率超出范围！\n输入值：480 MHz；当前频段：400 - 470 MHz；已存入：480.00000 MHz。");

    // Notes are indexed by the Note value. Replacing the text shows where the values go: %1 is the
    // typed value, %3 the model's upper limit and %4 the stored value.
    messages.Notes[static_cast<std::size_t>(Note::FrequencyModelLimits)] = "%1 > %3, stored %4";
    EXPECT_EQ(NoteText(messages, grid.prompts[0]), "700 > 650, stored 470.00000");
}

TEST_F(NoticeTexts, ARefusedDataFileSaysWhatItHolds)
{
    // 432 bytes is short of the 448 a data file must have. The file is refused as ModError with a
    // notice that names both sizes.
    const FileResult r = ReadDataBytes(std::string(432, '\xFF'), c.all, c.models, c.bands);
    ASSERT_EQ(r.status, FileResult::ModError);
    ASSERT_TRUE(r.notice.has_value());
    EXPECT_EQ(Text(*r.notice), "机型错误!\n文件只有 432 字节，应为 448 字节。");

    std::string unknown(448, '\xFF');
    unknown.replace(1, 4, "ZZZZ");  // an ident no model has
    const FileResult u = ReadDataBytes(unknown, c.all, c.models, c.bands);
    ASSERT_EQ(u.status, FileResult::ModError);
    ASSERT_TRUE(u.notice.has_value());
    // Only the kind of note is checked here, not its text.
    EXPECT_EQ(u.notice->note, Note::FileUnknownIdent);
}

}  // namespace
}  // namespace rk
