/*
 * Tests the start-up of the application state from a folder. With no files, built-in defaults and
 * Chinese messages are used; a SysInfo.Ini can choose another language file, whose messages
 * replace only the keys it holds. ApplyStartDefaults then resets the state to the UHF model with a
 * new image, and ExecutableDir is checked against the running test binary.
 */
#include "core/app/app_state.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "core/image/image.h"
#include "tests/support/temp_dir.h"

namespace rk {
namespace {

namespace fs = std::filesystem;

// Each test gets an empty temporary folder; Put writes a file into it under the given name.
class StartUpDir : public ::testing::Test {
protected:
    void Put(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(dir_ + name, std::ios::binary) << bytes;
    }

    test::TempDir tmp_{"rk5100-startup"};
    fs::path path_ = tmp_.path();
    std::string dir_ = tmp_.dirString();
};

// No SysInfo.Ini or language file exists, so every value here comes from the built-in defaults.
TEST_F(StartUpDir, WithoutFilesGivesTheDefaults)
{
    AppState app;
    StartUp(app, dir_);
    const ProgramData& all = app.AllData;
    EXPECT_EQ(all.AppDir, dir_);
    EXPECT_EQ(app.Window.CurrentChannel, 1);
    EXPECT_FALSE(all.NewPasswordOn);
    EXPECT_EQ(all.PortName, "Com1");
    EXPECT_EQ(all.LanguageIndex, 0);
    EXPECT_EQ(all.LanguageName, "Chinese");
    EXPECT_EQ(app.Window.HelpName, "BJ");
    EXPECT_EQ(all.ProductTitle, "RK-5100");
    EXPECT_EQ(all.BaseStep, 500);
    EXPECT_EQ(all.AltStep, 625);
    EXPECT_EQ(app.Models.Count(), 2);
    EXPECT_GT(app.Bands.Count(), 0);
    EXPECT_EQ(app.Messages.ReadOk, "读取完成！");
}

// Language index 1 selects English.Ini.
TEST_F(StartUpDir, LoadsTheMessagesOfTheChosenLanguage)
{
    Put("SysInfo.Ini", "[SysInfo]\nDefaultLanguage=1\n");
    Put("English.Ini", "[Language]\nReadOk=Read complete!\n");
    AppState app;
    StartUp(app, dir_);
    EXPECT_EQ(app.AllData.LanguageName, "English");
    EXPECT_EQ(app.Messages.ReadOk, "Read complete!");
    // WriteOk is missing from English.Ini, so the built-in Chinese text stays.
    EXPECT_EQ(app.Messages.WriteOk, "写入完成！");
}

TEST_F(StartUpDir, StartDefaultsMakeTheUhfModelCurrentWithANewImage)
{
    AppState app;
    StartUp(app, dir_);
    // Both flags are set first, to show that ApplyStartDefaults clears them.
    app.AllData.Modified = true;
    app.AllData.NewPasswordOn = true;
    // A fixed date and time keeps the new image the same from run to run.
    ApplyStartDefaults(app, LocalDateTime{2024, 5, 6, 7, 8, 9});
    const ProgramData& all = app.AllData;
    EXPECT_EQ(all.ModelName, "RK-5100(UHF)");
    EXPECT_EQ(all.BandText, "450 - 470MHz");
    EXPECT_DOUBLE_EQ(all.BandLow, 450);
    EXPECT_DOUBLE_EQ(all.BandHigh, 470);
    EXPECT_EQ(all.ChannelCount, 16);
    EXPECT_FALSE(all.Modified);
    EXPECT_FALSE(all.NewPasswordOn);
    EXPECT_EQ(app.Window.CurrentChannel, 1);
    // The image holds the band's code at the band offset, taken from the same band table.
    EXPECT_EQ(all.Image[ImageOffset::BandCode], app.Bands.CodeOf("450 - 470MHz"));
    EXPECT_EQ(all.Image[ImageOffset::FirstChannel], 0xFF);  // no channels
}

TEST(ExecutableDir, IsTheFolderOfTheRunningProgram)
{
    const std::string dir = ExecutableDir();
    ASSERT_FALSE(dir.empty());
    EXPECT_EQ(dir.back(), '/');
    // The test binary's own name must appear in that folder.
    EXPECT_TRUE(fs::exists(dir + "rk5100_core_tests"));
}

}  // namespace
}  // namespace rk
