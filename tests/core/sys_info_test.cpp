/*
 * Checks the SysInfo file in the program's folder. LoadSysInfo fills ProgramData and WindowState
 * from a [SysInfo] section, falling back to defaults for a missing file or bad numbers.
 * SaveSysInfo rewrites its own keys while keeping unknown keys and the file's line endings. The
 * recent data files are stored in the same file through SaveRecentFiles and LoadRecentFiles. Also
 * covered are the loader's helpers SplitBarList, PickListEntry and IntegerOrZero, and the
 * in-memory list rules of AddRecentFile and RemoveRecentFile. The fixture points AppDir at a fresh
 * temporary folder, so each test starts without a file.
 */
#include "core/state/sys_info.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/common/atomic_file.h"
#include "tests/support/temp_dir.h"

namespace rk {
namespace {

namespace fs = std::filesystem;

class SysInfoDir : public ::testing::Test {
protected:
    // AppDir is joined to the file name by plain concatenation, so it must end with its separator.
    void SetUp() override { all_.AppDir = tmp_.dirString(); }

    void PutSysInfo(const std::string& bytes) const
    {
        // The temporary stream writes the bytes and closes at the end of the statement, before any
        // load runs.
        std::ofstream(all_.AppDir + SysInfoFileName, std::ios::binary) << bytes;
    }
    std::string GetSysInfo() const
    {
        std::string bytes;
        ReadWholeFile(all_.AppDir + SysInfoFileName, bytes);
        return bytes;
    }

