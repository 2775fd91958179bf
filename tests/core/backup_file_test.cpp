/*
 * Tests where backups are kept and how they are named: the folder follows the XDG data rules, and
 * file names are built from a time stamp, the model and the serial, then made unique.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/app/backup_file.h"

namespace rk {
namespace {

TEST(BackupFile, TheFolderFollowsTheUsersDataFolder)
{
    struct Case {
        const char* xdg;
        const char* home;
        const char* dir;
    } cases[] = {
        {"/data", "/home/ann", "/data/rk5100/backups/"},
        {"/data/", "/home/ann", "/data/rk5100/backups/"},
        {"", "/home/ann", "/home/ann/.local/share/rk5100/backups/"},
        {"relative", "/home/ann", "/home/ann/.local/share/rk5100/backups/"},
        {"", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BackupsDir(c.xdg, c.home), c.dir) << c.xdg << "|" << c.home;
}

TEST(BackupFile, NamesAreSafeAndUnique)
{
    const LocalDateTime t{2024, 5, 17, 13, 45, 9};
    // Characters unfit for a file name become dashes, runs of them collapse, and the serial's
    // trailing spaces are dropped.
    EXPECT_EQ(BackupFileName(t, "RK-5100(UHF)", "A1B2 C3          "),
              "20240517-134509_RK-5100-UHF_SN-A1B2-C3.dat");
    // The path parts are removed from the model, and an all-blank serial is written as none.
    EXPECT_EQ(BackupFileName(t, "../x/", "                "), "20240517-134509_x_SN-none.dat");

    std::set<std::string> taken{"/b/n.dat", "/b/n-2.dat"};
    const auto exists = [&](const std::string& p) { return taken.count(p) > 0; };
    EXPECT_EQ(UniqueBackupPath("/b/", "m.dat", exists), "/b/m.dat");
    // n.dat and n-2.dat are taken, so the numbering goes on to n-3.dat.
    EXPECT_EQ(UniqueBackupPath("/b/", "n.dat", exists), "/b/n-3.dat");
}

}  // namespace
}  // namespace rk
