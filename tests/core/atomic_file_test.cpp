#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/common/atomic_file.h"

namespace rk {
namespace {

namespace fs = std::filesystem;

mode_t ModeOf(const std::string& path)
{
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0);
    return st.st_mode & 07777;
}

// Saving replaces the file by a new one: it must not silently widen or narrow who may read it.
TEST(AtomicFile, ASaveKeepsThePermissionsOfTheFileItReplaces)
{
    std::string pattern = (fs::temp_directory_path() / "rk5100-atomic-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::string path = pattern + "/radio.dat";

    ASSERT_TRUE(WriteFileAtomically(path, "old", 3));
    const mode_t mask = umask(0);
    umask(mask);
    EXPECT_EQ(ModeOf(path), 0666 & ~mask) << "a new file gets the usual permissions";

    for (const mode_t mode : {0600, 0640, 0664}) {
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
        ASSERT_TRUE(WriteFileAtomically(path, "new", 3));
        EXPECT_EQ(ModeOf(path), mode);
    }
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(path, bytes));
    EXPECT_EQ(bytes, "new");
    fs::remove_all(pattern);
}

}  // namespace
}  // namespace rk
