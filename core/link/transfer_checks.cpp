#include "core/link/transfer_checks.h"

#include <array>
#include <cstdio>
#include <string_view>

#include "core/image/image.h"

namespace rk {

namespace {

constexpr int ToRadio = -ImageOffset::RadioMemory;  // image offset + ToRadio = radio address
constexpr int BandCodeAddress = ImageOffset::BandCode + ToRadio;
constexpr int ChannelsStart = ImageOffset::FirstChannel + ToRadio;
constexpr int ChannelRecordSize = 16;
constexpr int ChannelsEnd = ChannelsStart + 16 * ChannelRecordSize;
constexpr int SettingsStart = ImageOffset::FunctionSettings + ToRadio;
constexpr int WriteTimeStart = ImageOffset::WriteTime + ToRadio;
constexpr int WriteTimeLength = 7;

// The fields of a channel record by their first byte.
struct Field {
    int from, to;
    std::string_view name;
};
constexpr std::array<Field, 6> ChannelFields = {{
    {0, 3, "RX frequency"},
    {4, 7, "TX frequency"},
    {8, 9, "RX tone"},
    {10, 11, "TX tone"},
    {12, 12, "options"},
    {13, 15, "spare bytes"},
}};

// The function settings in byte order, by their editor labels.
constexpr std::array<std::string_view, 20> SettingNames = {
    "Voice",          "Voice Annunciation", "Scan",         "VOX Function",       "VOX Gain Level",
    "VOX Inhibit OnReceive", "Low Vol Inhibit Tx", "High Vol Inhibit Tx", "Incept Alarm", "FM",
    "byte 314",       "byte 315",           "RX/TX Shape",  "Epilogue",           "Battery Save",
    "Whisper",        "Clew Voice",         "Squelch level", "Side Key",          "TX Time Out",
};

// Other named regions of the radio memory (radio addresses).
constexpr std::array<Field, 4> Regions = {{
    {ImageOffset::IdentBlock + ToRadio, ImageOffset::IdentBlock + ToRadio + 7, "ident block"},
    {ImageOffset::PasswordSlot + ToRadio, ImageOffset::PasswordSlot + ToRadio + 7, "password"},
    {ImageOffset::SerialNumber + ToRadio, ImageOffset::SerialNumber + ToRadio + 15, "serial number"},
    {WriteTimeStart, WriteTimeStart + WriteTimeLength - 1, "write time"},
}};

std::string BandName(int code, const TFrqList& bands)
{
    const std::string text = bands.TextOf(code);
    if (!text.empty() && bands.CodeOf(text) == code)
        return text + " (band code " + std::to_string(code) + ")";
    return "band code " + std::to_string(code);
}

}  // namespace

std::optional<Notice> BandMismatch(const RadioBytes& radio, const TALL& all, const TFrqList& bands)
{
    const int radioCode = radio[BandCodeAddress];
    const int dataCode = bands.CodeOf(all.BandText);
    if (radioCode == dataCode)
        return std::nullopt;
    return Notice{Msg::BandError, Note::BandMismatch, {BandName(radioCode, bands), BandName(dataCode, bands)}};
}

std::string AddressOwner(int address)
{
    if (address >= ChannelsStart && address < ChannelsEnd) {
        const int channel = (address - ChannelsStart) / ChannelRecordSize + 1;
        const int at = (address - ChannelsStart) % ChannelRecordSize;
        for (const Field& f : ChannelFields)
            if (at >= f.from && at <= f.to)
                return "channel " + std::to_string(channel) + ", " + std::string(f.name);
    }
    if (address >= SettingsStart && address < SettingsStart + static_cast<int>(SettingNames.size()))
        return "setting " + std::string(SettingNames[static_cast<std::size_t>(address - SettingsStart)]);
    for (const Field& f : Regions)
        if (address >= f.from && address <= f.to)
            return std::string(f.name);
    return "address " + std::to_string(address);
}

std::vector<MemoryDifference> CompareRadioMemory(const RadioBytes& expected, const RadioBytes& radio,
                                                 bool skipWriteTime)
{
    std::vector<MemoryDifference> out;
    int lastAddress = -2;
    for (int a = 0; a < link::TransferSize; ++a) {
        const auto i = static_cast<std::size_t>(a);
        if (expected[i] == radio[i])
            continue;
        if (skipWriteTime && a >= WriteTimeStart && a < WriteTimeStart + WriteTimeLength)
            continue;
        std::string owner = AddressOwner(a);
        // Bytes of one owner in a row are one difference; an owner "address N" stands alone.
        if (!out.empty() && lastAddress == a - 1 && out.back().owner == owner &&
            owner.rfind("address ", 0) != 0) {
            out.back().length += 1;
        } else {
            out.push_back({a, 1, std::move(owner), {}, {}});
        }
        out.back().radio.push_back(radio[i]);
        out.back().expected.push_back(expected[i]);
        lastAddress = a;
    }
    return out;
}

std::string HexBytes(const std::vector<std::uint8_t>& bytes)
{
    std::string out;
    for (const std::uint8_t b : bytes) {
        char hex[4];
        std::snprintf(hex, sizeof hex, "%02X", b);
        if (!out.empty())
            out += ' ';
        out += hex;
    }
    return out;
}

Notice VerifyNotice(const MemoryDifference& first)
{
    return {Msg::VerifyError,
            Note::VerifyDiffers,
            {std::to_string(first.address), first.owner, HexBytes(first.radio), HexBytes(first.expected)}};
}

std::string DifferenceLine(const MemoryDifference& d, const std::string& expectedName)
{
    const std::string where = d.length == 1 ? "address " + std::to_string(d.address)
                                            : "addresses " + std::to_string(d.address) + ".." +
                                                  std::to_string(d.address + d.length - 1);
    const std::string owner = d.owner.rfind("address ", 0) == 0 ? where : d.owner + " (" + where + ")";
    return owner + ": radio " + HexBytes(d.radio) + ", " + expectedName + " " + HexBytes(d.expected);
}

}  // namespace rk
