/*
 * Tests the built-in band and model catalogue and the operations that join them. The band table
 * maps 12-character texts to codes, and unknown lookups fall back to fixed entries. ApplyBand
 * chooses the model that offers a band and copies its data into the program state; a band no model
 * offers is refused and leaves the state as it was.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/core/catalog_fixture.h"

namespace rk {
namespace {

using test::Catalog;
using test::Describe;

TEST(Catalog, BandTableHoldsTheExactTextsAndCodes)
{
    Catalog c;
    const struct {
        const char* text;
        int code;
    } table[] = {
        {" 27 -  72MHz", 253}, {"136 - 150MHz", 241}, {"136 - 174MHz", 242}, {"150 - 174MHz", 240},
        {"216 - 223MHz", 243}, {"350 - 370MHz", 250}, {"350 - 390MHz", 251}, {"370 - 390MHz", 252},
        {"400 - 420MHz", 248}, {"400 - 470MHz", 247}, {"440 - 480MHz", 249}, {"450 - 470MHz", 244},
        {"450 - 490MHz", 245}, {"470 - 650MHz", 246},
    };
    // The band texts are padded to exactly 12 characters, as the size check below requires.
    ASSERT_EQ(c.bands.Count(), 14);
    for (int i = 0; i < 14; ++i) {
        EXPECT_EQ(c.bands.TextAt(i), table[i].text) << i;
        EXPECT_EQ(c.bands.TextAt(i).size(), 12u) << i;
        EXPECT_EQ(c.bands.CodeAt(i), table[i].code) << i;
        EXPECT_EQ(c.bands.CodeOf(table[i].text), table[i].code);
        EXPECT_EQ(c.bands.TextOf(table[i].code), table[i].text);
    }
    // An index past the table gives an empty text, and a negative index gives code -1.
    EXPECT_EQ(c.bands.TextAt(14), "");
    EXPECT_EQ(c.bands.CodeAt(-1), -1);
}

// Lookups need an exact match: an unknown text gives the code of entry 0 (253, the 27-72 MHz
// band), and an unknown code gives the text of entry 10.
TEST(Catalog, LookupsFallBackToIndexZeroAndTen)
{
    Catalog c;
    for (const char* text : {"", "450-470MHz", "450 - 470mhz", "450 - 470MHz "})
        EXPECT_EQ(c.bands.CodeOf(text), 253) << '"' << text << '"';
    for (int code : {0, 1, 239, 254, 255, 256, -1})
        EXPECT_EQ(c.bands.TextOf(code), "440 - 480MHz") << code;
}

TEST(Catalog, ModelTable)
{
    Catalog c;
    ASSERT_EQ(c.models.Count(), 2);
    // Indexes outside 0..1 give nullptr, not an error.
    EXPECT_EQ(c.models.Item(2), nullptr);
    EXPECT_EQ(c.models.Item(-1), nullptr);

    const RadioModel* uhf = c.models.Item(0);
    const RadioModel* vhf = c.models.Item(1);
    EXPECT_EQ(uhf->Ident, "LMZR");
    EXPECT_EQ(uhf->Name, "RK-5100(UHF)");
    EXPECT_EQ(uhf->ChannelCount, 16);
    EXPECT_EQ(uhf->MinFreq, 300.0);
    EXPECT_EQ(uhf->MaxFreq, 650.0);
    EXPECT_EQ(uhf->BandTexts,
              (std::vector<std::string>{"350 - 370MHz", "350 - 390MHz", "370 - 390MHz", "400 - 420MHz",
                                        "400 - 470MHz", "440 - 480MHz", "450 - 470MHz", "450 - 490MHz",
                                        "470 - 650MHz"}));
    EXPECT_EQ(uhf->DefaultBand, "450 - 470MHz");
    EXPECT_EQ(vhf->Ident, "LMZR");
    EXPECT_EQ(vhf->Name, "RK-5100(VHF)");
    EXPECT_EQ(vhf->MinFreq, 67.0);
    EXPECT_EQ(vhf->MaxFreq, 300.0);
    EXPECT_EQ(vhf->BandTexts,
              (std::vector<std::string>{"136 - 150MHz", "136 - 174MHz", "150 - 174MHz", "216 - 223MHz"}));
    EXPECT_EQ(vhf->DefaultBand, "150 - 174MHz");

    EXPECT_EQ(c.all.ProductTitle, "RK-5100");
    EXPECT_EQ(c.all.BaseStep, 500);
    EXPECT_EQ(c.all.AltStep, 625);

    // Every offered band is in the band table, and the 27-72 MHz band is offered by none.
    for (const RadioModel* m : {uhf, vhf})
        for (const std::string& band : m->BandTexts)
            EXPECT_NE(c.bands.CodeOf(band), 253) << band;
    EXPECT_EQ(c.models.FindByBand(" 27 -  72MHz"), nullptr);
}

TEST(Catalog, FindOperations)
{
    Catalog c;
    const RadioModel* uhf = c.models.Item(0);
    const RadioModel* vhf = c.models.Item(1);
    // The shared ident always finds the first model, whatever radio reported it.
    EXPECT_EQ(c.models.FindByIdent("LMZR"), uhf);
    // Lookups by ident and by name are case sensitive.
    EXPECT_EQ(c.models.FindByIdent("lmzr"), nullptr);
    EXPECT_EQ(c.models.FindByName("RK-5100(VHF)"), vhf);
    EXPECT_EQ(c.models.FindByName("rk-5100(vhf)"), nullptr);
    EXPECT_EQ(c.models.FindByBand("216 - 223MHz"), vhf);
    EXPECT_EQ(c.models.FindByBand("470 - 650MHz"), uhf);

    // GetNames replaces whatever the list held before.
    std::vector<std::string> names{"old", "entries"};
    c.models.GetNames(names);
    EXPECT_EQ(names, (std::vector<std::string>{"RK-5100(UHF)", "RK-5100(VHF)"}));
}

TEST(Catalog, ParseBand)
{
    const struct {
        const char* text;
        bool ok;
        double low, high;
    } cases[] = {
        {" 27 -  72MHz", true, 27, 72},       {"450 - 470MHz", true, 450, 470},
        {"136.5 - 174MHz", true, 136.5, 174}, {"", false, 0, 0},
        {"450 470MHz", false, 0, 0},  // no dash
        {"450 - 470", false, 0, 0},   // no MHz
        {"450 - MHz", false, 0, 0},   // no high edge
        {" - 470MHz", false, 0, 0},   // no low edge
        {"4x0 - 470MHz", false, 0, 0},        {"450 - 47 0MHz", false, 0, 0},
        {"nan - 470MHz", false, 0, 0},
    };
    for (const auto& k : cases) {
        // Both edges start at -1, so the checks below also prove that a failed parse leaves them
        // untouched.
        double low = -1, high = -1;
        EXPECT_EQ(ParseBand(k.text, low, high), k.ok) << k.text;
        EXPECT_EQ(low, k.ok ? k.low : -1) << k.text;
        EXPECT_EQ(high, k.ok ? k.high : -1) << k.text;
    }
}

TEST(Catalog, ApplyBandMakesTheOwnerOfTheBandCurrent)
{
    // With useBand false, the band text becomes the model's default band and the edges are not
    // set. For example, code 241 picks the VHF model but shows 150 - 174MHz, not 136 - 150MHz.
    // Unknown codes 0 and 7 resolve through the fallback text 440 - 480MHz to the UHF model.
    const struct {
        int code;
        bool useBand;
        const char* model;
        const char* band;
        double low, high;  // -1: left as they were
    } cases[] = {
        {0, false, "RK-5100(UHF)", "450 - 470MHz", -1, -1},
        {240, true, "RK-5100(VHF)", "150 - 174MHz", 150, 174},
        {240, false, "RK-5100(VHF)", "150 - 174MHz", -1, -1},
        {241, false, "RK-5100(VHF)", "150 - 174MHz", -1, -1},  // the model's default band
        {247, true, "RK-5100(UHF)", "400 - 470MHz", 400, 470},
        {7, true, "RK-5100(UHF)", "440 - 480MHz", 440, 480},  // unknown code
    };
    for (const auto& k : cases) {
        // A fresh catalogue for each case keeps one case's result from carrying into the next.
        Catalog c;
        c.all.BandLow = -1;
        c.all.BandHigh = -1;
        ASSERT_TRUE(ApplyBand(c.all, c.models, c.bands, k.code, k.useBand)) << k.code;
        const RadioModel* m = c.models.FindByName(k.model);
        EXPECT_EQ(c.all.CurrentModel, m) << k.code;
        EXPECT_EQ(c.all.ModelName, k.model);
        EXPECT_EQ(c.all.ModelIdent, "LMZR");
        EXPECT_EQ(c.all.ModelLow, m->MinFreq);
        EXPECT_EQ(c.all.ModelHigh, m->MaxFreq);
        EXPECT_EQ(c.all.ChannelCount, 16);
        EXPECT_EQ(c.all.BandText, k.band) << k.code;
        EXPECT_EQ(c.all.BandLow, k.low) << k.code;
        EXPECT_EQ(c.all.BandHigh, k.high) << k.code;
        // ModelOfBandCode must agree with the model ApplyBand chose.
        EXPECT_EQ(ModelOfBandCode(c.models, c.bands, k.code), m);
    }
}

TEST(Catalog, ApplyBandRefusesABandNoModelOffers)
{
    Catalog c;
    ASSERT_TRUE(ApplyBand(c.all, c.models, c.bands, 240, true));
    // Describe captures every field and the whole image, so the checks below show that a refused
    // band changes nothing at all.
    const std::string before = Describe(c.all);
    for (bool useBand : {false, true}) {
        EXPECT_FALSE(ApplyBand(c.all, c.models, c.bands, 253, useBand));
        EXPECT_EQ(Describe(c.all), before);
    }
    EXPECT_EQ(ModelOfBandCode(c.models, c.bands, 253), nullptr);
}

}  // namespace
}  // namespace rk
