#include "core/channels/channel_rows.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/core/channels/channel_fixtures.h"

namespace rk {
namespace {

// A channel list written as 16 characters, one per channel:
//   '.'        a blanked record (16 x FF);
//   'a' .. 'z' a channel at 400 + (letter - 'a') MHz; 'A' .. 'Z' one at the same frequency as
//              its small letter (so "A" and "a" tie when sorting);
//   '1' .. '9' an empty channel whose record holds leftover bytes (its RX word does not decode).
// Every record but a blank one carries bytes of its own from byte 4 on, radio bits and spare
// bytes included, so the image shows exactly which record landed where.
std::vector<std::uint8_t> Record(char c)
{
    std::vector<std::uint8_t> r(16, 0xFF);
    if (c == '.')
        return r;
    for (int i = 4; i < 16; ++i)
        r[i] = static_cast<std::uint8_t>(c * 3 + i);
    if (c >= '1' && c <= '9') {
        r[0] = 0xAA;
        r[1] = static_cast<std::uint8_t>(c);
        return r;
    }
    const int letter = (c >= 'a' ? c - 'a' : c - 'A');
    const int mhz = 400 + letter;  // 4xy.00000 MHz: bytes 00 00 xy 04 in BCD
    r[0] = 0x00;
    r[1] = 0x00;
    r[2] = static_cast<std::uint8_t>((mhz / 10 % 10) << 4 | (mhz % 10));
    r[3] = static_cast<std::uint8_t>(mhz / 100);
    return r;
}

ProgramData StateOf(const std::string& channels)
{
    ProgramData all = test::UhfState();
    for (int i = 0; i < ImageSize; ++i)
        all.Image[i] = static_cast<std::uint8_t>(i * 7);  // bytes around the channels must stay
    for (int n = 1; n <= 16; ++n) {
        const std::vector<std::uint8_t> r = Record(channels[n - 1]);
        std::copy(r.begin(), r.end(), all.Image.begin() + 16 * (n + 1));
    }
    return all;
}

enum class Op { Delete, Insert, Up, Down, Sort };

TEST(ChannelRows, MoveWholeRecordsAndTellWhetherTheImageChanged)
{
    struct Case {
        const char* what;
        const char* before;
        Op op;
        std::vector<int> channels;  // the set, or the one channel of an insert
        const char* after;
        bool changed;
        std::vector<int> positions = {};  // moves only
        bool insertDrops = false;         // inserts only
    } cases[] = {
        {"insert at 1, list full", "abcdefghijklmnop", Op::Insert, {1}, ".abcdefghijklmno", true, {}, true},
        {"insert at 16, last used", "a..............p", Op::Insert, {16}, "a...............", true, {}, true},
        {"insert at 16, last empty", "abc.............", Op::Insert, {16}, "abc.............", false},
        {"insert keeps leftover bytes", "ab1c............", Op::Insert, {2}, "a.b1c...........", true},
        {"insert into a blank list", "................", Op::Insert, {1}, "................", false},
        {"insert at 0", "abc.............", Op::Insert, {0}, "abc.............", false},
        {"insert at 17", "abc.............", Op::Insert, {17}, "abc.............", false},

        {"up: block and gap", "abcdefg.........", Op::Up, {3, 4, 6}, "acdbfeg.........", true, {2, 3, 5}},
        {"up: set at the top edge", "abcdefg.........", Op::Up, {1, 3}, "abcdefg.........", false, {1, 3}},
        {"down: unordered set with repeats",
         "abcde...........",
         Op::Down,
         {5, 2, 2},
         "acbd.e..........",
         true,
         {3, 6}},
        {"down: block at the bottom edge",
         "abc...........no",
         Op::Down,
         {2, 16},
         "abc...........no",
         false,
         {2, 16}},
        {"down: into the last row", "abc...........no", Op::Down, {15}, "abc...........on", true, {16}},
        {"up: a blank past a blank", "abc.............", Op::Up, {6}, "abc.............", false, {5}},
        {"up: leftover bytes travel", "ab1c............", Op::Up, {3}, "a1bc............", true, {2}},
        {"up: channel 17", "abc.............", Op::Up, {2, 17}, "abc.............", false, {}},

        {"delete a set", "ab1c............", Op::Delete, {2, 3}, "a..c............", true},
        {"delete a blank channel", "abc.............", Op::Delete, {5}, "abc.............", false},
        {"delete with channel 0", "abc.............", Op::Delete, {2, 0}, "abc.............", false},

        {"sort: ties keep order, empties last", "c.bA1a..........", Op::Sort, {}, "Aabc.1..........", true},
        {"sort: already in order", "abbe............", Op::Sort, {}, "abbe............", false},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(std::string(c.before).size(), 16u);
        ASSERT_EQ(std::string(c.after).size(), 16u);
        ProgramData all = StateOf(c.before);
        const ProgramData expected = StateOf(c.after);  // the same bytes around the channels

        bool changed = false;
        switch (c.op) {
        case Op::Delete: changed = DeleteChannels(all, c.channels); break;
        case Op::Insert:
            EXPECT_EQ(InsertDropsChannel(all, c.channels[0]), c.insertDrops);
            changed = InsertEmptyChannel(all, c.channels[0]);
            break;
        case Op::Up:
        case Op::Down: {
            const ChannelMove move =
                MoveChannels(all, c.channels, c.op == Op::Up ? RowDirection::Up : RowDirection::Down);
            changed = move.changed;
            EXPECT_EQ(move.positions, c.positions);
            break;
        }
        case Op::Sort: changed = SortChannelsByRx(all); break;
        }

        EXPECT_EQ(changed, c.changed);
        EXPECT_EQ(all.Modified, c.changed);
        for (int n = 1; n <= 16; ++n)
            EXPECT_EQ(test::RecordBytes(all, n), Record(c.after[n - 1])) << "channel " << n;
        EXPECT_TRUE(all.Image == expected.Image);
    }
}

}  // namespace
}  // namespace rk
