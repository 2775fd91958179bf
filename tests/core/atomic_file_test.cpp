#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "core/common/atomic_file.h"
#include "tests/support/temp_dir.h"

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
    const test::TempDir dir("rk5100-atomic");
    const std::string path = dir / "radio.dat";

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
}

class AtomicFileFolder : public ::testing::Test {
protected:
    void TearDown() override { detail::SetMakeTempFile(nullptr); }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    static std::string Read(const std::string& path)
    {
        std::string bytes;
        EXPECT_TRUE(ReadWholeFile(path, bytes)) << path;
        return bytes;
    }
    static ino_t InodeOf(const std::string& path)
    {
        struct stat st {};
        EXPECT_EQ(::stat(path.c_str(), &st), 0);
        return st.st_ino;
    }
    std::size_t FilesInFolder() const
    {
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(dir_), fs::directory_iterator()));
    }

    test::TempDir tmp_{"rk5100-atomic"};
    fs::path dir_ = tmp_.path();
};

// A file kept under a link (a shared folder, a dealer's "current radio" link) is saved where the
// link points; the link stays a link.
TEST_F(AtomicFileFolder, ASaveThroughALinkReplacesTheFileItPointsTo)
{
    fs::create_directory(dir_ / "store");
    const struct {
        const char* name;
        std::function<void()> make;  // makes `link.dat` lead to store/radio.dat
    } links[] = {
        {"relative", [&] { fs::create_symlink("store/radio.dat", dir_ / "link.dat"); }},
        {"absolute", [&] { fs::create_symlink(dir_ / "store/radio.dat", dir_ / "link.dat"); }},
        {"chain",
         [&] {
             fs::create_symlink("radio.dat", dir_ / "store/inner.dat");
             fs::create_symlink("store/inner.dat", dir_ / "link.dat");
         }},
    };
    for (const auto& k : links) {
        ASSERT_TRUE(WriteFileAtomically(Path("store/radio.dat"), "old", 3));
        k.make();
        std::string error;
        ASSERT_TRUE(WriteFileAtomically(Path("link.dat"), "new", 3, &error)) << k.name << error;
        EXPECT_TRUE(fs::is_symlink(dir_ / "link.dat")) << k.name;
        EXPECT_EQ(Read(Path("store/radio.dat")), "new") << k.name;
        fs::remove(dir_ / "link.dat");
        fs::remove(dir_ / "store/inner.dat");
        fs::remove(dir_ / "store/radio.dat");
    }
    // A link to a file that does not exist yet creates that file.
    fs::create_symlink("store/radio.dat", dir_ / "link.dat");
    ASSERT_TRUE(WriteFileAtomically(Path("link.dat"), "first", 5));
    EXPECT_TRUE(fs::is_symlink(dir_ / "link.dat"));
    EXPECT_EQ(Read(Path("store/radio.dat")), "first");
}

// When no temporary file can be made beside the file (a folder the user may not write to, a
// name so long that the temporary name does not fit), the file itself is written over, quietly.
TEST_F(AtomicFileFolder, WithoutATemporaryFileTheFileIsWrittenInPlace)
{
    const std::string path = Path("radio.dat");
    ASSERT_TRUE(WriteFileAtomically(path, "old content", 11));
    const ino_t inode = InodeOf(path);
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    detail::SetMakeTempFile([](char*) {
        errno = EACCES;
        return -1;
    });
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(path, "new", 3, &error)) << error;
    EXPECT_EQ(error, "");
    EXPECT_EQ(Read(path), "new") << "the old, longer content is cut off";
    EXPECT_EQ(InodeOf(path), inode);
    EXPECT_EQ(ModeOf(path), 0640u);
    EXPECT_EQ(FilesInFolder(), 1u);
}

// The same without the seam: a name of 250 characters leaves no room for the temporary suffix,
// whoever runs the test.
TEST_F(AtomicFileFolder, AFileWithAVeryLongNameCanBeSaved)
{
    const std::string path = Path(std::string(246, 'r') + ".dat");
    ASSERT_TRUE(WriteFileAtomically(path, "old", 3));
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(path, "new", 3, &error)) << error;
    EXPECT_EQ(Read(path), "new");
}

// Where root is not stopped by the permissions, the seam above stands for this.
TEST_F(AtomicFileFolder, AWritableFileInAFolderWithoutWritePermissionCanBeSaved)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root may write into any folder";
    const std::string path = Path("radio.dat");
    ASSERT_TRUE(WriteFileAtomically(path, "old", 3));
    fs::permissions(dir_, fs::perms::owner_write, fs::perm_options::remove);
    std::string error;
    EXPECT_TRUE(WriteFileAtomically(path, "new", 3, &error)) << error;
    EXPECT_EQ(Read(path), "new");
}

// When the file cannot be written either, the message says both what was tried and that the old
// file is untouched.
TEST_F(AtomicFileFolder, AFailedInPlaceWriteSaysWhatHappened)
{
    detail::SetMakeTempFile([](char*) {
        errno = EACCES;
        return -1;
    });
    std::string error;  // no file can be opened in a folder that does not exist
    EXPECT_FALSE(WriteFileAtomically(Path("gone/radio.dat"), "new", 3, &error));
    EXPECT_NE(error.find("cannot create a temporary file beside"), std::string::npos) << error;
    EXPECT_NE(error.find("in place"), std::string::npos) << error;
    EXPECT_NE(error.find("unchanged"), std::string::npos) << error;
}

// A file the user made read-only is kept as it is, by root too; the message says why.
TEST_F(AtomicFileFolder, AReadOnlyFileIsRefused)
{
    const std::string path = Path("radio.dat");
    ASSERT_TRUE(WriteFileAtomically(path, "old", 3));
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    std::string error;
    EXPECT_FALSE(WriteFileAtomically(path, "new", 3, &error));
    EXPECT_NE(error.find("read-only"), std::string::npos) << error;
    EXPECT_EQ(SaveProblem(path), error);
    EXPECT_EQ(Read(path), "old");
    EXPECT_EQ(ModeOf(path), 0444u);
    EXPECT_EQ(FilesInFolder(), 1u);
}

// Every name of a file with several hard links keeps showing the saved content.
TEST_F(AtomicFileFolder, AFileWithSeveralNamesIsWrittenInPlace)
{
    const std::string path = Path("radio.dat");
    ASSERT_TRUE(WriteFileAtomically(path, "old content", 11));
    fs::create_hard_link(path, Path("second.dat"));
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(Path("second.dat"), "new", 3, &error)) << error;
    EXPECT_EQ(Read(path), "new");
    EXPECT_EQ(InodeOf(path), InodeOf(Path("second.dat")));
    EXPECT_EQ(FilesInFolder(), 2u);
}

// A FIFO is written into, as a stream, and stays a FIFO.
TEST_F(AtomicFileFolder, AFifoIsWrittenIntoNotReplaced)
{
    const std::string path = Path("fifo");
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    std::string received;
    std::thread reader([&] { received = Read(path); });
    std::string error;
    EXPECT_TRUE(WriteFileAtomically(path, "new", 3, &error)) << error;
    reader.join();
    EXPECT_EQ(received, "new");
    EXPECT_TRUE(fs::is_fifo(path));
}

}  // namespace
}  // namespace rk
