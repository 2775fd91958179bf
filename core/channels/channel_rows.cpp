#include "core/channels/channel_rows.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <utility>

#include "core/channels/channel_record.h"

namespace rk {

namespace {

using Record = std::array<std::uint8_t, ChannelRecord::Size>;
// Index 0 stands for channel 1.
using Records = std::array<Record, ChannelRecord::Count>;

Records ReadRecords(const ProgramData& all)
{
    Records records{};
    for (int n = 1; n <= ChannelRecord::Count; ++n) {
        const auto* from = all.Image.begin() + ChannelRecord::Offset(n);
        std::copy(from, from + ChannelRecord::Size, records[n - 1].begin());
    }
    return records;
}

void WriteRecords(ProgramData& all, const Records& records)
{
    for (int n = 1; n <= ChannelRecord::Count; ++n)
        std::copy(records[n - 1].begin(), records[n - 1].end(), all.Image.begin() + ChannelRecord::Offset(n));
}

// Sets Modified when the image differs from `before`, and says whether it does.
bool MarkIfChanged(ProgramData& all, const ImageBytes& before)
{
    const bool changed = all.Image != before;
    if (changed)
        all.Modified = true;
    return changed;
}

// The set as flags by channel (index 0 = channel 1); empty when a number lies outside 1 .. 16.
std::optional<std::array<bool, ChannelRecord::Count>> ChannelFlags(const std::vector<int>& channels)
{
    std::array<bool, ChannelRecord::Count> chosen{};
    for (int n : channels) {
        if (!ChannelRecord::ValidNumber(n))
            return std::nullopt;
        chosen[n - 1] = true;
    }
    return chosen;
}

// Blanking goes through the same store the grid uses when its RX cell is emptied.
void BlankChannel(ProgramData& all, int n)
{
    StoreChannelField(all, n, ChannelField::RxFrequency, "");
}

}  // namespace

bool DeleteChannels(ProgramData& all, const std::vector<int>& channels)
{
    if (!ChannelFlags(channels))
        return false;
    const ImageBytes before = all.Image;
    for (int n : channels)
        BlankChannel(all, n);
    return MarkIfChanged(all, before);
}

bool InsertDropsChannel(const ProgramData& all, int n)
{
    return ChannelRecord::ValidNumber(n) && DecodeChannel(all, ChannelRecord::Count).has_value();
}

bool InsertEmptyChannel(ProgramData& all, int n)
{
    if (!ChannelRecord::ValidNumber(n))
        return false;
    const ImageBytes before = all.Image;
    Records records = ReadRecords(all);
    std::rotate(records.begin() + (n - 1), records.end() - 1, records.end());
    WriteRecords(all, records);
    BlankChannel(all, n);
    return MarkIfChanged(all, before);
}

ChannelMove MoveChannels(ProgramData& all, const std::vector<int>& channels, RowDirection direction)
{
    ChannelMove move;
    std::optional<std::array<bool, ChannelRecord::Count>> chosen = ChannelFlags(channels);
    if (!chosen)
        return move;
    std::array<bool, ChannelRecord::Count>& sel = *chosen;
    const bool up = direction == RowDirection::Up;
    const bool atEdge = up ? sel.front() : sel.back();

    if (!atEdge) {
        const ImageBytes before = all.Image;
        Records records = ReadRecords(all);
        // Walking toward the far end, every chosen channel changes places with the one before
        // it when that one is not chosen: a block moves as a whole, and the channel it passes
        // lands behind the block.
        const int count = ChannelRecord::Count;
        for (int k = 1; k < count; ++k) {
            const int i = up ? k : count - 1 - k;
            const int j = up ? i - 1 : i + 1;
            if (sel[i] && !sel[j]) {
                std::swap(records[i], records[j]);
                std::swap(sel[i], sel[j]);
            }
        }
        WriteRecords(all, records);
        move.changed = MarkIfChanged(all, before);
    }
    for (int i = 0; i < ChannelRecord::Count; ++i)
        if (sel[i])
            move.positions.push_back(i + 1);
    return move;
}

bool SortChannelsByRx(ProgramData& all)
{
    const ImageBytes before = all.Image;
    Records records = ReadRecords(all);
    // An empty channel's RX word does not decode; it sorts after every frequency.
    const auto key = [](const Record& r) {
        const std::optional<std::int32_t> rx = DecodeFrequencyWord(r.data() + ChannelRecord::RxFrequency);
        return std::make_pair(!rx.has_value(), rx.value_or(0));
    };
    std::stable_sort(records.begin(), records.end(),
                     [&key](const Record& a, const Record& b) { return key(a) < key(b); });
    WriteRecords(all, records);
    return MarkIfChanged(all, before);
}

}  // namespace rk
