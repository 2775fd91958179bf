/*
 * Checks IniFile reading, which follows the Windows private-profile rules, and the writing of
 * single keys to files on disk. FromText and Load build an IniFile that ReadString, Keys and
 * HasSection query. WriteIniString and WriteIniStrings rewrite a file in place. Write tests
 * compare the exact bytes on disk and then read the file back through Load, so the writer and the
 * reader must agree on trimming, quoting, case and encoding.
 */
#include "core/common/ini_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "core/common/atomic_file.h"
#include "core/common/text_encoding.h"
#include "tests/support/temp_dir.h"

namespace rk {
namespace {

namespace fs = std::filesystem;

// A fresh folder per test, removed afterwards.
class IniFileDir : public ::testing::Test {
protected:
    // Joins a file name onto the test's temporary folder.
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    void Put(const std::string& name, const std::string& bytes) const
    {
        // The unnamed stream is closed at the end of this statement, so the bytes are on disk
        // before a test reads them.
        std::ofstream(Path(name), std::ios::binary) << bytes;
    }
    std::string Get(const std::string& name) const
    {
        std::string bytes;
        ReadWholeFile(Path(name), bytes);
        return bytes;
    }

    // tmp_ is declared before dir_, so it is built first; dir_ takes its path from it.
    test::TempDir tmp_{"rk5100-ini"};
    fs::path dir_ = tmp_.path();
};

struct ReadCase {
    const char* what;
    const char* text;
    const char* section;
    const char* key;
    const char* expected;
};

// A default is returned only when the key is absent: "K=" gives an empty string. Exactly one
// matching pair of outer quotes is removed, after the blanks are trimmed. When a section name
// repeats, the first section that holds the key wins, and a later one is searched only when the
// earlier ones lack the key.
TEST(IniFileRead, FollowsThePrivateProfileRules)
{
    const ReadCase cases[] = {
        {"plain", "[S]\nK=v\n", "S", "K", "v"},
        {"section name ignores case", "[SysInfo]\nCom=COM3\n", "SYSINFO", "Com", "COM3"},
        {"key name ignores case", "[S]\nreadok=done\n", "S", "ReadOk", "done"},
        {"blanks around value", "[S]\nK = \t hello world \t\n", "S", "K", "hello world"},
        {"blanks around key", "[S]\n\t Key  =x\n", "S", "key", "x"},
        {"blanks around section name", " [ S ] \nK=x\n", "s", "K", "x"},
        {"double quotes lost", "[S]\nK=\"a b\"\n", "S", "K", "a b"},
        {"single quotes lost", "[S]\nK='a b'\n", "S", "K", "a b"},
        {"only one pair lost", "[S]\nK=\"\"x\"\"\n", "S", "K", "\"x\""},
        {"blanks inside quotes kept", "[S]\nK=\"  x \"\n", "S", "K", "  x "},
        {"mixed quotes kept", "[S]\nK=\"x'\n", "S", "K", "\"x'"},
        {"lone quote kept", "[S]\nK=\"\n", "S", "K", "\""},
        {"value after the first =", "[S]\nK=a=b\n", "S", "K", "a=b"},
        {"empty value is empty, not default", "[S]\nK=\n", "S", "K", ""},
        {"first of two equal keys", "[S]\nK=first\nk=second\n", "S", "K", "first"},
        {"CRLF", "[S]\r\nK=v\r\n", "S", "K", "v"},
        {"no final line break", "[S]\nK=v", "S", "K", "v"},
        {"UTF-8 BOM", "\xEF\xBB\xBF[S]\nK=v\n", "S", "K", "v"},
        {"key in another section", "[A]\nK=a\n[B]\nK=b\n", "B", "K", "b"},
        {"key before any section", "K=v\n[S]\n", "S", "K", "default"},
        {"comment is no key", "[S]\n;K=v\n", "S", "K", "default"},
        {"missing section", "[S]\nK=v\n", "T", "K", "default"},
        {"missing key", "[S]\nK=v\n", "S", "L", "default"},
        {"line without =", "[S]\nK\n", "S", "K", "default"},
        {"repeated section: first holding the key", "[S]\nA=1\n[T]\n[s]\nK=2\nA=3\n", "S", "A", "1"},
        {"repeated section: later one searched", "[S]\nA=1\n[T]\n[s]\nK=2\n", "S", "K", "2"},
        {"UTF-8 text", "[S]\nK=中文\n", "S", "K", "中文"},
    };
    for (const ReadCase& c : cases) {
        IniFile ini = IniFile::FromText(c.text);
        EXPECT_EQ(ini.ReadString(c.section, c.key, "default"), c.expected) << c.what;
    }
}

// 2047 bytes hold 682 three-byte characters (2046 bytes), because the 683rd character would not
// fit whole.
TEST(IniFileRead, CutsValuesAt2047Bytes)
{
    const std::string longValue(3000, 'x');
    IniFile ini = IniFile::FromText("[S]\nK=" + longValue + "\nL=" + std::string(2047, 'y') + "\n");
    EXPECT_EQ(ini.ReadString("S", "K", ""), std::string(2047, 'x'));
    EXPECT_EQ(ini.ReadString("S", "L", ""), std::string(2047, 'y'));

    // The cut never leaves half a character: 1000 three-byte characters give 682 of them.
    std::string chinese;
    for (int i = 0; i < 1000; ++i)
        chinese += "中";
    const std::string cut = IniFile::FromText("[S]\nK=" + chinese + "\n").ReadString("S", "K", "");
    EXPECT_EQ(cut.size(), 682u * 3);
    EXPECT_TRUE(IsValidUtf8(cut));
}

// The literal is split after \xFF so that the b is not taken into the hex escape.
TEST(IniFileRead, DecodesLegacyGbkFiles)
{
    // "中文" in GBK, and a key whose value is mixed ASCII and GBK.
    IniFile ini = IniFile::FromText("[SysInfo]\r\nChinese=\xD6\xD0\xCE\xC4|English\r\n");
    EXPECT_EQ(ini.ReadString("SysInfo", "Chinese", ""), "中文|English");
    // Bytes that are neither UTF-8 nor GBK still give valid text, not a failure.
    IniFile bad = IniFile::FromText("[S]\nK=a\xFF"
                                    "b\n");
    EXPECT_TRUE(IsValidUtf8(bad.ReadString("S", "K", "")));
    EXPECT_EQ(bad.ReadString("S", "K", "").front(), 'a');
}

// Sections whose names differ only in case are merged, and keys are listed in file order.
// "a.caption" is left out as a repeat of "A.Caption", while D from the second [FMAIN] is added.
TEST(IniFileRead, ListsKeysAndSections)
{
    IniFile ini = IniFile::FromText("[fMain]\nA.Caption=1\nB.Caption=2\na.caption=3\n[x]\nC=4\n"
                                    "[FMAIN]\nD=5\n");
    EXPECT_EQ(ini.Keys("fmain"), (std::vector<std::string>{"A.Caption", "B.Caption", "D"}));
    EXPECT_TRUE(ini.HasSection("FMain"));
    EXPECT_FALSE(ini.HasSection("Language"));
    EXPECT_TRUE(ini.Keys("Language").empty());
}

// A missing file reads like an empty one, giving defaults and no sections.
TEST_F(IniFileDir, MissingFileGivesDefaults)
{
    IniFile ini = IniFile::Load(Path("nothing.Ini"));
    EXPECT_EQ(ini.ReadString("S", "K", "def"), "def");
    EXPECT_FALSE(ini.HasSection("S"));
}

// Loading and writing both find the existing file whose name differs only in case; the write
// updates that file instead of making a new one.
TEST_F(IniFileDir, FindsAFileWhoseNameDiffersInCase)
{
    Put("sysinfo.ini", "[SysInfo]\nCom=COM4\n");
    EXPECT_EQ(IniFile::Load(Path("SysInfo.Ini")).ReadString("SysInfo", "Com", ""), "COM4");
    ASSERT_TRUE(WriteIniString(Path("SysInfo.Ini"), "SysInfo", "Com", "COM5"));
    EXPECT_EQ(Get("sysinfo.ini"), "[SysInfo]\nCom=COM5\n");
    EXPECT_FALSE(fs::exists(Path("SysInfo.Ini")));
}

// One write case: the file's bytes before the write, the key to write and the exact bytes expected
// afterwards.
struct WriteCase {
    const char* what;
    const char* before;  // nullptr: no file
    const char* section;
    const char* key;
    const char* value;
    const char* after;
};

// The file is removed on each pass so that the cases do not affect one another. A rewritten line
// keeps the key's spelling and indentation but loses the blanks around '='. A new key goes after
// the section's last key, before any comment or blank line. A file ending in a lone CR gets its
// line ended first, and the file's BOM, line ends and encoding (UTF-8 or GBK) are kept.
TEST_F(IniFileDir, WritesOneKeyAndKeepsEveryOtherLine)
{
    const WriteCase cases[] = {
        {"creates the file", nullptr, "SysInfo", "Com", "COM1", "[SysInfo]\nCom=COM1\n"},
        {"replaces the value, keeps comments and other lines",
         "; settings\n[SysInfo]\nLanguage=Chinese|English\nCom = com3 \n\nHelp=BJ\n", "SysInfo", "Com",
         "COM3", "; settings\n[SysInfo]\nLanguage=Chinese|English\nCom=COM3\n\nHelp=BJ\n"},
        {"keeps the key's spelling and indentation", "[sysinfo]\n  COM=x\n", "SysInfo", "Com", "y",
         "[sysinfo]\n  COM=y\n"},
        {"replaces only the first of two keys", "[S]\nK=1\nK=2\n", "S", "K", "3", "[S]\nK=3\nK=2\n"},
        {"appends a missing key after the section's last key", "[S]\nA=1\n; about T\n\n[T]\nB=2\n", "s", "C",
         "3", "[S]\nA=1\nC=3\n; about T\n\n[T]\nB=2\n"},
        {"appends to an empty section", "[S]\n[T]\n", "S", "K", "v", "[S]\nK=v\n[T]\n"},
        {"creates a missing section at the end", "[A]\nX=1", "S", "K", "v", "[A]\nX=1\n[S]\nK=v\n"},
        {"ends a last line that ends in a lone CR", "[A]\nX=1\r", "S", "K", "v", "[A]\nX=1\r\n[S]\nK=v\n"},
        {"breaks lines even when the only line ends in a lone CR", "X=1\r", "S", "K", "v",
         "X=1\r\n[S]\nK=v\n"},
        {"keeps a CR that belongs to the value of the last line", "[S]\nX=1\r\r", "S", "K", "v",
         "[S]\nX=1\r\r\nK=v\n"},
        {"keeps CRLF line ends", "[S]\r\nA=1\r\n", "S", "B", "2", "[S]\r\nA=1\r\nB=2\r\n"},
        {"keeps the BOM", "\xEF\xBB\xBF[S]\nA=1\n", "S", "A", "2", "\xEF\xBB\xBF[S]\nA=2\n"},
        {"replaces the key a lookup finds in a repeated section", "[S]\nA=1\n[T]\n[S]\nK=2\n", "S", "K", "9",
         "[S]\nA=1\n[T]\n[S]\nK=9\n"},
        {"quotes a value the reader would change", "[S]\n", "S", "K", " x ", "[S]\nK=\" x \"\n"},
        {"UTF-8 file stays UTF-8", "[S]\nA=中\n", "S", "B", "文", "[S]\nA=中\nB=文\n"},
        {"GBK file stays GBK", "[S]\nA=\xD6\xD0\n", "S", "B", "文", "[S]\nA=\xD6\xD0\nB=\xCE\xC4\n"},
    };
    for (const WriteCase& c : cases) {
        fs::remove(Path("t.Ini"));
        if (c.before)
            Put("t.Ini", c.before);
        ASSERT_TRUE(WriteIniString(Path("t.Ini"), c.section, c.key, c.value)) << c.what;
        EXPECT_EQ(Get("t.Ini"), c.after) << c.what;
        // Whatever was written reads back unchanged, and the section's other values stay.
        const IniFile after = IniFile::Load(Path("t.Ini"));
        EXPECT_EQ(after.ReadString(c.section, c.key, "?"), c.value) << c.what;
        const IniFile before = IniFile::FromText(c.before ? c.before : "");
        // Keys equal to the written key, ignoring case, are skipped, because they now read the new
        // value.
        for (const std::string& key : before.Keys(c.section))
            if (!std::equal(key.begin(), key.end(), c.key, c.key + std::strlen(c.key),
                            [](char a, char b) { return std::toupper(a) == std::toupper(b); })) {
                EXPECT_EQ(after.ReadString(c.section, key, "?"), before.ReadString(c.section, key, "?"))
                    << c.what << ": " << key;
            }
    }
}

// A line break in a value, '=' in a key, ']' in a section name and an empty key are each refused,
// and the file must stay byte for byte as it was.
TEST_F(IniFileDir, RefusesWritesThatWouldBreakTheFile)
{
    Put("t.Ini", "[S]\nA=1\n");
    EXPECT_FALSE(WriteIniString(Path("t.Ini"), "S", "A", "1\n[Evil]\nB=2"));
    EXPECT_FALSE(WriteIniString(Path("t.Ini"), "S", "A=B", "1"));
    EXPECT_FALSE(WriteIniString(Path("t.Ini"), "S]x", "A", "1"));
    EXPECT_FALSE(WriteIniString(Path("t.Ini"), "S", "", "1"));
    EXPECT_EQ(Get("t.Ini"), "[S]\nA=1\n");
}

// The keys are written in the order given, all under one new section.
TEST_F(IniFileDir, WritesSeveralKeysInOrder)
{
    ASSERT_TRUE(WriteIniStrings(Path("t.Ini"), "SysInfo",
                                {{"Com", "COM1"}, {"DefaultLanguage", "0"}, {"PicID", "0"}}));
    EXPECT_EQ(Get("t.Ini"), "[SysInfo]\nCom=COM1\nDefaultLanguage=0\nPicID=0\n");
}

// A path whose folders do not exist must make the write return false.
TEST_F(IniFileDir, FailsWithoutDamageWhenTheFolderIsMissing)
{
    EXPECT_FALSE(WriteIniString(Path("no/such/dir/t.Ini"), "S", "K", "v"));
}

}  // namespace
}  // namespace rk
