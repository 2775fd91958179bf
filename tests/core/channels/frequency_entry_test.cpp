/*
 * Checks how a typed frequency is snapped to the channel raster and formatted with five decimals.
 * It also checks the entry rule that picks the shown text and any prompt, on the UHF and VHF
 * fixture states.
 */
#include "core/channels/frequency_entry.h"

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/core/channels/channel_fixtures.h"
#include "tests/support/frequency_entry_cases.h"

namespace rk {
namespace {

// A value on either raster step is kept, and anything else is cut down to the highest raster point
// below it. So 145.5049 gives 145.50000, because the next point, 145.50625, lies above it.
TEST(SnapToStep, KeepsRasterValuesAndCutsTheRestDown)
{
    const ProgramData all = test::UhfState();
    const struct {
        double in;
        const char* out;
    } cases[] = {
        {446.00625, "446.00625"}, {145.51, "145.51000"},    {145.50625, "145.50625"},
        {145.503, "145.50000"},   {145.5049, "145.50000"},  {433.0123, "433.01000"},
        {150.0125, "150.01250"},  {145.50001, "145.50000"}, {470, "470.00000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(FormatFrequency(SnapToStep(all, c.in)), c.out);
    }
}

// With both steps zero there is no raster, and the value comes back unchanged.
TEST(SnapToStep, WithoutRasterLeavesTheValue)
{
    ProgramData all = test::UhfState();
    all.BaseStep = 0;
    all.AltStep = 0;
    EXPECT_EQ(SnapToStep(all, 145.503), 145.503);
}

TEST(FormatFrequency, WritesFiveDecimals)
{
    EXPECT_EQ(FormatFrequency(446.00625), "446.00625");
    EXPECT_EQ(FormatFrequency(145.5), "145.50000");
    EXPECT_EQ(FormatFrequency(0), "0.00000");
    EXPECT_EQ(FormatFrequency(999.99999), "999.99999");
    // An infinite value formats as an empty string.
    EXPECT_EQ(FormatFrequency(std::numeric_limits<double>::infinity()), "");
}

struct EntryCase {
    double typed;
    const char* text;
    std::optional<Msg> prompt;
};

// Each entry's value must also format to its text, so the shown text and the stored value cannot
// disagree.
void ExpectEntries(const ProgramData& all, std::initializer_list<EntryCase> cases)
{
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(c.typed);
        const FrequencyEntry e = ApplyFrequencyEntryRule(all, c.typed);
        EXPECT_EQ(e.text, c.text);
        EXPECT_EQ(e.prompt, c.prompt);
        EXPECT_EQ(FormatFrequency(e.value), c.text);
    }
}

// Turns the single optional prompt into the list form used by the shared case table.
std::vector<Msg> Prompts(const std::optional<Msg>& prompt)
{
    return prompt ? std::vector<Msg>{*prompt} : std::vector<Msg>{};
}

TEST(FrequencyEntryRule, TheTypedFrequenciesOfEveryRoute)
{
    const ProgramData all = test::UhfState();
    for (const test::FrequencyEntryCase& c : test::UhfFrequencyEntryCases()) {
        SCOPED_TRACE(c.typed);
        const FrequencyEntry e = ApplyFrequencyEntryRule(all, std::stod(c.typed));
        EXPECT_EQ(e.text, c.shown);
        EXPECT_EQ(FormatFrequency(e.value), c.shown);
        EXPECT_EQ(Prompts(e.prompt), c.prompts);
    }
}

// Values outside the UHF model are pulled to its edge with a range prompt: infinity becomes 470
// and -5 becomes 400.
TEST(FrequencyEntryRule, UhfModelValuesNoOneTypes)
{
    ExpectEntries(test::UhfState(),
                  {
                      {std::numeric_limits<double>::infinity(), "470.00000", Msg::ErrRange},
                      {-5, "400.00000", Msg::ErrRange},
                  });
}

// On the VHF state an off-raster value is cut down silently, with no prompt.
TEST(FrequencyEntryRule, VhfOffRasterIsCutWithoutABox)
{
    ExpectEntries(test::VhfState(),
                  {
                      {145.503, "145.50000", std::nullopt},
                      {145.51, "145.51000", std::nullopt},
                  });
}

}  // namespace
}  // namespace rk
