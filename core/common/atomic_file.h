#pragma once
// Replacing a file so that a crash, a kill or a full disk at any moment leaves either the old
// or the new content, never an empty or mixed file.

#include <cstddef>
#include <string>

namespace rk {

// Writes `data` to a temporary file in the folder of `path`, flushes it to disk and renames it
// over `path`. On failure the old file is untouched, the temporary file is removed and `error`
// (when given) says what failed.
bool WriteFileAtomically(const std::string& path, const void* data, std::size_t size,
                         std::string* error = nullptr);

// Reads a whole file; false when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::string& bytes, std::string* error = nullptr);
// Reads the first `limit` bytes of a file (fewer when it is shorter); false when it cannot be
// opened or read.
bool ReadFileStart(const std::string& path, std::size_t limit, std::string& bytes,
                   std::string* error = nullptr);

}  // namespace rk
