/*
 * Tests the function-setting table. Each setting, found by its control name, maps a code to its
 * bits in one byte of the image, decides whether a checkbox counts as ticked and gives the text of
 * a code. Settings are loaded and stored in fixed orders, and print rows are built from an image
 * with or without a language file. Setting wraps FindFunctionSetting, and NewImage gives a default
 * image.
 */
#include <gtest/gtest.h>

#include "core/common/ini_file.h"
#include "core/image/image.h"
#include "core/lang/messages.h"
#include "core/settings/function_setting_rules.h"
#include "core/state/print_datasets.h"
#include "tests/core/catalog_fixture.h"
#include "tests/support/new_image_function_texts.h"

namespace rk {
namespace {

using test::Catalog;

const FunctionSetting& Setting(std::string_view control)
{
    const FunctionSetting* s = FindFunctionSetting(control);
    // EXPECT rather than ASSERT, because an ASSERT needs a function that returns void.
    EXPECT_NE(s, nullptr) << control;
    return *s;
}

ImageBytes NewImage()
{
    Catalog c;
    ApplyBand(c.all, c.models, c.bands, 0, false);
    NewImageDefaults(c.all, c.bands, LocalDateTime{});
    return c.all.Image;
}

TEST(FunctionSettingRules, StoreWritesOnlyItsPartOfTheByte)
{
    // cxRxShape owns the low nibble of byte 316 and cxTxShape the high one: 0xFF with Rx 1 gives
    // 0xF1, and then Tx 2 gives 0x21. No selection stores 255's nibble F, so Tx on 0x02 gives 0xF2
    // and Rx on 0x21 gives 0x2F.
    const struct {
        const char* control;
        int offset;
        std::uint8_t before;
        int code;
        std::uint8_t after;
    } cases[] = {
        {"cbBeepTone", 320, 0x81, 0, 0x80},  // "Clew Voice" keeps bits 1..7
        {"cbBeepTone", 320, 0xFE, 1, 0xFF}, {"chVoxFun", 307, 0x00, 1, 0x01},
        {"cbVolLow", 310, 0x01, 0, 0x00},   {"seVoxLevel", 308, 0x05, 8, 0x08},  // gain level 9
        {"cbTxTimeout", 323, 15, 15, 15},    // an unlisted code stands for itself
        {"cxWhisper", 319, 0x00, -1, 0xFF},  // no selection stores 255
        {"cxRxShape", 316, 0xFF, 1, 0xF1},  {"cxTxShape", 316, 0xF1, 2, 0x21},
        {"cxTxShape", 316, 0x02, -1, 0xF2},  // no selection counts as 255
        {"cxRxShape", 316, 0x21, -1, 0x2F},
    };
    for (const auto& k : cases) {
        ImageBytes image{};
        image[static_cast<std::size_t>(k.offset)] = k.before;
        StoreSettingCode(image, Setting(k.control), k.code);
        EXPECT_EQ(image[static_cast<std::size_t>(k.offset)], k.after) << k.control << " " << k.code;
        // Every other byte must stay zero, so a store never reaches past its own offset.
        for (int i = 0; i < ImageSize; ++i)
            if (i != k.offset) {
                ASSERT_EQ(image[static_cast<std::size_t>(i)], 0) << k.control << " touched " << i;
            }
    }
}

TEST(FunctionSettingRules, TickedOnlyByExactlyOne)
{
    ImageBytes image{};
    // chVoxFun counts as ticked only when the byte is exactly 1; 3 and 0xFF are not ticked.
    // cbBeepTone looks only at bit 0, so 0x81 is ticked and 0xFE is not.
    const struct {
        const char* control;
        int offset;
        std::uint8_t byte;
        bool ticked;
    } cases[] = {
        {"chVoxFun", 307, 1, true},      {"chVoxFun", 307, 3, false},      {"chVoxFun", 307, 0xFF, false},
        {"cbBeepTone", 320, 0x81, true}, {"cbBeepTone", 320, 0xFE, false},
    };
    for (const auto& k : cases) {
        image[static_cast<std::size_t>(k.offset)] = k.byte;
        EXPECT_EQ(SettingTicked(Setting(k.control), image), k.ticked) << k.control << " " << int{k.byte};
    }
}

TEST(FunctionSettingRules, TextsOfCodes)
{
    const struct {
        const char* control;
        int code;
        const char* text;
    } cases[] = {
        {"cbTxTimeout", 6, "180"},   {"cbTxTimeout", 10, "300"},  {"cbTxTimeout", 11, "(11)"},
        {"cbTxTimeout", 30, "(30)"}, {"cxWhisper", 255, "(255)"}, {"cxRxShape", 15, "(15)"},
        {"seVoxLevel", 0, "1"},      {"seVoxLevel", 8, "9"},      {"seVoxLevel", 200, "9"},
        {"cbMonikey", 1, "Monmome"},
    };
    // A listed code gives its text (6 gives "180" and 10 gives "300"), and an unlisted code prints
    // in parentheses. seVoxLevel shows code + 1, capped at 9, so 200 gives "9".
    for (const auto& k : cases)
        EXPECT_EQ(SettingText(Setting(k.control), k.code), k.text) << k.control << " " << k.code;
}

TEST(FunctionSettingRules, LoadAndStoreOrders)
{
    std::vector<int> load, store;
    for (const FunctionSetting* s : FunctionSettingsLoadOrder())
        load.push_back(s->offset);
    for (const FunctionSetting* s : FunctionSettingsStoreOrder())
        store.push_back(s->offset);
    // Loading reads 320 - 323 first and then 304 upward. Storing goes in ascending offset order
    // with 320 - 323 last. Offset 316 appears twice, and in the store order cxRxShape comes first,
    // at index 10 after the ten offsets 304 - 313.
    EXPECT_EQ(load,
              (std::vector<int>{320, 321, 322, 323, 304, 305, 306, 307, 308, 309, 310, 311, 312, 313, 316,
                                316, 317, 318, 319}));
    EXPECT_EQ(store,
              (std::vector<int>{304, 305, 306, 307, 308, 309, 310, 311, 312, 313, 316, 316, 317, 318, 319,
                                320, 321, 322, 323}));
    EXPECT_EQ(FunctionSettingsStoreOrder()[10]->control, "cxRxShape");
}

std::vector<std::pair<std::string, std::string>> Fields(const std::vector<PrintLineRecord>& rows)
{
    std::vector<std::pair<std::string, std::string>> fields;
    for (const PrintLineRecord& r : rows)
        fields.emplace_back(r.AField, r.AValue);
    return fields;
}

TEST(FunctionSettingRules, PrintRowsOfANewImage)
{
    const ImageBytes image = NewImage();
    const MessageTable messages = BuiltInMessages();
    std::vector<PrintLineRecord> rows;
    AppendFunctionPrintRows(rows, TableFunctionTexts(image, nullptr), messages);

    // The expected field and value pairs of a new image are kept in the test support header.
    EXPECT_EQ(Fields(rows), test::NewImageFunctionTexts());
    for (const PrintLineRecord& r : rows) {
        // Each setting fills one row, so the B columns stay empty.
        EXPECT_EQ(r.TypeID, 9);
        EXPECT_EQ(r.TypeName, "Function Setting");
        EXPECT_EQ(r.BField, "");
        EXPECT_EQ(r.BValue, "");
    }
}

TEST(FunctionSettingRules, PrintRowsInTheLanguageOfTheFile)
{
    ImageBytes image = NewImage();
    image[323] = 3;  // TX time-out 90
    const IniFile file = IniFile::FromText(
        "[fBFunSet]\nfBFunSet.Caption=Funktionen\nL8.Caption=Radio\ncxFM.1=An\n"
        "cbTxTimeout.0=Aus\ncbTxTimeout.3=neunzig\ncbSQvelch.5=fuenf\ncbBeepTone.Caption=Ton\n");
    std::vector<PrintLineRecord> rows;
    AppendFunctionPrintRows(rows, TableFunctionTexts(image, &file), BuiltInMessages());

    // Row 0 is the squelch, row 2 the time-out, row 7 the setting captioned by L8 and row 10 the
    // beep tone. The file's cbSQvelch.5 and cbTxTimeout.3 have no effect.
    ASSERT_EQ(rows.size(), 15u);
    EXPECT_EQ(rows[0].TypeName, "Funktionen");
    EXPECT_EQ(rows[0].AValue, "5");   // the squelch digits are never translated
    EXPECT_EQ(rows[2].AValue, "90");  // of the time-outs only "Off" is
    EXPECT_EQ(rows[7].AField, "Radio");
    EXPECT_EQ(rows[7].AValue, "An");
    EXPECT_EQ(rows[10].AField, "Ton");

    // Code 0 now takes the file's text for Off.
    image[323] = 0;
    rows.clear();
    AppendFunctionPrintRows(rows, TableFunctionTexts(image, &file), BuiltInMessages());
    EXPECT_EQ(rows[2].AValue, "Aus");
}

}  // namespace
}  // namespace rk
