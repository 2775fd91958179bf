/*
 * Checks the table of function settings against a radio image. It covers what each visible control
 * shows on a freshly defaulted image, which bytes of the settings block the controls cover, and
 * how StoredCode takes each control's own bits out of a shared byte. Shown turns a stored code
 * into the text the control displays, so the expectations read as the window would.
 */
#include <gtest/gtest.h>

#include <map>

#include "core/image/image.h"
#include "core/settings/function_settings.h"
#include "tests/core/catalog_fixture.h"

namespace rk {
namespace {

// What the window shows for a setting: the list entry, the spin value, or 1/0 for a tick.
std::string Shown(const FunctionSetting& s, const ImageBytes& image)
{
    // A list code outside the items shows as "code N" instead of indexing past the list, so a bad
    // default appears in the failing map rather than crashing.
    const int code = StoredCode(s, image);
    switch (s.kind) {
    case SettingControl::List:
        if (code < 0 || static_cast<std::size_t>(code) >= s.items.size())
            return "code " + std::to_string(code);
        return std::string(s.items[static_cast<std::size_t>(code)]);
    // Spin codes are stored counted from VoxGainLevelMin, so a stored 0 shows VoxGainLevelMin
    // itself.
    case SettingControl::Spin: return std::to_string(code + VoxGainLevelMin);
    // Every code other than 1 reads as clear, not only 0.
    case SettingControl::Check: return code == 1 ? "ticked" : "clear";
    }
    return {};
}

TEST(FunctionSettings, NewImageShowsTheDefaultsOfTheWindow)
{
    test::Catalog c;
    // The image is built as a new file would be: a band is applied first, then the defaults are
    // written with a value-initialised time.
    ApplyBand(c.all, c.models, c.bands, 0, false);
    NewImageDefaults(c.all, c.bands, LocalDateTime{});

    // Keyed by label, so the table's order does not matter; hidden settings are skipped below and
    // must not appear here.
    const std::map<std::string, std::string> expected = {
        {"Voice", "On"},
        {"Voice Annunciation", "Chinese"},
        {"Scan", "Off"},
        {"VOX Function", "clear"},
        {"VOX Gain Level", "6"},
        {"VOX Inhibit OnReceive", "ticked"},
        {"Low Vol Inhibit Tx", "ticked"},
        {"High Vol Inhibit Tx", "ticked"},
        {"Incept Alarm", "Off"},
        {"FM", "Turn on"},
        {"Epilogue", "Type-1"},
        {"Battery Save", "1:3"},
        {"Clew Voice", "ticked"},
        {"Squelch level", "5"},
        {"Side Key", "Monmome"},
        {"TX Time Out", "180"},
    };
    std::map<std::string, std::string> shown;
    for (const FunctionSetting& s : FunctionSettings())
        if (!s.hidden)
            shown[std::string(s.label)] = Shown(s, c.all.Image);
    // One map comparison reports every missing, extra or differing label at once.
    EXPECT_EQ(shown, expected);
}

TEST(FunctionSettings, EveryByteOfTheBlockHasOneControlButTheTwoUnused)
{
    std::map<int, int> controls;  // offset -> controls holding (part of) it
    for (const FunctionSetting& s : FunctionSettings())
        ++controls[s.offset];
    // There are 18 distinct offsets: the 20 offsets 304..323, minus the unused 314 and 315, with
    // 316 counted once although two controls share it.
    EXPECT_EQ(controls.size(), 18u);  // nothing outside the block
    for (int offset = 304; offset <= 323; ++offset) {
        const int expected = offset == 314 || offset == 315 ? 0 : offset == 316 ? 2 : 1;
        // operator[] inserts 0 for an offset no control holds, which is what 314 and 315 expect;
        // these inserts come after the size check.
        EXPECT_EQ(controls[offset], expected) << offset;
    }
}

TEST(FunctionSettings, StoredCodeReadsOnlyTheControlsPartOfTheByte)
{
    const struct {
        const char* control;
        int offset;
        std::uint8_t byte;
        int code;
    } cases[] = {
        {"cxRxShape", 316, 0x21, 1},  {"cxTxShape", 316, 0x21, 2},  {"cbBeepTone", 320, 0x81, 1},
        {"cbBeepTone", 320, 0x80, 0}, {"cbTxTimeout", 323, 30, 30}, {"seVoxLevel", 308, 8, 8},
    };
    // The same byte 0x21 at 316 yields 1 for cxRxShape and 2 for cxTxShape, so each control reads
    // only its own bits. cbBeepTone gives 1 for 0x81 and 0 for 0x80, so the high bit is ignored
    // there; the timeout and VOX level take the whole byte.
    for (const auto& k : cases) {
        // Only the case's byte is set, and the rest of the image is zero.
        ImageBytes image{};
        image[static_cast<std::size_t>(k.offset)] = k.byte;
        const FunctionSetting* s = FindFunctionSetting(k.control);
        ASSERT_NE(s, nullptr) << k.control;
        EXPECT_EQ(s->offset, k.offset) << k.control;
        EXPECT_EQ(StoredCode(*s, image), k.code) << k.control;
    }
    // An unknown control name gives nullptr rather than some other entry.
    EXPECT_EQ(FindFunctionSetting("cbNothing"), nullptr);
}

}  // namespace
}  // namespace rk
