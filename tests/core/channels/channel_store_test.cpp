/*
 * Checks that storing a value with StoreFrequency, StoreTone or StoreFlag gives the same result as
 * typing the matching text into the grid with GridSetCell. Each case runs both routes on copies of
 * one starting image. It then compares the bytes, Modified, the outcome and every prompt's id and
 * values. A second test checks that a frequency the record cannot hold is refused without touching
 * the image.
 */
#include "core/channels/channel_store.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/channels/channel_grid_rules.h"
#include "tests/core/channels/channel_fixtures.h"

namespace rk {
namespace {

// A value stored directly does to the image exactly what its text typed into the grid does:
// the same bytes, outcome, boxes and Modified. The channel list import relies on it.
TEST(ChannelStore, AValueStoresWhatItsTextTypedIntoTheGridStores)
{
    struct Case {
        const char* what;
        int channel;  // 1 exists (446.00625 / 446.00625); 2 is empty
        GridColumn column;
        std::string text;
        std::function<ChannelStore(ProgramData&)> store;
    };
    const Tone d023n{Tone::Kind::Dcs, 0, "023", false};
    // The empty-channel tone case stores this 88.5 value while the grid gets "67.0". The two sides
    // can agree only if neither route writes a tone into an empty channel.
    const Tone ctcss{Tone::Kind::Ctcss, 885, {}, false};
    // StoreFlag takes the stored bit, not its meaning. Low power passes false and Narrow passes
    // true, matching set bits meaning High and Narrow. Scrambler and BusyLock "Yes" pass false,
    // because those bits read as off when set.
    const std::vector<Case> cases = {
        {"create", 2, GridColumn::Rx, "446.1",
         [](ProgramData& a) { return StoreFrequency(a, 2, ChannelField::RxFrequency, 446.1, "446.1"); }},
        {"off raster", 1, GridColumn::Rx, "446.00312",
         [](ProgramData& a) {
             return StoreFrequency(a, 1, ChannelField::RxFrequency, 446.00312, "446.00312");
         }},
        {"beyond the model", 1, GridColumn::Tx, "900",
         [](ProgramData& a) { return StoreFrequency(a, 1, ChannelField::TxFrequency, 900.0, "900"); }},
        {"delete", 1, GridColumn::Rx, "",
         [](ProgramData& a) { return StoreFrequency(a, 1, ChannelField::RxFrequency, std::nullopt, ""); }},
        {"clear tx", 1, GridColumn::Tx, "",
         [](ProgramData& a) { return StoreFrequency(a, 1, ChannelField::TxFrequency, std::nullopt, ""); }},
        {"tx of an empty channel", 2, GridColumn::Tx, "446.1",
         [](ProgramData& a) { return StoreFrequency(a, 2, ChannelField::TxFrequency, 446.1, "446.1"); }},
        {"dcs", 1, GridColumn::RxTone, "D023N",
         [&](ProgramData& a) { return StoreTone(a, 1, ChannelField::RxTone, d023n); }},
        {"ctcss", 1, GridColumn::TxTone, "88.5",
         [&](ProgramData& a) { return StoreTone(a, 1, ChannelField::TxTone, ctcss); }},
        {"no tone", 1, GridColumn::TxTone, "None",
         [](ProgramData& a) { return StoreTone(a, 1, ChannelField::TxTone, Tone{}); }},
        {"tone of an empty channel", 2, GridColumn::RxTone, "67.0",
         [&](ProgramData& a) { return StoreTone(a, 2, ChannelField::RxTone, ctcss); }},
        {"low power", 1, GridColumn::Power, "Low",
         [](ProgramData& a) { return StoreFlag(a, 1, ChannelField::Power, false); }},
        {"narrow", 1, GridColumn::Bandwidth, "Narrow",
         [](ProgramData& a) { return StoreFlag(a, 1, ChannelField::Bandwidth, true); }},
        {"scrambler on", 1, GridColumn::Scrambler, "Yes",
         [](ProgramData& a) { return StoreFlag(a, 1, ChannelField::Scrambler, false); }},
        {"flag of an empty channel", 2, GridColumn::BusyLock, "Yes",
         [](ProgramData& a) { return StoreFlag(a, 2, ChannelField::BusyLock, false); }},
    };
    // Channel 1 is created through the grid, then Modified is reset so that each case's Modified
    // reflects only its own edit.
    ProgramData start = test::UhfState();
    ASSERT_TRUE(GridSetFrequency(start, 1, GridColumn::Rx, "446.00625").Changed());
    start.Modified = false;

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramData typed = start, stored = start;
        const GridEdit edit = GridSetCell(typed, c.channel, c.column, c.text);
        const ChannelStore store = c.store(stored);
        EXPECT_EQ(stored.Image, typed.Image);
        EXPECT_EQ(stored.Modified, typed.Modified);
        EXPECT_EQ(store.outcome, edit.outcome);
        ASSERT_EQ(store.prompts.size(), edit.prompts.size());
        for (std::size_t i = 0; i < store.prompts.size(); ++i) {
            EXPECT_EQ(store.prompts[i].id, edit.prompts[i].id);
            EXPECT_EQ(store.prompts[i].values, edit.prompts[i].values);
        }
    }
}

// ModelHigh and BandHigh are raised to 2000 so the range check passes. 1500 MHz is 150000000 units
// of 10 Hz, nine digits, one more than the BCD word holds, so the store is refused and both the
// image and Modified stay untouched.
TEST(ChannelStore, AFrequencyTheRecordCannotHoldIsRefusedAndChangesNothing)
{
    ProgramData all = test::UhfState();
    all.ModelHigh = 2000.0;  // a catalogue beyond the record's eight digits
    all.BandHigh = 2000.0;
    const ProgramData before = all;
    const ChannelStore store = StoreFrequency(all, 1, ChannelField::RxFrequency, 1500.0, "1500");
    EXPECT_EQ(store.outcome, ChannelStoreOutcome::Refused);
    EXPECT_EQ(all.Image, before.Image);
    EXPECT_FALSE(all.Modified);
}

}  // namespace
}  // namespace rk
