#pragma once
// Replacing a file so that a crash, a kill or a full disk at any moment leaves either the old
// or the new content, never an empty or mixed file.

#include <cstddef>
#include <string>

namespace rk {

// Writes `data` to a temporary file in the folder of `path`, flushes it to disk and renames it
// over `path`. On failure the old file is untouched, the temporary file is removed and `error`
// (when given) says what failed.
//
// A `path` that is a symbolic link is followed: the file it leads to is replaced, the link
// stays. A save never replaces what the user did not ask to replace:
// - a file the user made read-only, or may not write to, is refused (SaveProblem);
// - a file with more than one hard link is written over in place and flushed, so every name
//   keeps showing the same file;
// - something that is no regular file (a FIFO, /dev/null, a terminal, /dev/stdout into a pipe)
//   is written into as it stands, never replaced by a file.
// When no temporary file can be made beside the file (a folder the user may not write to, a
// name with no room for the temporary suffix), the file is written over in place and flushed
// instead; that is no failure. Only when that fails too does `error` say so, and whether the
// old file is still whole.
bool WriteFileAtomically(const std::string& path, const void* data, std::size_t size,
                         std::string* error = nullptr);

// Why a save to `path` would be refused before anything is written, in plain words; empty when
// it may go ahead. A folder is no file; a file without any write permission, or one this user
// may not write to, is read-only. A command can ask before a long task (a radio read) instead
// of failing at its end.
std::string SaveProblem(const std::string& path);

// Reads a whole file; false when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::string& bytes, std::string* error = nullptr);
// Reads the first `limit` bytes of a file (fewer when it is shorter); false when it cannot be
// opened or read.
bool ReadFileStart(const std::string& path, std::size_t limit, std::string& bytes,
                   std::string* error = nullptr);

namespace detail {
// Seam for tests: stands in for creating the temporary file from its name pattern (mkstemp);
// returns a descriptor, or -1 with errno set. Null restores the normal way. Returns the
// previous one.
using MakeTempFile = int (*)(char* pattern);
MakeTempFile SetMakeTempFile(MakeTempFile maker);
}  // namespace detail

}  // namespace rk