    test::TempDir tmp_{"rk5100-sysinfo"};
    fs::path dir_ = tmp_.path();
    ProgramData all_;
    WindowState window_;
};

TEST_F(SysInfoDir, MissingFileGivesTheDefaults)
{
    LoadSysInfo(all_, window_);
    EXPECT_EQ(all_.PortName, "Com1");
    EXPECT_EQ(all_.LanguageIndex, 0);
    EXPECT_EQ(all_.LanguageName, "Chinese");
    EXPECT_EQ(window_.HelpName, "BJ");
    EXPECT_EQ(window_.PicId, 0);
}

struct LoadCase {
    const char* lines;  // after [SysInfo]
    int languageIndex;
    const char* languageName;
    int picId;
};

TEST_F(SysInfoDir, ReadsTheSettings)
{
    // Without a Language key the name is picked from Chinese|English by index; an index outside
    // the list is still stored but its name is empty. A non-number or an overflowing value gives
    // 0, PicID accepts a quoted " 12", and key names match regardless of case. Pieces keep inner
    // blanks, so index 1 of " Chinese | English " is " English".
    const LoadCase cases[] = {
        {"DefaultLanguage=1\n", 1, "English", 0},
        {"DefaultLanguage=0\n", 0, "Chinese", 0},
        {"DefaultLanguage=5\n", 5, "", 0},
        {"DefaultLanguage=-1\n", -1, "", 0},
        {"DefaultLanguage=abc\n", 0, "Chinese", 0},
        {"DefaultLanguage=2147483647\n", 2147483647, "", 0},
        {"DefaultLanguage=99999999999\n", 0, "Chinese", 0},
        {"PicID=x7\n", 0, "Chinese", 0},
        {"PicID=12\n", 0, "Chinese", 12},
        {"PicID=12abc\n", 0, "Chinese", 0},
        {"PicID=\" 12\"\n", 0, "Chinese", 12},
        {"PicID=-3\n", 0, "Chinese", -3},
        {"PicID=\n", 0, "Chinese", 0},
        {"DefaultLanguage=2\nLanguage=Chinese|English|Deutsch\n", 2, "Deutsch", 0},
        {"DefaultLanguage=1\nLanguage= Chinese | English \n", 1, " English", 0},
        {"DefaultLanguage=1\nLanguage=Chinese\n", 1, "", 0},
        {"DefaultLanguage=1\nLanguage=\n", 1, "", 0},
        {"defaultlanguage=1\n", 1, "English", 0},
    };
    for (const LoadCase& c : cases) {
        // Each case replaces the file, and an absent PicID must read 0 again after the PicID=12
        // case.
        PutSysInfo(std::string("[SysInfo]\n") + c.lines);
        LoadSysInfo(all_, window_);
        EXPECT_EQ(all_.LanguageIndex, c.languageIndex) << c.lines;
        EXPECT_EQ(all_.LanguageName, c.languageName) << c.lines;
        EXPECT_EQ(window_.PicId, c.picId) << c.lines;
    }
}

TEST_F(SysInfoDir, ReadsPortAndHelp)
{
    PutSysInfo("[SysInfo]\nCom=com3\nHelp=Manual\n");
    LoadSysInfo(all_, window_);
    EXPECT_EQ(all_.PortName, "com3");  // upper-cased later by the main window
    EXPECT_EQ(window_.HelpName, "Manual");
}

TEST(SplitBarList, KeepsInnerEmptyPiecesAndDropsATrailingBar)
{
    const struct {
        const char* list;
        std::vector<std::string> pieces;
    } cases[] = {
        {"Chinese|English", {"Chinese", "English"}},
        {"a||b", {"a", "", "b"}},
        {"a|b|", {"a", "b"}},
        {"", {}},
        {" a | b", {" a ", " b"}},
    };
    // Empty inner pieces stay, a trailing bar adds none, an empty list gives no pieces, and blanks
    // are kept.
    for (const auto& c : cases)
        EXPECT_EQ(SplitBarList(c.list), c.pieces) << c.list;
}

TEST(PickListEntry, FollowsTheListWalk)
{
    // Index lookup agrees with SplitBarList: a negative or past-the-end index gives "", and so
    // does an empty inner piece.
    EXPECT_EQ(PickListEntry("Chinese|English", 0), "Chinese");
    EXPECT_EQ(PickListEntry("Chinese|English", 1), "English");
    EXPECT_EQ(PickListEntry("Chinese|English", 2), "");
    EXPECT_EQ(PickListEntry("Chinese|English", -1), "");
    EXPECT_EQ(PickListEntry("a||c", 1), "");
    EXPECT_EQ(PickListEntry("a||c", 2), "c");
    EXPECT_EQ(PickListEntry("a|b|", 2), "");
    EXPECT_EQ(PickListEntry("", 0), "");
}

TEST(PickListEntry, HugeIndexReturnsAtOnce)
{
    // The walk would otherwise run two billion rounds (and index + 1 overflows).
    EXPECT_EQ(PickListEntry("Chinese|English", 2147483647), "");
}

TEST(IntegerOrZero, AcceptsOnlyWholeDecimalNumbers)
{
    EXPECT_EQ(IntegerOrZero("12"), 12);
    EXPECT_EQ(IntegerOrZero(" 12 "), 12);
    EXPECT_EQ(IntegerOrZero("+7"), 7);
    // The full int range is accepted, down to -2147483648, while one past the maximum gives 0.
    // Surrounding blanks and a single sign are allowed; inner blanks, decimals, hex and double
    // signs give 0.
    EXPECT_EQ(IntegerOrZero("-2147483648"), -2147483647 - 1);
    EXPECT_EQ(IntegerOrZero("2147483648"), 0);
    for (const char* bad : {"", "-", "+", "abc", "x7", "12abc", "1 2", "1.5", "--1", "+-1", "0x10"})
        EXPECT_EQ(IntegerOrZero(bad), 0) << bad;
}

TEST_F(SysInfoDir, SaveCreatesTheFile)
{
    all_.PortName = "COM1";
    ASSERT_TRUE(SaveSysInfo(all_, window_));
    // A new file holds Com, DefaultLanguage and PicID in that order, with LF line ends.
    EXPECT_EQ(GetSysInfo(), "[SysInfo]\nCom=COM1\nDefaultLanguage=0\nPicID=0\n");
}

TEST_F(SysInfoDir, SaveKeepsTheOtherKeys)
{
    // An existing file with CRLF line ends, keys the program does not use and unparsable numbers.
    PutSysInfo("[SysInfo]\r\nLanguage=Chinese|English\r\nChinese=\xD6\xD0\xCE\xC4|\xD3\xA2\xCE\xC4\r\n"
               "Com=com3\r\nDefaultLanguage=abc\r\nHelp=BJ\r\nPicID=x7\r\n");
    LoadSysInfo(all_, window_);
    all_.PortName = "COM3";
    ASSERT_TRUE(SaveSysInfo(all_, window_));
    // Unknown lines come back byte for byte and CRLF stays. Com takes the new port, Help keeps its
    // place, and the bad numbers are written as the 0 they loaded as.
    EXPECT_EQ(GetSysInfo(),
              "[SysInfo]\r\nLanguage=Chinese|English\r\nChinese=\xD6\xD0\xCE\xC4|\xD3\xA2\xCE\xC4\r\n"
              "Com=COM3\r\nDefaultLanguage=0\r\nHelp=BJ\r\nPicID=0\r\n");

    // A fresh ProgramData proves the saved values read back.
    ProgramData again;
    again.AppDir = all_.AppDir;
    LoadSysInfo(again, window_);
    EXPECT_EQ(again.PortName, "COM3");
    EXPECT_EQ(window_.PicId, 0);
}

TEST_F(SysInfoDir, SaveReportsAFolderThatCannotBeWritten)
{
    // SaveSysInfo does not create a missing folder; it reports failure.
    all_.AppDir = (dir_ / "missing").string() + "/";
    EXPECT_FALSE(SaveSysInfo(all_, window_));
}

// ---- recent data files

TEST_F(SysInfoDir, RecentFilesSurviveASettingsWriteAndKeepTheirNames)
{
    PutSysInfo("[SysInfo]\nHelp=XY\n");
    // Names with surrounding blanks and quotes must come back exactly.
    const std::vector<std::string> files = {"/a/one.dat", " /b/two.dat ", "\"q\".dat", "/c/vier.dat"};
    ASSERT_TRUE(SaveRecentFiles(all_.AppDir, files));
    all_.PortName = "COM2";
    // A settings save after the recent list was stored must leave the recent entries in the file.
    ASSERT_TRUE(SaveSysInfo(all_, window_));
    EXPECT_EQ(LoadRecentFiles(all_.AppDir), files);  // blanks and quotes kept, order kept
    LoadSysInfo(all_, window_);
    EXPECT_EQ(window_.HelpName, "XY");
    EXPECT_EQ(all_.PortName, "COM2");

    ASSERT_TRUE(SaveRecentFiles(all_.AppDir, {"/a/one.dat"}));  // a shorter list leaves no old entries
    EXPECT_EQ(LoadRecentFiles(all_.AppDir), std::vector<std::string>{"/a/one.dat"});
    LoadSysInfo(all_, window_);
    EXPECT_EQ(all_.PortName, "COM2");
}

TEST_F(SysInfoDir, RecentFilesFromAHandEditedFile)
{
    PutSysInfo("[recent]\nfile2=/x/b.dat\nFile1=/x/a.dat\nFile3=\nFile4=/x/a.dat\nFile9=/x/z.dat\n");
    // Key case is ignored and entries come in number order, File1 before File2. The empty File3,
    // the repeated /x/a.dat under File4 and File9, beyond four, are all left out.
    EXPECT_EQ(LoadRecentFiles(all_.AppDir), (std::vector<std::string>{"/x/a.dat", "/x/b.dat"}));
    PutSysInfo("");
    // An empty file gives no entries.
    EXPECT_TRUE(LoadRecentFiles(all_.AppDir).empty());
}

TEST(RecentFiles, NewestFirstOnceAndAtMostFour)
{
    std::vector<std::string> files;
    for (const char* path : {"1", "2", "3", "2", "4", "5"})
        AddRecentFile(files, path);
    // Newest comes first, re-adding "2" moves it forward instead of duplicating it, and the cap of
    // four drops "1": [2,3,1] → [4,2,3,1] → [5,4,2,3].
    EXPECT_EQ(files, (std::vector<std::string>{"5", "4", "2", "3"}));
    AddRecentFile(files, "bad\nname");
    AddRecentFile(files, std::string(3000, 'x'));
    AddRecentFile(files, "");
    // A name with a newline, one of 3000 characters and an empty name are each refused, leaving
    // the list unchanged.
    EXPECT_EQ(files, (std::vector<std::string>{"5", "4", "2", "3"}));
    RemoveRecentFile(files, "4");
    // Removing an entry keeps the order of the others.
    EXPECT_EQ(files, (std::vector<std::string>{"5", "2", "3"}));
}

}  // namespace
}  // namespace rk
