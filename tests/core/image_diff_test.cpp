// Comparing two images: what a user reads in each line, and what each offset belongs to.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>

#include "core/compare/image_diff.h"

namespace rk {
namespace {

void Put(ImageBytes& image, int offset, std::initializer_list<std::uint8_t> bytes)
{
    std::copy(bytes.begin(), bytes.end(), image.begin() + offset);
}

// A new image's settings with channel 1: RX = TX 446.00625, TX tone 67.0, Wide, High, Scan Add
// Yes, Compander No, Scrambler No, Busy Lock No, bits 1 and 7 set.
ImageBytes BaseImage()
{
    ImageBytes image;
    image.fill(0xFF);
    Put(image, 32, {0x25, 0x06, 0x60, 0x44, 0x25, 0x06, 0x60, 0x44, 0xFF, 0xFF, 0x70, 0x06, 0xEB});
    Put(image, 304, {1, 1, 0, 0, 5, 1, 1, 1, 0, 1, 0xFF, 0xFF, 0x00, 1, 3, 0xFF, 1, 5, 1, 6});
    Put(image, 336, {0x50, 'L', 'M', 'Z', 'R', 0x47, 0, 0});
    Put(image, 368, {0xE8, 0x07, 0x0C, 0x1F, 0x17, 0x3B, 0x3B});
    return image;
}

MessageTable Messages()
{
    MessageTable messages = BuiltInMessages();
    messages.Open = "Open";
    messages.Close = "Close";
    return messages;
}

struct DiffCase {
    const char* name;
    std::function<void(ImageBytes&)> change;  // made to the second image
    std::vector<std::string> lines;
    CompareScope scope = CompareScope::DataFiles;
};

class ImageDiffCases : public ::testing::TestWithParam<DiffCase> {};

TEST_P(ImageDiffCases, NamesWhatAUserSees)
{
    const DiffCase& c = GetParam();
    const ImageBytes a = BaseImage();
    ImageBytes b = a;
    c.change(b);
    std::vector<std::string> lines;
    for (const ImageDifference& d : CompareImages(a, b, Messages(), c.scope))
        lines.push_back(DifferenceLine(d));
    EXPECT_EQ(lines, c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ImageDiffCases,
    ::testing::Values(
        DiffCase{"Equal", [](ImageBytes&) {}, {}},
        DiffCase{"RxFrequency",
                 [](ImageBytes& b) {
                     Put(b, 32, {0x50, 0x12, 0x60, 0x44});
                 },
                 {"channel 1 rx: 446.00625 -> 446.01250"}},
        DiffCase{"TxClearedWithItsTone",
                 [](ImageBytes& b) {
                     Put(b, 36, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
                 },
                 {"channel 1 tx: 446.00625 -> (empty)", "channel 1 tx_tone: 67.0 -> None"}},
        // A channel made in an empty row: every column of the grid changes.
        DiffCase{
            "ChannelCreated",
            [](ImageBytes& b) {
                Put(b, 272, {0x00, 0x25, 0x06, 0x44, 0x00, 0x25, 0x06, 0x44, 0x23, 0x80, 0xFF, 0xFF, 0xFB});
            },
            {"channel 16 rx: (empty) -> 440.62500", "channel 16 tx: (empty) -> 440.62500",
             "channel 16 rx_tone: (empty) -> D023N", "channel 16 tx_tone: (empty) -> None",
             "channel 16 power: (empty) -> High", "channel 16 bandwidth: (empty) -> Wide",
             "channel 16 scan_add: (empty) -> No", "channel 16 compander: (empty) -> No",
             "channel 16 scrambler: (empty) -> No", "channel 16 busy_lock: (empty) -> No"}},
        // Power flips; the whisper bit, which no window shows, is left to its byte.
        DiffCase{"FlagBitsShownAndUnshown",
                 [](ImageBytes& b) { b[44] = 0xEB ^ 0x08 ^ 0x80; },
                 {"channel 1 power: High -> Low", "offset 0x02C (channel 1 flags): 0xEB -> 0x63"}},
        // Bytes that change no text the grid shows still differ.
        DiffCase{"UnrecognisedToneWordAndSpareByte",
                 [](ImageBytes& b) {
                     Put(b, 40, {0x12, 0xA0});
                     b[45] = 0x00;
                 },
                 {"offset 0x028 (channel 1 rx_tone): 0xFF -> 0x12",
                  "offset 0x029 (channel 1 rx_tone): 0xFF -> 0xA0",
                  "offset 0x02D (channel 1 spare byte): 0xFF -> 0x00"}},
        DiffCase{"ListSpinAndNibbleSettings",
                 [](ImageBytes& b) {
                     b[308] = 8;     // VOX gain level 6 -> 9
                     b[316] = 0x20;  // TX Shape OFF -> Type-2, RX Shape unchanged
                     b[321] = 3;     // squelch
                     b[323] = 12;    // a TX time-out code the list has no entry for
                 },
                 {"function setting VOX Gain Level: 6 -> 9", "function setting TX Shape: OFF -> Type-2",
                  "function setting Squelch level: 5 -> 3", "function setting TX Time Out: 180 -> (12)"}},
        DiffCase{"CheckBoxSettings",
                 [](ImageBytes& b) {
                     b[307] = 1;     // VOX Function, a whole byte
                     b[310] = 2;     // not 1, so it reads clear: Low Vol Inhibit Tx
                     b[320] = 0x80;  // Clew Voice is bit 0; bit 7 only rides along
                 },
                 {"function setting VOX Function: Close -> Open",
                  "function setting Low Vol Inhibit Tx: Open -> Close",
                  "function setting Clew Voice: Open -> Close",
                  "offset 0x140 (function setting Clew Voice): 0x01 -> 0x80"}},
        DiffCase{"BytesWithoutOwnerAndTheSerialNumber",
                 [](ImageBytes& b) {
                     b[314] = 0x00;
                     b[352] = 'A';
                     b[0x1A0] = 0x00;
                 },
                 {"offset 0x13A: 0xFF -> 0x00", "offset 0x160 (serial number): 0xFF -> 0x41",
                  "offset 0x1A0: 0xFF -> 0x00"}},
        DiffCase{"IdentAndWriteTimeLeftOutOfFiles",
                 [](ImageBytes& b) {
                     Put(b, 337, {'X', 'Y'});
                     b[341] = 0xF0;
                     b[374] = 0x00;
                 },
                 {}},
        // What a write sends includes ident and write time, but nothing past radio address 367.
        DiffCase{"TransferScope",
                 [](ImageBytes& b) {
                     b[341] = 0xF0;
                     b[374] = 0x00;
                     b[0x180] = 0x00;
                 },
                 {"offset 0x155 (ident block): 0x47 -> 0xF0", "offset 0x176 (write time): 0x3B -> 0x00"},
                 CompareScope::Transfer}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(ImageDiff, DifferencesCarryOffsetsAndBothValues)
{
    ImageBytes b = BaseImage();
    b[321] = 3;
    b[33] = 0x12;  // rx 446.01225: RX of channel 1 starts at 32
    const auto d = CompareImages(BaseImage(), b, Messages());
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0].kind, DifferenceKind::ChannelField);
    EXPECT_EQ(d[0].channel, 1);
    EXPECT_EQ(d[0].offset, 32);
    EXPECT_EQ(d[0].name, "rx");
    EXPECT_EQ(d[1].kind, DifferenceKind::FunctionSetting);
    EXPECT_EQ(d[1].offset, 321);
    EXPECT_EQ(d[1].a, "5");
    EXPECT_EQ(d[1].b, "3");
}

TEST(ImageDiff, OwnerOfEachOffset)
{
    const struct {
        int offset;
        const char* owner;
    } table[] = {
        {0, "password box"},
        {15, "new password box"},
        {16, "offset 0x010"},
        {64, "channel 3 rx"},
        {71, "channel 3 tx"},
        {72, "channel 3 rx_tone"},
        {75, "channel 3 tx_tone"},
        {76, "channel 3 flags"},
        {79, "channel 3 spare byte"},
        {287, "channel 16 spare byte"},
        {288, "offset 0x120"},
        {304, "function setting Voice"},
        {314, "offset 0x13A"},
        {316, "function setting RX Shape / TX Shape"},
        {320, "function setting Clew Voice"},
        {323, "function setting TX Time Out"},
        {341, "ident block"},
        {344, "password"},
        {367, "serial number"},
        {368, "write time"},
        {375, "offset 0x177"},
        {447, "offset 0x1BF"},
    };
    for (const auto& t : table)
        EXPECT_EQ(DescribeImageOffset(t.offset), t.owner) << t.offset;
}

TEST(ImageDiff, OwnerOfARadioAddress)
{
    EXPECT_EQ(DescribeRadioAddress(0), "radio address 0x00");
    EXPECT_EQ(DescribeRadioAddress(16), "radio address 0x10 (channel 1 rx)");
    EXPECT_EQ(DescribeRadioAddress(56), "radio address 0x38 (channel 3 rx_tone)");
    EXPECT_EQ(DescribeRadioAddress(305), "radio address 0x131 (function setting Squelch level)");
    EXPECT_EQ(DescribeRadioAddress(328), "radio address 0x148 (password)");
    EXPECT_EQ(DescribeRadioAddress(367), "radio address 0x16F");
    // Past what a transfer carries, an address belongs to nothing.
    EXPECT_EQ(DescribeRadioAddress(368), "radio address 0x170");
    EXPECT_EQ(DescribeRadioAddress(-1), "radio address -1");
}

// In a language: the fields by the grid's headings, the settings by the window's labels, every
// other word from the language's notes, the address as everywhere else.
TEST(ImageDiff, LinesAndPlacesInTheLanguageOfTheWindows)
{
    const IniFile file = IniFile::FromText("[fChInfo]\nBColText.3=接收亚音\nlNone.Caption=无\n"
                                           "[fBFunSet]\nL1.Caption=静噪等级\n");
    const MessageTable messages = Messages();  // the built-in notes: Chinese
    const PlaceWords words = PlaceWordsOf(messages, &file);
    const ImageBytes a = BaseImage();
    ImageBytes b = a;
    Put(b, 40, {0xFF, 0xFF});  // channel 1 RX tone: none
    Put(b, 42, {0xFF, 0xFF});  // channel 1 TX tone: none
    Put(b, 321, {3});          // squelch level 5 -> 3
    Put(b, 367, {0x41});       // a byte of the serial number
    std::vector<std::string> lines;
    for (const ImageDifference& d : CompareImages(a, b, messages, CompareScope::DataFiles, &file))
        lines.push_back(DifferenceLine(d, words));
    EXPECT_EQ(lines,
              (std::vector<std::string>{"信道 1 QT/DQT Enc: 67.0 -> 无", "功能设置 静噪等级: 5 -> 3",
                                        "偏移 0x16F (序列号): 0xFF -> 0x41"}));
    EXPECT_EQ(DescribeRadioAddress(24, words), "电台地址 0x18 (信道 1 接收亚音)");
}

}  // namespace
}  // namespace rk
