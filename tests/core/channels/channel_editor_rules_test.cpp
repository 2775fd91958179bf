#include "core/channels/channel_editor_rules.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "tests/core/channels/channel_fixtures.h"
#include "tests/support/frequency_entry_cases.h"
#include "tests/support/notice_ids.h"
#include "tests/support/value_reading_cases.h"

namespace rk {
namespace {

using Bytes = std::vector<std::uint8_t>;
using test::RecordBytes;

ChannelEditorValues NewChannel(const char* rx)
{
    ChannelEditorValues v;
    v.rx = rx;
    v.tx = rx;
    return v;
}

TEST(EditorStore, NewChannelWithTheEditorsDefaults)
{
    ProgramData all = test::UhfState();
    ASSERT_TRUE(StoreEditedChannel(all, 1, NewChannel("446.00625")));
    EXPECT_TRUE(all.Modified);
    // No tones, Wide, High, the four options off, Whisper bit 7 set.
    EXPECT_EQ(RecordBytes(all, 1),
              (Bytes{0x25, 0x06, 0x60, 0x44, 0x25, 0x06, 0x60, 0x44, 0xFF, 0xFF, 0xFF, 0xFF, 0xFB, 0xFF, 0xFF,
                     0xFF}));
}

TEST(EditorStore, WritesEveryFieldAndKeepsBitOne)
{
    ProgramData all = test::UhfState();
    all.Image[16 * 3 + 12] = 0x02;  // the radio's own bit 1
    ChannelEditorValues v;
    v.rx = "446.1";
    v.tx = "";
    v.rxTone = "D023n";
    v.txTone = "";
    v.busyLockOn = true;    // bit 0 -> 0
    v.bandwidth = 1;        // bit 2
    v.power = 0;            // bit 3 -> 0
    v.scanAddOn = true;     // bit 4 -> 0
    v.companderOn = false;  // bit 5 -> 1
    v.scramblerOn = true;   // bit 6 -> 0
    ASSERT_TRUE(StoreEditedChannel(all, 2, v));
    EXPECT_EQ(RecordBytes(all, 2),
              (Bytes{0x00, 0x00, 0x61, 0x44, 0xFF, 0xFF, 0xFF, 0xFF, 0x23, 0x80, 0xFF, 0xFF, 0xA6, 0xFF, 0xFF,
                     0xFF}));
}

TEST(EditorStore, WritesOnlyWhatDiffersFromTheChannel)
{
    ProgramData all = test::UhfState();
    // As a radio may leave it: no TX frequency, tones the list lacks (D280N, and 25.0 for a
    // TX that is not there), bit 7 clear, bytes 13 - 15 in use.
    const Bytes radio = {0x25, 0x06, 0x60, 0x44, 0x00, 0x00, 0x00, 0xFF,
                         0x80, 0x82, 0x50, 0x02, 0x7B, 0x01, 0x02, 0x03};
    std::copy(radio.begin(), radio.end(), all.Image.begin() + 16 * 6);
    ChannelEditorValues v;  // what the editor shows for it
    v.rx = "446.00625";
    v.rxTone = "D280N";
    v.busyLockOn = false;
    v.bandwidth = 0;
    v.power = 1;
    v.companderOn = false;
    v.scramblerOn = false;

    v.scanAddOn = true;  // Scan Add ticked: bit 4 cleared, bit 7 set, nothing else
    ASSERT_TRUE(StoreEditedChannel(all, 5, v));
    Bytes expected = radio;
    expected[12] = 0xEB;
    EXPECT_EQ(RecordBytes(all, 5), expected);

    v.tx = "446.5";  // a TX frequency typed: its tone box shows no tone, and so it is stored
    ASSERT_TRUE(StoreEditedChannel(all, 5, v));
    std::copy_n(Bytes{0x00, 0x00, 0x65, 0x44, 0x80, 0x82, 0xFF, 0xFF}.begin(), 8, expected.begin() + 4);
    EXPECT_EQ(RecordBytes(all, 5), expected);
}

TEST(EditorStore, EmptyRxBlanksTheWholeRecord)
{
    ProgramData all = test::UhfState();
    ASSERT_TRUE(StoreEditedChannel(all, 16, NewChannel("446.00625")));
    all.Modified = false;
    ChannelEditorValues v = NewChannel("");
    v.tx = "446.00625";  // still in the TX box while RX was deleted
    v.rxTone = "67.0";
    ASSERT_TRUE(StoreEditedChannel(all, 16, v));
    EXPECT_TRUE(all.Modified);
    EXPECT_EQ(RecordBytes(all, 16), Bytes(16, 0xFF));
}

TEST(EditorStore, ABadTextChangesNothing)
{
    const struct {
        const char* rx;
        const char* tx;
        const char* tone;
    } cases[] = {{"1.2.3", "446", ""}, {"446", ".", ""}, {"446", "446", "D12"}};
    for (const auto& c : cases) {
        ProgramData all = test::UhfState();
        ASSERT_TRUE(StoreEditedChannel(all, 4, NewChannel("440")));
        const Bytes before = RecordBytes(all, 4);
        all.Modified = false;
        ChannelEditorValues v;
        v.rx = c.rx;
        v.tx = c.tx;
        v.rxTone = c.tone;
        EXPECT_FALSE(StoreEditedChannel(all, 4, v)) << c.rx << " " << c.tx << " " << c.tone;
        EXPECT_EQ(RecordBytes(all, 4), before);
        EXPECT_FALSE(all.Modified);
    }
    ProgramData all = test::UhfState();
    EXPECT_FALSE(StoreEditedChannel(all, 17, NewChannel("440")));
    EXPECT_FALSE(StoreEditedChannel(all, 0, NewChannel("440")));
}

TEST(EditorFrequency, TypedFrequenciesAndNoNumberThatStoresNothing)
{
    const ProgramData all = test::UhfState();
    // The editor's own: no number stores nothing (shown nullptr). Then the typed frequencies
    // every route shares.
    std::vector<test::FrequencyEntryCase> cases;
    for (const test::ReadingCase& c : test::RefusedFrequencyCases())
        cases.push_back({c.typed, nullptr, {Msg::ErrRange}});
    for (const test::FrequencyEntryCase& c : test::UhfFrequencyEntryCases())
        cases.push_back(c);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const EditorFrequency e = EditorFrequencyEntry(all, c.typed);
        EXPECT_EQ(test::MessageIds(e.prompts), c.prompts);
        ASSERT_EQ(e.entry.has_value(), c.shown != nullptr);
        if (c.shown) {
            EXPECT_EQ(e.entry->text, c.shown);
        }
    }
}

}  // namespace
}  // namespace rk
