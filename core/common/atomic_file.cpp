#include "core/common/atomic_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace rk {

namespace {

void SetError(std::string* error, const std::string& what, const std::string& path)
{
    if (error)
        *error = what + " \"" + path + "\": " + std::strerror(errno);
}

#ifndef _WIN32
detail::MakeTempFile& TempFileMaker()
{
    static detail::MakeTempFile maker = nullptr;
    return maker;
}

int MakeTemp(char* pattern)
{
    return TempFileMaker() ? TempFileMaker()(pattern) : ::mkstemp(pattern);
}

// The file a path leads to: symbolic links followed (also one that leads to no file yet, so
// the save creates the file the link names). A loop of links ends at the last one tried.
std::string FollowLinks(const std::string& path)
{
    namespace fs = std::filesystem;
    fs::path p = path;
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(p, ec)) || ec)
            break;
        const fs::path next = fs::read_symlink(p, ec);
        if (ec)
            break;
        p = next.is_absolute() ? next : p.parent_path() / next;
    }
    return p.string();
}

bool WriteAll(int fd, const void* data, std::size_t size)
{
    const char* p = static_cast<const char*>(data);
    std::size_t left = size;
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// Writes over the file itself, then cuts it to the new size and flushes it. Not safe against a
// crash half-way, but the only way to save a file whose folder takes no new file, or one with
// several names that must all keep showing it. `tried`, when not empty, says why the safe way
// was not possible.
bool WriteInPlace(const std::string& target, const void* data, std::size_t size, std::string* error,
                  const std::string& tried)
{
    const std::string failed = tried.empty() ? "cannot write \"" + target + "\" in place: "
                                             : tried + "; writing the file in place failed too: ";
    const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) {
        if (error)
            *error = failed + std::strerror(errno) + "; the file is unchanged";
        return false;
    }
    bool ok = WriteAll(fd, data, size) && ::ftruncate(fd, static_cast<off_t>(size)) == 0 && ::fsync(fd) == 0;
    int why = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        why = errno;
    }
    if (!ok && error)
        *error = failed + std::strerror(why) + "; the file may now be incomplete";
    return ok;
}

// A FIFO, a device or a pipe behind /dev/stdout: the bytes go into it as into a stream. The
// path is opened as it stands, so the system follows /proc's links to pipes as well.
bool WriteIntoStream(const std::string& path, const void* data, std::size_t size, std::string* error)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        SetError(error, "cannot open", path);
        return false;
    }
    bool ok = WriteAll(fd, data, size);
    int why = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        why = errno;
    }
    if (!ok && error) {
        errno = why;
        SetError(error, "cannot write", path);
    }
    return ok;
}
#endif

}  // namespace

bool WriteFileAtomically(const std::string& path, const void* data, std::size_t size, std::string* error)
{
#ifdef _WIN32
    if (std::string problem = SaveProblem(path); !problem.empty()) {
        if (error)
            *error = std::move(problem);
        return false;
    }
    const std::string temp = path + ".tmp";
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) {
        SetError(error, "cannot create", temp);
        return false;
    }
    bool ok = std::fwrite(data, 1, size, f) == size && std::fflush(f) == 0 && _commit(_fileno(f)) == 0;
    ok = (std::fclose(f) == 0) && ok;
    if (!ok || !MoveFileExA(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        SetError(error, "cannot write", path);
        std::remove(temp.c_str());
        return false;
    }
    return true;
#else
    if (std::string problem = SaveProblem(path); !problem.empty()) {
        if (error)
            *error = std::move(problem);
        return false;
    }
    struct stat existing {};
    const bool exists = ::stat(path.c_str(), &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode))
        return WriteIntoStream(path, data, size, error);
    const std::string target = FollowLinks(path);
    if (exists && existing.st_nlink > 1)
        return WriteInPlace(target, data, size, error, {});

    std::string temp = target + ".XXXXXX";
    int fd = MakeTemp(temp.data());
    if (fd < 0) {
        // No room for a new file beside it: the file itself may still be writable.
        const std::string why = std::strerror(errno);
        return WriteInPlace(target, data, size, error,
                            "cannot create a temporary file beside \"" + target + "\": " + why);
    }
    // mkstemp creates 0600: a file saved over keeps its permissions, a new one gets the usual.
    if (exists) {
        fchmod(fd, existing.st_mode & 07777);
    } else {
        mode_t mask = umask(0);
        umask(mask);
        fchmod(fd, 0666 & ~mask);
    }

    bool ok = WriteAll(fd, data, size);
    if (ok && ::fsync(fd) != 0)
        ok = false;
    if (!ok)
        SetError(error, "cannot write", target);
    if (::close(fd) != 0 && ok) {
        SetError(error, "cannot write", target);
        ok = false;
    }
    if (ok && std::rename(temp.c_str(), target.c_str()) != 0) {
        SetError(error, "cannot replace", target);
        ok = false;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    // Make the rename itself durable.
    std::string dir =
        target.substr(0, target.find_last_of('/') == std::string::npos ? 0 : target.find_last_of('/'));
    int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
#endif
}

std::string SaveProblem(const std::string& path)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (!fs::exists(status))
        return {};
    if (fs::is_directory(status))
        return "cannot save \"" + path + "\": it is a folder";
    if (!fs::is_regular_file(status))
        return {};
    // Without any write permission the user has said "keep this file as it is", which even
    // root, who may write anyway, should respect.
    constexpr fs::perms writable = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    bool readOnly = (status.permissions() & writable) == fs::perms::none;
#ifndef _WIN32
    readOnly = readOnly || (::access(path.c_str(), W_OK) != 0 && (errno == EACCES || errno == EROFS));
#endif
    if (readOnly)
        return "\"" + path +
            "\" is read-only; nothing was written (make it writable, e.g. chmod u+w, to save over it)";
    return {};
}

bool ReadWholeFile(const std::string& path, std::string& bytes, std::string* error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        SetError(error, "cannot open", path);
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        SetError(error, "cannot read", path);
        return false;
    }
    return true;
}

bool ReadFileStart(const std::string& path, std::size_t limit, std::string& bytes, std::string* error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        SetError(error, "cannot open", path);
        return false;
    }
    bytes.assign(limit, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(limit));
    if (in.bad()) {
        SetError(error, "cannot read", path);
        return false;
    }
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return true;
}

namespace detail {

MakeTempFile SetMakeTempFile(MakeTempFile maker)
{
#ifdef _WIN32
    (void)maker;
    return nullptr;
#else
    const MakeTempFile previous = TempFileMaker();
    TempFileMaker() = maker;
    return previous;
#endif
}

}  // namespace detail

}  // namespace rk
