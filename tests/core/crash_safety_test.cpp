// A save killed at any moment - the program crashing, the power failing - must leave the old
// file or the new one, never an empty, short or mixed one. A child process saves over and over
// and is killed with SIGKILL at random moments; after every kill the file must be whole.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <thread>

#include "core/common/atomic_file.h"
#include "core/common/ini_file.h"
#include "core/image/data_file.h"
#include "tests/core/catalog_fixture.h"
#include "tests/support/temp_dir.h"

namespace rk {
namespace {

namespace fs = std::filesystem;

const LocalDateTime kNow{2024, 5, 17, 13, 45, 9};

class CrashSafety : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

    std::string Read(const std::string& path) const
    {
        std::string bytes;
        EXPECT_TRUE(ReadWholeFile(path, bytes)) << path;
        return bytes;
    }

    // Runs `save(i)` for i = 0, 1, 2, ... in a child until it is killed, after a random delay,
    // `kills` times; after each kill `check` looks at what is on disk.
    void KillWhileSaving(int kills, const std::function<void(int)>& save, const std::function<void()>& check)
    {
        std::mt19937 random(20241217);
        std::uniform_int_distribution<int> delayUs(0, 3000);
        for (int k = 0; k < kills; ++k) {
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                for (int i = 0;; ++i)
                    save(i);
            }
            std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
            ::kill(child, SIGKILL);
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child ended by itself";
            check();
            if (HasFatalFailure() || HasFailure())
                return;
        }
    }

    test::TempDir tmp_{"rk5100-crash"};
    fs::path dir_ = tmp_.path();
};

TEST_F(CrashSafety, AKilledSaveLeavesTheOldOrTheNewDataFile)
{
    // Two images that differ in every channel byte, saved alternately over the same file.
    test::Catalog a, b;
    for (int offset = 16; offset < 304; ++offset) {
        a.all.Image[offset] = static_cast<std::uint8_t>(offset);
        b.all.Image[offset] = static_cast<std::uint8_t>(~offset);
    }
    ASSERT_TRUE(WriteDataFile(Path("a.dat"), a.all, kNow).ok());
    ASSERT_TRUE(WriteDataFile(Path("b.dat"), b.all, kNow).ok());
    const std::string bytesA = Read(Path("a.dat"));
    const std::string bytesB = Read(Path("b.dat"));
    ASSERT_NE(bytesA, bytesB);

    const std::string target = Path("radio.dat");
    ASSERT_TRUE(WriteDataFile(target, a.all, kNow).ok());
    KillWhileSaving(
        150, [&](int i) { WriteDataFile(target, i % 2 ? a.all : b.all, kNow); },
        [&] {
            const std::string now = Read(target);
            ASSERT_TRUE(now == bytesA || now == bytesB) << "a torn data file of " << now.size() << " bytes";
        });
}

TEST_F(CrashSafety, AKilledSettingsWriteLeavesTheOldOrTheNewSettingsFile)
{
    const std::string target = Path("SysInfo.Ini");
    const std::string before = "; kept\r\n[SysInfo]\r\nLanguage=Chinese|English\r\nHelp=BJ\r\n";
    {
        FILE* f = std::fopen(target.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs(before.c_str(), f);
        std::fclose(f);
    }
    KillWhileSaving(
        150, [&](int i) { WriteIniString(target, "SysInfo", "Port", i % 2 ? "COM1" : "COM12"); },
        [&] {
            const std::string now = Read(target);
            const bool old = now == before;
            const bool com1 = now == before + "Port=COM1\r\n";
            const bool com12 = now == before + "Port=COM12\r\n";
            ASSERT_TRUE(old || com1 || com12) << "a torn settings file:\n" << now;
        });
}

}  // namespace
}  // namespace rk
