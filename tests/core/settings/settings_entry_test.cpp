// The small rules of the radio-settings windows: test frequencies, passwords, serial number,
// write time, embedded-message keys.

#include <gtest/gtest.h>

#include <cstring>

#include "core/image/image.h"
#include "core/settings/embedded_message.h"
#include "core/settings/password_text.h"
#include "core/settings/radio_info.h"
#include "core/settings/test_frequency.h"
#include "tests/core/channels/channel_fixtures.h"
#include "tests/support/notice_ids.h"

namespace rk {
namespace {

TEST(TestFrequency, EntryRule)
{
    const ProgramData all = test::UhfState();  // model 300 .. 650, band 400 .. 470
    // Traced rule: inside the band 400..470 nothing is said. Outside the band but inside the
    // model's 300..650 the value stands with OutRange. Beyond the model it is moved to the nearer
    // band edge with ErrRange (700 → 470, 250 → 400), and still accepted. Text is always shown
    // with five decimals.
    const struct {
        const char* typed;
        const char* text;
        std::vector<Msg> prompts;
        bool accepted;
    } cases[] = {
        {"435.1", "435.10000", {}, true},
        {"480", "480.00000", {Msg::OutRange}, true},
        {"700", "470.00000", {Msg::ErrRange}, true},
        {"250", "400.00000", {Msg::ErrRange}, true},
        {"470", "470.00000", {}, true},  // an edge itself passes
        {"400", "400.00000", {}, true},
        {"650", "650.00000", {Msg::OutRange}, true},  // a model limit itself passes
        {"300", "300.00000", {Msg::OutRange}, true},
        {"435.001", "435.00100", {}, true},  // no raster
        {" 446.00625 ", "446.00625", {}, true},
        {"", "", {}, false},  // emptied cell
        {"   ", "", {}, false},
        {"abc", "401.00000", {Msg::ErrRange}, false},  // the previous text stays
        {".", "401.00000", {Msg::ErrRange}, false},
    };
    for (const auto& k : cases) {
        // "401.00000" is the cell's previous text; unparsable input keeps it and is refused, while
        // an emptied cell is refused with empty text.
        const TestFrequencyEntry e = ApplyTestFrequencyEntry(all, k.typed, "401.00000");
        EXPECT_EQ(e.text, k.text) << k.typed;
        EXPECT_EQ(test::MessageIds(e.prompts), k.prompts) << k.typed;
        EXPECT_EQ(e.accepted, k.accepted) << k.typed;
    }
}

TEST(PasswordText, ShowAndStore)
{
    std::uint8_t bytes[8];
    std::memset(bytes, 0xFF, sizeof bytes);
    // Eight 0xFF bytes read as no password at all.
    EXPECT_EQ(PasswordText(bytes), "");

    std::memcpy(bytes, "a-b     ", 8);
    // A stored '-' shows as a blank, and trailing blanks are cut.
    EXPECT_EQ(PasswordText(bytes), "a b");
    std::memcpy(bytes, "\x01Zz09\x80 .", 8);
    // Here \x01, \x80, the blank and the dot all vanish, leaving only the letters and digits.
    EXPECT_EQ(PasswordText(bytes), "Zz09");

    // Stored passwords are trimmed of surrounding whitespace, cut to eight bytes and padded with
    // blanks; "123456789" keeps its first eight digits.
    const struct {
        const char* text;
        const char* bytes;
    } stores[] = {
        {"ab", "ab      "},
        {"  xy\t", "xy      "},
        {"12345678", "12345678"},
        {"123456789", "12345678"},
        {"", "        "},
        {"a b", "a b     "},
        // Characters of more than one byte are left out whole: no digit lost, none cut.
        {"\xE4\xB8\xAD\xE4\xB8\xAD\xE4\xB8\xAD"
         "12345",
         "12345   "},
        {"p\xC3\xA4ss", "pss     "},
    };
    for (const auto& k : stores) {
        std::uint8_t out[10];
        // Two spare bytes prefilled with 0x5A let a write past the eight-byte field show up in
        // out[8].
        std::memset(out, 0x5A, sizeof out);
        StorePasswordText(out, k.text);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(out), 8), k.bytes) << k.text;
        EXPECT_EQ(out[8], 0x5A) << "wrote past the field";
    }
}

TEST(PasswordText, OnlyCharactersOfOneByteFit)
{
    // In these checks the accepted range runs from blank to '~'; tab, 0x7F and every code point
    // above are refused.
    for (char32_t c : {U'a', U'Z', U'0', U' ', U'-', U'~'})
        EXPECT_TRUE(PasswordCharFits(c)) << static_cast<unsigned>(c);
    // Latin-1 letters are one byte only in a Latin code page, not in the image's UTF-8.
    for (char32_t c : {U'\t', char32_t{0x7F}, U'\u00E9', U'\u00FF', U'\u4E2D', U'\uFF11', U'\U0001F600'})
        EXPECT_FALSE(PasswordCharFits(c)) << static_cast<unsigned>(c);
}

TEST(RadioInfo, SerialNumber)
{
    ImageBytes image;
    image.fill(0xFF);
    std::memcpy(image.data() + 352, "AB12", 4);
    // The four bytes at 352 are shown as 16 characters padded with blanks. In the second case
    // lower case is raised, and '-' and NUL become blanks ("k-\0z" → "K  Z").
    EXPECT_EQ(SerialNumberText(image), "AB12            ");
    std::memcpy(image.data() + 352, "k-\0z", 4);
    EXPECT_EQ(SerialNumberText(image), "K  Z            ");
}

TEST(RadioInfo, WriteTime)
{
    const struct {
        std::uint8_t bytes[7];
        const char* text;
    } cases[] = {
        {{0xE8, 0x07, 0x0C, 0x1F, 0x17, 0x3B, 0x3B}, "2024-12-31 23:59:59"},
        {{0x09, 0x00, 0x01, 0x02, 0x03, 0x04, 0x05}, "9-01-02 03:04:05"},
        {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, "65535-255-255 255:255:255"},
    };
    // Seven bytes at 368 hold the year as two bytes low first (0xE8, 0x07 → 2024), then month,
    // day, hour, minute and second. There is no range check, so 0xFF gives 65535 and 255. The year
    // is not padded, while the other fields take at least two digits.
    for (const auto& k : cases) {
        ImageBytes image{};
        std::memcpy(image.data() + 368, k.bytes, 7);
        EXPECT_EQ(RadioWriteTimeText(image), k.text);
    }
}

TEST(EmbeddedMessage, KeyFilter)
{
    // Letters, digits, blank and the control codes 8 and 13 (backspace and carriage return) pass;
    // punctuation, tab, DEL and everything above 0x7F are refused.
    for (char32_t c : {U'a', U'z', U'A', U'Z', U'0', U'9', U' ', char32_t{8}, char32_t{13}})
        EXPECT_TRUE(EmbeddedMessageKeyPasses(c)) << static_cast<int>(c);
    for (char32_t c : {U'-', U'.', U'@', U'[', U'`', U'{', U'/', U':', char32_t{0}, char32_t{9},
                       char32_t{127}, U'é', U'中', char32_t{0x80}})
        EXPECT_FALSE(EmbeddedMessageKeyPasses(c)) << static_cast<int>(c);
}

}  // namespace
}  // namespace rk
