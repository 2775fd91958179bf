// Any text into the reading rules of tones and frequencies, the channel grid's storing rules,
// the channel editor, the tone and frequency codecs and the settings boxes that take typed
// text. A text read is read exactly: it reads back as itself and survives the record. An edit touches only
// its own channel's record, a refused one touches nothing, and what a cell shows afterwards is what the
// record holds; every normalised text can be stored; decoded bytes encode back to the same bytes.

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "core/channels/channel_editor_rules.h"
#include "core/channels/channel_grid_rules.h"
#include "core/channels/channel_record.h"
#include "core/channels/decimal_text.h"
#include "core/channels/frequency_entry.h"
#include "core/channels/tone.h"
#include "core/channels/value_reading.h"
#include "core/settings/password_text.h"
#include "core/settings/test_frequency.h"
#include "fuzz_support.h"

namespace rk::fuzz {
namespace {

using Record = std::array<std::uint8_t, ChannelRecord::Size>;

Record RecordOf(const ProgramData& all, int n)
{
    Record r{};
    std::copy_n(all.Image.begin() + ChannelRecord::Offset(n), r.size(), r.begin());
    return r;
}

// Typed texts: mostly plausible pieces (digits, points, units, D codes, blanks), sometimes any
// bytes, so the fuzzer reaches both the rules and the refusals.
std::string Text(Input& in)
{
    if (in.flag())
        return in.text();
    static constexpr const char* pieces[] = {"0", "1", "4",    "5",     "6",   "7",   "9",   ".",  "-",
                                             "+", " ", "\t",   "MHz",   "mhz", "Hz",  "D",   "N",  "I",
                                             "n", "e", "None", "00000", "446", "136", "999", "1e3"};
    std::string t;
    const int count = in.upTo(8);
    for (int i = 0; i < count; ++i)
        t += pieces[in.upTo(static_cast<int>(std::size(pieces)) - 1)];
    return t;
}

// What an edit of channel n may and must do to the image.
void CheckEdit(const ProgramData& before, const ProgramData& after, int n, const GridEdit& edit,
               GridColumn column, const std::string& noTone, const ChannelListTexts& lists)
{
    for (int i = 0; i < ImageSize; ++i) {
        const bool own = ChannelRecord::ValidNumber(n) && i >= ChannelRecord::Offset(n) &&
            i < ChannelRecord::Offset(n) + ChannelRecord::Size;
        if (!own || !edit.Changed())
            FUZZ_CHECK(before.Image[i] == after.Image[i], "offset " + std::to_string(i));
    }
    FUZZ_CHECK(after.Modified == (before.Modified || edit.Changed()));
    if (!edit.Changed())
        return;

    const Record r = RecordOf(after, n), old = RecordOf(before, n);
    const int flags = ChannelRecord::Flags;
    if (edit.outcome == GridEditOutcome::Deleted) {
        FUZZ_CHECK(std::all_of(r.begin(), r.end(), [](std::uint8_t b) { return b == 0xFF; }));
        return;
    }
    // The grid never writes the radio's bit 1, the editor's bit 7 or the spare bytes.
    FUZZ_CHECK((r[flags] & 0x82) == (old[flags] & 0x82));
    FUZZ_CHECK(std::equal(r.begin() + ChannelRecord::Spare, r.end(), old.begin() + ChannelRecord::Spare));

    const ChannelRowTexts row = ChannelRow(after, n, lists);
    FUZZ_CHECK(row.present);
    const int col = static_cast<int>(column);
    if (column == GridColumn::RxTone || column == GridColumn::TxTone) {
        // The cell shows exactly what the record holds.
        FUZZ_CHECK(row.fore[col] == edit.shownText ||
                       (edit.shownText == noTone && row.fore[col] == lists.noTone),
                   "cell shows \"" + edit.shownText + "\", record holds \"" + row.fore[col] + "\"");
    } else {
        FUZZ_CHECK(row.fore[col] == edit.shownText,
                   "cell shows \"" + edit.shownText + "\", record holds \"" + row.fore[col] + "\"");
    }
}

void GridEditOp(Input& in, FreshState& s, int kind)
{
    const int n = in.range(-1, 18);
    const auto column = static_cast<GridColumn>(in.range(0, 12));
    const std::string text = Text(in);
    ChannelListTexts lists;
    if (in.flag())
        lists.noTone = in.text();
    const ProgramData before = s.all;
    GridEdit edit;
    switch (kind) {
    case 0: edit = GridSetCell(s.all, n, column, text, lists); break;
    case 1:
        edit = GridSetFrequency(s.all, n, column, text);
        lists = {};
        break;
    case 2: edit = GridSetTone(s.all, n, column, text, lists.noTone); break;
    default: edit = GridSetFlag(s.all, n, column, in.range(-2, 3), lists); break;
    }
    CheckEdit(before, s.all, n, edit, column, lists.noTone, lists);
}

void EditorOp(Input& in, FreshState& s)
{
    const int n = in.range(-1, 18);
    ChannelEditorValues v;
    v.rx = Text(in);
    v.tx = Text(in);
    v.rxTone = Text(in);
    v.txTone = Text(in);
    v.busyLockOn = in.flag();
    v.bandwidth = in.range(-1, 2);
    v.power = in.range(-1, 2);
    v.scanAddOn = in.flag();
    const ProgramData before = s.all;
    const bool stored = StoreEditedChannel(s.all, n, v);
    for (int i = 0; i < ImageSize; ++i) {
        const bool own = ChannelRecord::ValidNumber(n) && i >= ChannelRecord::Offset(n) &&
            i < ChannelRecord::Offset(n) + ChannelRecord::Size;
        if (!own || !stored)
            FUZZ_CHECK(before.Image[i] == s.all.Image[i], "offset " + std::to_string(i));
    }
    if (stored && TrimBlanks(v.rx).empty())
        FUZZ_CHECK(!DecodeChannel(s.all, n));

    const EditorFrequency f = EditorFrequencyEntry(s.all, v.rx);
    FUZZ_CHECK(f.entry.has_value() == ParseFrequencyText(v.rx).has_value());
    FUZZ_CHECK(f.prompts.size() <= 1);
}

void ToneOp(Input& in)
{
    // The reading rule: a tone read is canonical (it reads as itself), survives the record
    // exactly, and is a CTCSS value within the limits or an octal DCS code; a refusal names
    // the text.
    const std::string text = Text(in);
    const ValueReading<std::string> reading = ReadTone(text);
    FUZZ_CHECK(reading.Refused() == reading.refusal.has_value());
    if (reading.Refused()) {
        FUZZ_CHECK(reading.refusal->note == Note::ToneRefused && !reading.refusal->values.empty() &&
                       reading.refusal->values[0] == TrimBlanks(text),
                   text);
    } else {
        const std::string& tone = *reading.value;
        FUZZ_CHECK(ReadTone(tone).value == tone, "\"" + tone + "\" does not read as itself");
        const auto word = EncodeTone(tone);
        FUZZ_CHECK(word.has_value(), "\"" + text + "\" -> \"" + tone + "\"");
        FUZZ_CHECK(DecodeTone((*word)[0], (*word)[1]).Text() == tone,
                   "\"" + tone + "\" changes in the record");
        if (!tone.empty() && tone[0] == 'D') {
            FUZZ_CHECK(tone.size() == 5 && tone[1] <= '7' && tone[2] <= '7' && tone[3] <= '7', tone);
        } else if (!tone.empty()) {
            const double v = *ParseDecimal(tone);
            FUZZ_CHECK(v >= LowestCtcss && v <= HighestCtcss, tone);
        }
    }

    if (const auto bytes = EncodeTone(text); bytes && (*bytes)[0] != 0xFF) {
        const std::string shown = DecodeTone((*bytes)[0], (*bytes)[1]).Text();
        FUZZ_CHECK(!shown.empty() && EncodeTone(shown) == bytes, "\"" + text + "\" -> \"" + shown + "\"");
    }
    const std::uint8_t lo = in.byte(), hi = in.byte();
    const std::string decoded = DecodeTone(lo, hi).Text();
    if (!decoded.empty())
        FUZZ_CHECK((EncodeTone(decoded) == std::array<std::uint8_t, 2>{lo, hi}), decoded);
}

void FrequencyOp(Input& in, FreshState& s)
{
    const std::string text = Text(in);
    const std::optional<double> f = ParseFrequencyText(text);
    if (f)
        FUZZ_CHECK(!std::isnan(*f));

    if (const auto word = EncodeFrequency(text); word && (*word)[0] != 0xFF) {
        const std::optional<std::int32_t> units = DecodeFrequencyWord(word->data());
        FUZZ_CHECK(units.has_value() && f.has_value(), text);
        FUZZ_CHECK(EncodeFrequency(FormatFrequencyUnits(*units)) == word, text);
    }

    const ProgramData& all = s.all;
    const double typed = f ? *f : in.number();
    const FrequencyEntry entry = ApplyFrequencyEntryRule(all, typed);
    FUZZ_CHECK(entry.text == FormatFrequency(entry.value));
    FUZZ_CHECK(EncodeFrequency(entry.text).has_value(), entry.text);
    const double lowest = std::min(all.ModelLow, all.BandLow) - all.BaseStep / 100000.0;
    const double highest = std::max(all.ModelHigh, all.BandHigh);
    FUZZ_CHECK(entry.value >= lowest - 1e-9 && entry.value <= highest + 1e-9, entry.text);
    if (typed >= std::max(all.ModelLow, all.BandLow) && typed <= std::min(all.ModelHigh, all.BandHigh))
        FUZZ_CHECK(!entry.prompt.has_value(), entry.text);

    // The reading rule takes exactly the numbers and nothing else.
    const ValueReading<double> read = ReadFrequency(text);
    FUZZ_CHECK(read.value == f && read.refusal.has_value() == !f, text);

    const std::string previous = Text(in);
    const TestFrequencyEntry test = ApplyTestFrequencyEntry(all, text, previous);
    if (test.accepted)
        FUZZ_CHECK(EncodeFrequency(test.text).has_value(), test.text);
    else
        FUZZ_CHECK(test.text.empty() || test.text == previous);
    FUZZ_CHECK(test.prompts.size() <= 2);
}

void RecordOp(Input& in, FreshState& s)
{
    Record r{};
    for (auto& b : r)
        b = in.byte();
    const int n = in.range(1, 16);
    std::copy(r.begin(), r.end(), s.all.Image.begin() + ChannelRecord::Offset(n));
    const std::optional<Channel> ch = DecodeChannel(r.data());
    const ChannelRowTexts row = ChannelRow(s.all, n);
    FUZZ_CHECK(row.present == ch.has_value());
    if (!ch)
        return;
    // What the grid shows of a record can be stored back as the same bytes.
    FUZZ_CHECK(EncodeFrequency(row.Fore(GridColumn::Rx)) ==
               (std::array<std::uint8_t, 4>{r[0], r[1], r[2], r[3]}));
    for (GridColumn c : {GridColumn::RxTone, GridColumn::TxTone}) {
        const std::string& shown = row.Fore(c);
        if (shown != NoToneText)
            FUZZ_CHECK(EncodeTone(shown).has_value(), shown);
    }
}

void PasswordOp(Input& in)
{
    std::uint8_t bytes[PasswordLength + 2];
    std::fill(std::begin(bytes), std::end(bytes), 0xA5);
    const std::string text = in.text();
    StorePasswordText(bytes, text);
    FUZZ_CHECK(bytes[PasswordLength] == 0xA5 && bytes[PasswordLength + 1] == 0xA5);
    const std::string shown = PasswordText(bytes);
    FUZZ_CHECK(shown.size() <= static_cast<std::size_t>(PasswordLength));
    FUZZ_CHECK(
        std::all_of(shown.begin(), shown.end(),
                    [](char c) { return c == ' ' || AlnumOrBlank(static_cast<std::uint8_t>(c)) == c; }),
        shown);
}

}  // namespace
}  // namespace rk::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace rk;
    using namespace rk::fuzz;
    Input in(data, size);
    FreshState s;
    // Any band of the catalogue: the limits of the entry rule follow it.
    ApplyBand(s.all, s.models, s.bands, in.byte(), true);
    for (int steps = 0; steps < 64 && !in.empty(); ++steps) {
        const int op = in.range(0, 8);
        switch (op) {
        case 0:
        case 1:
        case 2:
        case 3: GridEditOp(in, s, op); break;
        case 4: EditorOp(in, s); break;
        case 5: ToneOp(in); break;
        case 6: FrequencyOp(in, s); break;
        case 7: RecordOp(in, s); break;
        default: PasswordOp(in); break;
        }
    }
    return 0;
}
