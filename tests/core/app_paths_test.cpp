// Where a copy of its own and an installed program find their data and keep their settings.

#include "core/app/app_paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "core/app/app_state.h"
#include "core/common/atomic_file.h"
#include "core/state/sys_info.h"
#include "tests/support/temp_dir.h"

namespace rk {
namespace {

namespace fs = std::filesystem;

// UserConfigDir joins the config base or the home folder with rk5100. A trailing slash on either
// is not doubled, a relative base counts as absent and falls back to the home's .config, and with
// neither an empty string comes back.
TEST(UserConfigDir, FollowsTheXdgRules)
{
    const struct {
        const char* xdg;
        const char* home;
        const char* dir;
    } cases[] = {
        {"/x/conf", "/home/u", "/x/conf/rk5100/"},
        {"/x/conf/", "/home/u", "/x/conf/rk5100/"},
        {"", "/home/u", "/home/u/.config/rk5100/"},
        {"relative/conf", "/home/u/", "/home/u/.config/rk5100/"},  // a relative one is ignored
        {"", "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UserConfigDir(c.xdg, c.home), c.dir) << c.xdg << " | " << c.home;
}

// Each test gets its own tree under a temporary folder, with usr/bin standing for the program
// folder. Paths in the tests are absolute and end in '/', the form LocateAppPaths returns.
class AppPathsTree : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(root_ / "usr/bin"); }

    std::string Dir(const std::string& relative) const { return (root_ / relative).string() + "/"; }
    // Parent folders are made first, so any relative path can be written in one call.
    void Put(const std::string& relative, const std::string& bytes = "x") const
    {
        fs::create_directories((root_ / relative).parent_path());
        std::ofstream(root_ / relative, std::ios::binary) << bytes;
    }

    test::TempDir tmp_{"rk5100-paths"};
    fs::path root_ = tmp_.path();
};

TEST_F(AppPathsTree, ACopyOfItsOwnKeepsItsFilesBesideTheProgram)
{
    const std::string bin = Dir("usr/bin");
    const std::string user = Dir("home/.config/rk5100");
    Put("usr/share/rk5100/SysInfo.Ini");  // an install beside it does not matter
    // Each shipped file is tried alone and removed at the end of its pass, showing that either one
    // beside the program is enough to make it a copy of its own.
    for (const char* shipped : {"usr/bin/SysInfo.Ini", "usr/bin/English.Ini"}) {
        SCOPED_TRACE(shipped);
        Put(shipped);
        // The third argument says whether the program folder may be written to.
        AppPaths paths = LocateAppPaths(bin, user, true);
        EXPECT_EQ(paths.DataDir, bin);
        EXPECT_EQ(paths.ConfigDir, bin);
        // A folder the user may not write to: the settings go to the user's config folder.
        paths = LocateAppPaths(bin, user, false);
        EXPECT_EQ(paths.DataDir, bin);
        EXPECT_EQ(paths.ConfigDir, user);
        // ... unless there is no home to keep them in.
        EXPECT_EQ(LocateAppPaths(bin, "", false).ConfigDir, bin);
        fs::remove(root_ / shipped);
    }
}

TEST_F(AppPathsTree, AnInstalledProgramReadsTheSharedDataAndKeepsSettingsInTheHome)
{
    Put("usr/share/rk5100/SysInfo.Ini");
    const std::string user = Dir("home/.config/rk5100");
    // Even with write access to the program folder, an install keeps settings in the home, because
    // the shared data is found through the sibling share folder.
    for (bool writable : {false, true}) {  // root may write to /usr/bin: still no settings there
        const AppPaths paths = LocateAppPaths(Dir("usr/bin"), user, writable);
        // The expected folder is made canonical, so the comparison does not depend on links in the
        // temporary folder's own path.
        EXPECT_EQ(paths.DataDir, fs::canonical(root_ / "usr/share/rk5100").string() + "/");
        EXPECT_EQ(paths.ConfigDir, user);
    }
    // Without a home, the settings go to the same folder the data is read from.
    EXPECT_EQ(LocateAppPaths(Dir("usr/bin"), "", true).ConfigDir,
              LocateAppPaths(Dir("usr/bin"), "", true).DataDir);
}

TEST_F(AppPathsTree, WithoutDataAnywhereTheProgramFolderStays)
{
    const AppPaths paths = LocateAppPaths(Dir("usr/bin"), Dir("home/.config/rk5100"), true);
    EXPECT_EQ(paths.DataDir, Dir("usr/bin"));
    EXPECT_EQ(paths.ConfigDir, Dir("usr/bin"));
}

TEST_F(AppPathsTree, TheFirstRunCopiesTheShippedSettingsAndLaterRunsKeepTheUsersOwn)
{
    Put("usr/share/rk5100/SysInfo.Ini", "[SysInfo]\nCom=COM1\n");
    // Only the two folders are given, so the test does not depend on where the program lies.
    const AppPaths paths{Dir("usr/share/rk5100"), Dir("home/.config/rk5100")};
    // The first call finds no settings file in the config folder and copies the shipped one there;
    // the second finds the user's COM4 file and leaves it alone.
    ASSERT_TRUE(PrepareConfigDir(paths));
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(paths.ConfigDir + SysInfoFileName, bytes));
    EXPECT_EQ(bytes, "[SysInfo]\nCom=COM1\n");

    Put("home/.config/rk5100/SysInfo.Ini", "[SysInfo]\nCom=COM4\n");
    ASSERT_TRUE(PrepareConfigDir(paths));
    ASSERT_TRUE(ReadWholeFile(paths.ConfigDir + SysInfoFileName, bytes));
    EXPECT_EQ(bytes, "[SysInfo]\nCom=COM4\n");

    // The start-up reads and the close writes the user's file, not the shipped one.
    AppState app;
    StartUp(app, paths);
    EXPECT_EQ(app.AllData.PortName, "COM4");
    app.AllData.PortName = "COM2";
    ASSERT_TRUE(SaveSysInfo(app.AllData, app.Window));
    // Saving after start-up must leave the shipped file at COM1 and change only the copy in the
    // config folder.
    ASSERT_TRUE(ReadWholeFile(paths.DataDir + SysInfoFileName, bytes));
    EXPECT_EQ(bytes, "[SysInfo]\nCom=COM1\n");
    ASSERT_TRUE(ReadWholeFile(paths.ConfigDir + SysInfoFileName, bytes));
    EXPECT_NE(bytes.find("Com=COM2"), std::string::npos);
}

TEST_F(AppPathsTree, NothingShippedMakesNoSettingsFileYet)
{
    const AppPaths paths{Dir("usr/share/rk5100"), Dir("home/.config/rk5100")};
    EXPECT_TRUE(PrepareConfigDir(paths));
    // With no shipped SysInfo.Ini, preparing still succeeds, but there is nothing to copy.
    EXPECT_FALSE(fs::exists(paths.ConfigDir + SysInfoFileName));
}

}  // namespace
}  // namespace rk
