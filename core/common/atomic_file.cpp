#include "core/common/atomic_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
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

}  // namespace

bool WriteFileAtomically(const std::string& path, const void* data, std::size_t size,
                         std::string* error)
{
#ifdef _WIN32
    const std::string temp = path + ".tmp";
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) {
        SetError(error, "cannot create", temp);
        return false;
    }
    bool ok = std::fwrite(data, 1, size, f) == size && std::fflush(f) == 0 &&
              _commit(_fileno(f)) == 0;
    ok = (std::fclose(f) == 0) && ok;
    if (!ok || !MoveFileExA(temp.c_str(), path.c_str(),
                            MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        SetError(error, "cannot write", path);
        std::remove(temp.c_str());
        return false;
    }
    return true;
#else
    std::string temp = path + ".XXXXXX";
    int fd = mkstemp(temp.data());
    if (fd < 0) {
        SetError(error, "cannot create a file beside", path);
        return false;
    }
    // mkstemp creates 0600: a file saved over keeps its permissions, a new one gets the usual.
    struct stat existing {};
    if (::stat(path.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) {
        fchmod(fd, existing.st_mode & 07777);
    } else {
        mode_t mask = umask(0);
        umask(mask);
        fchmod(fd, 0666 & ~mask);
    }

    const char* p = static_cast<const char*>(data);
    std::size_t left = size;
    bool ok = true;
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ok = false;
            break;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    if (ok && ::fsync(fd) != 0)
        ok = false;
    if (!ok)
        SetError(error, "cannot write", path);
    if (::close(fd) != 0 && ok) {
        SetError(error, "cannot write", path);
        ok = false;
    }
    if (ok && std::rename(temp.c_str(), path.c_str()) != 0) {
        SetError(error, "cannot replace", path);
        ok = false;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    // Make the rename itself durable.
    std::string dir = path.substr(0, path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/'));
    int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
#endif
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

bool ReadFileStart(const std::string& path, std::size_t limit, std::string& bytes,
                   std::string* error)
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

}  // namespace rk
