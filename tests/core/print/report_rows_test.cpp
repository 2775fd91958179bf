// The report's rows made without a window: page header, function settings and channels, in
// the language of a language file.

#include <gtest/gtest.h>

#include "core/channels/channel_grid_rules.h"
#include "core/common/ini_file.h"
#include "core/image/image.h"
#include "core/lang/messages.h"
#include "core/print/report_rows.h"
#include "core/settings/radio_info.h"
#include "tests/core/catalog_fixture.h"

namespace rk {
namespace {

using test::Catalog;

// Reduces a row to its four texts so that a whole block can be compared with one ==.
struct Line {
    std::string aField, aValue, bField, bValue;
    bool operator==(const Line&) const = default;
};

std::vector<Line> Lines(const std::vector<PrintLineRecord>& rows, std::size_t from)
{
    std::vector<Line> out;
    for (std::size_t i = from; i < rows.size(); ++i)
        out.push_back({rows[i].AField, rows[i].AValue, rows[i].BField, rows[i].BValue});
    return out;
}

// A new UHF image with channel 2 only.
Catalog ImageWithChannel2()
{
    Catalog c;
    // EXPECT rather than ASSERT, because an ASSERT needs a function that returns void.
    EXPECT_TRUE(ApplyBand(c.all, c.models, c.bands, 247, true));
    NewImageDefaults(c.all, c.bands, LocalDateTime{2024, 1, 2, 3, 4, 5});
    // Typing 446 in RX creates channel 2; the rows below show that TX gets 446.00000 too.
    EXPECT_EQ(GridSetFrequency(c.all, 2, GridColumn::Rx, "446").outcome, GridEditOutcome::Created);
    return c;
}

TEST(ReportRows, ChannelRowsAndHeaderTakeTheCaptionsOfTheLanguageFile)
{
    const Catalog c = ImageWithChannel2();
    // In the file, Label3.Caption is empty, so the serial label prints empty. BColText.0 gives
    // "Kanal2" with no space and BColText.3 renames only the decoder row. lNone, cbfsgl.1 and
    // cbHave.1 replace "None", "High" and "No" wherever they appear.
    const IniFile file = IniFile::FromText(
        "[fInfoMsg]\nLabel1.Caption=Modell\nLabel3.Caption=\n"
        "[fChInfo]\nBColText.0=Kanal\nBColText.3=Ton\nlNone.Caption=Kein\ncbfsgl.1=Hoch\ncbHave.1=Nein\n");
    const struct {
        const IniFile* file;
        PrintHeaderRecord header;
        std::vector<Line> channel;
    } cases[] = {
        {nullptr,
         {"", "Model Type", c.all.ModelName, "Frequency[MHz]", "400 - 470MHz", "Serial Number",
          SerialNumberText(c.all.Image), "", ""},
         {{"", "", "", ""},
          {"Channel No.2", "", "", ""},
          {"RX Frequency", "446.00000", "TX Frequency", "446.00000"},
          {"QT/DQT Dec", "None", "QT/DQT Enc", "None"},
          {"TX Power", "High", "W/N", "Wide"},
          {"Scan Add", "No", "Compander", "No"},
          {"Scrambler", "No", "Busy Lock", "No"}}},
        {&file,
         // A caption given empty in the file is printed empty, as the window shows it.
         {"", "Modell", c.all.ModelName, "Frequency[MHz]", "400 - 470MHz", "", SerialNumberText(c.all.Image),
          "", ""},
         {{"", "", "", ""},
          {"Kanal2", "", "", ""},
          {"RX Frequency", "446.00000", "TX Frequency", "446.00000"},
          {"Ton", "Kein", "QT/DQT Enc", "Kein"},
          {"TX Power", "Hoch", "W/N", "Wide"},
          {"Scan Add", "Nein", "Compander", "Nein"},
          {"Scrambler", "Nein", "Busy Lock", "Nein"}}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.file ? "with file" : "built in");
        // Only the six field and value texts are compared, not the title or the two trailing
        // texts.
        const PrintHeaderRecord h = RadioInfoPrintHeader("", TableRadioInfoTexts(c.all, k.file));
        EXPECT_EQ(h.AField, k.header.AField);
        EXPECT_EQ(h.AValue, k.header.AValue);
        EXPECT_EQ(h.BField, k.header.BField);
        EXPECT_EQ(h.BValue, k.header.BValue);
        EXPECT_EQ(h.CField, k.header.CField);
        EXPECT_EQ(h.CValue, k.header.CValue);

        std::vector<PrintLineRecord> rows;
        // The group name stays the built-in "信道信息" whatever the file says, as the loop below
        // checks.
        AppendChannelPrintRows(rows, TableChannelTexts(c.all, k.file), BuiltInMessages());
        EXPECT_EQ(Lines(rows, 0), k.channel);
        for (const PrintLineRecord& r : rows) {
            EXPECT_EQ(r.TypeID, PrintGroupChannels);
            EXPECT_EQ(r.TypeName, "信道信息");
        }
    }
}

TEST(ReportRows, FillTakesTheLanguageFileOfTheCurrentLanguage)
{
    Catalog c = ImageWithChannel2();
    c.all.ProductTitle = "RK-5100";
    // The real language files are read from the data directory named by AppDir.
    c.all.AppDir = RK_DATA_DIR;
    PrintDatasets data;
    data.LineRecords.resize(3);  // an earlier report's rows go
    data.HeaderRecords.resize(2);

    const struct {
        const char* language;
        const char* modelLabel;
        const char* functionGroup;
        const char* rxHeading;
    } cases[] = {
        {"English", "Model", "Function Setting", "RX Frequency"},
        {"Chinese", "机型", "功能设置", "接收频率"},
        {"NoSuchLanguage", "Model Type", "Function Setting", "RX Frequency"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.language);
        c.all.LanguageName = k.language;
        FillReportDatasets(data, c.all, BuiltInMessages());
        // Fill replaces the earlier records instead of appending to them.
        ASSERT_EQ(data.HeaderRecords.size(), 1u);
        EXPECT_EQ(data.HeaderRecords[0].Title, "RK-5100");
        EXPECT_EQ(data.HeaderRecords[0].AField, k.modelLabel);
        // 15 function rows, then the channel opening record at index 15, the "Channel No.2" row at
        // 16 and the RX row at 17.
        ASSERT_EQ(data.LineRecords.size(), 15u + 1u + 6u);
        EXPECT_EQ(data.LineRecords[0].TypeID, PrintGroupFunctions);
        EXPECT_EQ(data.LineRecords[0].TypeName, k.functionGroup);
        EXPECT_EQ(data.LineRecords[15].TypeID, PrintGroupChannels);
        EXPECT_EQ(data.LineRecords[17].AField, k.rxHeading);
    }
}

}  // namespace
}  // namespace rk
