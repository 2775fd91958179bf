// The shipped files of data/: the settings file names languages that have a language file and
// a help file, and every language file carries every message and the about box texts.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/common/ini_file.h"
#include "core/common/text_encoding.h"
#include "core/lang/messages.h"

namespace rk {
namespace {

// RK_DATA_DIR comes from the build, and every path below is made by plain concatenation such as
// DataDir + "SysInfo.Ini", so the value must end with a path separator.
const std::string DataDir = RK_DATA_DIR;

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // Reads the whole file as raw bytes with no newline translation; a file that cannot be opened
    // gives an empty string, not an error.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Splits on '|' and keeps inner empty pieces: "a||b" gives {"a", "", "b"}, but "a|" gives just
// {"a"} because the loop stops once start reaches the end, and "" gives an empty vector.
std::vector<std::string> SplitBars(const std::string& list)
{
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (start < list.size()) {
        const std::size_t bar = list.find('|', start);
        // When no bar is left, bar is npos and bar - start is huge, so substr takes the rest of
        // the string.
        pieces.push_back(list.substr(start, bar - start));
        if (bar == std::string::npos)
            break;
        start = bar + 1;
    }
    return pieces;
}

IniFile SysInfo()
{
    return IniFile::Load(DataDir + "SysInfo.Ini");
}

std::vector<std::string> ShippedLanguages()
{
    // A missing Language key reads as "" and yields no languages, which would let the per-language
    // loop below pass without checking anything; the first test guards against that by naming the
    // exact list.
    return SplitBars(SysInfo().ReadString("SysInfo", "Language", ""));
}

TEST(ShippedSysInfo, NamesTheLanguagesTheirDisplayNamesAndTheHelp)
{
    const IniFile ini = SysInfo();
    const std::vector<std::string> languages = ShippedLanguages();
    EXPECT_EQ(languages, (std::vector<std::string>{"Chinese", "English"}));
    EXPECT_EQ(ini.ReadString("SysInfo", "Chinese", ""), "中文|英文");
    EXPECT_EQ(ini.ReadString("SysInfo", "English", ""), "Chinese|English");
    EXPECT_EQ(ini.ReadString("SysInfo", "Help", ""), "BJ");
}

TEST(ShippedSysInfo, EveryLanguageHasItsFilesAndAFullDisplayList)
{
    const IniFile ini = SysInfo();
    const std::string help = ini.ReadString("SysInfo", "Help", "");
    const std::vector<std::string> languages = ShippedLanguages();
    for (const std::string& language : languages) {
        SCOPED_TRACE(language);
        EXPECT_TRUE(std::filesystem::is_regular_file(DataDir + language + ".Ini"));
        // The help file is help/<Help>_<language>.html, so with Help=BJ the English one is
        // help/BJ_English.html.
        EXPECT_TRUE(std::filesystem::is_regular_file(DataDir + "help/" + help + "_" + language + ".html"));
        // The language dialog shows this list while the language is current.
        EXPECT_EQ(SplitBars(ini.ReadString("SysInfo", language, "")).size(), languages.size());
    }
}

class ShippedLanguageFile : public ::testing::TestWithParam<const char*> {
protected:
    // GetParam() is the language name, so "English" maps to DataDir + "English.Ini".
    std::string Path() const { return DataDir + GetParam() + ".Ini"; }
};

TEST_P(ShippedLanguageFile, IsUtf8)
{
    // Anything else is read as GBK, which would garble every text of the file.
    EXPECT_TRUE(IsValidUtf8(ReadBytes(Path())));
}

TEST_P(ShippedLanguageFile, HasEveryMessage)
{
    const IniFile file = IniFile::Load(Path());
    for (Msg id : AllMessages()) {
        const std::string key(MessageKey(id));
        // The default of ReadString is "", so a missing key and an empty value fail alike; the key
        // is streamed so the failure names the message.
        EXPECT_NE(file.ReadString("Language", key, ""), "") << key;
    }
}

TEST_P(ShippedLanguageFile, HasEveryNote)
{
    const IniFile file = IniFile::Load(Path());
    for (Note id : AllNotes()) {
        const std::string key(NoteKey(id));
        EXPECT_NE(file.ReadString("Notes", key, ""), "") << key;
    }
}

TEST_P(ShippedLanguageFile, HasTheAboutBoxTextsAndASectionPerWindow)
{
    const IniFile file = IniFile::Load(Path());
    for (const char* label :
         {"Label1", "Label2", "Label3", "Label4", "Label5", "Label6", "Label7", "Label8", "Label9"})
        EXPECT_NE(file.ReadString("fFrmAbout", std::string(label) + ".Caption", ""), "") << label;
    // Besides being non-empty, the Label2 caption must contain the version string 1.0.0.
    EXPECT_NE(file.ReadString("fFrmAbout", "Label2.Caption", "").find("1.0.0"), std::string::npos);
    for (const char* form : {"fMainFrm", "fSetPort", "fSetLanguage", "fModel", "fReadRadio", "fWriteRadio",
                             "fChInfo", "fBInfoEdit", "fToneOption", "fFrmAbout", "fBFunSet", "fInfoMsg",
                             "fPassWord", "fTestFrequency", "fEmbeddedMessage"})
        EXPECT_TRUE(file.HasSection(form)) << form;
}

// These are the same two names the settings file must list, as checked in ShippedSysInfo.
INSTANTIATE_TEST_SUITE_P(Data, ShippedLanguageFile, ::testing::Values("Chinese", "English"));

TEST(ShippedMessages, ChineseAreTheBuiltInOnes)
{
    // Chinese is also the language without a file: the two must not drift apart.
    const IniFile file = IniFile::Load(DataDir + "Chinese.Ini");
    // Each message in Chinese.Ini must equal its built-in text exactly, so editing one without the
    // other fails here.
    for (Msg id : AllMessages())
        EXPECT_EQ(file.ReadString("Language", MessageKey(id), ""), BuiltInText(id)) << MessageKey(id);
}

TEST(ShippedMessages, EnglishChannelTypeNameReadsAsTwoWords)
{
    // The print rows join Channel and Info without a separator.
    MessageTable messages = BuiltInMessages();
    LoadMessages(messages, DataDir, "English");
    // LoadMessages overlays the English file onto the built-in table; the two fields are then
    // joined the way the print rows join them, so the space must come from the Channel or the Info
    // text.
    EXPECT_EQ(messages.Channel + messages.Info, "Channel Information");
}

}  // namespace
}  // namespace rk
