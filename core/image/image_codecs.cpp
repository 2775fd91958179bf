// The small byte codecs that live in the image: write time, scrambled password, shown characters.
#include <cstdio>

#include "core/image/image.h"

namespace rk {

namespace {

// The decimal number in text characters [pos, pos + len); false when the field is cut short or
// holds anything but digits.
bool FieldNumber(std::string_view text, std::size_t pos, std::size_t len, unsigned& value)
{
    if (pos + len > text.size())
        return false;
    unsigned v = 0;
    for (char c : text.substr(pos, len)) {
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + static_cast<unsigned>(c - '0');
    }
    value = v;
    return true;
}

}  // namespace

void EncodeWriteTime(std::uint8_t* dest, std::string_view text)
{
    // A field that cannot be read leaves its bytes as they are rather than inventing a value.
    unsigned v = 0;
    if (FieldNumber(text, 0, 4, v)) {
        dest[0] = static_cast<std::uint8_t>(v & 0xFF);
        dest[1] = static_cast<std::uint8_t>(v >> 8);
    }
    constexpr std::size_t positions[] = {5, 8, 11, 14, 17};  // month, day, hour, minute, second
    for (std::size_t i = 0; i < 5; ++i)
        if (FieldNumber(text, positions[i], 2, v))
            dest[2 + i] = static_cast<std::uint8_t>(v);
}

std::string WriteTimeText(const std::uint8_t* bytes)
{
    char buf[48];
    std::snprintf(buf, sizeof buf, "%u-%02u-%02u %02u:%02u:%02u",
                  static_cast<unsigned>(bytes[0] | (bytes[1] << 8)), unsigned{bytes[2]}, unsigned{bytes[3]},
                  unsigned{bytes[4]}, unsigned{bytes[5]}, unsigned{bytes[6]});
    return buf;
}

std::array<std::uint8_t, 8> ScramblePassword(const std::uint8_t* password)
{
    std::array<std::uint8_t, 8> s{};
    s[0] = static_cast<std::uint8_t>(password[0] ^ 0x96);
    for (int i = 1; i < 8; ++i)
        s[i] = static_cast<std::uint8_t>(password[i] ^ password[0]);
    return s;
}

char AlnumOrBlank(std::uint8_t byte)
{
    const bool alnum =
        (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z');
    return alnum ? static_cast<char>(byte) : ' ';
}

}  // namespace rk
