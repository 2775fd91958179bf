#include "core/common/text_encoding.h"

#include <cerrno>
#include <cstdint>

#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>
#endif

namespace rk {

bool IsValidUtf8(std::string_view bytes)
{
    std::size_t i = 0;
    const std::size_t n = bytes.size();
    while (i < n) {
        const auto b = static_cast<std::uint8_t>(bytes[i]);
        if (b < 0x80) {
            ++i;
            continue;
        }
        int len;
        std::uint32_t cp;
        if (b >= 0xC2 && b <= 0xDF) {
            len = 2;
            cp = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            len = 3;
            cp = b & 0x0F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            len = 4;
            cp = b & 0x07;
        } else {
            return false;  // continuation byte, overlong lead (C0, C1) or beyond F4
        }
        if (n - i < static_cast<std::size_t>(len))
            return false;
        for (int k = 1; k < len; ++k) {
            const auto c = static_cast<std::uint8_t>(bytes[i + k]);
            if ((c & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (c & 0x3F);
        }
        // Overlong forms, UTF-16 surrogates and code points past U+10FFFF are not UTF-8.
        if ((len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) || cp > 0x10FFFF ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += static_cast<std::size_t>(len);
    }
    return true;
}

namespace {

constexpr char ReplacementChar[] = "\xEF\xBF\xBD";

#ifdef _WIN32

constexpr UINT LegacyCodePage = 936;

std::string Convert(std::string_view in, UINT from, UINT to, const char* unknown)
{
    if (in.empty())
        return {};
    int wn = MultiByteToWideChar(from, 0, in.data(), static_cast<int>(in.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(wn), L'\0');
    MultiByteToWideChar(from, 0, in.data(), static_cast<int>(in.size()), wide.data(), wn);
    int n = WideCharToMultiByte(to, 0, wide.data(), wn, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(n), '\0');
    BOOL usedDefault = FALSE;
    WideCharToMultiByte(to, 0, wide.data(), wn, out.data(), n, to == CP_UTF8 ? nullptr : unknown,
                        to == CP_UTF8 ? nullptr : &usedDefault);
    return out;
}

#else

constexpr const char* LegacyCodePage = "CP936";

// Converts with iconv; a sequence the source cannot decode or the target cannot hold is
// replaced by `unknown` and the conversion goes on after one input byte (or character).
std::string Convert(std::string_view in, const char* from, const char* to, const char* unknown)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::string(in);  // no converter: better raw bytes than nothing
    std::string out;
    out.reserve(in.size() * 3 / 2 + 4);
    char* src = const_cast<char*>(in.data());
    std::size_t srcLeft = in.size();
    char buf[1024];
    while (srcLeft > 0) {
        char* dst = buf;
        std::size_t dstLeft = sizeof buf;
        std::size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        out.append(buf, static_cast<std::size_t>(dst - buf));
        if (r != static_cast<std::size_t>(-1))
            continue;
        if (errno == E2BIG)
            continue;
        // EILSEQ or EINVAL (truncated at the end): skip one unit of the input.
        out += unknown;
        std::size_t skip = 1;
        if (std::string_view(from) == "UTF-8") {
            // Skip the whole character, not just its first byte.
            while (skip < srcLeft && (static_cast<std::uint8_t>(src[skip]) & 0xC0) == 0x80)
                ++skip;
        }
        src += skip;
        srcLeft -= skip;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    char* dst = buf;
    std::size_t dstLeft = sizeof buf;
    iconv(cd, nullptr, nullptr, &dst, &dstLeft);
    out.append(buf, static_cast<std::size_t>(dst - buf));
    iconv_close(cd);
    return out;
}

#endif

}  // namespace

std::string GbkToUtf8(std::string_view gbk)
{
#ifdef _WIN32
    return Convert(gbk, LegacyCodePage, CP_UTF8, ReplacementChar);
#else
    return Convert(gbk, LegacyCodePage, "UTF-8", ReplacementChar);
#endif
}

std::string Utf8ToGbk(std::string_view utf8)
{
#ifdef _WIN32
    return Convert(utf8, CP_UTF8, LegacyCodePage, "?");
#else
    return Convert(utf8, "UTF-8", LegacyCodePage, "?");
#endif
}

}  // namespace rk
