#pragma once
// One hexadecimal digit and its value: the tones keep their DCS codes as hex nibbles, and the
// data file's band digits go into the ident bytes two to a byte.

namespace rk {

// 0 .. 15 for '0'-'9', 'A'-'F' and 'a'-'f'; -1 for anything else.
constexpr int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// The upper-case digit of the low four bits of `value`.
constexpr char HexDigitChar(int value)
{
    return "0123456789ABCDEF"[value & 0xF];
}

}  // namespace rk
