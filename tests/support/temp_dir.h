#pragma once
// A fresh, empty folder of its own for a test, removed with everything in it when the object
// goes. Plain C++ (no Qt, no GoogleTest), so the core, end-to-end, widget and fuzz tests all
// use the same one:
//
//     rk::test::TempDir dir;                        // /tmp/rk5100-test-Ab12Cd
//     WriteFile(dir / "radio.dat", ...);            // a path in it, as a string
//     rk::test::TempDir shm("rk5100-fuzz", "/dev/shm");
//
// The folder gets a unique name (mkdtemp), so tests running at the same time, and parameterised
// tests whose names hold a "/", never share or nest folders.

#include <stdlib.h>  // mkdtemp

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace rk::test {

class TempDir {
public:
    // A folder named `prefix`-XXXXXX in `base` (the system's temporary folder, which follows
    // TMPDIR, when `base` is empty). Throws std::runtime_error when none can be made.
    explicit TempDir(const std::string& prefix = "rk5100-test", std::filesystem::path base = {})
    {
        if (base.empty()) {
            std::error_code ec;
            base = std::filesystem::temp_directory_path(ec);
            if (ec)
                base = "/tmp";
        }
        std::string pattern = (base / (prefix + "-XXXXXX")).string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a temporary folder in " + base.string());
        path_ = pattern;
    }
    ~TempDir()
    {
        std::error_code ec;
        // A test may have taken away the rights to write or enter the folder.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // The folder with a final "/", as the program keeps its folders.
    std::string dirString() const { return path_.string() + "/"; }
    // The path of `name` in the folder.
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

}  // namespace rk::test
