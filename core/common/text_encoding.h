#pragma once
// Files made on Windows hold text in the legacy Chinese code page; inside the program all text
// is UTF-8.

#include <string>
#include <string_view>

namespace rk {

bool IsValidUtf8(std::string_view bytes);
// GBK (CP936) bytes as UTF-8, whatever they look like; undecodable bytes become U+FFFD.
std::string GbkToUtf8(std::string_view gbk);
// UTF-8 text as GBK (CP936) bytes, for writing into a legacy file without changing its
// encoding. A character the code page lacks becomes "?".
std::string Utf8ToGbk(std::string_view utf8);

}  // namespace rk
